/*
 * Feeds canned values to the records through eight interfaces on one object, and notes down what
 * the records ask for. Calls that report something land in public counters, lists and flags, which
 * a test reads directly, while the getters hand back public fields the test filled beforehand.
 * Nothing here clears those fields, so a test that loops over cases resets them itself.
 * RecordServices is given the object's own address, so Uninstall() has to run before the object is
 * destroyed.
 */
#pragma once
// Test answers for everything the records ask of the libraries above them: counted saves and cloud
// marks, recorded coin tasks and mute switches, and the collection groups, decoration progress,
// default name and avatar rows the test sets. Install() puts it in every seam of RecordServices;
// Uninstall() goes back to the neutral answers.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/records/RecordServices.h"

namespace tessavel::testing {

class TestRecordServices final : public IRecordSaves,
                                 public ICollectionLevels,
                                 public IDecorationProgress,
                                 public IDefaultPlayerName,
                                 public IAvatarTable,
                                 public ICoinTasks,
                                 public IAudioMutes,
                                 public ICloudCopy {
public:
    void Install() {
        auto& services = RecordServices::Instance();
        services.SetRecordSaves(this);
        services.SetCollectionLevels(this);
        services.SetDecorationProgress(this);
        services.SetDefaultPlayerName(this);
        services.SetAvatarTable(this);
        services.SetCoinTasks(this);
        services.SetAudioMutes(this);
        services.SetCloudCopy(this);
    }
    // Static because it resets the shared RecordServices as a whole, whichever object was
    // installed.
    static void Uninstall() { RecordServices::Instance().ResetForTests(); }

    // The conditional yields the counter itself, not a copy, so the addition reaches the member.
    void SaveUserData(bool now) override { (now ? savesNow : savesLater) += 1; }
    void SaveCommonData() override { ++commonSaves; }
    void SaveFragmentData() override { ++fragmentSaves; }
    std::optional<std::vector<int>> GetCollectionGroupLevels(int collectionType) override {
        auto it = collectionGroups.find(collectionType);
        // A type missing from the map answers nullopt, which differs from a type present with an
        // empty list.
        if (it == collectionGroups.end()) return std::nullopt;
        return it->second;
    }
    void AddUnlockLevelToList(int levelId) override { unlockedLevels.push_back(levelId); }
    int GetShowSceneId(int) override { return showSceneId; }
    int GetScenceTotalDecorationCount(int) override { return totalDecorations; }
    int GetHadDecoratedCount() override { return decorated; }
    std::string GetRandowmName() override { return defaultName; }
    // Hands out the member itself, so rows a test assigns later show up on the next call.
    const std::vector<HeadData>& HeadDataList() override { return heads; }
    void CheckGetCoinCountTask(int count) override { gained.push_back(count); }
    void CheckUseCoinCountTask(int count) override { spent.push_back(count); }
    void UpdateMusicMute(bool mute) override { musicMuted = mute; }
    void UpdateSoundMute(bool mute) override { soundMuted = mute; }
    void SetDirty() override { ++dirty; }

    int savesNow = 0, savesLater = 0, commonSaves = 0, fragmentSaves = 0, dirty = 0;
    std::map<int, std::vector<int>> collectionGroups;
    std::vector<int> unlockedLevels;
    int showSceneId = 0, totalDecorations = 0, decorated = 0;
    std::string defaultName = "Player";
    std::vector<HeadData> heads;
    std::vector<int> gained, spent;
    bool musicMuted = false, soundMuted = false;
};

}  // namespace tessavel::testing
