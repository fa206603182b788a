// The stage mode on the generated content: its three tables as shipped (ids of their own, a picture
// for every level, ten loops of nine with an award at each loop start that the reward views can
// draw), and a run played from its start through the nine levels of a stage to its award and the
// next stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "base/data/ItemType.h"
#include "progression/CompAllLevelTestSupport.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

// An empty behaviour, there only because manager().Init takes a live component as its host.
struct ShippedHost : engine::Behaviour {};

// TESSAVEL_BINARY_DIR has to expand to a string literal, because it is joined to "/content" by
// literal concatenation.
fs::path Content() {
    return TESSAVEL_BINARY_DIR "/content";
}

// Parses with exceptions off, so a file that can't be opened or is malformed gives a discarded
// value. That value fails the is_array() checks in the tests instead of throwing out of SetUp.
nlohmann::json ReadJson(const std::string& relative) {
    std::ifstream in(Content() / relative);
    return nlohmann::json::parse(in, nullptr, false);
}

// Read in binary so that the bytes arrive unchanged. A file that can't be opened reads as an empty
// string, which the caller has to check.
std::string ReadText(const std::string& relative) {
    std::ifstream in(Content() / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class CompAllLevelShippedTest : public CompAllLevelTest {
protected:
    void SetUp() override {
        CompAllLevelTest::SetUp();
        // The skip comes after the base set-up, so the base tear-down has something to undo.
        // GoogleTest still runs TearDown after a skip here, with host_ never assigned.
        if (!fs::exists(Content() / "Config/Levels/LevelList_7.txt"))
            GTEST_SKIP() << "content not generated; build the tessavel_content target";
        engine::AssetStore::Instance().AddRoot(Content().string());
        host_ = engine::GameObject::Create("Root")->AddComponent<ShippedHost>();
        manager().Init(host_.get());
        // The tables are read here a second time, apart from the manager's own loading, so the
        // expected values come from the files and not from the code under test.
        levels_ = ReadJson("Config/Levels/LevelList_7.txt");
        loops_ = ReadJson("Config/CompAllLevelGamePlay/LoopConfig.txt");
        rewards_ = ReadJson("Config/CompAllLevelGamePlay/RewardMap.txt");
    }
    void TearDown() override {
        // The manager is reset before the host it was given is destroyed. host_ is null when SetUp
        // skipped, hence the check on the next line.
        manager().ResetForTests();
        if (host_) engine::DestroyImmediate(host_->gameObject());
        CompAllLevelTest::TearDown();
    }

    // The reward map's award of loop `loop`, as the file gives it.
    std::vector<ItemData> FileAward(int loop) const {
        std::vector<ItemData> items;
        // A loop's award id stands in its first row: loop 1 reads row 9. Const json access checks
        // neither index nor key, so loop must stay within the table, 0 to 9 for 90 rows.
        const int id = loops_[size_t(loop * 9)]["AwardId"];
        for (const auto& item : rewards_[std::to_string(id)])
            items.push_back({item["itemId"], item["itemNum"], item["lastTime"]});
        return items;
    }
    // The row counts from zero through the whole list, so row 9 is the first level of the second
    // stage.
    int FileLevelId(int row) const { return levels_[size_t(row)]["ID"]; }

    engine::Ref<ShippedHost> host_;
    nlohmann::json levels_, loops_, rewards_;
};

TEST_F(CompAllLevelShippedTest, TheTablesHoldFourStagesTenLoopsAndDrawableAwards) {
    ASSERT_TRUE(levels_.is_array());
    // Four stages of nine levels make 36 rows; a longer list passes too.
    ASSERT_GE(levels_.size(), 36u);
    std::set<int> others;
    for (const char* table : {"Config/Levels/LevelList_4.txt", "Config/Levels/LevelList_6.txt"})
        for (const auto& row : ReadJson(table)) others.insert(int(row["ID"]));
    // With no ids collected, the check below that no other table uses an id would pass without
    // proving anything.
    ASSERT_FALSE(others.empty());
    std::set<int> ids;
    for (const auto& row : levels_) {
        const int id = row["ID"];
        SCOPED_TRACE(id);
        // insert gives false in second when the id was already in the set, which marks a duplicate
        // row.
        EXPECT_TRUE(ids.insert(id).second) << "ids are unique";
        EXPECT_EQ(others.count(id), 0u) << "no other table uses the id";
        EXPECT_EQ(int(row["LevelType"]), int(LevelType::CompAllLevelGamePlay));
        for (const char* folder : {"NormalImage", "LittleImage"})
            EXPECT_TRUE(fs::exists(Content() / "Tessavel/Image/DownLoad" / folder / (std::to_string(id) + ".jpg")))
                << folder;
    }

    ASSERT_TRUE(loops_.is_array());
    ASSERT_EQ(loops_.size(), 90u);
    const std::string atlas = ReadText("SpriteAtlas/Common.atlas.json");
    ASSERT_FALSE(atlas.empty());
    for (size_t r = 0; r < loops_.size(); ++r) {
        SCOPED_TRACE(r);
        const auto& row = loops_[r];
        const int type = row["ActivityLevelType"];
        EXPECT_TRUE(type == int(ActivityLevelType::CompAllLevelGamePlayBlank) ||
                    type == int(ActivityLevelType::CompAllLevelGamePlayRing));
        const int difficulty = row["LevelDifficulty"];
        // The range is compared on the enum's integer values, both ends included.
        EXPECT_GE(difficulty, int(LevelDifficultyType::Six));
        EXPECT_LE(difficulty, int(LevelDifficultyType::Ten));
        const int mode = row["GameMode"];
        EXPECT_TRUE(mode == int(GameMode::Normal) || mode == int(GameMode::Round));
        // A Round row needs a mask file named after its difficulty; Normal rows need none here.
        if (mode == int(GameMode::Round)) {
            EXPECT_TRUE(fs::exists(Content() / ("Config/RoundMask/" + std::to_string(difficulty) + ".txt")))
                << "shaped rows use shipped shaped templates";
        }
        const int award = row["AwardId"];
        // Rows 0, 9, 18 and so on up to 81 name an award. The other rows must hold 0 and skip the
        // reward lookup.
        if (r % 9 != 0) {
            EXPECT_EQ(award, 0) << "only a loop's first row names the award";
            continue;
        }
        // Tested before the lookup, because operator[] on a non-const json object would insert a
        // null for an unknown key.
        ASSERT_TRUE(rewards_.contains(std::to_string(award))) << award;
        const auto& items = rewards_[std::to_string(award)];
        ASSERT_FALSE(items.empty());
        for (const auto& item : items) {
            const int itemId = item["itemId"];
            EXPECT_GT(int(item["itemNum"]), 0);
            if (itemId != int(ItemType::Gold)) {
                // The search includes both quotes, so an id of 1 can't be matched by the longer
                // name IconProp_12. Gold is exempt from this name pattern.
                EXPECT_NE(atlas.find("\"IconProp_" + std::to_string(itemId) + "\""), std::string::npos) << itemId;
            }
        }
    }
}

TEST_F(CompAllLevelShippedTest, AStageIsPlayedThroughToItsAwardAndTheNextStage) {
    ASSERT_TRUE(Load());
    // The tables load; the board's bundle is not published yet, so the answer is false.
    std::optional<bool> ready;
    // An empty optional means no answer yet, which lets the wait tell silence from the expected
    // false.
    manager().LoadConfigAndCheckRes([&](bool ok) { ready = ok; });
    ASSERT_TRUE(StepUntil([&] { return ready.has_value(); }));
    EXPECT_FALSE(*ready);
    ASSERT_NE(manager().levelsConfig(), nullptr);
    ASSERT_EQ(manager().levelsConfig()->size(), levels_.size());
    ASSERT_NE(manager().loopConfig(), nullptr);
    ASSERT_EQ(manager().loopConfig()->size(), loops_.size());
    ASSERT_NE(manager().awardConfig(), nullptr);

    // The run starts from cleared data, and CheckLevels then has to leave exactly one stage of
    // nine levels.
    manager().ClearData();
    manager().SetInGamePlay(true);
    manager().CheckLevels();
    ASSERT_EQ(manager().GetAllLevels().size(), 1u);
    // A copy, so the ids stay put while the run is played and a second stage is added.
    const std::vector<int> stage = manager().GetAllLevels().back();
    ASSERT_EQ(stage.size(), 9u);
    for (int p = 0; p < 9; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(stage[size_t(p)], FileLevelId(p));
        const auto entry = manager().GetNextLevelEntry();
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->levelId, stage[size_t(p)]);
        EXPECT_EQ(entry->levelType, LevelType::CompAllLevelGamePlay);
        // The level id comes from the level list, while type, difficulty and mode come from the
        // loop table's row at the same position.
        const auto& row = loops_[size_t(p)];
        EXPECT_EQ(int(entry->activityLevelType), int(row["ActivityLevelType"]));
        EXPECT_EQ(int(entry->difficulty), int(row["LevelDifficulty"]));
        EXPECT_EQ(int(entry->gameMode), int(row["GameMode"]));
        EXPECT_EQ(manager().CheckIsLastLevel(entry->levelId), p == 8);
        // Asked before the win, so at p = 8 it shows that eight wins don't yet finish the stage.
        EXPECT_FALSE(manager().CheckCurStageAllOver());
        // The win goes into the level records and the last completed id into the manager; the run
        // needs both, since the end of the stage is checked against each.
        Win(entry->levelId);
        manager().SetLastCompleteLevelId(entry->levelId);
        EXPECT_EQ(manager().GetCompleteLevelCount(), p + 1);
    }
    EXPECT_TRUE(manager().CheckCurStageAllOver());
    EXPECT_FALSE(manager().GetNextLevelEntry().has_value());
    EXPECT_EQ(manager().LastCompleteLevelId(), stage.back());
    const std::vector<ItemData> award = FileAward(0);
    ASSERT_FALSE(award.empty());
    EXPECT_EQ(manager().GetAwards(), award);

    // Set to true so that the false expected after EnterNextState shows the step cleared it.
    manager().SetHaveGetStepAward(true);
    // Moves the run one stage on: the start index goes to row 9 and the second loop's award
    // becomes the current one.
    ASSERT_TRUE(manager().EnterNextState());
    EXPECT_EQ(manager().CurrStage(), 2);
    EXPECT_EQ(manager().LevelStartIndex(), 9);
    EXPECT_EQ(manager().LoopIndex(), 1);
    EXPECT_FALSE(manager().HaveGetStepAward());
    ASSERT_EQ(manager().GetAllLevels().size(), 2u);
    for (int p = 0; p < 9; ++p) EXPECT_EQ(manager().GetAllLevels().back()[size_t(p)], FileLevelId(9 + p));
    EXPECT_EQ(manager().GetAllStageCompleteLevelCount(), 9);
    EXPECT_EQ(manager().GetAwards(), FileAward(1));
    // Without this difference, the check above could pass with the first loop's award still in
    // place.
    EXPECT_NE(FileAward(1), award) << "the next loop pays another award";
    const auto next = manager().GetNextLevelEntry();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->levelId, FileLevelId(9));

    // The run is saved as played.
    frames_.StepSeconds(1.05f);
    ASSERT_TRUE(Drain());
    // Copied by value, because the reset on the next line clears the manager's state. What Load
    // brings back must then come from the save.
    const CompAllLevelGamePlaySaveData played = *manager().GetSaveData();
    manager().ResetForTests();
    ASSERT_TRUE(Load());
    EXPECT_EQ(*manager().GetSaveData(), played);
}

}  // namespace
}  // namespace tessavel::testing
