#pragma once
// What the player, settings and flag records ask of the libraries built on top of them: their
// owner's saves and queries (the game-data facade), the decoration progress, the default player
// name, the avatar table, the daily coin tasks, the audio switches and the cloud copy. Each is a
// small interface with a neutral answer, noted beside it, so the records work on their own (and in
// tests); the owner of the answer installs its implementation through the seam's one setter.
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "framework/Seam.h"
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

// Writes a changed record. SaveUserData(true) writes at once, false about a second after the last
// call; the other two always wait that second.
class IRecordSaves {
public:
    virtual ~IRecordSaves() = default;
    virtual void SaveUserData(bool now) = 0;
    virtual void SaveCommonData() = 0;
    virtual void SaveFragmentData() = 0;
};

// Nobody owns the records: a change stays in memory.
class UnsavedRecords final : public IRecordSaves {
public:
    void SaveUserData(bool) override {}
    void SaveCommonData() override {}
    void SaveFragmentData() override {}
};

// The levels a collection unlock opens.
class ICollectionLevels {
public:
    virtual ~ICollectionLevels() = default;
    // Level ids of the listed collection group of that type, or nothing when no group has it.
    virtual std::optional<std::vector<int>> GetCollectionGroupLevels(int collectionType) = 0;
    virtual void AddUnlockLevelToList(int levelId) = 0;
};

// No collection groups: no type has levels, so nothing is unlocked.
class NoCollectionGroups final : public ICollectionLevels {
public:
    std::optional<std::vector<int>> GetCollectionGroupLevels(int) override { return std::nullopt; }
    void AddUnlockLevelToList(int) override {}
};

// How far the decoration story is, for the avatars earned with its chapters.
class IDecorationProgress {
public:
    virtual ~IDecorationProgress() = default;
    // The decoration chapter shown (argument below 1: the current one).
    virtual int GetShowSceneId(int id) = 0;
    // Decoration tasks of the chapter (argument below 0: the current one), and those done in the
    // current chapter.
    virtual int GetScenceTotalDecorationCount(int id) = 0;
    virtual int GetHadDecoratedCount() = 0;
};

// No decoration story: chapter 0 is shown and it has no decorations.
class NoDecorationStory final : public IDecorationProgress {
public:
    int GetShowSceneId(int) override { return 0; }
    int GetScenceTotalDecorationCount(int) override { return 0; }
    int GetHadDecoratedCount() override { return 0; }
};

// The name a new player starts with (localized text 1010001).
class IDefaultPlayerName {
public:
    virtual ~IDefaultPlayerName() = default;
    virtual std::string GetRandowmName() = 0;
};

// No text tables: every new player is "Player".
class PlainPlayerName final : public IDefaultPlayerName {
public:
    std::string GetRandowmName() override { return "Player"; }
};

class IAvatarTable {
public:
    virtual ~IAvatarTable() = default;
    virtual const std::vector<HeadData>& HeadDataList() = 0;
};

// No avatar table: no avatar is granted.
class NoAvatarTable final : public IAvatarTable {
public:
    const std::vector<HeadData>& HeadDataList() override { return rows_; }

private:
    std::vector<HeadData> rows_;
};

// The daily tasks that count coins gained and spent.
class ICoinTasks {
public:
    virtual ~ICoinTasks() = default;
    virtual void CheckGetCoinCountTask(int count) = 0;
    virtual void CheckUseCoinCountTask(int count) = 0;
};

// No daily tasks: coins count toward nothing.
class NoCoinTasks final : public ICoinTasks {
public:
    void CheckGetCoinCountTask(int) override {}
    void CheckUseCoinCountTask(int) override {}
};

// The audio manager's switches, told when the player mutes or unmutes.
class IAudioMutes {
public:
    virtual ~IAudioMutes() = default;
    virtual void UpdateMusicMute(bool mute) = 0;
    virtual void UpdateSoundMute(bool mute) = 0;
};

// No audio manager: the settings record keeps the switches and nothing else is told.
class UntoldAudioMutes final : public IAudioMutes {
public:
    void UpdateMusicMute(bool) override {}
    void UpdateSoundMute(bool) override {}
};

// The cloud save's copy of the records.
class ICloudCopy {
public:
    virtual ~ICloudCopy() = default;
    // The cloud copy must be uploaded again.
    virtual void SetDirty() = 0;
};

// No cloud copy: there is nothing to upload again.
class NoCloudCopy final : public ICloudCopy {
public:
    void SetDirty() override {}
};

class RecordServices : public Singleton<RecordServices> {
public:
    void SetRecordSaves(IRecordSaves* saves) { saves_.Install(saves); }
    void SetCollectionLevels(ICollectionLevels* levels) { collectionLevels_.Install(levels); }
    void SetDecorationProgress(IDecorationProgress* progress) { decorationProgress_.Install(progress); }
    void SetDefaultPlayerName(IDefaultPlayerName* name) { defaultPlayerName_.Install(name); }
    void SetAvatarTable(IAvatarTable* table) { avatarTable_.Install(table); }
    void SetCoinTasks(ICoinTasks* tasks) { coinTasks_.Install(tasks); }
    void SetAudioMutes(IAudioMutes* mutes) { audioMutes_.Install(mutes); }
    void SetCloudCopy(ICloudCopy* cloud) { cloudCopy_.Install(cloud); }

    IRecordSaves& saves() const { return saves_.get(); }
    ICollectionLevels& collectionLevels() const { return collectionLevels_.get(); }
    IDecorationProgress& decorationProgress() const { return decorationProgress_.get(); }
    IDefaultPlayerName& defaultPlayerName() const { return defaultPlayerName_.get(); }
    IAvatarTable& avatarTable() const { return avatarTable_.get(); }
    ICoinTasks& coinTasks() const { return coinTasks_.get(); }
    IAudioMutes& audioMutes() const { return audioMutes_.get(); }
    ICloudCopy& cloudCopy() const { return cloudCopy_.get(); }

    // Test support: every seam back to its neutral answer.
    void ResetForTests() {
        SetRecordSaves(nullptr);
        SetCollectionLevels(nullptr);
        SetDecorationProgress(nullptr);
        SetDefaultPlayerName(nullptr);
        SetAvatarTable(nullptr);
        SetCoinTasks(nullptr);
        SetAudioMutes(nullptr);
        SetCloudCopy(nullptr);
    }

private:
    friend class Singleton<RecordServices>;
    RecordServices() = default;

    Seam<IRecordSaves, UnsavedRecords> saves_{"RecordServices.saves"};
    Seam<ICollectionLevels, NoCollectionGroups> collectionLevels_{"RecordServices.collectionLevels"};
    Seam<IDecorationProgress, NoDecorationStory> decorationProgress_{"RecordServices.decorationProgress"};
    Seam<IDefaultPlayerName, PlainPlayerName> defaultPlayerName_{"RecordServices.defaultPlayerName"};
    Seam<IAvatarTable, NoAvatarTable> avatarTable_{"RecordServices.avatarTable"};
    Seam<ICoinTasks, NoCoinTasks> coinTasks_{"RecordServices.coinTasks"};
    Seam<IAudioMutes, UntoldAudioMutes> audioMutes_{"RecordServices.audioMutes"};
    Seam<ICloudCopy, NoCloudCopy> cloudCopy_{"RecordServices.cloudCopy"};
};

namespace records {

inline void MarkCloudDirty() {
    RecordServices::Instance().cloudCopy().SetDirty();
}

}  // namespace records
}  // namespace tessavel
