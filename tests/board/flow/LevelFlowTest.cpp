// Entering, winning and leaving levels through the level hooks, on the composed game with the
// board stand-ins as its loading screens; and the hooks' small queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "app/compose/ComposeGame.h"
#include "base/const/AppConst.h"
#include "gamedata/seams/AppServices.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelFlowServices.h"
#include "board/core/LevelGameData.h"
#include "level/standin/LoadingStandIn.h"
#include "engine/assets/AssetStore.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "progression/ActivityManager.h"
#include "support/LogCapture.h"
#include "level/screen/GameUIPanel.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

using testing::FlowTest;
using D = LevelDifficultyType;
using A = ActivityLevelType;

// The level most tests enter. Tests that need a second level count on from it: kLevel + 1 is a
// neighbour to enter next, and kLevel + 50 is an id for which no board file is written.
constexpr int kLevel = 101;

// ---- Small queries ------------------------------------------------------------------------------

TEST(LevelFlowQueries, ContinueCompleteKeyFollowsTheStreakWithoutItsLeadingDigit) {
    // The rows pin the edges of the rule. Everything up to 1 shares key 314. Past that, 21 and 101
    // come down to 1 and give 315, 22 and 1003 come down to 2 and 3 and give 316 like plain 2 to
    // 4, and the rest give 317. 11 counts as itself and not as 1, and 111 comes down to 11, so
    // both give 317.
    const struct {
        int count, key;
    } cases[] = {{-3, 314}, {0, 314},  {1, 314},  {2, 316},  {3, 316},   {4, 316},   {5, 317},   {11, 317},
                 {20, 317}, {21, 315}, {22, 316}, {25, 317}, {101, 315}, {111, 317}, {1003, 316}};
    for (const auto& c : cases)
        EXPECT_EQ(GameTools::GetContinueCompleteKey(c.count), c.key) << "count " << c.count;
}

// The expected values repeat the formula by hand, with 16:9 written as 1.7777778, so the test does
// not lean on the code it checks.
TEST(LevelFlowQueries, ScreenAddOffsetUsesTheWholeRatioOfATallScreen) {
    // 2400 / 1080 is 2 in whole numbers: (2 - 16:9) x 1080 x scale x 0.5.
    EXPECT_NEAR(GameTools::GetScreenAddOffset(1080, 2400, 1.0f), (2 - 1.7777778f) * 1080 * 0.5f, 1e-3f);
    // By numbers, 0.2222 x 1080 x 0.5 is 120 at scale 1 and 60 at this scale. The true ratio
    // 2.2222 would give 240 and 120, so the small tolerance tells a whole-number division from a
    // real one.
    EXPECT_NEAR(GameTools::GetScreenAddOffset(1080, 2400, 0.5f), (2 - 1.7777778f) * 1080 * 0.25f, 1e-3f);
    // Below twice as tall as wide: nothing.
    EXPECT_EQ(GameTools::GetScreenAddOffset(1080, 2159, 1.0f), 0.0f);
    // A width of zero cannot be divided by and must answer 0. The 2159 case above is also 0 and
    // not negative, although 2159 / 1080 is 1 in whole numbers and 1 lies below 16:9.
    EXPECT_EQ(GameTools::GetScreenAddOffset(0, 2400, 1.0f), 0.0f);
}

TEST(LevelFlowQueries, SaveDataProgressCountsShapedRecordsLessTheirFourExtraEntries) {
    // Builds a save record with a chosen mode, number of piece entries and progress. The caller
    // owns the record.
    auto record = [](GameMode mode, int entries, int progress) {
        auto r = std::make_unique<LevelGameSaveData>();
        r->GameMode = int(mode);
        r->progressCount = progress;
        r->PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(entries);
        // Each key has its own x, so the map ends up with exactly the asked number of entries;
        // repeated keys would collapse and change the total.
        for (int i = 0; i < entries; ++i) (*r->PieceDataMap)[engine::Vector2(float(i), 0)] = PieceGameData{};
        return r;
    };
    // The temporary record lives until the end of this full statement, so the raw pointer is valid
    // during the call. The answer is kept as a value and read after the record is gone.
    const auto shaped = GameTools::LevelSaveDataProgressOf(7, record(GameMode::Round, 32, 10).get());
    EXPECT_EQ(shaped.LevelId, 7);
    EXPECT_EQ(shaped.Current, 10);
    // 32 entries less 4 leaves 28, while the progress count of 10 is taken as it is.
    EXPECT_EQ(shaped.Total, 28);
    const auto grid = GameTools::LevelSaveDataProgressOf(8, record(GameMode::Normal, 36, 5).get());
    // A Normal record is not shaped, so nothing is taken off and all 36 entries count.
    EXPECT_EQ(grid.Total, 36);
    EXPECT_EQ(grid.Current, 5);
    // A null record is a legal input: the answer still carries the asked id, with zero progress
    // out of zero, so a listener can tell which level it belongs to.
    const auto none = GameTools::LevelSaveDataProgressOf(9, nullptr);
    EXPECT_EQ(none.LevelId, 9);
    EXPECT_EQ(none.Current, 0);
    EXPECT_EQ(none.Total, 0);
}

TEST(LevelFlowQueries, AvailableDifficultiesAreTheSixOfferedInOrder) {
    // The list comes from the pool as an owned object. It is given back by move once compared, and
    // must not be read after that.
    auto list = GameTools::GetAvaliableDifficultyList();
    EXPECT_EQ(*list, (std::vector<D>{D::Six, D::Eight, D::Ten, D::Twelve, D::Fifteen, D::Twenty}));
    ListCache::RecycleList(std::move(list));
}

TEST(LevelFlowQueries, QueriesWithoutALevelAnswerTheirDefaults) {
    // Only this query takes the level as an argument. The ones below look up the level in play
    // themselves, so they have to cope with there being none. Note that CanSaleTarget answers true
    // by default, unlike the two other yes/no queries.
    EXPECT_EQ(GameTools::GetPieceShowCount(nullptr), 0);
    EXPECT_TRUE(GameTools::CanSaleTarget());
    EXPECT_FALSE(GameTools::CanShowGameProgress());
    EXPECT_FALSE(GameTools::CheckCanShowCounterSign());
    // Harmless without a level.
    GameTools::GameOverSaveData(true);
}

// ---- Entry --------------------------------------------------------------------------------------

TEST_F(FlowTest, OfflineWithoutThePictureTheLevelDoesNotOpen) {
    device_.f.reach = platform::NetworkReachability::NotReachable;
    // Drops what was sent earlier, so the exact list of names compared below holds this entry's
    // events alone.
    ComposedAnalytics().Clear();
    LevelSession::Instance().WaitEnterGame(kLevel, LevelType::Discover, D::Six, false, GameMode::Normal, false, A::Normal);
    // Nothing is expected to happen, so there is no condition to wait for; a fixed stretch of game
    // time gives a wrong opening the chance to show.
    StepSeconds(0.5f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(LevelSession::kLoadingPanel));
    EXPECT_EQ(CurrentLevelGameData(), nullptr);
    EXPECT_EQ(ComposedAnalytics().SentNames(), (std::vector<std::string>{"loading_start", "loading_failed"}));
    // The last event sent is loading_failed, so this reads the failure's own parameters and not
    // those of loading_start.
    EXPECT_EQ(ComposedAnalytics().sent().back().parameters.at("count"), "0");
    EXPECT_EQ(tips_.networkTips, 1);
    // The tip is shown once and at the centre of the screen; a refused entry has to tell the
    // player why nothing opened.
    EXPECT_EQ(tips_.networkTipAt, AppConst::ScreenCenter());
}

TEST_F(FlowTest, OfflineWithThePictureOnDiskTheLevelOpens) {
    // The device is as unreachable as in the test before. The file written below is the only thing
    // that differs, so it is what lets the level open.
    device_.f.reach = platform::NetworkReachability::NotReachable;
    const std::string picture = FileConfig::GetLevelImagePersistentPath(kLevel, false);
    // An output stream does not create missing folders; without this the write below would fail
    // silently and the level would count as having no picture.
    std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
    auto png = engine::Texture2D(8, 8).EncodeToPNG();
    // The stream is a temporary, so it is closed, and its bytes are written out, at the end of
    // this statement, before the entry looks for the file.
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.bytes.data()), std::streamsize(png.bytes.size()));
    LevelGameData* level = Enter(kLevel, D::Six);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->ID, kLevel);
    EXPECT_EQ(tips_.networkTips, 0);
    // The picture on disk is the board's picture.
    ASSERT_TRUE(level->GameTexture);
    // The 8 is the width of the texture encoded above, which ties the board's picture to that very
    // file.
    EXPECT_EQ(level->GameTexture->width(), 8);
}

// The limit lies at 50 MB and is inclusive: 49 is refused and 50 opens. The opening row comes
// last, so both refusals are checked while no level has been opened by this test.
TEST_F(FlowTest, ShortOfMemoryTheLevelDoesNotOpen) {
    const struct {
        std::int64_t availMB;
        bool opens;
    } cases[] = {{10, false}, {49, false}, {50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.availMB);
        bridge_.availMB = c.availMB;
        // The tips and the built marker are cleared in each round. Otherwise the second refusal
        // would find two texts instead of one, and a marker from an earlier build could pass for
        // this one.
        tips_.texts.clear();
        lastBuilt_.reset();
        PrepareLevel(kLevel, D::Six, GameMode::Normal);
        LevelSession::Instance().WaitEnterGame(kLevel, LevelType::Discover, D::Six, false, GameMode::Normal, false,
                                 A::Normal);
        if (c.opens) {
            ASSERT_TRUE(StepUntil([&] { return lastBuilt_.has_value(); }));
            EXPECT_NE(CurrentLevelGameData(), nullptr);
            EXPECT_TRUE(tips_.texts.empty());
        } else {
            // A refusal leaves nothing to wait for, so time is stepped on and the marker must
            // still be empty.
            StepSeconds(0.3f);
            EXPECT_FALSE(lastBuilt_.has_value());
            EXPECT_EQ(tips_.texts, std::vector<std::string>{"Lack of memory"});
            EXPECT_EQ(tips_.lastTextTime, TipShowTime::Middle);
        }
    }
}

TEST_F(FlowTest, EntryHandsOverStartCheckAndTheBoardStartsInProgress) {
    // What the home screen left for the previous level's result goes.
    gdm().KeepGameData.DailyOverLevelData = DailyOverLevelData{};
    gdm().KeepGameData.CollectionOverLevelData = CollectionOverLevelData{};
    gdm().KeepGameData.EnterPhotoLevel = true;
    // A panel of the home is closed by the entry.
    UIManager::Instance().ShowPanel(LevelSession::kHomePanel, {}, false);
    // Kept as an optional, so an event that never came is told apart from one that came with
    // default values.
    std::optional<StartCheckData> handed;
    auto listen =
        EventManager::ValueHandler<StartCheckData>::From([&](const StartCheckData& d) { handed = d; });
    // The handler writes to a local of this test, so it may stay registered no longer than that
    // local lives.
    EventManager::Instance().RegisterEvent<StartCheckData>(EventName::StartCheck, listen);

    lastBuilt_.reset();
    PrepareLevel(kLevel, D::Eight, GameMode::Normal);
    // Rotation and the ad flag are both passed as true, where the other entries in these tests
    // pass false, so a flag lost on the way to the event shows up below.
    LevelSession::Instance().WaitEnterGame(kLevel, LevelType::Discover, D::Eight, true, GameMode::Normal, true, A::Normal);
    ASSERT_TRUE(StepUntil([&] { return lastBuilt_.has_value(); }));
    EventManager::Instance().UnRegisterEvent<StartCheckData>(EventName::StartCheck, listen);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->LevelId, kLevel);
    EXPECT_EQ(handed->LevelType, LevelType::Discover);
    EXPECT_EQ(handed->LevelDifficultyType, D::Eight);
    EXPECT_TRUE(handed->Rotate);
    EXPECT_TRUE(handed->NeedShowAd);
    EXPECT_EQ(handed->ActivityLevelType, A::Normal);
    // All three leftovers were set before the entry, so finding them empty proves that the entry
    // cleared them and not that they were never there.
    EXPECT_FALSE(gdm().KeepGameData.DailyOverLevelData);
    EXPECT_FALSE(gdm().KeepGameData.CollectionOverLevelData);
    EXPECT_FALSE(gdm().KeepGameData.EnterPhotoLevel);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(LevelSession::kHomePanel));
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(LevelSession::kLoadingPanel));

    LevelGameData* level = CurrentLevelGameData();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelGameSaveData->LevelState, int(LevelState::InProgress));
    EXPECT_FALSE(level->CurrLevelGameOver);
    EXPECT_TRUE(gdm().CheckLevelInProgress(kLevel));
    // Index 0 puts the level at the front of the in-progress list.
    EXPECT_EQ(gdm().GetInProgressIndex(kLevel), 0);
    // Saves reach the disk later than the call that asks for them. Flushing first makes a look at
    // the file meaningful, and the tests below do the same before they check for a board file.
    Flush();
    EXPECT_TRUE(BoardFileExists(kLevel)) << "the record is saved at once";
    // Difficulty Eight means eight pieces a side on a grid board, so 64 pieces are shown.
    EXPECT_EQ(GameTools::GetPieceShowCount(level), 8 * 8);
    EXPECT_TRUE(GameTools::CanShowGameProgress());
}

TEST_F(FlowTest, TheMemorySweepRunsATenthOfASecondAfterTheHandOver) {
    // Puts one list into the pool of doubles as a marker. The assertion after it makes sure that
    // it is the only one there, so the later counts of 1 and 0 speak of this list alone.
    ListCache::RecycleList(ListCache::GetFreeList<double>(4));
    ASSERT_EQ(ListCache::PooledCount<double>(), 1u);
    // The pool is measured inside the event handler, at the moment of the hand-over. Reading it
    // after Enter returns could already be too late, since the sweep follows on a short timer.
    std::optional<size_t> pooledAtHandOver;
    auto listen = EventManager::ValueHandler<StartCheckData>::From(
        [&](const StartCheckData&) { pooledAtHandOver = ListCache::PooledCount<double>(); });
    EventManager::Instance().RegisterEvent<StartCheckData>(EventName::StartCheck, listen);
    ASSERT_NE(Enter(kLevel, D::Six), nullptr);
    EventManager::Instance().UnRegisterEvent<StartCheckData>(EventName::StartCheck, listen);
    ASSERT_TRUE(pooledAtHandOver);
    EXPECT_EQ(*pooledAtHandOver, 1u) << "not swept before the hand-over";
    // Twice the sweep's delay, so the timer has surely run out by the time the pool is counted.
    StepSeconds(0.2f);
    EXPECT_EQ(ListCache::PooledCount<double>(), 0u);
}

TEST_F(FlowTest, EnteringAnotherLevelTearsTheFirstDown) {
    LevelGameData* first = Enter(kLevel, D::Six);
    ASSERT_NE(first, nullptr);
    // The raw pointer must not be used once the next entry has torn the level down. The handle may
    // still be asked, and turns false when its level is gone.
    const LevelHandle handle = first->Handle();
    LevelGameData* second = Enter(kLevel + 1, D::Six);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(handle) << "the first level was exited";
    EXPECT_EQ(second->ID, kLevel + 1);
    // Only the second board is on screen.
    StepSeconds(0.1f);
    // A grid board lies in the in-level panel.
    EXPECT_EQ(canvas_->GetComponentsInChildren<GameView>().size(), 1u);
    // The in-level panel has to stay up through the change of levels: tearing down the first board
    // must not take away the panel that the second one lies in.
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(GameUIPanel::kPanelName));
}

// The level in play is the session's; the facade and the board only borrow it, and a level the
// facade no longer borrows (its record was reset) goes without its teardown.
TEST_F(FlowTest, TheSessionOwnsTheLevelInPlayAndLendsItToTheFacade) {
    LevelSession& session = LevelSession::Instance();
    LevelGameData* level = Enter(kLevel, D::Six);
    ASSERT_NE(level, nullptr);
    // Both places hold the same object and not two copies. Only the session's hold keeps it alive.
    EXPECT_EQ(session.Level(), level);
    EXPECT_EQ(GameDataManager::Instance().CurrLevelGameData, level);
    const LevelHandle handle = level->Handle();

    // Counts the leaving events over both halves of the test and is never reset, so the second
    // half expects the count to stay at 1.
    int leaving = 0;
    const EventManager::Handler count = EventManager::Handler::From([&leaving](const EventObject&) { ++leaving; });
    EventManager::Instance().RegisterEvent(GameTools::kLevelLeavingEvent, count);
    // One call has three effects to check: the leaving event is fired, the session lets go of its
    // level, and the facade's pointer is emptied so that it does not dangle.
    session.Clear();
    EXPECT_EQ(leaving, 1) << "a pending board save is told before the board goes";
    EXPECT_EQ(session.Level(), nullptr);
    EXPECT_EQ(GameDataManager::Instance().CurrLevelGameData, nullptr);
    EXPECT_EQ(CurrentLevelGameData(), nullptr);
    EXPECT_FALSE(handle) << "the level was exited";

    // Entered with nothing in play, so the entry has no earlier level to leave and adds nothing to
    // the count.
    ASSERT_NE(Enter(kLevel + 1, D::Six), nullptr);
    GameDataManager::Instance().CurrLevelGameData = nullptr;
    session.Clear();
    EXPECT_EQ(leaving, 1) << "a level the facade dropped is not saved again";
    // Even without the teardown the session must let go of the level; the facade's empty pointer
    // skips the leaving event, not the release.
    EXPECT_EQ(session.Level(), nullptr);
    EventManager::Instance().UnRegisterEvent(GameTools::kLevelLeavingEvent, count);
}

TEST_F(FlowTest, MainPathEntryHandsOverTheLevelInfo) {
    // The fields left unset keep the defaults of the struct. The ones set here are looked for
    // again in the event and on the level that is built.
    LevelInfoActivityData info;
    info.ID = 7001;
    info.LevelType = int(LevelType::Activity);
    info.ActivityLevelType = A::Tukuai;
    info.LevelDifficulty = int(D::Six);
    info.ActivityLevelIndex = 4;
    std::optional<LevelInfoActivityData> handed;
    // A path level is announced by an event of its own that carries the whole info, where an
    // ordinary entry fires StartCheck with separate fields.
    auto listen = EventManager::ValueHandler<LevelInfoActivityData>::From(
        [&](const LevelInfoActivityData& d) { handed = d; });
    EventManager::Instance().RegisterEvent<LevelInfoActivityData>(EventName::StartActivityCheck, listen);
    lastBuilt_.reset();
    PrepareLevel(info.ID, D(info.LevelDifficulty), GameMode(info.GameMode));
    // A made-up path level: the demo entry builds it in place of the path's loading screen.
    LoadingStandIn::RegisterDemoEntry(engine::AssetStore::Instance());
    LevelSession::Instance().EnterActivityLevel(info);
    ASSERT_TRUE(StepUntil([&] { return lastBuilt_.has_value(); }));
    EventManager::Instance().UnRegisterEvent<LevelInfoActivityData>(EventName::StartActivityCheck, listen);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->ID, 7001);
    EXPECT_EQ(handed->ActivityLevelIndex, 4);
    LevelGameData* level = CurrentLevelGameData();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->ActivityLevelType, A::Tukuai);
    // The index has to travel from the info to the level, because the win payout later looks up
    // the path's difficulty by it.
    EXPECT_EQ(level->ActivityLevelIndex, 4);
    // A main-path level is not in the level lists.
    EXPECT_FALSE(gdm().CheckLevelInProgress(7001));
}

// ---- Ends ---------------------------------------------------------------------------------------

TEST_F(FlowTest, AWinThenAForcedExitRecordsTheLevelOnce) {
    // Set before Enter, since the board is built from the record during entry. The search below
    // needs a piece in the Normal state.
    LoadingStandIn::Options().newRecord = &testing::LooseRecord;
    LevelGameData* level = Enter(kLevel, D::Six);
    ASSERT_NE(level, nullptr);
    Flush();
    ASSERT_TRUE(BoardFileExists(kLevel));
    // A drop just before the win starts the board's save countdown.
    Piece* piece = nullptr;
    // Empty cells are skipped. The loop does not stop at the first match, so the last one found is
    // used; which one it is does not matter here.
    for (auto& [cell, ref] : *level->PieceTable)
        if (ref && ref->LevelData->PieceState == int(PieceStateID::Normal)) piece = ref.get();
    ASSERT_NE(piece, nullptr);
    // Fires the event of a drop directly instead of playing out a drag.
    EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection,
                                            PieceCollisionData{.Piece = engine::Ref<Piece>(piece)});
    // Without a pending save the rest of the test would pass for the wrong reason, so the
    // countdown is confirmed before the win.
    ASSERT_TRUE(view()->HasPendingSave());

    // The win has to do all of this at once: mark the level as over, move it from the in-progress
    // list to the completed one and report it a single time. The over mark is what the later paths
    // can go by.
    GameTools::GameOverSaveData(true);
    EXPECT_TRUE(level->CurrLevelGameOver);
    EXPECT_TRUE(gdm().CheckLevelIsComplete(kLevel));
    EXPECT_FALSE(gdm().CheckLevelInProgress(kLevel));
    EXPECT_EQ(events_.completeLevelCount, 1);
    // The countdown ends after the win.
    StepSeconds(2.5f);
    // Anything the countdown might have written would still be waiting to reach the disk, so it is
    // pushed out before the file is declared absent.
    Flush();
    EXPECT_FALSE(BoardFileExists(kLevel)) << "the countdown saved nothing after the win";
    // Leaving is a second way into the saving code. After a win it must neither write the board
    // again nor report the level a second time, which is why the count is checked once more below.
    ForceExit(true);
    StepSeconds(0.5f);
    Flush();
    EXPECT_FALSE(BoardFileExists(kLevel)) << "nothing saved the board after the win";
    EXPECT_FALSE(gdm().CheckLevelInProgress(kLevel)) << "the exit did not put the level back in progress";
    EXPECT_EQ(events_.completeLevelCount, 1);
    EXPECT_EQ(CurrentLevelGameData(), nullptr);
}

// A game killed right after the win's records must not find the board save gone and the level
// not yet complete on disk: the completion is written before the board save is removed.
TEST_F(FlowTest, AWonLevelIsCompleteOnDiskBeforeItsBoardSaveGoes) {
    LoadingStandIn::Options().newRecord = &testing::LooseRecord;
    ASSERT_NE(Enter(kLevel, D::Six), nullptr);
    // The board file must exist before the win, or its absence afterwards would prove nothing.
    Flush();
    ASSERT_TRUE(BoardFileExists(kLevel));

    GameTools::GameOverSaveData(true);
    // Read as the next start would, with nothing flushed after the call.
    EXPECT_FALSE(BoardFileExists(kLevel));
    // Reads the list from its file and not through the game data manager, whose copy in memory
    // would already know of the win and hide a missing write.
    auto list = FileUtility::DeSerializeBinaryFromFile<std::vector<LevelGameSimpleData>>(
        FileConfig::GetCompleteLevelListFilePersistentPath(true));
    ASSERT_TRUE(list) << "the completed list is not on disk";
    EXPECT_TRUE(std::any_of(list->begin(), list->end(),
                            [](const LevelGameSimpleData& l) { return l.LevelId == kLevel; }))
        << "the board save went before the completion was written";
}

TEST_F(FlowTest, ABoardLeftWithinItsSaveCountdownKeepsItsLastMove) {
    LoadingStandIn::Options().newRecord = &testing::LooseRecord;
    LevelGameData* level = Enter(kLevel, D::Six);
    ASSERT_NE(level, nullptr);
    Piece* piece = nullptr;
    for (auto& [cell, ref] : *level->PieceTable)
        if (ref && ref->LevelData->PieceState == int(PieceStateID::Normal)) piece = ref.get();
    ASSERT_NE(piece, nullptr);
    // The key is copied now, because the piece is gone once the level has been cleared.
    const engine::Vector2 cell = piece->Key();
    // A position picked by the test, so finding it in the saved record proves that the save was
    // taken after the move and not at entry.
    piece->transform()->SetLocalPosition({-211, 133, 0});
    EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection,
                                            PieceCollisionData{.Piece = engine::Ref<Piece>(piece)});
    // Short enough for the countdown to be still running. The save therefore has to come from the
    // level being left, through the leaving event that Clear fires.
    StepSeconds(0.5f);
    // The loading screen's way home tears the level down without a final save of its own.
    LevelSession::Instance().Clear();
    Flush();
    // Reads the record back from disk, as the level in memory no longer exists.
    auto record = ReadBoard(kLevel);
    ASSERT_TRUE(record && record->PieceDataMap);
    const auto saved = record->PieceDataMap->find(cell);
    ASSERT_NE(saved, record->PieceDataMap->end());
    EXPECT_NEAR(saved->second.Position.x, -211, 0.01f);
    EXPECT_NEAR(saved->second.Position.y, 133, 0.01f);
}

TEST_F(FlowTest, AWonMainPathLevelMovesThePathOnAndLeavesTheLists) {
    ActivityManager& path = ActivityManager::Instance();
    // The cast turns the manager into the interface type, so both sides are compared as the same
    // kind of pointer. The path moved on by the win must be the one this test reads.
    ASSERT_EQ(&GameDataServices::Instance().mainLevelPath(), static_cast<IMainLevelPath*>(&path));
    ASSERT_GT(path.GetTotalLevelCount(), 1) << "the shipped path is loaded";
    // Read before the win and compared as index + 1 after it, so the test does not depend on how
    // far the path already is.
    const int index = path.GetCurrentMaxCompleteLevelCount();
    LevelInfoActivityData info;
    info.ID = 7002;
    info.LevelType = int(LevelType::Activity);
    info.ActivityLevelType = A::Tukuai;
    lastBuilt_.reset();
    PrepareLevel(info.ID, D(info.LevelDifficulty), GameMode(info.GameMode));
    // A made-up path level: the demo entry builds it in place of the path's loading screen.
    LoadingStandIn::RegisterDemoEntry(engine::AssetStore::Instance());
    LevelSession::Instance().EnterActivityLevel(info);
    ASSERT_TRUE(StepUntil([&] { return lastBuilt_.has_value(); }));
    ASSERT_NE(CurrentLevelGameData(), nullptr);
    Flush();
    ASSERT_TRUE(BoardFileExists(7002));
    // The number of completed levels before the win. A path level is counted by the path itself,
    // so this must come out unchanged.
    const size_t completed = gdm().GetLevelCompleteList().size();

    GameTools::GameOverSaveData(true);
    Flush();
    EXPECT_FALSE(BoardFileExists(7002));
    EXPECT_EQ(path.GetCurrentMaxCompleteLevelCount(), index + 1);
    EXPECT_EQ(gdm().GetLevelCompleteList().size(), completed);
    EXPECT_FALSE(gdm().CheckLevelIsComplete(7002));
    EXPECT_FALSE(gdm().CheckLevelInProgress(7002));
}

TEST_F(FlowTest, AWonCompleteAllLevelsLevelIsListedAndRemembered) {
    // Unlike a main-path level, this type does go into the completed list when won, and its id is
    // also kept as the last one completed.
    ASSERT_NE(
        Enter(kLevel, D::Six, GameMode::Normal, LevelType::CompAllLevelGamePlay, A::CompAllLevelGamePlayRing),
        nullptr);
    GameTools::GameOverSaveData(true);
    EXPECT_TRUE(gdm().CheckLevelIsComplete(kLevel));
    EXPECT_EQ(gdm().GetCompleteIndex(kLevel), 0);
    EXPECT_EQ(GameDataServices::Instance().stageLevels().LastCompleteLevelId(), kLevel);
}

TEST_F(FlowTest, AShapedDailyLevelLeftUnfinishedRecordsItsDailyResult) {
    LevelInfoDailyData day;
    day.ID = 5005;
    day.LevelType = int(LevelType::Daily);
    day.Year = 2026;
    day.Month = 12;
    day.Day = 3;
    // The calendar is filled before the entry. Enter is given the id 5005 and no date, so the day
    // 3 in the result can only come from here.
    gdm().dailyDataMgr()->SetMonths({LevelInfoDailyGroupData{2026, 12, {day}}});
    LevelGameData* level = Enter(5005, D::Six, GameMode::Round, LevelType::Daily);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->IsRound());
    // The result is what the home reads to reopen the calendar on the day (and the calendar then
    // takes it), so it is read as the level's save leaves it.
    GameTools::GameOverSaveData(false);
    const auto result = gdm().KeepGameData.DailyOverLevelData;
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Day, 3);
    EXPECT_FALSE(result->Complete);
    ForceExit(false);
    EXPECT_NE(UIManager::Instance().GetPanel("DailyUIPanel"), nullptr) << "the home reopens the calendar";
    Flush();
    // An unfinished level keeps its board file and its place in the in-progress list, so that it
    // can be resumed; a win removes both.
    EXPECT_TRUE(BoardFileExists(5005));
    EXPECT_TRUE(gdm().CheckLevelInProgress(5005));
}

TEST_F(FlowTest, LevelSaveDataProgressAnswersFromTheBoardFile) {
    auto record = std::make_unique<LevelGameSaveData>();
    record->GameMode = int(GameMode::Round);
    record->progressCount = 10;
    record->PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(32);
    // Column i % 8 and row i / 8 give 32 different cells, 8 wide and 4 high, so no entry
    // overwrites another.
    for (int i = 0; i < 32; ++i) (*record->PieceDataMap)[engine::Vector2(float(i % 8), float(i / 8))] = {};
    gdm().SaveLevelSaveData(kLevel, record.get());
    // The question is answered from the file, so the record has to be on disk before it is asked.
    Flush();
    std::vector<LevelSaveDataProgress> answers;
    auto listen = EventManager::ValueHandler<LevelSaveDataProgress>::From(
        [&](const LevelSaveDataProgress& p) { answers.push_back(p); });
    EventManager::Instance().RegisterEvent<LevelSaveDataProgress>(EventName::LevelSaveDataProgress, listen);
    GameTools::GetLevelSaveDataProgress(kLevel);
    GameTools::GetLevelSaveDataProgress(kLevel + 50);  // no file
    // The answers come as events some frames later. Both are waited for, which also proves that
    // the level without a file gets an answer and not silence.
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EventManager::Instance().UnRegisterEvent<LevelSaveDataProgress>(EventName::LevelSaveDataProgress, listen);
    // The two answers may arrive in either order, so they are sorted by level before they are
    // looked at by position.
    std::sort(answers.begin(), answers.end(), [](auto& a, auto& b) { return a.LevelId < b.LevelId; });
    EXPECT_EQ(answers[0].LevelId, kLevel);
    EXPECT_EQ(answers[0].Current, 10);
    EXPECT_EQ(answers[0].Total, 28);
    EXPECT_EQ(answers[1].LevelId, kLevel + 50);
    EXPECT_EQ(answers[1].Current, 0);
    EXPECT_EQ(answers[1].Total, 0);
}

TEST_F(FlowTest, TheWayHomeSettlesInSteps) {
    ASSERT_NE(Enter(kLevel, D::Six), nullptr);
    int backToHome = 0;
    auto listen = EventManager::Handler::From([&](const EventObject&) { ++backToHome; });
    EventManager::Instance().RegisterEvent(EventName::BackToHome, listen);
    // A panel the home does not keep.
    UIManager::Instance().ShowPanel(LevelSession::kActivityLoadingPanel, {}, false);
    ASSERT_TRUE(UIManager::Instance().CheckPanelIsShow(LevelSession::kActivityLoadingPanel));
    // Set to false so that the true expected at the end can only come from the way home.
    gdm().KeepGameData.CanCheckOtherPopPanel = false;
    bool called = false;
    LevelSession::Instance().ExitGame([&] { called = true; });
    ASSERT_TRUE(StepUntil([] { return UIManager::Instance().CheckPanelIsShow(LevelSession::kHomePanel); }));
    // Seven frames are stepped in two parts to bracket the event: three frames after the home
    // panel appears it has not fired yet, and by the seventh it has fired exactly once. The
    // callback is still waiting after the first three.
    frames_->StepFrames(3);
    EXPECT_EQ(backToHome, 0);
    EXPECT_FALSE(called);
    frames_->StepFrames(4);
    EXPECT_EQ(backToHome, 1);
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EventManager::Instance().UnRegisterEvent(EventName::BackToHome, listen);
    EXPECT_TRUE(gdm().KeepGameData.CanCheckOtherPopPanel);
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(LevelSession::kHomePanel));
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(LevelSession::kActivityLoadingPanel));
    // ExitGame alone keeps the level; ForceExitGame tears it down after.
    EXPECT_NE(CurrentLevelGameData(), nullptr);
}

// ---- Win payouts --------------------------------------------------------------------------------

class PayoutTest : public FlowTest {
protected:
    // With every event open, the type of the level and the chosen loop event alone decide what is
    // paid.
    void OpenEverything() { events_.waBaoOpen = events_.newMergeOpen = events_.christmasOpen = true; }
};

TEST_F(PayoutTest, EveryDifficultyPaysWithoutFailingAndTheWinIsRecorded) {
    LevelGameData* level = Enter(kLevel, D::Six);
    ASSERT_NE(level, nullptr);
    OpenEverything();
    engine::testing::LogCapture warnings;
    // Taken once, because the level's index stays the same through all the loops.
    const int pathDifficulty =
        GameDataServices::Instance().mainLevelPath().GetLevelDifficulty(level->ActivityLevelIndex);
    // Goes past the difficulties on both sides, including negative ids, since a row without an
    // award must pay nothing and must not read outside a table.
    const int ids[] = {-2, -1, 0, 1, 2, 3, 4, 5, 6};
    for (LoopActvityId loop : {LoopActvityId::Wabao, LoopActvityId::Merge}) {
        events_.loopId = loop;
        for (A type : {A::Normal, A::Canju, A::Tukuai}) {
            level->ActivityLevelType = type;
            for (int id : ids) {
                SCOPED_TRACE("type " + std::to_string(int(type)) + " difficulty " + std::to_string(id));
                // Payouts add up over calls, so the counters start from zero in each round.
                events_.boxCount = events_.magicWandCount = events_.diceCount = 0;
                LevelDifficultyData row;
                row.ID = id;
                GameTools::CheckPreAddHelpAndLoopAcivityCount(*level, row);
                // A path level pays by the path's difficulty at its index, whatever the row says.
                const bool normal = type == A::Normal;
                const bool waBao = loop == LoopActvityId::Wabao;
                // The dice do not depend on which loop event runs, only on the kind of level and
                // the difficulty.
                const int dice =
                    normal ? AppConst::AwardForNormalLevel(AppConst::ChristmasDiceAwardForNormalLevel, id)
                           : AppConst::AwardForMainLevel(AppConst::ChristmasDiceAwardForMainLevel, pathDifficulty);
                const int expected =
                    normal ? AppConst::AwardForNormalLevel(waBao ? AppConst::WaBaoMagicWandAwardForNormalLevel
                                                                 : AppConst::NewMergeBoxAwardForNormalLevel,
                                                           id)
                           : AppConst::AwardForMainLevel(waBao ? AppConst::WaBaoMagicWandAwardForMainLevel
                                                               : AppConst::NewMergeBoxAwardForMainLevel,
                                                         pathDifficulty);
                EXPECT_EQ(events_.diceCount, dice);
                const int loopPaid = waBao ? events_.magicWandCount : events_.boxCount;
                EXPECT_EQ(loopPaid, expected);
                // Only the running loop event is paid; the counter of the other one has to stay at
                // zero.
                EXPECT_EQ(loop == LoopActvityId::Wabao ? events_.boxCount : events_.magicWandCount, 0);
            }
        }
    }
    EXPECT_FALSE(warnings.Texts("no award").empty()) << "the missing difficulties are logged";
    // Put back to Normal before the win, because a path type would be counted by the path and
    // would not appear in the completed list checked here.
    level->ActivityLevelType = A::Normal;
    GameTools::GameOverSaveData(true);
    EXPECT_TRUE(gdm().CheckLevelIsComplete(kLevel));
}

TEST_F(PayoutTest, MainPathPaysByThePathsDifficultyAndAddsStars) {
    // A path whose difficulty depends on the index alone: 1 at index 2 and 7 everywhere else. The
    // first lies inside the award tables and the second past their end.
    class Path final : public IMainLevelPath {
    public:
        int GetCompleteLevelCount() const override { return 0; }
        int GetCurrentCanPlayIndex() const override { return 0; }
        const LevelInfoBaseData* GetLevelInfo(int) const override { return nullptr; }
        void LoadData(std::function<void()> callback) override {
            if (callback) callback();
        }
        int GetLevelDifficulty(int index) const override { return index == 2 ? 1 : 7; }
        void CompleteLevel() override {}
    } path;
    // The service is given the address of a local object, so the real path has to be put back
    // before this test ends.
    GameDataServices::Instance().SetMainLevelPath(&path);
    LevelGameData* level = Enter(kLevel, D::Six);
    ASSERT_NE(level, nullptr);
    OpenEverything();
    events_.loopId = LoopActvityId::Merge;
    level->ActivityLevelType = A::Block;
    level->AddPieceCount = 3;
    const int stars = gdm().StarCount();
    // Index 2 has difficulty 1, the second entry; index 5 has 7, past the three entries.
    for (const auto& [index, paid] :
         {std::pair{2, AppConst::NewMergeBoxAwardForMainLevel[1]}, std::pair{5, 0}}) {
        events_.boxCount = events_.diceCount = 0;
        level->ActivityLevelIndex = index;
        // The row is left at its defaults, so the difference in pay between the two rounds can
        // only come from the path's difficulty.
        GameTools::CheckPreAddHelpAndLoopAcivityCount(*level, LevelDifficultyData{});
        EXPECT_EQ(events_.boxCount, paid) << "index " << index;
        // The dice are held against the merge box amount too, so this also expects the two
        // main-level tables to agree at that entry.
        EXPECT_EQ(events_.diceCount, paid) << "index " << index;
        EXPECT_EQ(events_.magicWandCount, 0);
    }
    // Stars follow the added pieces, not the award tables: 3 for each of the two calls makes 6,
    // even though the second call pays no boxes or dice.
    EXPECT_EQ(gdm().StarCount(), stars + 6);
    GameDataServices::Instance().SetMainLevelPath(&ActivityManager::Instance());
}

TEST_F(PayoutTest, CompleteAllLevelsLevelsPayNothingWithEveryEventOpen) {
    LevelGameData* level = Enter(kLevel, D::Six);
    ASSERT_NE(level, nullptr);
    OpenEverything();
    const int stars = gdm().StarCount();
    for (A type : {A::CompAllLevelGamePlayBlank, A::CompAllLevelGamePlayRing}) {
        for (LoopActvityId loop : {LoopActvityId::Wabao, LoopActvityId::Merge}) {
            events_.loopId = loop;
            level->ActivityLevelType = type;
            // A count above zero, so stars would be added on every round if these types were
            // treated like a path level.
            level->AddPieceCount = 5;
            LevelDifficultyData row;
            row.ID = 0;
            GameTools::CheckPreAddHelpAndLoopAcivityCount(*level, row);
        }
    }
    // The counters are not reset between rounds, so one sum covers all four combinations of type
    // and loop event.
    EXPECT_EQ(events_.boxCount + events_.magicWandCount + events_.diceCount, 0);
    EXPECT_EQ(gdm().StarCount(), stars);
}

}  // namespace
}  // namespace tessavel
