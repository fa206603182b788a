// The player's and the flags' cloud models on records of their own: every key written from live
// records and restored into fresh ones, the restore's order and what it leaves alone, values of the
// wrong type or width, and the document assembled from the cloud save's slots with its pools.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/data/CollectionCaches.h"
#include "base/data/ItemType.h"
#include "cloud/FragmentDataServiceModel.h"
#include "cloud/SyncDataManager.h"
#include "cloud/UserDataServiceModel.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/RecordServices.h"
#include "gamedata/records/UserData.h"
#include "persistence/FileConfig.h"
#include "support/LogCapture.h"

namespace tessavel::testing {
namespace {

using Json = nlohmann::json;
using Fields = std::unordered_map<std::string, Json>;

// Counts the saves asked for; `onUserSave` sees the player record at each one.
class RecordingSaves final : public IRecordSaves {
public:
    // Runs inside SaveUserData(), while the restore is still under way, so a test can look at a
    // half-restored record. Left unset, saves are only counted.
    std::function<void(bool now)> onUserSave;
    int userSaves = 0;
    int fragmentSaves = 0;
    void SaveUserData(bool now) override {
        ++userSaves;
        if (onUserSave) onUserSave(now);
    }
    void SaveCommonData() override {}
    void SaveFragmentData() override { ++fragmentSaves; }
};

// Collection groups 1 to 3; any other type has none.
class ThreeGroups final : public ICollectionLevels {
public:
    std::vector<int> unlocked;
    std::optional<std::vector<int>> GetCollectionGroupLevels(int type) override {
        // Type 3 answers 301 and 302. Types outside 1 to 3 answer nullopt, which the restore takes
        // as a collection that cannot be kept.
        if (type < 1 || type > 3) return std::nullopt;
        return std::vector<int>{type * 100 + 1, type * 100 + 2};
    }
    // Keeps the order of the calls, so that a test can check which collection's levels were opened
    // first.
    void AddUnlockLevelToList(int levelId) override { unlocked.push_back(levelId); }
};

// A model of fixed keys that counts its restores and recycles.
class FixedModel final : public IServiceModel {
public:
    explicit FixedModel(Fields keys) : keys_(std::move(keys)) {}
    int restores = 0;
    int recycled = 0;
    ServiceModelMap GetNeedSaveToServiceDictAllModelVersion() override {
        // Borrowed from the shared pool as the other models' maps are; RecycleData() below gives
        // it back.
        ServiceModelMap map = DictionaryCache::GetFreeDictionary<std::string, Json>(4);
        for (const auto& [k, v] : keys_) (*map)[k] = v;
        return map;
    }
    void SaveServiceDataToLocalAllModelVersion(const Fields&) override { ++restores; }
    void RecycleData(ServiceModelMap map) override {
        ++recycled;
        DictionaryCache::RecycleDictionary(std::move(map));
    }

private:
    Fields keys_;
};

class CloudModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skips and narrowings are warnings; a composed game before may have raised the level.
        previousLevel_ = LogUtility::Level.load();
        LogUtility::Level = LogLevel::Normal;
        RecordServices::Instance().SetRecordSaves(&saves_);
        RecordServices::Instance().SetCloudCopy(&cloud_);
        RecordServices::Instance().SetCollectionLevels(&groups_);
        // One object plays both the record services' cloud copy and the game services' cloud save,
        // so the tests can read its dirty count and fill its model slots.
        GameDataServices::Instance().SetCloudSave(&cloud_);
        live_.user = std::make_unique<UserData>();
        live_.flags = std::make_unique<FragmentData>();
        live_.flags->CheckData();
        fresh_.user = std::make_unique<UserData>();
        fresh_.flags = std::make_unique<FragmentData>();
        fresh_.flags->CheckData();
    }
    // The singletons point at this fixture's members, so they are reset before those members are
    // destroyed; the log level is put back for the tests that follow.
    void TearDown() override {
        SyncDataManager::Instance().ResetForTests();
        GameDataServices::Instance().ResetForTests();
        RecordServices::Instance().ResetForTests();
        LogUtility::Level = previousLevel_;
    }

    struct Records {
        std::unique_ptr<UserData> user;
        std::unique_ptr<FragmentData> flags;
    };
    // The models on one pair of records.
    UserDataServiceModel UserModel(Records& r) {
        // The lambda holds a reference to `r` and reads its pointer when called, so `r` has to
        // outlive the model.
        return UserDataServiceModel([&r] { return r.user.get(); });
    }
    FragmentDataServiceModel FlagsModel(Records& r) {
        return FragmentDataServiceModel([&r] { return r.flags.get(); });
    }
    // What a model writes, as a plain map (its pooled map handed back).
    template <class Model>
    static Fields Written(Model& model) {
        ServiceModelMap map = model.GetNeedSaveToServiceDictAllModelVersion();
        // Copied before the hand-back, because the pooled map is moved away and may be given to
        // another borrower.
        Fields copy(map->begin(), map->end());
        model.RecycleData(std::move(map));
        return copy;
    }

    // The four counts from HintFree to MonoType run 5, 6, 7, 8, so two swapped keys would show,
    // and 5000000000 does not fit in 32 bits, so an end time cut short would show too.
    void FillLivePlayer() {
        UserData& u = *live_.user;
        u.UserName = "Ada";
        u.SetItemCount(ItemType::Gold, 1234);
        u.SetItemCount(ItemType::HintFree, 5);
        u.SetItemCount(ItemType::Hint, 6);
        u.SetItemCount(ItemType::MonoTypeFree, 7);
        u.SetItemCount(ItemType::MonoType, 8);
        u.HeadId = 12;
        u.HeadFrameId = 1003;
        u.HeadFrameOwnList = std::vector<HeadFrameSaveData>{{1003, -1}, {1004, 5000000000}};
        u.HeadOwnList = std::vector<HeadFrameSaveData>{{12, -1}};
        u.ShowAd = false;
    }

    LogLevel previousLevel_ = LogLevel::Normal;
    RecordingSaves saves_;
    NoCloudAccount cloud_;
    ThreeGroups groups_;
    Records live_;
    Records fresh_;
};

// Turns a list into the form it has in the document. A missing list and an empty one both come out
// as `[]`, so a test that must tell them apart checks the optional itself.
Json HeadsJson(const std::optional<std::vector<HeadFrameSaveData>>& list) {
    Json out = Json::array();
    if (list)
        for (const auto& e : *list) out.push_back({{"HeadFrameId", e.HeadFrameId}, {"EndTime", e.EndTime}});
    return out;
}

TEST_F(CloudModelsTest, EveryPlayerKeyIsWrittenFromTheLiveRecordAndRestoredIntoAFreshOne) {
    FillLivePlayer();
    struct Row {
        const char* key;
        Json value;
        std::function<Json(UserData&)> read;
    };
    const Row rows[] = {
        {"UserData.NickName", "Ada", [](UserData& u) { return Json(u.UserName.value_or("")); }},
        {"UserData.Gold", 1234, [](UserData& u) { return Json(u.GetItemCount(ItemType::Gold)); }},
        {"UserData.HintFree", 5, [](UserData& u) { return Json(u.GetItemCount(ItemType::HintFree)); }},
        {"UserData.Hint", 6, [](UserData& u) { return Json(u.GetItemCount(ItemType::Hint)); }},
        {"UserData.MonoTypeFree", 7, [](UserData& u) { return Json(u.GetItemCount(ItemType::MonoTypeFree)); }},
        {"UserData.MonoType", 8, [](UserData& u) { return Json(u.GetItemCount(ItemType::MonoType)); }},
        {"UserData.HeadId", 12, [](UserData& u) { return Json(u.HeadId); }},
        {"UserData.HeadFrameId", 1003, [](UserData& u) { return Json(u.HeadFrameId); }},
        {"UserData.HeadFrameList", Json::parse(R"([{"HeadFrameId":1003,"EndTime":-1},{"HeadFrameId":1004,"EndTime":5000000000}])"),
         [](UserData& u) { return HeadsJson(u.HeadFrameOwnList); }},
        {"UserData.HeadList", Json::parse(R"([{"HeadFrameId":12,"EndTime":-1}])"),
         [](UserData& u) { return HeadsJson(u.HeadOwnList); }},
        {"UserData.ShowAd", false, [](UserData& u) { return Json(u.ShowAd); }},
    };
    UserDataServiceModel liveModel = UserModel(live_);
    const Fields written = Written(liveModel);
    // The size is held against the model's own key list, so a key added there without being
    // written, or written without being listed, fails here.
    EXPECT_EQ(written.size(), std::size(UserDataServiceModel::kKeys));
    // The version comes from FileConfig and not from the record, so it is checked apart from the
    // rows.
    EXPECT_EQ(written.at("AppVersion"), FileConfig::AppVersion());
    UserDataServiceModel freshModel = UserModel(fresh_);
    freshModel.SaveServiceDataToLocalAllModelVersion(written);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        ASSERT_TRUE(written.count(row.key));
        // The literal is compared with both the document and the restored record; comparing only
        // the two records would miss a key written and read back in the same wrong form.
        EXPECT_EQ(written.at(row.key), row.value);
        EXPECT_EQ(row.read(*fresh_.user), row.value);
    }
    EXPECT_EQ(cloud_.dirtyCount(), 0) << "a restore marks nothing for upload";
}

// The order of a restore cannot be seen from its result, so the test takes a picture at every
// save: each setter key is applied and saved before the next, then the two lists are replaced, and
// the ads flag comes last.
TEST_F(CloudModelsTest, APlayerRestoreAppliesItsKeysInOrderAndTheListsAndAdsLast) {
    FillLivePlayer();
    UserDataServiceModel liveModel = UserModel(live_);
    const Fields written = Written(liveModel);
    UserData& f = *fresh_.user;
    // Differs from the restored name, so the first key's arrival can be seen.
    f.UserName = "Before";
    // Which of the eight setter keys have reached the fresh record, at each save.
    auto applied = [&f] {
        // One entry per setter key, in the order in which the restore is expected to apply them.
        return std::vector<bool>{f.UserName == "Ada", f.GetItemCount(ItemType::Gold) == 1234,
                                 f.GetItemCount(ItemType::HintFree) == 5, f.GetItemCount(ItemType::Hint) == 6,
                                 f.GetItemCount(ItemType::MonoTypeFree) == 7, f.GetItemCount(ItemType::MonoType) == 8,
                                 f.HeadId == 12, f.HeadFrameId == 1003};
    };
    std::vector<std::vector<bool>> atSaves;
    std::vector<bool> listsAtSave;
    f.ShowAd = true;
    bool adsOffBeforeLists = false;
    saves_.onUserSave = [&](bool now) {
        atSaves.push_back(applied());
        // The live record owns two frames, so a list of that size means the replacement has
        // happened.
        listsAtSave.push_back(f.HeadFrameOwnList && f.HeadFrameOwnList->size() == 2);
        // Raised when a save with `now` set finds the ads already off and the frame list not yet
        // replaced.
        if (now && !f.ShowAd && !listsAtSave.back()) adsOffBeforeLists = true;
    };
    UserDataServiceModel freshModel = UserModel(fresh_);
    freshModel.SaveServiceDataToLocalAllModelVersion(written);
    // At least one save for each of the eight setters; the loop below indexes that far.
    ASSERT_GE(atSaves.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // At save k the keys 0 to k are in and the later ones are not: at k = 2 the name, the gold
        // and HintFree are there, and the other five still hold their old values.
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(atSaves[k][i], i <= k) << "key " << i;
        EXPECT_FALSE(listsAtSave[k]) << "the lists come after the setters";
    }
    EXPECT_TRUE(listsAtSave.back()) << "the replaced lists are saved";
    EXPECT_FALSE(adsOffBeforeLists);
    EXPECT_FALSE(f.ShowAd);
}

// Ads can be turned off by a document but not on again: a stored `true` on a record with ads off
// leaves them off.
TEST_F(CloudModelsTest, APlayerRestoreLeavesAbsentKeysAndTurnsAdsOnlyOff) {
    struct Case {
        const char* what;
        std::optional<Json> showAd;  // absent: the key is not in the document
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"absent, ads shown", std::nullopt, true, true},
        {"true, ads shown", true, true, true},
        {"false, ads shown", false, true, false},
        {"true, ads already off", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Records r{std::make_unique<UserData>(), nullptr};
        r.user->UserName = "Local";
        r.user->SetItemCount(ItemType::Hint, 3);
        r.user->HeadOwnList = std::vector<HeadFrameSaveData>{{7, -1}};
        r.user->ShowAd = c.before;
        // A key present in every case, to prove that the restore ran while the other fields stood
        // still.
        Fields doc{{"UserData.Gold", 99}};
        if (c.showAd) doc["UserData.ShowAd"] = *c.showAd;
        UserDataServiceModel model = UserModel(r);
        model.SaveServiceDataToLocalAllModelVersion(doc);
        EXPECT_EQ(r.user->ShowAd, c.after);
        EXPECT_EQ(r.user->GetItemCount(ItemType::Gold), 99);
        EXPECT_EQ(r.user->UserName, "Local");
        EXPECT_EQ(r.user->GetItemCount(ItemType::Hint), 3);
        EXPECT_EQ(HeadsJson(r.user->HeadOwnList), Json::parse(R"([{"HeadFrameId":7,"EndTime":-1}])"));
    }
    EXPECT_EQ(cloud_.dirtyCount(), 0);
}

// A key with an empty list is not the same as no key: the first clears what is owned, the second
// leaves it.
TEST_F(CloudModelsTest, AnEmptyFrameListEmptiesTheOwnedFrames) {
    fresh_.user->HeadFrameOwnList = std::vector<HeadFrameSaveData>{{1003, -1}, {1005, 10}};
    fresh_.user->HeadOwnList = std::vector<HeadFrameSaveData>{{4, -1}};
    UserDataServiceModel model = UserModel(fresh_);
    model.SaveServiceDataToLocalAllModelVersion({{"UserData.HeadFrameList", Json::array()}});
    ASSERT_TRUE(fresh_.user->HeadFrameOwnList);
    EXPECT_TRUE(fresh_.user->HeadFrameOwnList->empty());
    EXPECT_EQ(fresh_.user->HeadOwnList->size(), 1u) << "the avatars' list was not in the document";
    EXPECT_EQ(saves_.userSaves, 1) << "the emptied list is saved";
}

// A bad value must cost only its own key. Values are not converted either: the text "12" is no
// number, 1.5 is not rounded and 0 is no false. One bad element or a missing EndTime refuses the
// whole list.
TEST_F(CloudModelsTest, WrongTypedValuesAreSkippedAndTheRestIsRestored) {
    struct Case {
        const char* key;
        Json value;
    };
    const Case cases[] = {
        {"UserData.NickName", 5},
        {"UserData.Gold", "12"},
        {"UserData.Hint", 1.5},
        {"UserData.HeadId", true},
        {"UserData.HeadFrameId", Json::array({1})},
        {"UserData.HeadFrameList", Json::object()},
        {"UserData.HeadFrameList", Json::parse(R"([{"HeadFrameId":1}])")},
        {"UserData.HeadList", Json::parse(R"([{"HeadFrameId":"x","EndTime":0}])")},
        {"UserData.ShowAd", 0},
        {"FragmentData.HaveEnterDaily", "true"},
        {"FragmentData.LimitRemoveAdEndTime", "1700000000000"},
        {"FragmentData.UnlockCollectionIdList", Json::parse(R"([1,"2"])")},
        {"FragmentData.UnlockCollectionIdList", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        Records r{std::make_unique<UserData>(), std::make_unique<FragmentData>()};
        r.flags->CheckData();
        // The lists hold entries before the restore, so that one wrongly emptied by a refused
        // value would show.
        r.flags->UnlockCollectionIdList = std::vector<std::int32_t>{2};
        r.user->UserName = "Local";
        r.user->HeadFrameOwnList = std::vector<HeadFrameSaveData>{{1003, -1}};
        r.user->HeadOwnList = std::vector<HeadFrameSaveData>{{4, -1}};
        // Copies taken before the restore; each case then checks the fields of the other keys too,
        // so a value landing in the wrong field is caught.
        const UserData userBefore = *r.user;
        const FragmentData flagsBefore = *r.flags;
        // A good key after the bad one in each model's order.
        Fields doc{{c.key, c.value}, {"UserData.MonoType", 4}, {"FragmentData.HaveShowNewMergeIconGuide", true}};
        engine::testing::LogCapture log;
        UserDataServiceModel user = UserModel(r);
        FragmentDataServiceModel flags = FlagsModel(r);
        user.SaveServiceDataToLocalAllModelVersion(doc);
        flags.SaveServiceDataToLocalAllModelVersion(doc);
        EXPECT_EQ(r.user->UserName, userBefore.UserName);
        EXPECT_EQ(r.user->GetItemCount(ItemType::Gold), 0);
        EXPECT_EQ(r.user->GetItemCount(ItemType::Hint), 0);
        EXPECT_EQ(r.user->HeadId, userBefore.HeadId);
        EXPECT_EQ(r.user->HeadFrameId, userBefore.HeadFrameId);
        EXPECT_EQ(r.user->HeadFrameOwnList, userBefore.HeadFrameOwnList);
        EXPECT_EQ(r.user->HeadOwnList, userBefore.HeadOwnList);
        EXPECT_TRUE(r.user->ShowAd);
        EXPECT_FALSE(r.flags->HaveEnterDaily);
        EXPECT_EQ(r.flags->LimitRemoveAdEndTime, flagsBefore.LimitRemoveAdEndTime);
        EXPECT_EQ(r.flags->UnlockCollectionIdList, flagsBefore.UnlockCollectionIdList);
        EXPECT_EQ(r.user->GetItemCount(ItemType::MonoType), 4) << "the rest of the restore goes on";
        EXPECT_TRUE(r.flags->HaveShowNewMergeIconGuide);
        bool named = false;
        for (const auto& line : log.Lines()) named = named || line.text.find(c.key) != std::string::npos;
        EXPECT_TRUE(named) << "the skipped key is logged";
    }
}

// A whole number too wide for its field is clamped to the nearest end, not wrapped or skipped:
// gold 5000000000 becomes 2147483647, hints -5000000000 become -2147483648, and the largest
// unsigned 64-bit value becomes 9223372036854775807.
TEST_F(CloudModelsTest, WiderNumbersSaturateAtTheirFieldsWidth) {
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    Fields doc{{"UserData.Gold", std::int64_t{5000000000}},
               {"UserData.Hint", std::int64_t{-5000000000}},
               {"UserData.HeadFrameList", Json::array({Json{{"HeadFrameId", 7}, {"EndTime", huge}}})},
               {"FragmentData.LimitRemoveAdEndTime", huge},
               {"FragmentData.UnlockCollectionIdList", Json::array({std::int64_t{3}})}};
    engine::testing::LogCapture log;
    UserDataServiceModel user = UserModel(fresh_);
    FragmentDataServiceModel flags = FlagsModel(fresh_);
    user.SaveServiceDataToLocalAllModelVersion(doc);
    flags.SaveServiceDataToLocalAllModelVersion(doc);
    EXPECT_EQ(fresh_.user->GetItemCount(ItemType::Gold), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(fresh_.user->GetItemCount(ItemType::Hint), std::numeric_limits<std::int32_t>::min());
    ASSERT_TRUE(fresh_.user->HeadFrameOwnList);
    ASSERT_EQ(fresh_.user->HeadFrameOwnList->size(), 1u);
    EXPECT_EQ(fresh_.user->HeadFrameOwnList->front().EndTime, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(fresh_.flags->LimitRemoveAdEndTime, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(fresh_.flags->UnlockCollectionIdList, (std::vector<std::int32_t>{3}));
    int narrowed = 0;
    // Counts the lines carrying the narrowing marker. The four are the gold, the hints, the
    // frame's end time and the ad end time; the collection 3 is given as a 64-bit value as well
    // but fits, so it logs nothing.
    for (const auto& line : log.Lines()) narrowed += line.text.find("截断") != std::string::npos;
    EXPECT_EQ(narrowed, 4) << "each narrowed value is logged";
}

TEST_F(CloudModelsTest, EveryFlagKeyIsWrittenFromTheLiveRecordAndRestoredIntoAFreshOne) {
    struct Row {
        const char* key;
        std::function<Json(FragmentData&)> read;
    };
    // Each flag set on the live record; the end time and the collections have values of their own.
    FragmentData& l = *live_.flags;
    const Row rows[] = {
        {"FragmentData.HaveShowMyPuzzleIconUnlockAnim", [](FragmentData& f) { return Json(f.HaveShowMyPuzzleIconUnlockAnim); }},
        {"FragmentData.HaveEnterMyPuzzle", [](FragmentData& f) { return Json(f.HaveEnterMyPuzzle); }},
        {"FragmentData.HaveShowCollectionsIconUnlockAnim", [](FragmentData& f) { return Json(f.HaveShowCollectionsIconUnlockAnim); }},
        {"FragmentData.HaveEnterCollections", [](FragmentData& f) { return Json(f.HaveEnterCollections); }},
        {"FragmentData.HaveShowDailyIconUnlockAnim", [](FragmentData& f) { return Json(f.HaveShowDailyIconUnlockAnim); }},
        {"FragmentData.HaveEnterDaily", [](FragmentData& f) { return Json(f.HaveEnterDaily); }},
        {"FragmentData.WaitCheckCompleteDailyAllGuide", [](FragmentData& f) { return Json(f.WaitCheckCompleteDailyAllGuide); }},
        {"FragmentData.PhotosHaveUnlock", [](FragmentData& f) { return Json(f.PhotosHaveUnlock); }},
        {"FragmentData.HaveShowPropHintUnlockAnim", [](FragmentData& f) { return Json(f.HaveShowPropHintUnlockAnim); }},
        {"FragmentData.HaveShowPropPreviewUnlockAnim", [](FragmentData& f) { return Json(f.HaveShowPropPreviewUnlockAnim); }},
        {"FragmentData.LimitRemoveAdEndTime", [](FragmentData& f) { return Json(f.LimitRemoveAdEndTime); }},
        {"FragmentData.HaveShowLevelPromotionIconUnlockAnim", [](FragmentData& f) { return Json(f.HaveShowLevelPromotionIconUnlockAnim); }},
        {"FragmentData.HaveShowNewMergeIconGuide", [](FragmentData& f) { return Json(f.HaveShowNewMergeIconGuide); }},
        {"FragmentData.UnlockCollectionIdList", [](FragmentData& f) { return Json(f.UnlockCollectionIdList.value_or(std::vector<std::int32_t>{})); }},
    };
    // Alternate flags, so a key read into its neighbour's field shows.
    bool on = true;
    for (bool* flag : {&l.HaveShowMyPuzzleIconUnlockAnim, &l.HaveEnterMyPuzzle, &l.HaveShowCollectionsIconUnlockAnim,
                       &l.HaveEnterCollections, &l.HaveShowDailyIconUnlockAnim, &l.HaveEnterDaily,
                       &l.WaitCheckCompleteDailyAllGuide, &l.PhotosHaveUnlock, &l.HaveShowPropHintUnlockAnim,
                       &l.HaveShowPropPreviewUnlockAnim, &l.HaveShowLevelPromotionIconUnlockAnim,
                       &l.HaveShowNewMergeIconGuide}) {
        *flag = on;
        on = !on;
    }
    // Wider than 32 bits and ending in 123, so a value cut short or rounded to thousands would not
    // pass.
    l.LimitRemoveAdEndTime = 1798700000123;
    // 3 stands before 1, so a restore that sorted the list would fail the check on the opened
    // levels.
    l.UnlockCollectionIdList = std::vector<std::int32_t>{3, 1};
    FragmentDataServiceModel liveModel = FlagsModel(live_);
    const Fields written = Written(liveModel);
    EXPECT_EQ(written.size(), std::size(FragmentDataServiceModel::kKeys));
    // The fresh record's flags set where the live ones are clear, so a key not applied shows.
    FragmentData& f = *fresh_.flags;
    // These six are the flags that the alternation left off on the live record.
    f.HaveEnterMyPuzzle = f.HaveEnterCollections = f.HaveEnterDaily = true;
    f.PhotosHaveUnlock = f.HaveShowPropPreviewUnlockAnim = f.HaveShowNewMergeIconGuide = true;
    FragmentDataServiceModel freshModel = FlagsModel(fresh_);
    freshModel.SaveServiceDataToLocalAllModelVersion(written);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        ASSERT_TRUE(written.count(row.key));
        EXPECT_EQ(written.at(row.key), row.read(l));
        EXPECT_EQ(row.read(f), row.read(l));
    }
    // The saved list {3, 1} goes through ThreeGroups one by one: 3 opens 301 and 302, then 1 opens
    // 101 and 102.
    EXPECT_EQ(groups_.unlocked, (std::vector<int>{301, 302, 101, 102})) << "each collection's levels open in order";
    EXPECT_EQ(cloud_.dirtyCount(), 0);
}

TEST_F(CloudModelsTest, TheCollectionListIsRebuiltThroughTheGroupsAndTheFlagsAreSavedInEveryCase) {
    FragmentData& f = *fresh_.flags;
    f.UnlockCollectionIdList = std::vector<std::int32_t>{2};
    FragmentDataServiceModel model = FlagsModel(fresh_);

    model.SaveServiceDataToLocalAllModelVersion({{"FragmentData.HaveEnterDaily", true}});
    EXPECT_EQ(f.UnlockCollectionIdList, (std::vector<std::int32_t>{2})) << "no list in the document";
    EXPECT_TRUE(f.HaveEnterDaily);
    // The baseline for the next call: an empty document sets nothing, so exactly one closing save
    // is added.
    const int afterFirst = saves_.fragmentSaves;
    EXPECT_GE(afterFirst, 2) << "the setter's save and the closing one";

    model.SaveServiceDataToLocalAllModelVersion({});
    EXPECT_EQ(saves_.fragmentSaves, afterFirst + 1) << "an empty document still saves the flags";

    // The list is replaced and not merged: the old 2 is gone, 3 is taken, 9 has no group, 1 is
    // taken and the second 3 is dropped as a repeat.
    model.SaveServiceDataToLocalAllModelVersion({{"FragmentData.UnlockCollectionIdList", Json::array({3, 9, 1, 3})}});
    EXPECT_EQ(f.UnlockCollectionIdList, (std::vector<std::int32_t>{3, 1})) << "a type without a group is not kept";
    EXPECT_EQ(cloud_.dirtyCount(), 0);
}

TEST_F(CloudModelsTest, InitDataPutsTheTwoModelsInTheirSlotsOnce) {
    SyncDataManager& sync = SyncDataManager::Instance();
    sync.InitData();
    EXPECT_EQ(cloud_.ServiceModelIn(ServiceModelSlot::UserData), &sync.userDataModel());
    EXPECT_EQ(cloud_.ServiceModelIn(ServiceModelSlot::FragmentData), &sync.fragmentDataModel());
    NoCloudAccount later;
    // A second cloud save goes in so that a repeated registration would leave its mark there; its
    // slot staying null shows that the second InitData() registered nothing.
    GameDataServices::Instance().SetCloudSave(&later);
    sync.InitData();
    EXPECT_EQ(later.ServiceModelIn(ServiceModelSlot::UserData), nullptr) << "once per process";
    // `later` ends with this test, so the fixture's object goes back first.
    GameDataServices::Instance().SetCloudSave(&cloud_);
}

TEST_F(CloudModelsTest, TheDocumentKeepsTheFirstWriterOfAKeyAndLeavesTheStageModeOut) {
    FillLivePlayer();
    UserDataServiceModel user = UserModel(live_);
    FragmentDataServiceModel flags = FlagsModel(live_);
    // Clashes with the player's gold on one key and brings one of its own, so the clash and the
    // addition are both visible.
    FixedModel later({{"UserData.Gold", -7}, {"ActivityManager.CurrIndex", 40}});
    FixedModel stage({{"CompAllLevel.InGamePlay", true}, {"CompAllLevel.CurrStage", 2}});
    cloud_.RegisterServiceModel(ServiceModelSlot::UserData, &user);
    cloud_.RegisterServiceModel(ServiceModelSlot::FragmentData, &flags);
    cloud_.RegisterServiceModel(ServiceModelSlot::Activity, &later);
    // Registered like the rest, so its absence below comes from how the document is assembled and
    // not from an empty slot.
    cloud_.RegisterServiceModel(ServiceModelSlot::CompAllLevel, &stage);

    SyncDataManager& sync = SyncDataManager::Instance();
    SyncDataManager::Document doc = sync.AssembleDocument(1798700000000);
    // Copied out first, because the document's map goes back to the pool with RecycleDocument().
    const Fields fields(doc.fields->begin(), doc.fields->end());
    SyncDataManager::RecycleDocument(doc);
    EXPECT_EQ(fields.at("UserData.Gold"), 1234) << "the player's model wrote it first";
    EXPECT_EQ(fields.at("ActivityManager.CurrIndex"), 40);
    EXPECT_EQ(fields.at("SaveData.TimeStamp"), std::int64_t{1798700000000});
    // The 2 are `ActivityManager.CurrIndex` and the time stamp; the second gold adds nothing, as
    // its key is already there.
    EXPECT_EQ(fields.size(), std::size(UserDataServiceModel::kKeys) + std::size(FragmentDataServiceModel::kKeys) + 2);
    // A result of 0 from rfind() started at 0 means that the key begins with the prefix.
    for (const auto& [key, value] : fields) EXPECT_NE(key.rfind("CompAllLevel.", 0), 0u) << key;
    EXPECT_EQ(later.recycled, 1) << "each model's own map goes back to it";
    EXPECT_EQ(stage.recycled, 0);

    sync.RestoreDocument({{"UserData.Gold", 5}});
    EXPECT_EQ(later.restores, 1);
    EXPECT_EQ(stage.restores, 0) << "nor is the stage mode restored";
    // The models work on the live record here, so the restored 5 replaces the 1234.
    EXPECT_EQ(live_.user->GetItemCount(ItemType::Gold), 5);
}

// The pools are shared and may already hold maps from earlier tests, so the counts are compared
// with each other and not with fixed numbers. The first write makes sure that the second finds all
// it needs in the pools.
TEST_F(CloudModelsTest, EveryPooledMapAndListIsBackInItsPoolAfterTheWrite) {
    FillLivePlayer();
    // Makes the flags' model borrow a list too; with the two head lists that is three.
    live_.flags->UnlockCollectionIdList = std::vector<std::int32_t>{1, 2};
    UserDataServiceModel user = UserModel(live_);
    FragmentDataServiceModel flags = FlagsModel(live_);
    cloud_.RegisterServiceModel(ServiceModelSlot::UserData, &user);
    cloud_.RegisterServiceModel(ServiceModelSlot::FragmentData, &flags);
    SyncDataManager& sync = SyncDataManager::Instance();
    auto maps = [] { return DictionaryCache::PooledCount<std::string, Json>(); };
    auto lists = [] { return ListCache::PooledCount<Json>(); };
    // A first write fills the pools with what a write borrows.
    SyncDataManager::Document first = sync.AssembleDocument(1);
    SyncDataManager::RecycleDocument(first);
    const size_t mapsBefore = maps(), listsBefore = lists();
    // Also keeps the subtractions below from wrapping, as the counts are unsigned.
    ASSERT_GE(mapsBefore, 3u) << "the document and the two models' maps";
    ASSERT_GE(listsBefore, 3u) << "the two head lists and the collections";

    SyncDataManager::Document doc = sync.AssembleDocument(2);
    // The three maps are out until RecycleDocument(), so a document that is never recycled would
    // cost the pools three maps and three lists.
    EXPECT_EQ(maps(), mapsBefore - 3) << "borrowed while the write is in flight";
    EXPECT_EQ(lists(), listsBefore - 3);
    EXPECT_EQ(doc.fields->at("UserData.HeadFrameList").size(), 2u);
    SyncDataManager::RecycleDocument(doc);
    EXPECT_EQ(maps(), mapsBefore);
    EXPECT_EQ(lists(), listsBefore);
}

// The id becomes one segment of a path, so the separator, the dots and the percent sign are
// refused along with other characters that are not ASCII letters or digits. The length ends at 64:
// 65 characters are refused.
TEST_F(CloudModelsTest, ADocumentPathNeedsAUserIdOfLettersAndDigits) {
    struct Case {
        std::string id;
        bool valid;
    };
    // The id with a zero byte is built with its length of 3, since a plain literal would end at
    // that byte and leave the valid `a`.
    const Case cases[] = {
        {"Zx81abcDEF0123456789", true}, {std::string(64, 'a'), true}, {"7", true},
        {"", false}, {std::string(65, 'a'), false}, {"a/b", false}, {"..", false},
        {"a b", false}, {"ab%2F", false}, {"user_1", false}, {"caf\xc3\xa9", false}, {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new capture for each case, so the count below starts at zero; errors only, as a
        // refusal is logged as one.
        engine::testing::LogCapture log(engine::testing::LogCapture::ErrorsOnly);
        const auto all = SyncDataManager::AllModelDocumentPath(c.id);
        const auto device = SyncDataManager::DeviceDocumentPath(c.id);
        if (c.valid) {
            EXPECT_EQ(all, "AllUsers/" + c.id + "/Data/AllModel");
            EXPECT_EQ(device, "AllUsers/" + c.id + "/Data/Device");
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_FALSE(all);
            EXPECT_FALSE(device);
            EXPECT_EQ(log.Lines().size(), 2u) << "each refusal is logged";
        }
    }
}

}  // namespace
}  // namespace tessavel::testing
