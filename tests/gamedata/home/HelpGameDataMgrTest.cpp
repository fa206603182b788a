/*
 * Follows the home save record from loading and repair through delayed or immediate saving to the
 * file on disk, and checks how two effect templates are kept and released. A typical test loads a
 * manager, changes its live record, saves, lets the worker finish with Drain and reads the file
 * back with Saved. SaveData(true) saves at once, while SaveData(false) and most changes arm a
 * one-second countdown that Update runs down. Managers within a test share the same file path, so
 * a second one reads what the first wrote. Debug mode and the copy pools are static state outside
 * the manager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/const/AppConst.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "framework/assets/ResU.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "gamedata/home/HomeDataTestSupport.h"
#include "persistence/FileConfig.h"
#include "base/data/CollectionCaches.h"
#include "base/data/RecordCaches.h"

namespace tessavel::testing {
namespace {

using IdList = std::vector<std::int32_t>;

// The flag picks the binary file; false gives the JSON copy. The tests find the backup and the
// set-aside damaged file by adding ".bak" and ".damaged" to this path.
std::string BinPath() {
    return FileConfig::GetHelpGameSaveDataFilePersistentPath(true);
}
std::string JsonPath() {
    return FileConfig::GetHelpGameSaveDataFilePersistentPath(false);
}

class HelpGameDataMgrTest : public HomeDataTest {
protected:
    // Loads through the worker; the live record is there once this returns true.
    bool Load(HelpGameDataMgr& mgr) {
        bool called = false;
        mgr.LoadData([&] {
            // Set before the assertions, because a failed ASSERT_TRUE only leaves the lambda;
            // StepUntil would otherwise wait for a callback that has already come.
            called = true;
            // The callback sees the repaired record.
            ASSERT_TRUE(mgr.HelpGameSaveData);
            EXPECT_TRUE(mgr.HelpGameSaveData->HelpGameData.has_value());
            EXPECT_TRUE(mgr.HelpGameSaveData->HadDownloadedSceneList.has_value());
        });
        return StepUntil([&] { return called; });
    }
    // A record on disk as a previous run left it, lists filled so that loading needs no save.
    static void WriteSaved(HelpGameSaveData record) {
        // The record is taken by value, so filling it leaves the caller's object as it was.
        record.CheckData();
        ASSERT_TRUE(FileUtility::SerializeBinaryToFile(record, BinPath()));
    }
    // Reads the file anew on each call, so it shows what has reached the disk and not the live
    // record. Call Drain first, or a queued write may not be there yet.
    static std::unique_ptr<HelpGameSaveData> Saved() { return ReadRecord<HelpGameSaveData>(BinPath()); }

    HelpGameDataMgr mgr_;
};

TEST_F(HelpGameDataMgrTest, FirstStartWithoutAFileSavesASecondLater) {
    ASSERT_TRUE(Load(mgr_));
    const HelpGameSaveData& live = *mgr_.HelpGameSaveData;
    EXPECT_EQ(live.StarCount, 1);
    EXPECT_EQ(live.ShowStarCount, 1);
    EXPECT_EQ(live.HelpGameData->mCurrentHelpSceneId, 1);
    EXPECT_EQ(mgr_.GetCurrHelpSceneId(), 1);
    EXPECT_EQ(live.HadDownloadedSceneList, (IdList{1, 2}));
    EXPECT_EQ(live.HadDownloadScrollMapImageList, (IdList{1, 2}));
    EXPECT_TRUE(mgr_.IsSceneDownloaded(2));
    EXPECT_TRUE(mgr_.IsScrollMapImageDownload(1));

    // Nobody has called SaveData: building a record for the absent file armed the countdown by
    // itself.
    ASSERT_TRUE(mgr_.HasPendingSave());
    // Two steps of 0.5 add up to exactly 1 in floating point, so the second one reaches the limit
    // without rounding trouble. The Drain between them shows that no write was queued at the
    // halfway point.
    mgr_.Update(0.5f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(std::filesystem::exists(BinPath())) << "not before the second is up";
    mgr_.Update(0.5f);
    // The countdown ends as soon as the save is handed over; the file itself is certain only after
    // the next Drain.
    EXPECT_FALSE(mgr_.HasPendingSave());
    ASSERT_TRUE(Drain());

    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->StarCount, 1);
    EXPECT_EQ(saved->ShowStarCount, 1);
    ASSERT_TRUE(saved->HelpGameData.has_value());
    EXPECT_EQ(saved->HelpGameData->mCurrentHelpSceneId, 1);
    EXPECT_EQ(saved->HadDownloadedSceneList, (IdList{1, 2}));
    EXPECT_EQ(saved->HadDownloadScrollMapImageList, (IdList{1, 2}));
}

TEST_F(HelpGameDataMgrTest, EveryFieldRoundTripsThroughTheFile) {
    ASSERT_TRUE(Load(mgr_));
    HelpGameSaveData& live = *mgr_.HelpGameSaveData;
    HelpGameData& progress = *live.HelpGameData;
    // Related fields get different values, such as 420 and 400 for the two star counts, so that a
    // swapped pair would show after the round trip.
    progress.mCurrentHelpSceneId = 12;
    progress.mHadGetFinishBoxSceneId = 11;
    progress.mGuideStep = HelpGameGuideStep::HelpGameGuideStep_4;
    // The ids are deliberately out of order: 12003 has to come back before 12001, so the list may
    // not be sorted on the way.
    progress.mHadDecoratedIdList = IdList{12003, 12001};
    progress.mLastLevelWinStarCount = 35;
    progress.mMaxFinishHelpSceneId = 10;
    progress.mMaxVideoPlayedSceneId = 8;
    live.HadDownloadedSceneList = IdList{1, 2, 3, 12};
    live.HadDownloadScrollMapImageList = IdList{1, 2, 4};
    live.IsHadPlayedHGScrollMapUnlockAni = true;
    live.StarCount = 420;
    live.ShowStarCount = 400;
    live.HaveShowEntranceGuide = true;
    live.HadShowHelpSceneTalk = 12;
    mgr_.SaveData(true);
    ASSERT_TRUE(Drain());

    // A second manager starts without a record, so everything it shows comes from the file.
    HelpGameDataMgr next;
    ASSERT_TRUE(Load(next));
    EXPECT_FALSE(next.HasPendingSave()) << "a sound file needs no repair";
    const HelpGameSaveData& read = *next.HelpGameSaveData;
    const HelpGameData& p = *read.HelpGameData;
    // This flag and mHasShowGuideFinger were not set above; CopyCarriesNoRunTimeFlags covers the
    // case where they are on.
    EXPECT_FALSE(p.mHelpModule);
    EXPECT_EQ(p.mCurrentHelpSceneId, 12);
    EXPECT_EQ(p.mHadGetFinishBoxSceneId, 11);
    EXPECT_EQ(p.mGuideStep, HelpGameGuideStep::HelpGameGuideStep_4);
    EXPECT_FALSE(p.mHasShowGuideFinger);
    EXPECT_EQ(p.mHadDecoratedIdList, (IdList{12003, 12001}));
    EXPECT_EQ(p.mLastLevelWinStarCount, 35);
    EXPECT_EQ(p.mMaxFinishHelpSceneId, 10);
    EXPECT_EQ(p.mMaxVideoPlayedSceneId, 8);
    EXPECT_EQ(read.HadDownloadedSceneList, (IdList{1, 2, 3, 12}));
    EXPECT_EQ(read.HadDownloadScrollMapImageList, (IdList{1, 2, 4}));
    EXPECT_TRUE(read.IsHadPlayedHGScrollMapUnlockAni);
    EXPECT_EQ(read.StarCount, 420);
    EXPECT_EQ(read.ShowStarCount, 400);
    EXPECT_TRUE(read.HaveShowEntranceGuide);
    EXPECT_EQ(read.HadShowHelpSceneTalk, 12);
    EXPECT_EQ(next.GetCurrHelpSceneId(), 12);
}

TEST_F(HelpGameDataMgrTest, FileMembersKeepTheirNamesAndOrder) {
    // The JSON copy is written only in debug mode, so the flag has to be on before SaveData.
    AppConst::DebugMode = true;
    ASSERT_TRUE(Load(mgr_));
    mgr_.SaveData(true);
    ASSERT_TRUE(Drain());
    // ordered_json keeps the members in file order. Plain nlohmann::json sorts its keys, and the
    // order check would then say nothing about the file.
    auto json = nlohmann::ordered_json::parse(ReadFile(JsonPath()));
    std::vector<std::string> root, progress;
    for (const auto& [key, value] : json.items()) root.push_back(key);
    for (const auto& [key, value] : json["HelpGameData"].items()) progress.push_back(key);
    // Renaming, moving or adding a member of the record fails here, which makes this list the
    // place where a change of format shows.
    EXPECT_EQ(root, (std::vector<std::string>{"HelpGameData", "HadDownloadedSceneList",
                                              "HadDownloadScrollMapImageList",
                                              "IsHadPlayedHGScrollMapUnlockAni", "StarCount", "ShowStarCount",
                                              "HaveShowEntranceGuide", "HadShowHelpSceneTalk"}));
    EXPECT_EQ(progress, (std::vector<std::string>{
                            "mHelpModule", "mCurrentHelpSceneId", "mHadGetFinishBoxSceneId", "mGuideStep",
                            "mHasShowGuideFinger", "mHadDecoratedIdList", "mLastLevelWinStarCount",
                            "mMaxFinishHelpSceneId", "mMaxVideoPlayedSceneId"}));
}

// Both files written while decoration mode is on carry it (and the guide finger) as false.
TEST_F(HelpGameDataMgrTest, CopyCarriesNoRunTimeFlags) {
    AppConst::DebugMode = true;
    ASSERT_TRUE(Load(mgr_));
    HelpGameData& live = *mgr_.HelpGameSaveData->HelpGameData;
    live.mHelpModule = true;
    live.mHasShowGuideFinger = true;
    live.mCurrentHelpSceneId = 3;
    mgr_.SaveData(true);
    ASSERT_TRUE(Drain());

    // The flags are cleared in the copy made for saving, never in the live record, so a save in
    // the middle of decoration does not end the mode.
    EXPECT_TRUE(live.mHelpModule) << "the live record keeps its state";
    EXPECT_TRUE(live.mHasShowGuideFinger);
    auto saved = Saved();
    ASSERT_TRUE(saved && saved->HelpGameData);
    EXPECT_FALSE(saved->HelpGameData->mHelpModule);
    EXPECT_FALSE(saved->HelpGameData->mHasShowGuideFinger);
    EXPECT_EQ(saved->HelpGameData->mCurrentHelpSceneId, 3);
    // Plain json is enough here, since values are looked up by key and order does not matter.
    auto json = nlohmann::json::parse(ReadFile(JsonPath()));
    EXPECT_EQ(json["HelpGameData"]["mHelpModule"], false);
    EXPECT_EQ(json["HelpGameData"]["mHasShowGuideFinger"], false);
    EXPECT_EQ(json["HelpGameData"]["mCurrentHelpSceneId"], 3);
}

// Debug mode is not touched here, so the test relies on it being off when a test starts.
TEST_F(HelpGameDataMgrTest, NoJsonCopyOutsideDebugMode) {
    ASSERT_TRUE(Load(mgr_));
    mgr_.SaveData(true);
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(std::filesystem::exists(BinPath()));
    EXPECT_FALSE(std::filesystem::exists(JsonPath()));
}

// No earlier save exists here, so there is no backup to fall back on and a new record is the only
// way out.
TEST_F(HelpGameDataMgrTest, UnusableFileGivesANewRecordAndIsKeptAside) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"garbage", {0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x42}},
        {"text", {'{', '"', 'S', '"', ':', '1', '}'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy left by the previous case, which could otherwise satisfy the check
        // below.
        std::filesystem::remove(BinPath() + ".damaged");
        WriteFile(BinPath(), c.bytes);
        LogCapture log;
        // A new manager for each case, as one that had loaded before would already hold a record.
        HelpGameDataMgr mgr;
        ASSERT_TRUE(Load(mgr));
        EXPECT_TRUE(log.HasError("HelpGameSaveData"));
        EXPECT_EQ(mgr.HelpGameSaveData->StarCount, 1);
        EXPECT_EQ(mgr.GetCurrHelpSceneId(), 1);
        EXPECT_EQ(mgr.HelpGameSaveData->HadDownloadedSceneList, (IdList{1, 2}));
        // The replacement record is marked for saving, just as on a first start without a file.
        EXPECT_TRUE(mgr.HasPendingSave());
        // An empty file has no bytes worth keeping, so no set-aside copy is checked for it.
        if (!c.bytes.empty()) {
            EXPECT_EQ(ReadFile(BinPath() + ".damaged"), c.bytes) << "the unreadable bytes survive";
        }
        std::filesystem::remove(BinPath());
    }
}

TEST_F(HelpGameDataMgrTest, DamagedFileFallsBackToThePreviousSave) {
    ASSERT_TRUE(Load(mgr_));
    mgr_.HelpGameSaveData->StarCount = 50;
    mgr_.SaveData(true);
    // Finishing the first write before the second save makes sure that the file with 50 is
    // complete when 60 replaces it and turns it into the backup.
    ASSERT_TRUE(Drain());
    mgr_.HelpGameSaveData->StarCount = 60;
    mgr_.SaveData(true);
    ASSERT_TRUE(Drain());
    // Only the main file is overwritten. The 60 it held is lost, and the backup still has 50.
    WriteFile(BinPath(), {0xde, 0xad, 0xbe, 0xef});

    HelpGameDataMgr next;
    ASSERT_TRUE(Load(next));
    EXPECT_EQ(next.HelpGameSaveData->StarCount, 50) << "the backup, not a new record";
}

TEST_F(HelpGameDataMgrTest, ChangesWithinASecondGiveOneWrite) {
    // Starting from a complete file keeps loading from arming a save, so the countdown seen later
    // comes from the changes alone.
    WriteSaved(HelpGameSaveData{});
    ASSERT_TRUE(Load(mgr_));
    ASSERT_FALSE(mgr_.HasPendingSave());

    mgr_.SetDownloadScene(5, false);
    EXPECT_FLOAT_EQ(mgr_.saveDataLeftTime(), 1.0f);
    mgr_.Update(0.6f);
    mgr_.SetDownloadScrollMapImage(6, false);
    EXPECT_FLOAT_EQ(mgr_.saveDataLeftTime(), 1.0f) << "every change sets the countdown again";
    // By now 1.2 seconds have passed since the first change but only 0.6 since the second, which
    // leaves 0.4 to go.
    mgr_.Update(0.6f);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Saved()->HadDownloadedSceneList, (IdList{1, 2})) << "nothing written within the second";

    mgr_.Update(0.4f);
    EXPECT_FALSE(mgr_.HasPendingSave());
    ASSERT_TRUE(Drain());
    auto saved = Saved();
    EXPECT_EQ(saved->HadDownloadedSceneList, (IdList{1, 2, 5}));
    EXPECT_EQ(saved->HadDownloadScrollMapImageList, (IdList{1, 2, 6}));
    // The file's backup is the previous file: one write replaced it.
    auto previous = ReadRecord<HelpGameSaveData>(BinPath() + ".bak");
    ASSERT_TRUE(previous);
    // Had the first change been written on its own, the backup would already hold scene 5. Finding
    // neither 5 nor 6 proves that both changes went out in one write.
    EXPECT_EQ(previous->HadDownloadedSceneList, (IdList{1, 2}));
    EXPECT_EQ(previous->HadDownloadScrollMapImageList, (IdList{1, 2}));
}

TEST_F(HelpGameDataMgrTest, SaveNowWritesAtOnceAndClearsTheCountdown) {
    WriteSaved(HelpGameSaveData{});
    ASSERT_TRUE(Load(mgr_));
    mgr_.SetDownloadScene(7, false);
    ASSERT_TRUE(mgr_.HasPendingSave());
    mgr_.SaveData(true);
    EXPECT_FALSE(mgr_.HasPendingSave());
    EXPECT_EQ(mgr_.saveDataLeftTime(), 0.0f);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Saved()->HadDownloadedSceneList, (IdList{1, 2, 7}));

    // Only an armed countdown saves: a change made without one stays unwritten.
    mgr_.HelpGameSaveData->StarCount = 99;
    // Two seconds would outlast any countdown, so the unchanged file shows that Update does not
    // look for differences in the record. Code that changes a field directly has to call SaveData
    // as well.
    mgr_.Update(2.0f);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Saved()->StarCount, 1);
}

TEST_F(HelpGameDataMgrTest, FlushSavesOnlyAPendingCountdown) {
    WriteSaved(HelpGameSaveData{});
    ASSERT_TRUE(Load(mgr_));
    mgr_.HelpGameSaveData->StarCount = 5;
    // Without a countdown the flush does nothing, and the 5 stays in memory only.
    mgr_.FlushPendingSave();
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Saved()->StarCount, 1) << "nothing was pending";

    // SaveData(false) just arms the countdown; the flush then saves at once, with no call to
    // Update.
    mgr_.SaveData(false);
    mgr_.FlushPendingSave();
    EXPECT_FALSE(mgr_.HasPendingSave());
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Saved()->StarCount, 5);
}

// Before loading there is no record: queries answer false, GetShowSceneId hands its argument back,
// and changes are dropped without arming a save.
TEST_F(HelpGameDataMgrTest, NothingHappensBeforeTheLoad) {
    EXPECT_FALSE(mgr_.IsSceneDownloaded(1));
    EXPECT_FALSE(mgr_.IsScrollMapImageDownload(1));
    EXPECT_FALSE(mgr_.IsAllSceneDownloaded(0));
    EXPECT_EQ(mgr_.GetShowSceneId(4), 4);
    mgr_.SetDownloadScene(3, false);
    EXPECT_FALSE(mgr_.HasPendingSave());
    mgr_.SaveData(true);
    mgr_.SaveData(false);
    // Runs past the full second, so a countdown armed by SaveData(false) would have fired and left
    // a file behind.
    mgr_.Update(1.5f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(std::filesystem::exists(BinPath()));
}

// The cases share one manager and build on each other, so their order matters. Scene 3 is stored
// while starting without arming a save: removing it later does arm one, which removing the absent
// 40 does not.
TEST_F(HelpGameDataMgrTest, ForwardersArmTheSaveAsTheRecordAsks) {
    WriteSaved(HelpGameSaveData{});
    ASSERT_TRUE(Load(mgr_));
    struct Case {
        const char* name;
        std::function<void(HelpGameDataMgr&)> change;
        bool arms;
    };
    const Case cases[] = {
        {"set scene while starting", [](HelpGameDataMgr& m) { m.SetDownloadScene(3, true); }, false},
        {"set scene", [](HelpGameDataMgr& m) { m.SetDownloadScene(4, false); }, true},
        {"remove absent scene", [](HelpGameDataMgr& m) { m.RemoveDownloadScene(40); }, false},
        {"remove scene", [](HelpGameDataMgr& m) { m.RemoveDownloadScene(3); }, true},
        {"set map while starting", [](HelpGameDataMgr& m) { m.SetDownloadScrollMapImage(3, true); }, false},
        {"set map", [](HelpGameDataMgr& m) { m.SetDownloadScrollMapImage(3, false); }, true},
        {"remove absent map", [](HelpGameDataMgr& m) { m.RemoveDownloadScrollMapImage(40); }, false},
        {"remove map", [](HelpGameDataMgr& m) { m.RemoveDownloadScrollMapImage(3); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving at once clears the countdown of the previous case, so the check below sees the
        // effect of this change alone.
        mgr_.SaveData(true);
        ASSERT_FALSE(mgr_.HasPendingSave());
        c.change(mgr_);
        EXPECT_EQ(mgr_.HasPendingSave(), c.arms);
    }
    // Scene 4 was added, 3 was added and removed again, and removing 40 changed nothing.
    EXPECT_EQ(mgr_.HelpGameSaveData->HadDownloadedSceneList, (IdList{1, 2, 4}));
    EXPECT_TRUE(mgr_.IsSceneDownloaded(4));
    EXPECT_FALSE(mgr_.IsScrollMapImageDownload(3));
    // The argument itself is not required: 3 is absent from {1, 2, 4}, yet asking for 3 succeeds
    // because 1 and 2 are there. Asking for 4 fails on the missing 3.
    EXPECT_FALSE(mgr_.IsAllSceneDownloaded(4));
    EXPECT_TRUE(mgr_.IsAllSceneDownloaded(3));
    mgr_.HelpGameSaveData->HelpGameData->mCurrentHelpSceneId = 3;
    // Passing 0 starts from the current scene, 3. Neither 3 nor 5 is downloaded, so the answers
    // are the nearest downloaded scenes below them, 2 and 4.
    EXPECT_EQ(mgr_.GetShowSceneId(0), 2);
    EXPECT_EQ(mgr_.GetShowSceneId(5), 4);
}

TEST_F(HelpGameDataMgrTest, SaveCopiesComeBackToThePools) {
    ASSERT_TRUE(Load(mgr_));
    mgr_.SaveData(true);
    ASSERT_TRUE(Drain());
    // The copy goes back to the pool once its write is done, so Drain has to come first. Exact
    // counts also need pools that were empty when the test began.
    EXPECT_EQ(SaveDataCache::PooledCount<HelpGameSaveData>(), 1u);
    EXPECT_EQ(ListCache::PooledCount<int>(), 3u) << "two download lists and the bought list";

    // A burst of saves in steady state reuses the same parts, and a reused copy holds the new values.
    for (int i = 0; i < 3; ++i) {
        // The values run 10, 11, 12; a reused copy that kept old content would leave something
        // other than 12 in the file.
        mgr_.HelpGameSaveData->StarCount = 10 + i;
        mgr_.SaveData(true);
        ASSERT_TRUE(Drain());
    }
    // The same counts as after the first save: each round took its parts from the pool and gave
    // them back.
    EXPECT_EQ(SaveDataCache::PooledCount<HelpGameSaveData>(), 1u);
    EXPECT_EQ(ListCache::PooledCount<int>(), 3u);
    EXPECT_EQ(Saved()->StarCount, 12);
    auto list = ListCache::GetFreeList<int>(0);
    // The list is handed out empty but keeps its storage, with room for at least 512 ids although
    // 0 was passed.
    EXPECT_GE(list->capacity(), 512u);
    EXPECT_TRUE(list->empty());
}

// ---- Effect templates ----------------------------------------------------------------------------

class EffectTemplateTest : public HelpGameDataMgrTest {
protected:
    void SetUp() override {
        // The override replaces the base version, so the base set-up has to be called by hand.
        HelpGameDataMgrTest::SetUp();
        for (const char* key : {HelpGameDataMgr::BgParticleKey, HelpGameDataMgr::OutLineKey}) Register(key);
    }
    static void Register(const char* key) {
        // The factory names each object after its key, which lets a test tell from a clone which
        // template it came from. The lambda copies only the pointer, so the key text must outlive
        // the registration.
        engine::AssetStore::Instance().RegisterTemplate(
            key, [key](engine::Transform* parent) { return engine::GameObject::Create(key, parent); });
    }
    static bool Loaded(const char* key) { return ResU::IsLoaded(key, engine::AssetType::Template); }
};

TEST_F(EffectTemplateTest, LoadedOnceKeptAndLoadedAgainAfterRelease) {
    struct Getter {
        const char* key;
        // A pointer to a member function lets one loop put both getters through the same checks.
        std::shared_ptr<engine::Template> (HelpGameDataMgr::*get)();
    };
    const Getter getters[] = {{HelpGameDataMgr::BgParticleKey, &HelpGameDataMgr::GetBgParticleGameObject},
                              {HelpGameDataMgr::OutLineKey, &HelpGameDataMgr::GetOutLineGameObject}};
    for (const Getter& g : getters) {
        SCOPED_TRACE(g.key);
        EXPECT_FALSE(Loaded(g.key));
        auto first = (mgr_.*g.get)();
        ASSERT_TRUE(first);
        EXPECT_TRUE(Loaded(g.key));
        EXPECT_EQ(engine::AssetStore::Instance().RefCount(g.key, engine::AssetType::Template), 1);
        EXPECT_EQ((mgr_.*g.get)(), first) << "kept, not loaded again";
        // Still one reference after two calls: the manager keeps the template and does not ask the
        // loader again. A reference taken on each call would need as many releases.
        EXPECT_EQ(engine::AssetStore::Instance().RefCount(g.key, engine::AssetType::Template), 1);
        auto* clone = first->Instantiate();
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->name(), g.key);
    }

    // Gives back both references, after which the store counts 0 and neither template stays
    // loaded.
    mgr_.ReleaseAllGameObject();
    for (const Getter& g : getters) {
        SCOPED_TRACE(g.key);
        EXPECT_FALSE(Loaded(g.key));
        EXPECT_EQ(engine::AssetStore::Instance().RefCount(g.key, engine::AssetType::Template), 0);
        // Release has to clear the kept pointer too; otherwise the getter would hand out the old
        // template and the key would not be loaded again.
        EXPECT_TRUE((mgr_.*g.get)()) << "loaded again";
        EXPECT_TRUE(Loaded(g.key));
    }
    mgr_.ReleaseAllGameObject();
    // The second call finds nothing held and must not release anything twice.
    mgr_.ReleaseAllGameObject();
    EXPECT_FALSE(Loaded(HelpGameDataMgr::BgParticleKey));
}

TEST_F(EffectTemplateTest, ReleaseLeavesAnUnrequestedKeyAlone) {
    // Another caller's copy of the outline through the shared loader stays while only the particle
    // was requested here.
    ASSERT_TRUE(ResU::LoadAsset<engine::Template>(HelpGameDataMgr::OutLineKey));
    // Only the particle is requested through the manager, so the outline's one reference belongs
    // to the other caller. Releasing both keys regardless would unload the outline under that
    // caller.
    ASSERT_TRUE(mgr_.GetBgParticleGameObject());
    mgr_.ReleaseAllGameObject();
    EXPECT_FALSE(Loaded(HelpGameDataMgr::BgParticleKey));
    EXPECT_TRUE(Loaded(HelpGameDataMgr::OutLineKey));
}

TEST_F(EffectTemplateTest, AMissingTemplateIsNullAndTriedAgain) {
    // Takes away the templates that SetUp registered, so the getter finds nothing until Register
    // puts the outline back. The content root is added again after the reset.
    engine::AssetStore::Instance().ResetForTests();
    engine::AssetStore::Instance().AddRoot(content_.path());
    LogCapture log;
    EXPECT_FALSE(mgr_.GetOutLineGameObject());
    EXPECT_TRUE(log.HasError(HelpGameDataMgr::OutLineKey));
    Register(HelpGameDataMgr::OutLineKey);
    // The earlier miss is not remembered: a null result leaves the getter free to try again, and
    // now it succeeds.
    EXPECT_TRUE(mgr_.GetOutLineGameObject());
}

}  // namespace
}  // namespace tessavel::testing
