#pragma once
// What the player, settings and flag records call in other subsystems: the game-data facade's
// saves and queries, the decoration story, the daily tasks, the audio manager and the cloud save.
// Those subsystems set the hooks when they start; an unset hook does nothing or gives the neutral
// answer noted beside it, so the records work on their own (and in tests).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Singleton.h"

namespace tessavel {

// One row of the avatar table.
struct HeadData {
    int Id = 0;
    int UnlockType = 0;
    int UnlockValue = 0;
    int LocalizaionKey = 0;
};

// Avatars of this unlock kind come with decoration chapters.
inline constexpr int HeadUnlockTypeChapter = 100;

struct RecordHooks {
    // Game-data facade. SaveUserData(true) writes at once, false about a second after the last call.
    std::function<void(bool now)> SaveUserData;
    std::function<void()> SaveCommonData;
    std::function<void()> SaveFragmentData;
    // The decoration chapter shown (argument below 1: the current one); unset: 0.
    std::function<int(int id)> GetShowSceneId;
    // Level ids of the listed collection group of that type, or nothing when no group has it.
    std::function<std::optional<std::vector<int>>(int collectionType)> GetCollectionGroupLevels;
    std::function<void(int levelId)> AddUnlockLevelToList;
    // The default player name (localized text 1010001); unset: "Player".
    std::function<std::string()> GetRandowmName;

    // Decoration story of the current chapter; unset: 0.
    std::function<int(int id)> GetScenceTotalDecorationCount;
    std::function<int()> GetHadDecoratedCount;

    // Daily tasks: coins gained and spent.
    std::function<void(int count)> CheckGetCoinCountTask;
    std::function<void(int count)> CheckUseCoinCountTask;

    // Audio manager.
    std::function<void(bool mute)> UpdateMusicMute;
    std::function<void(bool mute)> UpdateSoundMute;

    // Cloud save: the cloud copy must be uploaded again.
    std::function<void()> SetDirty;

    // The avatar table.
    std::vector<HeadData> HeadDataList;
};

class RecordServices : public Singleton<RecordServices>, public RecordHooks {
public:
    // Test support: unsets every hook and empties the table.
    void ResetForTests() { static_cast<RecordHooks&>(*this) = RecordHooks{}; }

private:
    friend class Singleton<RecordServices>;
    RecordServices() = default;
};

namespace records {

template <class F, class... A>
void CallHook(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}

inline void MarkCloudDirty() { CallHook(RecordServices::Instance().SetDirty); }

}  // namespace records
}  // namespace tessavel
