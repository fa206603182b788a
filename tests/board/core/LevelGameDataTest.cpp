/*
 * Exercises the model of a running level: which tray pieces a filter lets through, how a combo
 * streak is booked, what teardown frees or hands back to the pools, and how piece records and
 * areas are read. The fixture tests take a level from EnterLevel(), fill its public collections
 * and then look at its fields or at the events on the bus. Tray reloads and delayed tasks are only
 * due in later frames, so frames_ has to be stepped before they show, and the end of a level has
 * to cancel them. Pools, services and the drag gesture are reached through statics and outlive a
 * level, so tests that depend on them set or clear them first. The OrderedMap tests at the end
 * need no level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamedata/records/LevelBoardSave.h"
#include "board/core/DragGesture.h"
#include "BoardCoreFixture.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

using engine::Vector2;
using testing::BoardCoreTest;
using testing::LogCapture;

// The cell that stands for no neighbour.
const Vector2 kNull(-1, -1);

// The flag alone makes a border piece, by leaving out its left neighbour; the cell has no say.
// Template({2, 0}, false) therefore counts as an inner piece although its y is 0.
PieceMaskData Template(Vector2 cell, bool border) {
    PieceMaskData t;
    t.Pos = cell;
    t.LeftPos = border ? kNull : Vector2(cell.x - 1, cell.y);
    t.RightPos = {cell.x + 1, cell.y};
    t.UpPos = {cell.x, cell.y + 1};
    t.DownPos = {cell.x, cell.y - 1};
    return t;
}

// Keeps order and duplicates, so comparing the result checks both.
std::vector<Vector2> CellsOf(const std::vector<PieceMaskData>& list) {
    std::vector<Vector2> cells;
    for (const auto& t : list) cells.push_back(t.Pos);
    return cells;
}

// Records what the bus delivers, in order.
struct EventLog {
    std::vector<std::string> seen;
    // One unregister call for each watch. The handlers hold a pointer to this log, so they have to
    // leave the bus before it is gone.
    std::vector<std::function<void()>> undo;

    // Adds entries such as "RefreshBomboCount 2". The handler owns a copy of the name, but the
    // undo entry keeps only the view, so the text passed in has to outlive the log.
    void WatchInt(std::string_view name) {
        auto handler = EventManager::ValueHandler<int>::From(
            [this, n = std::string(name)](const int& v) { seen.push_back(n + " " + std::to_string(v)); });
        EventManager::Instance().RegisterEvent<int>(name, handler);
        undo.push_back([name, handler] { EventManager::Instance().UnRegisterEvent<int>(name, handler); });
    }
    void WatchBool(std::string_view name) {
        auto handler = EventManager::ValueHandler<bool>::From(
            [this, n = std::string(name)](const bool& v) { seen.push_back(n + (v ? " true" : " false")); });
        EventManager::Instance().RegisterEvent<bool>(name, handler);
        undo.push_back([name, handler] { EventManager::Instance().UnRegisterEvent<bool>(name, handler); });
    }
    // For events without a value: the entry is the bare name.
    void WatchName(std::string_view name) {
        auto handler = EventManager::Handler::From(
            [this, n = std::string(name)](const EventObject&) { seen.push_back(n); });
        EventManager::Instance().RegisterEvent(name, handler);
        undo.push_back([name, handler] { EventManager::Instance().UnRegisterEvent(name, handler); });
    }
    ~EventLog() {
        for (auto& u : undo) u();
    }
};

class LevelGameDataTest : public BoardCoreTest {};

// ---- Tray filter ---------------------------------------------------------------------------------

TEST_F(LevelGameDataTest, TrayFilterByAreaAndBorderKeepsTrayOrderOnce) {
    LevelGameData& level = EnterLevel();
    const Vector2 a(0, 0), b(1, 1), c(2, 0), d(3, 3);
    // b twice in the tray; c listed twice in the area.
    *level.AllInBoxPieceData = {Template(a, true), Template(b, false), Template(c, true), Template(b, false),
                                Template(d, false)};
    level.MakeAreaData();
    level.AreaData->SetAreaPoses(1, {c, b, c});
    // The single-area filter takes the cells of the locked area, here c, b, c.
    level.AreaData->SetLockAreaIndex(1);
    struct Case {
        int area, border;
        std::vector<Vector2> want;
    };
    // Area 0 takes the whole tray and area 1 the locked area; border 0 takes border pieces, 1
    // inner ones and 2 both. Numbers outside these, such as area 2 or border 3, let nothing
    // through. For area 1 and border 2 the area lists c, b, c, yet the result is b, c: the tray
    // gives the order, and a repeated cell comes out once.
    const Case cases[] = {
        {0, 0, {a, c}}, {0, 1, {b, d}}, {0, 2, {a, b, c, d}}, {1, 0, {c}}, {1, 1, {b}},
        {1, 2, {b, c}}, {2, 2, {}},     {-1, 0, {}},          {0, 3, {}},  {1, -1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "area " << k.area << " border " << k.border);
        std::vector<PieceMaskData> out{Template({9, 9}, true)};  // refilled, not appended to
        level.ReCalculateCurrInBoxPieceData(out, static_cast<PieceAreaType>(k.area),
                                            static_cast<PieceBorderType>(k.border));
        EXPECT_EQ(CellsOf(out), k.want);
    }
}

TEST_F(LevelGameDataTest, TrayFilterOfASingleAreaWithoutCellsIsEmpty) {
    LevelGameData& level = EnterLevel();
    *level.AllInBoxPieceData = {Template({0, 0}, true), Template({1, 1}, false)};
    // The first pass runs before MakeAreaData() and the second with areas but no locked one. Both
    // have to give an empty list and must not fall back to the whole tray.
    for (bool withAreas : {false, true}) {
        if (withAreas) level.MakeAreaData();  // areas made, none locked
        for (int border = 0; border <= 2; ++border) {
            std::vector<PieceMaskData> out;
            level.ReCalculateCurrInBoxPieceData(out, PieceAreaType::Single,
                                                static_cast<PieceBorderType>(border));
            EXPECT_TRUE(out.empty()) << "border " << border << " areas " << withAreas;
        }
    }
}

TEST_F(LevelGameDataTest, ShapedTrayFilterTestsImageCellsAndFlags) {
    LevelGameData& level = EnterLevel(GameMode::Round);
    // Each shaped piece gets a link list of its own from the pool, which the check for unshared
    // lists below relies on.
    auto shaped = [](const char* id, int x, int y, bool border) {
        PieceMaskDataForRound t;
        t.Id = id;
        t.ImagePos = {x, y};
        t.TopBorder = border;
        t.linkIds = ListCache::GetFreeStringList(2);
        t.linkIds->push_back("N");
        return t;
    };
    level.AllInBoxPieceDataForRound->push_back(shaped("B1", 0, 0, true));
    level.AllInBoxPieceDataForRound->push_back(shaped("A2", 4, 2, false));
    level.AllInBoxPieceDataForRound->push_back(shaped("B1", 7, 7, true));  // the same piece by its name
    level.MakeAreaData();
    // A shaped piece is placed in an area by its ImagePos, so cell (4, 2) selects A2.
    level.AreaData->SetAreaPoses(2, {{4, 2}});
    level.AreaData->SetLockAreaIndex(2);
    std::vector<PieceMaskDataForRound> out;
    level.ReCalculateCurrInBoxPieceForRoundData(out, PieceAreaType::All, PieceBorderType::All);
    // Three pieces went in and two come out: the second B1 is dropped although its image cell
    // differs, because the Id tells pieces apart.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].Id, "B1");
    EXPECT_EQ(out[1].Id, "A2");
    ASSERT_TRUE(out[0].linkIds);
    // With one list behind both, a change to the filtered piece's links would also change the
    // piece in the tray.
    EXPECT_NE(out[0].linkIds.get(), (*level.AllInBoxPieceDataForRound)[0].linkIds.get())
        << "lists not shared";
    level.ReCalculateCurrInBoxPieceForRoundData(out, PieceAreaType::Single, PieceBorderType::All);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Id, "A2");
    level.ReCalculateCurrInBoxPieceForRoundData(out, PieceAreaType::All, PieceBorderType::Border);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Id, "B1");
    // An area kind of 5 matches no choice; the B1 left from the call before has to go all the
    // same.
    level.ReCalculateCurrInBoxPieceForRoundData(out, static_cast<PieceAreaType>(5), PieceBorderType::All);
    EXPECT_TRUE(out.empty());
}

// Reverses the list, and counts which sort ran.
struct ReversingSorts final : ITraySorts {
    int play = 0, guide = 0;
    void SortPieceTemplateDataList(std::vector<PieceMaskData>& l) override {
        ++play;
        std::reverse(l.begin(), l.end());
    }
    void SortGuidePieceTemplateDataList(std::vector<PieceMaskData>& l) override {
        ++guide;
        std::reverse(l.begin(), l.end());
    }
    // The shaped sorts only count; their lists keep the order they came in.
    void SortPieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>&) override { ++play; }
    void SortGuidePieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>&) override { ++guide; }
};

TEST_F(LevelGameDataTest, SetPieceAreaTypeWithoutRecalculationFiresNothing) {
    LevelGameData& level = EnterLevel();
    *level.AllInBoxPieceData = {Template({0, 0}, true)};
    EventLog events;
    events.WatchBool(EventName::ReloadPieceBox);
    // The second argument asks for the recalculation. With false the type is stored, but the tray
    // list stays as it was and no reload goes out, whatever the last argument says.
    level.SetPieceAreaType(PieceAreaType::Single, false, false, true);
    frames_.StepFrames(3);
    EXPECT_EQ(level.pieceAreaType(), PieceAreaType::Single);
    EXPECT_TRUE(level.CurrInBoxPieceData->empty());
    EXPECT_TRUE(events.seen.empty());
}

TEST_F(LevelGameDataTest, SetPieceAreaTypeRefiltersSortsAndTellsTheTrayNextFrame) {
    // The services are given a plain pointer, so this object has to live until the last call that
    // sorts.
    ReversingSorts sorts;
    BoardCoreServices::Instance().SetTraySorts(&sorts);
    LevelGameData& level = EnterLevel();
    *level.AllInBoxPieceData = {Template({0, 0}, true), Template({1, 1}, false)};
    EventLog events;
    events.WatchBool(EventName::ReloadPieceBox);
    level.SetPieceAreaType(PieceAreaType::All, true, false, true);
    // The list is refiltered and sorted within the call: (0, 0), (1, 1) comes back reversed. Only
    // the event waits for a later frame.
    EXPECT_EQ(CellsOf(*level.CurrInBoxPieceData), (std::vector<Vector2>{{1, 1}, {0, 0}}));
    EXPECT_TRUE(events.seen.empty()) << "not in the same frame";
    frames_.StepFrames(2);
    EXPECT_EQ(events.seen, std::vector<std::string>{"ReloadPieceBox true"});
    // The third argument picks the guide sort in place of the play sort, and the fourth is the
    // value the reload event carries. The play count therefore stays at 1.
    level.SetPieceAreaType(PieceAreaType::All, true, true, false);
    EXPECT_EQ(sorts.play, 1);
    EXPECT_EQ(sorts.guide, 1);
    frames_.StepFrames(2);
    EXPECT_EQ(events.seen.back(), "ReloadPieceBox false");
}

TEST_F(LevelGameDataTest, NeutralTraySortKeepsTheOrder) {
    BoardCoreServices::Instance().InstallNeutral();
    LevelGameData& level = EnterLevel();
    *level.AllInBoxPieceData = {Template({2, 2}, false), Template({0, 0}, true), Template({1, 1}, false)};
    level.SetPieceAreaType(PieceAreaType::All, true, false, false);
    EXPECT_EQ(CellsOf(*level.CurrInBoxPieceData), (std::vector<Vector2>{{2, 2}, {0, 0}, {1, 1}}));
}

// ---- Combo ---------------------------------------------------------------------------------------

TEST_F(LevelGameDataTest, ComboStreaks) {
    struct Case {
        const char* name;
        int streak;
        bool onlyResetData;
        int totalAdded;
        std::vector<std::string> events;  // after the AddCombo events
    };
    // A streak of one is no combo on a failed put and adds 0 to the total, but the final save
    // still adds 1, with the debug value at 0 both times. A streak of three adds 3 either way.
    // With onlyResetData set, ResetBomboCount is not fired.
    const Case cases[] = {
        {"one, failed put", 1, false, 0, {"ComboDebugValue 0", "ResetBomboCount"}},
        {"one, final save", 1, true, 1, {"ComboDebugValue 0"}},
        {"three, failed put", 3, false, 3, {"ComboDebugValue 3", "ResetBomboCount"}},
        {"three, final save", 3, true, 3, {"ComboDebugValue 3"}},
        {"none, failed put", 0, false, 0, {"ComboDebugValue 0", "ResetBomboCount"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData& level = EnterLevel();
        // Starting from 10 shows that the streak is added and does not replace the total: three
        // hits end at 13.
        level.LevelGameSaveData->TotalComoboCount = 10;
        EventLog events;
        events.WatchInt(EventName::RefreshBomboCount);
        events.WatchInt(EventName::ComboDebugValue);
        events.WatchName(EventName::ResetBomboCount);
        for (int i = 0; i < c.streak; ++i) level.AddCombo();
        EXPECT_EQ(level.LevelGameSaveData->TempComboCount, c.streak);
        level.ResetCombo(c.onlyResetData);
        std::vector<std::string> want;
        // Each AddCombo() reports the running count at once, so a streak of three gives 1, 2, 3
        // before the closing events.
        for (int i = 1; i <= c.streak; ++i) want.push_back("RefreshBomboCount " + std::to_string(i));
        want.insert(want.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(events.seen, want);
        EXPECT_EQ(level.LevelGameSaveData->TotalComoboCount, 10 + c.totalAdded);
        EXPECT_EQ(level.LevelGameSaveData->TempComboCount, 0);
        // Ends the level so that the next case enters a new one; the reference must not be used
        // after the session is reset.
        level.ExitGame();
        LevelSession::Instance().ResetForTests();
    }
}

TEST_F(LevelGameDataTest, ComboLogsItsTextsWhenLoggingIsOn) {
    LogCapture log;
    AppConst::LogOpen = true;
    LevelGameData& level = EnterLevel();
    // The maximum only serves the text: the total is logged as 2/9 once the streak of two has been
    // added.
    level.LevelGameSaveData->MaxComboCount = 9;
    level.AddCombo();
    level.AddCombo();
    level.ResetCombo(false);
    EXPECT_TRUE(log.HasWarning("Combo 数量为: 2"));
    EXPECT_TRUE(log.HasWarning("TotalCombo 数量为: 2/9"));
    EXPECT_TRUE(log.HasWarning("Combo 状态重置"));
}

TEST_F(LevelGameDataTest, ComboWithoutABoardRecordDoesNothing) {
    LevelGameData& level = EnterLevel();
    // The counts live in the save record. Without one there is nothing to add to, so the calls
    // also have to keep quiet on the bus.
    level.LevelGameSaveData.reset();
    EventLog events;
    events.WatchInt(EventName::RefreshBomboCount);
    events.WatchInt(EventName::ComboDebugValue);
    events.WatchName(EventName::ResetBomboCount);
    level.AddCombo();
    level.ResetCombo(false);
    level.ResetCombo(true);
    EXPECT_TRUE(events.seen.empty());
}

// ---- Teardown ------------------------------------------------------------------------------------

TEST_F(LevelGameDataTest, ClearingTwiceThenExitStillFreesRecordAndPicture) {
    LevelGameData& level = EnterLevel();
    auto picture = std::make_unique<engine::Texture2D>(4, 4);
    // The test holds the picture in a pointer of its own, so a false GameTexture at the end comes
    // from the exit and not from a pointer running out of scope.
    level.GameTexture = picture.get();
    // Gives the clearing more to take down: a mask table, a link list inside a piece record, and
    // piece textures.
    level.LevelDifficultyMaskData = std::make_unique<PieceMaskTable>();
    (*level.LevelDifficultyMaskData)[{0, 0}] = Template({0, 0}, true);
    (*level.LevelGameSaveData->PieceDataMap)[{0, 0}].LinkIdList = ListCache::GetFreeStringList(4);
    level.PieceTextureMap->emplace("A", std::make_unique<engine::Texture2D>(2, 2));
    level.PieceTexture = std::make_unique<engine::Texture2D>(2, 2);
    level.PreClearExitGame();
    EXPECT_FALSE(level.PieceTable);
    EXPECT_FALSE(level.AllInBoxPieceData);
    EXPECT_FALSE(level.LevelDifficultyMaskData);
    EXPECT_FALSE(level.PieceTextureMap);
    EXPECT_FALSE(level.PieceTexture);
    EXPECT_FALSE(level.AreaData);
    EXPECT_TRUE(level.LevelGameSaveData) << "the record stays until the exit";
    level.PreClearExitGame();  // finds every field empty
    EXPECT_TRUE(level.LevelGameSaveData);
    // The handle is checked while the level still runs, so that its turning false below can be put
    // down to the exit.
    LevelHandle handle = level.Handle();
    ASSERT_TRUE(handle);
    level.ExitGame();
    EXPECT_FALSE(level.LevelGameSaveData);
    EXPECT_FALSE(level.GameTexture);
    EXPECT_FALSE(handle) << "board objects no longer reach the model";
    EXPECT_TRUE(level.exited());
}

TEST_F(LevelGameDataTest, TeardownGivesThePooledCollectionsBack) {
    using PieceMap = OrderedMap<Vector2, engine::Ref<Piece>>;
    // The pools are shared by the whole process. Emptied here, they later hold just what this one
    // level gives back.
    OrderedMapCache::Clear();
    ListCache::Clear();
    DictionaryCache::Clear();
    {
        LevelGameData& level = EnterLevel();
        level.LevelDifficultyMaskData = DictionaryCache::GetFreeDictionary<Vector2, PieceMaskData>(16);
        // This list and the next sit inside other collections, so the teardown has to walk those
        // and return the inner lists too, not only the outer ones.
        level.BlockShowMap->insert_or_assign(0, ListCache::GetFreeList<engine::Ref<Piece>>(4));
        level.RecordUnCompletePieceList->push_back(ListCache::GetFreeVector2List(4));
        level.ExitGame();
    }
    // PieceTable and BlockPieceTable; the tray's four lists by kind.
    EXPECT_EQ((OrderedMapCache::PooledCount<Vector2, engine::Ref<Piece>>()), 2u);
    EXPECT_EQ(ListCache::PooledCount<PieceMaskData>(), 2u);
    EXPECT_EQ(ListCache::PooledCount<PieceMaskDataForRound>(), 2u);
    EXPECT_EQ((DictionaryCache::PooledCount<Vector2, PieceMaskData>()), 1u);
    // This dictionary is the PieceDataMap of the save record, which goes back when the exit lets
    // go of the record.
    EXPECT_EQ((DictionaryCache::PooledCount<Vector2, PieceGameData>()), 1u);
    // The inner list that was pushed into RecordUnCompletePieceList above.
    EXPECT_EQ(ListCache::PooledCount<Vector2>(), 1u);
    // BlockShowMap's slot list and BlockPreCompelteList.
    EXPECT_EQ(ListCache::PooledCount<engine::Ref<Piece>>(), 2u);
    LevelSession::Instance().ResetForTests();
    // The next level takes them again.
    LevelGameData& next = EnterLevel();
    // Both pooled maps are in use again, so the new level was served from the pool.
    EXPECT_EQ((OrderedMapCache::PooledCount<Vector2, engine::Ref<Piece>>()), 0u);
    EXPECT_TRUE(next.PieceTable);
    // Ties the alias to the type of the member, so that the counts above ask for the pool the
    // level really uses.
    static_assert(std::is_same_v<decltype(next.PieceTable)::element_type, PieceMap>);
}

TEST_F(LevelGameDataTest, ClearingReturnsTheBoardPiecesToTheirPool) {
    LevelGameData& level = EnterLevel();
    Piece* board = MakePiece({0, 0}, true);
    Piece* block = MakePiece({1, 0}, true);
    Piece* gone = MakePiece({2, 0}, true);
    level.PieceTable->insert_or_assign({0, 0}, board);
    level.PieceTable->insert_or_assign({2, 0}, gone);
    level.BlockPieceTable->insert_or_assign({1, 0}, block);
    // These references turn false once their piece is destroyed, which is how the test sees the
    // pieces go.
    engine::Ref<Piece> boardRef = board, blockRef = block;
    // The table keeps an entry whose piece is already gone, and the clearing has to pass over it.
    engine::DestroyImmediate(gone->gameObject());
    level.PreClearExitGame();
    frames_.Step();
    // No pool was made for them here, so the pool frees them.
    EXPECT_FALSE(boardRef);
    EXPECT_FALSE(blockRef);
}

TEST_F(LevelGameDataTest, TasksOwnedByTheModelDoNotRunAfterExit) {
    int ran = 0;
    {
        LevelGameData& level = EnterLevel();
        *level.AllInBoxPieceData = {Template({0, 0}, true)};
        EventLog events;
        events.WatchBool(EventName::ReloadPieceBox);
        level.SetPieceAreaType(PieceAreaType::All, true, false, true);
        LevelGameData* model = &level;
        // Together with the tray reload asked for above, this makes two tasks of the model that
        // are still waiting when the level is left.
        DelayTaskManager::Instance().DelayToDo(
            0.5f, [model, &ran] { ran += model->ID; }, level.taskOwner());
        level.ExitGame();
        LevelSession::Instance().ResetForTests();  // the model is freed: a task that ran would touch freed memory
        // Sixty frames of 0.1 s are 6 s, far beyond the 0.5 s delay and the reload due in the next
        // frame.
        frames_.StepFrames(60, 0.1f);
        // Checked inside the block because the log ends with it.
        EXPECT_TRUE(events.seen.empty());
    }
    EXPECT_EQ(ran, 0);
}

TEST_F(LevelGameDataTest, AModelDroppedWithoutExitTellsNoTray) {
    LevelGameData& level = EnterLevel();
    *level.AllInBoxPieceData = {Template({0, 0}, true)};
    EventLog events;
    events.WatchBool(EventName::ReloadPieceBox);
    level.SetPieceAreaType(PieceAreaType::All, true, false, true);
    // The session drops the model without ExitGame(), so the waiting reload has to be cancelled by
    // the end of the model itself.
    LevelSession::Instance().ResetForTests();
    frames_.StepFrames(2);
    EXPECT_TRUE(events.seen.empty());
}

TEST_F(LevelGameDataTest, PreClearCancelsTheModelsTasksToo) {
    LevelGameData& level = EnterLevel();
    int ran = 0;
    DelayTaskManager::Instance().DoNextFrame([&ran] { ++ran; }, level.taskOwner());
    // This task has no owner and has to survive. Adding 10 tells the outcomes apart: 10 is this
    // one alone, 11 both, 1 only the model's own.
    DelayTaskManager::Instance().DoNextFrame([&ran] { ran += 10; });
    level.PreClearExitGame();
    frames_.StepFrames(2);
    EXPECT_EQ(ran, 10) << "only the model's own tasks are cancelled";
}

// ---- Queries -------------------------------------------------------------------------------------

TEST_F(LevelGameDataTest, AlreadySortedWhenSomeRecordHasARank) {
    LevelGameData& level = EnterLevel();
    auto& map = *level.LevelGameSaveData->PieceDataMap;
    // A SuggestIndex of 0 means no rank, so two records with 0 do not count as sorted, while a
    // single 3 is enough.
    map[{0, 0}].SuggestIndex = 0;
    map[{1, 0}].SuggestIndex = 0;
    EXPECT_FALSE(level.HaveAlreadySorPieces());
    map[{1, 0}].SuggestIndex = 3;
    EXPECT_TRUE(level.HaveAlreadySorPieces());
    // A record without its piece map reads as not sorted.
    level.LevelGameSaveData->PieceDataMap.reset();
    EXPECT_FALSE(level.HaveAlreadySorPieces());
}

// Stands in for the tray view. The x it returns is ten times the index, so a position tells which
// cell was asked for, and askedIndex stays at -1 until somebody asks.
struct TestTrayCells final : ITrayCells {
    bool shows = true;
    int askedIndex = -1;
    bool askedRound = false;
    std::optional<Vector2> CellScreenPosition(const LevelGameData&, bool forRound, int index) override {
        askedIndex = index;
        askedRound = forRound;
        if (!shows) return std::nullopt;
        return Vector2(10.0f * static_cast<float>(index), 5);
    }
};

TEST_F(LevelGameDataTest, DragPieceScreenPositionComesFromTheTrayCell) {
    TestTrayCells tray;
    BoardCoreServices::Instance().SetTrayCells(&tray);
    LevelGameData& level = EnterLevel();
    DragGesture& gesture = DragGesture::Current();
    gesture.Grid.DraggedIndex = 3;
    // Without a dragged piece the answer is zero and the tray is not asked at all, even though an
    // index is set.
    EXPECT_EQ(gesture.DraggedCellScreenPosition<Piece>(level), Vector2(0, 0)) << "no drag piece";
    EXPECT_EQ(tray.askedIndex, -1);
    gesture.Grid.Dragged = MakePiece({0, 0}, true);
    EXPECT_EQ(gesture.DraggedCellScreenPosition<Piece>(level), Vector2(30, 5));
    EXPECT_FALSE(tray.askedRound);
    tray.shows = false;  // scrolled out of view
    // A cell that is not shown has no position, and the caller gets zero in its place.
    EXPECT_EQ(gesture.DraggedCellScreenPosition<Piece>(level), Vector2(0, 0));
    tray.shows = true;
    gesture.Shaped.Dragged = engine::GameObject::Create()->AddComponent<PieceForRound>();
    // Grid and shaped drags keep separate indices, and the type argument picks one: index 2 gives
    // (20, 5) here although the grid drag still holds 3.
    gesture.Shaped.DraggedIndex = 2;
    EXPECT_EQ(gesture.DraggedCellScreenPosition<PieceForRound>(level), Vector2(20, 5));
    EXPECT_TRUE(tray.askedRound);
}

// A drag cut off by leaving the level (or a level built while one was held) must not reach the
// next board: a held piece there would block the script's taps, a kept offset would read as a
// tile drag under way, a locked x would pin the next pull-out to a stale cell.
TEST_F(LevelGameDataTest, NoGestureOutlivesItsLevel) {
    DragGesture& gesture = DragGesture::Current();
    auto* shaped = engine::GameObject::Create()->AddComponent<PieceForRound>();
    // Sets the fields that expectNone looks at to values other than their defaults, so a reset
    // that forgets one of them shows.
    auto hold = [&](Piece* grid) {
        gesture.Offset = {10, 5};
        gesture.CheckCenter = true;
        gesture.PreDragX = 40;
        gesture.PreDragIndex = 2;
        gesture.FromSlot = true;
        gesture.Grid = {.Pressed = grid, .Dragged = grid, .DraggedIndex = 3, .LockX = true, .AllIn = true};
        gesture.Shaped = {.Pressed = shaped, .Dragged = shaped, .DraggedIndex = 1, .LockX = true, .AllIn = true};
    };
    auto expectNone = [&](const char* when) {
        EXPECT_EQ(gesture.Offset, Vector2()) << when;
        EXPECT_FALSE(gesture.CheckCenter) << when;
        EXPECT_EQ(gesture.PreDragX, 0.0f) << when;
        EXPECT_EQ(gesture.PreDragIndex, 0) << when;
        EXPECT_FALSE(gesture.FromSlot) << when;
        for (auto* kind : {&gesture.Grid.LockX, &gesture.Grid.AllIn, &gesture.Shaped.LockX, &gesture.Shaped.AllIn})
            EXPECT_FALSE(*kind) << when;
        EXPECT_FALSE(gesture.Grid.Pressed || gesture.Grid.Dragged) << when;
        EXPECT_FALSE(gesture.Shaped.Pressed || gesture.Shaped.Dragged) << when;
        // hold() leaves 3 and 1 here, so a kept index would give 3, 1 or 4.
        EXPECT_EQ(gesture.Grid.DraggedIndex + gesture.Shaped.DraggedIndex, 0) << when;
    };
    LevelGameData& level = EnterLevel();
    hold(MakePiece({0, 0}, true));
    level.ExitGame();
    expectNone("after the level's exit");
    LevelSession::Instance().ResetForTests();
    // This drag begins while no level is running, so only entering the next level can clear it.
    hold(MakePiece({1, 0}, false));
    EnterLevel();
    expectNone("in a new level");
}

TEST_F(LevelGameDataTest, SavingPiecePositionsWritesThePiecesOfTheRecordsKind) {
    LevelGameData& level = EnterLevel();
    auto& map = *level.LevelGameSaveData->PieceDataMap;
    Piece* piece = MakePiece({0, 0}, true);
    piece->transform()->SetLocalPosition({12, -4, 0});
    // The piece points into the record's map, so what is saved through the piece lands in the
    // record.
    piece->LevelData = &map[{0, 0}];
    piece->LevelData->PieceState = static_cast<int>(PieceStateID::Drag);
    level.PieceTable->insert_or_assign({0, 0}, piece);
    auto* shaped = engine::GameObject::Create()->AddComponent<PieceForRound>();
    // Lives outside the record. Its state has to stay at Put, which shows that saving a grid
    // record passes the shaped table by.
    PieceGameData shapedData;
    shapedData.PieceState = static_cast<int>(PieceStateID::Put);
    shaped->LevelData = &shapedData;
    level.PieceTableForRound->insert_or_assign({0, 0}, shaped);
    // A reference and not a copy, so it shows what SaveLevelPiecePos() writes.
    const PieceGameData& saved = map[Vector2(0, 0)];
    gdm().SaveLevelPiecePos();
    EXPECT_EQ(saved.PieceState, static_cast<int>(PieceStateID::Drag)) << "the live state stays";
    // The form meant for the file is a separate object with text keys, so cell (0, 0) is looked up
    // as "0_0". A dragged piece is written there as Normal, while the live record still says Drag.
    EXPECT_EQ(LevelBoardSave::ToSerializable(*level.LevelGameSaveData, true)->PieceDataMap->at("0_0").PieceState,
              static_cast<int>(PieceStateID::Normal))
        << "the file holds it at rest";
    EXPECT_EQ(saved.Position, Vector2(12, -4));
    EXPECT_EQ(shapedData.PieceState, static_cast<int>(PieceStateID::Put))
        << "the grid record saves grid pieces";
    // Complete is not a passing state like Drag, and saving again has to leave it alone.
    map[Vector2(0, 0)].PieceState = static_cast<int>(PieceStateID::Complete);
    gdm().SaveLevelPiecePos();
    EXPECT_EQ(saved.PieceState, static_cast<int>(PieceStateID::Complete));
}

TEST_F(LevelGameDataTest, PieceSizeNeedsAGrid) {
    LogCapture log;
    LevelGameData& level = EnterLevel();
    // A value the picture could not produce, to show that a refused call leaves PieceSize
    // untouched.
    level.PieceSize = {1, 1};
    EXPECT_FALSE(level.SetPictureSize({800, 600}));  // a difficulty without a row reads as zeros
    EXPECT_EQ(level.PieceSize, Vector2(1, 1));
    EXPECT_TRUE(log.HasError("has no grid"));
    level.LevelDifficultyData.ColumnCount = 4;
    // Columns alone are not enough, since the height is divided by the rows.
    EXPECT_FALSE(level.SetPictureSize({800, 600}));
    level.LevelDifficultyData.RowCount = 3;
    EXPECT_TRUE(level.SetPictureSize({800, 600}));
    // 800 / 4 columns and 600 / 3 rows both give 200.
    EXPECT_EQ(level.PieceSize, Vector2(200, 200));
    EXPECT_EQ(level.PictureSize, Vector2(800, 600));
}

// ---- Areas ---------------------------------------------------------------------------------------

TEST_F(LevelGameDataTest, AreasAreNoneByDefaultAndCompleteByTheirPieces) {
    LevelGameData& level = EnterLevel();
    level.MakeAreaData();
    AreaData& areas = *level.AreaData;
    EXPECT_FALSE(areas.LockArea());
    EXPECT_EQ(areas.GetLockAreaIndex(), 0);
    EXPECT_TRUE(areas.CurrentAreaPoses().empty());
    EXPECT_EQ(areas.AreaCount(), 0);
    // Nothing is left open in an area without cells, so it counts as complete.
    EXPECT_TRUE(areas.CheckAreaComplete(1)) << "an area without cells";
    areas.SetLockArea(true);
    areas.SetLockAreaIndex(2);
    // The setters write through to the save record, so the lock and the chosen area are stored
    // with the level.
    EXPECT_TRUE(level.LevelGameSaveData->LockArea);
    EXPECT_EQ(level.LevelGameSaveData->PreSelctAreaIndex, 2);

    auto& map = *level.LevelGameSaveData->PieceDataMap;
    areas.SetAreaPoses(2, {{0, 0}, {1, 0}});
    // CurrentAreaPoses() follows the locked index, which is 2, and so finds the cells just set.
    EXPECT_EQ(areas.CurrentAreaPoses().size(), 2u);
    Piece* first = MakePiece({0, 0}, true);
    first->LevelData = &map[{0, 0}];
    first->LevelData->PieceState = static_cast<int>(PieceStateID::Complete);
    level.PieceTable->insert_or_assign({0, 0}, first);
    // Cell (1, 0) has no entry in PieceTable yet. It counts as open, although the only piece
    // placed so far is complete.
    EXPECT_FALSE(areas.CheckAreaComplete(2)) << "a cell without a piece";
    Piece* second = MakePiece({1, 0}, true);
    second->LevelData = &map[{1, 0}];
    second->LevelData->PieceState = static_cast<int>(PieceStateID::Normal);
    level.PieceTable->insert_or_assign({1, 0}, second);
    EXPECT_FALSE(areas.CheckAreaComplete(2));
    // Only the record behind the piece changes, and the next check sees it: the answer is worked
    // out from the live states at each call.
    second->LevelData->PieceState = static_cast<int>(PieceStateID::Complete);
    EXPECT_TRUE(areas.CheckAreaComplete(2));
    areas.Clear();
    EXPECT_TRUE(areas.CurrentAreaPoses().empty());
}

// ---- Ordered map ---------------------------------------------------------------------------------

TEST(OrderedMapTest, WalksInTheOrderEntriesWereAdded) {
    OrderedMap<Vector2, int> map;
    // The keys are in no sorted order, so a walk by key would not match the list below.
    const std::vector<Vector2> keys{{5, 5}, {0, 0}, {3, 1}, {1, 3}, {2, 2}};
    for (size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);
    map.insert_or_assign({0, 0}, 10);  // keeps its place
    // erase() tells whether the key was there, hence true the first time and false the second.
    EXPECT_TRUE(map.erase({3, 1}));
    EXPECT_FALSE(map.erase({3, 1}));
    map[{3, 1}] = 20;  // back at the end
    std::vector<std::pair<Vector2, int>> walked(map.begin(), map.end());
    const std::vector<std::pair<Vector2, int>> want{
        {{5, 5}, 0}, {{0, 0}, 10}, {{1, 3}, 3}, {{2, 2}, 4}, {{3, 1}, 20}};
    EXPECT_EQ(walked, want);
    // Erasing (3, 1) moved (2, 2) from fifth place to fourth. A lookup still going by the old
    // place would now land on (3, 1) and give 20.
    ASSERT_TRUE(map.find({2, 2}));
    EXPECT_EQ(*map.find({2, 2}), 4) << "lookups survive an erase before them";
    EXPECT_FALSE(map.find({9, 9}));
}

TEST(OrderedMapTest, PoolKeepsAndHandsBackEmptiedMaps) {
    // Maps left by earlier tests would disturb the count and could be handed out in place of this
    // one.
    OrderedMapCache::Clear();
    auto map = OrderedMapCache::GetFreeMap<int, int>(8);
    (*map)[1] = 1;
    // Kept only to compare addresses, which shows that the pool returns the same map and does not
    // build another.
    auto* raw = map.get();
    OrderedMapCache::RecycleMap(std::move(map));
    EXPECT_EQ((OrderedMapCache::PooledCount<int, int>()), 1u);
    auto again = OrderedMapCache::GetFreeMap<int, int>(8);
    EXPECT_EQ(again.get(), raw);
    // The entry 1 -> 1 is gone, so whoever takes a map from the pool starts with an empty one.
    EXPECT_TRUE(again->empty());
    OrderedMapCache::Clear();
}

}  // namespace
}  // namespace tessavel
