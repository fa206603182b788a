#pragma once
// What the game-data facade asks of the subsystems built on top of it: which features are
// unlocked, a tip on screen, the main level path, the stage-mode levels and the cloud save. Each
// question is a small interface; the subsystem's own class implements it and whoever starts the
// game installs it through the seam's one setter. A subsystem still to come has a neutral answer,
// noted beside its interface; the main level path and the stage mode have landed and have none.
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "gamedata/game/ServiceModel.h"
#include "gamedata/records/LevelRecords.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

// The features the data layer asks about; the feature-unlock table keys its rows by these values.
enum class FunctionType : std::int32_t {
    MyPuzzle = 0,
    Achievement = 1,
    DailyBonus = 2,
    PropHint = 3,
    Evaluation = 4,
    PropPreview = 5,
    RVDoubleCoin = 6,
    EndIntAd = 7,
    RemoveAd = 8,
    Daily = 9,
    Collections = 10,
    NewPlayerGift = 11,
    DailyTask = 12,
    CustomLevel = 13,
    LoopActivity = 14,
    BannerAd = 15,
    IntAd = 16,
    RvAd = 17,
    LevelTask = 18,
    Rank = 19,
    WaBao = 20,
    WaBaoGift = 21,
    NewMerge = 22,
    NewMergeGift = 23,
    Black5 = 24,
    Christmas = 25,
    ChristmasGift = 26,
    LevelPromotion = 27,
    NewMergeProgressGift = 28,
    None = 9999,  // a feature button whose type has not been set
};

class IFeatureUnlocks {
public:
    virtual ~IFeatureUnlocks() = default;
    virtual bool CheckCanShow(FunctionType functionType) const = 0;
    virtual bool CheckCanUnlock(FunctionType functionType) const = 0;
};

// No feature-unlock table: every feature shows and is unlocked.
class NoFeatureUnlockTable final : public IFeatureUnlocks {
public:
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType) const override { return true; }
};

enum class TipShowTime { Short = 0, Middle = 1, Long = 2, MoreTong = 3 };

class ITips {
public:
    virtual ~ITips() = default;
    // The localized text of the key as a short toast at the screen centre.
    virtual void ShowTip(int localizationKey, TipShowTime time) = 0;
    // The no-network tip at a screen position.
    virtual void ShowNetworkTip(float screenPosition_x, float screenPosition_y) = 0;
    // The no-network tip at the screen's centre.
    void ShowNetworkTipAtCentre();
    // A text that has no localization key, as the same toast; a tip widget without it logs it.
    virtual void ShowTextTip(std::string_view text, TipShowTime time);
};

// No tip widget: a tip is written to the log and nothing is shown.
class LoggedTips final : public ITips {
public:
    void ShowTip(int localizationKey, TipShowTime time) override;
    void ShowNetworkTip(float screenPosition_x, float screenPosition_y) override;
};

class IMainLevelPath {
public:
    virtual ~IMainLevelPath() = default;
    virtual int GetCompleteLevelCount() const = 0;
    // -1 once every main-path level is done.
    virtual int GetCurrentCanPlayIndex() const = 0;
    // The descriptor at that index on the path, or null outside it.
    virtual const LevelInfoBaseData* GetLevelInfo(int index) const = 0;
    // Loads the path's level list and its save, then calls back once.
    virtual void LoadData(std::function<void()> callback) = 0;
    // The difficulty id of the level at that index on the path, or -1 outside it.
    virtual int GetLevelDifficulty(int index) const = 0;
    // The current level is won: the path moves one level on.
    virtual void CompleteLevel() = 0;
};

class IStageLevels {
public:
    virtual ~IStageLevels() = default;
    // The stage-mode level descriptor with that id, or null.
    virtual const LevelInfoBaseData* GetLevelInfo(int levelId) const = 0;
    // The last complete-all-levels level won (0: none yet).
    virtual int LastCompleteLevelId() const = 0;
    virtual void SetLastCompleteLevelId(int levelId) = 0;
    // The stage the run stands at, and the levels won over all its stages (the reports' "stage"
    // and "level_num").
    virtual int CurrStage() const = 0;
    virtual int GetAllStageCompleteLevelCount() const = 0;
};

// The cloud save: the records' copy (SetDirty), the models it gathers into its document, and the
// signed-in user's device document.
class ICloudSave : public ICloudCopy {
public:
    using Answer = std::function<void(bool success)>;
    // Writes this device's id into the signed-in user's device document; the answer comes on the
    // main thread.
    virtual void SendDeviceIdToServer(Answer callback) = 0;
    // A feature's model takes its slot (null frees it); uploads and restores go in slot order.
    virtual void RegisterServiceModel(ServiceModelSlot slot, IServiceModel* model) = 0;
    // Marks dirty and asks for the upload on the next frame that may upload (after a purchase).
    virtual void SetDirtyAndSyncNow() = 0;
    // The model in that slot, null for an empty one.
    virtual IServiceModel* ServiceModelIn(ServiceModelSlot slot) const = 0;
};

// Nobody is signed in: there is no copy to upload, and a device-id report is refused at once, as
// it is offline. The registered models are kept in slot order for the cloud save to come.
class NoCloudAccount final : public ICloudSave {
public:
    void SetDirty() override { ++dirtyCount_; }
    // Nothing to upload: counted as a mark.
    void SetDirtyAndSyncNow() override { ++dirtyCount_; }
    void SendDeviceIdToServer(Answer callback) override {
        if (callback) callback(false);
    }
    void RegisterServiceModel(ServiceModelSlot slot, IServiceModel* model) override;
    IServiceModel* ServiceModelIn(ServiceModelSlot slot) const override {
        const auto index = size_t(slot);
        return index < models_.size() ? models_[index] : nullptr;
    }
    // The registered models, in slot order.
    std::vector<IServiceModel*> Models() const;
    int dirtyCount() const { return dirtyCount_; }

private:
    std::array<IServiceModel*, size_t(ServiceModelSlot::Count)> models_{};
    int dirtyCount_ = 0;
};

class GameDataServices : public Singleton<GameDataServices> {
public:
    void SetFeatureUnlocks(IFeatureUnlocks* unlocks) { featureUnlocks_.Install(unlocks); }
    void SetTips(ITips* tips) { tips_.Install(tips); }
    void SetMainLevelPath(IMainLevelPath* path) { mainLevelPath_.Install(path); }
    void SetStageLevels(IStageLevels* levels) { stageLevels_.Install(levels); }
    void SetCloudSave(ICloudSave* cloud) { cloudSave_.Install(cloud); }
    // Nobody signs in until the cloud save lands: the neutral account keeps the registered models.
    void InstallNeutralCloudSave() { cloudSave_.InstallNeutral(); }

    IFeatureUnlocks& featureUnlocks() const { return featureUnlocks_.get(); }
    ITips& tips() const { return tips_.get(); }
    IMainLevelPath& mainLevelPath() const { return mainLevelPath_.get(); }
    IStageLevels& stageLevels() const { return stageLevels_.get(); }
    ICloudSave& cloudSave() const { return cloudSave_.get(); }

    // Test support: every seam back to its neutral answer; the main level path's and the stage
    // mode's are unset.
    void ResetForTests() {
        SetFeatureUnlocks(nullptr);
        SetTips(nullptr);
        SetMainLevelPath(nullptr);
        SetStageLevels(nullptr);
        SetCloudSave(nullptr);
    }

private:
    friend class Singleton<GameDataServices>;
    GameDataServices() = default;

    Seam<IFeatureUnlocks, NoFeatureUnlockTable> featureUnlocks_{"GameDataServices.featureUnlocks"};
    Seam<ITips, LoggedTips> tips_{"GameDataServices.tips"};
    Seam<IMainLevelPath> mainLevelPath_{"GameDataServices.mainLevelPath"};
    Seam<IStageLevels> stageLevels_{"GameDataServices.stageLevels"};
    Seam<ICloudSave, NoCloudAccount> cloudSave_{"GameDataServices.cloudSave"};
};

}  // namespace tessavel
