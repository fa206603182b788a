#pragma once
// The feature-unlock table "Config/FunctionUnlock": for each feature a level on the main path from
// which it shows and one from which it is unlocked. A feature without a row is always shown and
// unlocked, and so is every feature once the whole path is done. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "gamedata/game/GameDataServices.h"
#include "base/nrbf/Nrbf.h"

namespace tessavel {

// Both thresholds count main-path levels already won; a member left out of a row reads 0.
struct FunctionUnlockData {
    std::int32_t ShowLevel = 0;
    std::int32_t UnlockLevel = 0;
    bool operator==(const FunctionUnlockData&) const = default;
    static constexpr auto NrbfLayout() {
        using D = FunctionUnlockData;
        return nrbf::Struct<D>("FunctionUnlockData", nrbf::Member("ShowLevel", &D::ShowLevel),
                               nrbf::Member("UnlockLevel", &D::UnlockLevel));
    }
};

// Where the unlock rules read the main-path index: the levels won on the path, -1 once it is done.
class IMainPathIndex {
public:
    virtual ~IMainPathIndex() = default;
    virtual int GetCurrentCanPlayIndex() const = 0;
};

class FunctionUnlcokManager final : public Singleton<FunctionUnlcokManager>, public IFeatureUnlocks {
public:
    static constexpr const char* kConfigKey = "Config/FunctionUnlock";

    // Starts loading the table and returns; `callback` (may be empty) runs once the table is in
    // place. A table that cannot be loaded or read leaves every feature open (logged) and still
    // calls back, so the start-up that waits for it goes on.
    void LoadConfig(std::function<void()> callback);

    bool CheckCanShow(FunctionType functionType) const override;
    bool CheckCanUnlock(FunctionType functionType) const override;
    // The 1-based main-path level number at which the feature unlocks; 0 without a row.
    int GetUnlockLevel(FunctionType functionType) const;

    void SetMainPathIndex(IMainPathIndex* index) { mainPathIndex_.Install(index); }
    bool HasConfig() const { return _configData.has_value(); }

    void ResetForTests() {
        _configData.reset();
        ++generation_;
        mainPathIndex_.Install(nullptr);
    }

private:
    friend class Singleton<FunctionUnlcokManager>;
    FunctionUnlcokManager() = default;

    const FunctionUnlockData* Row(FunctionType functionType) const;
    bool Reached(int threshold) const;

    std::optional<std::unordered_map<int, FunctionUnlockData>> _configData;
    // A load that answers after a reset is dropped.
    int generation_ = 0;
    Seam<IMainPathIndex> mainPathIndex_{"FunctionUnlcokManager.mainPathIndex"};
};

}  // namespace tessavel
