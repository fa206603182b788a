// The three grid board builders on the composed game: the pixel rule and the cell windows of the
// main-thread atlas, new and continued boards on every route, the quick route's fall-back, and
// each failure ending at home.
#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "level/builders/BuilderFixture.h"
#include "framework/ui/UIManager.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

using engine::Color32;
using engine::Vector2;

using GridBuildersTest = BuilderTest;

// Runs the grid builders by three routes and checks what they leave behind: atlas pixels, the
// pieces on the board and in the tray, the save record, the events sent and the panel opened. A
// test makes a level, starts the chosen route's routine through the fixture, and reads the result
// from the level once the routine has ended. A level's record and a painted mask must be ready
// before the routine starts, and the mask must be held while it runs. Tests that build several
// boards clear the session between them, so that one board's state cannot answer for the next.
enum class Route { Main, Quick, Unit };

// Labels a case in the failure trace with the name of the manager's method that the route calls.
const char* NameOf(Route route) {
    return route == Route::Main ? "EnterGame" : route == Route::Quick ? "EnterGameForNormalQuickly"
                                                                      : "EnterGameUseUnitTemplate";
}

// Makes a new routine at each call, as a routine runs once. The caller must have made the level
// first, and RunBuilder then drives the routine to its end.
engine::Routine RouteRoutine(Route route) {
    GameManager& m = GameManager::Instance();
    if (route == Route::Main) return m.EnterGame(false);
    if (route == Route::Quick) return m.EnterGameForNormalQuickly(false);
    return m.EnterGameUseUnitTemplate(false);
}

// Alpha is part of the comparison, and it has to be: picture pixel (0, 0) of the coordinate
// picture is opaque black, and only its alpha of 255 tells it from a clear atlas pixel (0, 0, 0,
// 0).
bool SameColor(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The channels go through std::to_string so that a failure message shows numbers; streamed
// directly, byte-sized channels would come out as characters.
std::string Text(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// The Four grid: 4 x 4 cells, the 1032 mask, the picture fitted to 688. Each cell's mask block
// painted with one mask colour; the atlas pixel at the block's centre shows the rule.
TEST_F(GridBuildersTest, TheMainAtlasTakesCoverageFromRed128AndShiftsThePictureByGreenMinusBlue) {
    struct Case {
        const char* name;
        Color32 mask, expected;
    };
    const Color32 picture(100, 150, 200, 255);
    const std::vector<Case> cases = {
        {"red 127 leaves the pixel transparent", {127, 0, 0, 255}, {0, 0, 0, 0}},
        {"red 128 takes the picture with alpha 128", {128, 0, 0, 255}, {100, 150, 200, 128}},
        {"green brightens and clamps at 255", {128, 90, 0, 255}, {190, 240, 255, 128}},
        {"blue darkens and clamps at 0", {255, 0, 120, 255}, {0, 30, 80, 255}},
        {"green cancels blue", {200, 30, 30, 255}, {100, 150, 200, 200}},
        {"no red, whatever the green", {0, 255, 0, 255}, {0, 0, 0, 0}},
    };
    // Held to the end of the test, so that the builder's own load of this key finds the painted
    // copy.
    FixtureMask mask("Mask/-2");
    ASSERT_TRUE(mask);
    ASSERT_EQ(mask.width(), 1032);
    // 1032 / 4 = 258 mask pixels for each cell, which is one and a half of the 172-unit pieces.
    constexpr int kCell = 258;
    mask.Paint([&](int x, int y) {
        // Cells are numbered from the lower left, row by row. The six cases fill cells 0 to 5, and
        // the other ten get full red without any shift, which shows the picture unchanged.
        const size_t index = size_t(y / kCell) * 4 + size_t(x / kCell);
        return index < cases.size() ? cases[index].mask : Color32(255, 0, 0, 255);
    });
    // The picture already has the fitted side, 1032 * 2 / 3 = 688, so scaling cannot alter the
    // colours being compared.
    LevelGameData* level = MakeLevel({.difficulty = LevelDifficultyType::Four}, Picture(688, 688, picture));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(RunBuilder(manager().EnterGame(false)));
    ASSERT_TRUE(level->PieceTexture) << "errors: " << errors.size();
    ASSERT_EQ(level->PieceTexture->width(), 1032);
    for (size_t i = 0; i < cases.size(); ++i) {
        // Case 5 is in column 1 of row 1, so its block starts at (258, 258) and is read at (387,
        // 387). The centre lies inside the picture window of edge cells too: a first cell covers
        // 43 to 257 and a last one 0 to 214.
        const int bx = int(i % 4) * kCell, by = int(i / 4) * kCell;
        const Color32 got = PixelUp(*level->PieceTexture, bx + kCell / 2, by + kCell / 2);
        EXPECT_TRUE(SameColor(got, cases[i].expected))
            << cases[i].name << ": " << Text(got) << " instead of " << Text(cases[i].expected);
    }
}

// Inner cells take 1.5 piece widths of picture starting a quarter piece before their own; a first
// cell starts at the picture's edge and lands a quarter piece in; a last cell takes the picture's
// last 1.25 piece widths. Four: pieces of 172, quarter 43, edge windows 215, mask cells 258.
TEST_F(GridBuildersTest, TheMainAtlasCutsInnerAndEdgeWindowsOfThePictureWithRowsCountedUp) {
    FixtureMask mask("Mask/-2");
    ASSERT_TRUE(mask);
    // Full red everywhere gives full coverage and no colour shift, so an atlas pixel is an exact
    // copy of the picture pixel it was taken from.
    mask.Paint([](int, int) { return Color32(255, 0, 0, 255); });
    LevelGameData* level = MakeLevel({.difficulty = LevelDifficultyType::Four}, CoordinatePicture(688));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(RunBuilder(manager().EnterGame(false)));
    ASSERT_TRUE(level->PieceTexture);
    struct Case {
        const char* name;
        int ax, ay;  // atlas pixel, y up
        int px, py;  // picture pixel it shows, y up; -1: transparent
    };
    // Inner cell n starts at n * 172 - 43 in the picture: 129 for cell 1 and 301 for cell 2. The
    // last starts at 3 * 172 - 43 = 473, and 473 + 215 = 688 is the picture's side, so its window
    // ends at atlas offset 214.
    const Case cases[] = {
        {"first cell, first pixel of the picture a quarter in", 43, 43, 0, 0},
        {"first cell, the quarter before the picture stays clear", 42, 42, -1, -1},
        {"first cell, mixed: first column, inner row", 43, 258 + 10, 0, 129 + 10},
        {"inner cell starts a quarter piece before its own", 258, 258, 129, 129},
        {"inner cell runs 1.5 pieces", 258 + 257, 258 + 257, 386, 386},
        {"third cell", 516, 258, 301, 129},
        {"last cell takes the picture's last 1.25 pieces", 774, 774, 473, 473},
        {"last cell, last pixel of the picture", 774 + 214, 774 + 214, 687, 687},
        {"last cell, past the window stays clear", 774 + 215, 774, -1, -1},
    };
    for (const Case& c : cases) {
        const Color32 got = PixelUp(*level->PieceTexture, c.ax, c.ay);
        // The expected colour is computed from the position. Pixel (386, 386), for example, is
        // (130, 130, 17): 386 - 256 = 130 in the low bytes, and 1 * 16 + 1 for the high bits.
        const Color32 expected = c.px < 0 ? Color32(0, 0, 0, 0) : Coordinate(c.px, c.py);
        EXPECT_TRUE(SameColor(got, expected)) << c.name << ": " << Text(got) << " instead of " << Text(expected);
    }
}

// Pairs a route with the events it must send, in order, when nothing goes wrong.
struct RouteCase {
    Route route;
    std::vector<std::string> milestones;
};

// Built once and returned by reference, so the loops over it stay valid. The main route reports
// scaling before its mask, the quick one the mask before scaling. The unit route sends names with
// the quick route's prefix, so a name's prefix alone does not tell which route ran.
const std::vector<RouteCase>& Routes() {
    static const std::vector<RouteCase> routes = {
        {Route::Main,
         {"EnterGame_LoadGameTextureOver", "EnterGame_ScaleGameTextureOver", "EnterGame_LoadMaskOver",
          "EnterGame_GeneratePiecesOver", "EnterGame_ShowGame"}},
        {Route::Quick,
         {"EnterGameForNormalQuickly_LoadGameTextureOver", "EnterGameForNormalQuickly_LoadMaskOver",
          "EnterGameForNormalQuickly_ScaleGameTextureOver", "EnterGameForNormalQuickly_GetGameColorOver",
          "EnterGameForNormalQuickly_GeneratePiecesOver", "EnterGameForNormalQuickly_ShowGame"}},
        {Route::Unit,
         {"EnterGameForNormalQuickly_LoadGameTextureOver", "EnterGameForNormalQuickly_CreateSharedMatOver",
          "EnterGameForNormalQuickly_ShowGame"}},
    };
    return routes;
}

// The builders' milestones in the order sent, without the entry sequence's events.
std::vector<std::string> Milestones(const std::vector<std::string>& sent) {
    std::vector<std::string> out;
    for (const std::string& name : sent)
        if (name.rfind("EnterGame", 0) == 0) out.push_back(name);
    return out;
}

// The default grid here is 6 x 6, hence the 36 of the tray, the record and the combo limit. A new
// board starts with no piece on the table.
TEST_F(GridBuildersTest, ANewTurningBoardPutsEveryCellInTheTrayOnEveryRoute) {
    for (const RouteCase& rc : Routes()) {
        SCOPED_TRACE(NameOf(rc.route));
        // The progress and the sent events pile up over the fixture's life. Without clearing them,
        // the second route would be compared with the first route's entries as well.
        progress.clear();
        ComposedAnalytics().Clear();
        LevelGameData* level = MakeLevel({.rotate = true}, Picture(1200, 1200));
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(RunBuilder(RouteRoutine(rc.route)));
        EXPECT_TRUE(level->PieceTable->empty());
        ASSERT_EQ(level->AllInBoxPieceData->size(), 36u);
        // The tray's size alone would not notice one cell entered twice and another left out; the
        // set of positions does.
        std::set<std::pair<float, float>> cells;
        for (const PieceMaskData& t : *level->AllInBoxPieceData) cells.insert({t.Pos.x, t.Pos.y});
        EXPECT_EQ(cells.size(), 36u) << "each cell once";
        EXPECT_EQ(level->LevelGameSaveData->MaxComboCount, 36);
        std::set<int> directions;
        for (auto& [cell, state] : *level->LevelGameSaveData->PieceDataMap) {
            EXPECT_EQ(state.PieceState, int(PieceStateID::InBox));
            directions.insert(state.CurPieceDirection);
        }
        EXPECT_EQ(level->LevelGameSaveData->PieceDataMap->size(), 36u);
        for (int d : directions) EXPECT_TRUE(d == 0 || d == 90 || d == 180 || d == 270) << d;
        // A board that never turned its pieces would pass the check on allowed angles with zeros
        // alone, so at least two different directions are required.
        EXPECT_GT(directions.size(), 1u) << "36 draws of four directions";
        EXPECT_EQ(Milestones(SentEvents()), rc.milestones);
        // The builder's share of the scale (8 on is the entry sequence's).
        std::vector<int> own;
        // Values from 8 up are filtered out instead of expected, because how many of them have
        // arrived by now depends on the entry sequence.
        std::copy_if(progress.begin(), progress.end(), std::back_inserter(own), [](int p) { return p < 8; });
        EXPECT_EQ(own, (std::vector<int>{4, 5, 6, 7}));
        EXPECT_TRUE(PanelOpens("GameUIPanel")) << "the in-level panel opens";
        // The routes leave different things in the level. The atlas routes compose a texture of
        // the mask's side, 1548, and shrink the picture to 1548 * 2 / 3 = 1032; the unit route
        // shares a material and its unit array, with no atlas.
        if (rc.route == Route::Unit) {
            EXPECT_TRUE(level->PieceMat);
            EXPECT_TRUE(level->UnitArrayHandle().IsValid());
            EXPECT_FALSE(level->PieceTexture);
            EXPECT_EQ(level->GameTexture->width(), 1200) << "the unit route keeps the picture";
        } else {
            ASSERT_TRUE(level->PieceTexture);
            EXPECT_EQ(level->PieceTexture->width(), 1548);
            EXPECT_EQ(level->PieceTexture->name(), "GamePieceTexture");
            EXPECT_EQ(level->GameTexture->width(), 1032) << "fitted to two thirds of the mask";
            EXPECT_EQ(level->GameTexture->name(), "900001");
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The panel has to go as well as the level: one left open would let the next route's wait
        // for it succeed at once. The level pointer must not be used after this.
        LevelSession::Instance().Clear();
        UIManager::Instance().RemovePanel("GameUIPanel", {}, false);
        StepSeconds(0.1f);
    }
}

// The tray's order is drawn: each level's draws go on from the level built before, and the game
// manager's reset for tests starts them over, so a level then lays its tray out as the first level
// of a fresh process does (tests in one process see what each sees alone).
TEST_F(GridBuildersTest, EachLevelDrawsItsOwnTrayOrderAndTheResetStartsTheDrawsOver) {
    // Builds one board and returns its tray as cell positions in order, then puts the level and
    // the panel away so that it can be called again.
    auto trayOfANewBoard = [&] {
        std::vector<std::pair<float, float>> order;
        LevelGameData* level = MakeLevel({}, Picture(1200, 1200));
        if (!level || !RunBuilder(manager().EnterGameUseUnitTemplate(false))) {
            // ADD_FAILURE with a return stands in for ASSERT, which cannot be used in a lambda
            // that returns a value.
            ADD_FAILURE() << "no board";
            return order;
        }
        for (const PieceMaskData& t : *level->AllInBoxPieceData) order.emplace_back(t.Pos.x, t.Pos.y);
        LevelSession::Instance().Clear();
        UIManager::Instance().RemovePanel("GameUIPanel", {}, false);
        StepSeconds(0.1f);
        return order;
    };
    // The behaviour is read before the reset and handed back through Init, followed by OnEnable,
    // so the manager can run routines again afterwards.
    auto reset = [&] {
        engine::Behaviour* host = manager().BindBehaviour();
        manager().ResetForTests();
        manager().Init(host);
        manager().OnEnable();
    };
    // The first tray is also taken after a reset, so it does not depend on how many boards earlier
    // tests in the process have drawn.
    reset();
    const auto first = trayOfANewBoard();
    // Guards the comparisons below: two builds that both failed would give two empty trays, which
    // are equal.
    ASSERT_EQ(first.size(), 36u);
    EXPECT_NE(trayOfANewBoard(), first) << "the next level draws on";
    reset();
    EXPECT_EQ(trayOfANewBoard(), first) << "after the reset the draws start over";
}

// A saved board is restored by piece state: loose and completed pieces return to the table, while
// pieces saved in the tray, and cells the test does not put, go to the tray. Saved values win over
// the ones a new board would draw or count.
TEST_F(GridBuildersTest, AContinuedBoardKeepsItsPlacedPiecesAndItsMaxComboOnEveryRoute) {
    for (const RouteCase& rc : Routes()) {
        SCOPED_TRACE(NameOf(rc.route));
        auto record = gdm().CreateNewLevelSaveData(900001, LevelDifficultyType::Six, true, LevelType::Others,
                                                   GameMode::Normal);
        ASSERT_TRUE(record && record->PieceDataMap);
        auto put = [&](Vector2 cell, int state, Vector2 position, int direction) {
            PieceGameData d;
            d.PieceState = state;
            d.Position = position;
            d.CurPieceDirection = direction;
            (*record->PieceDataMap)[cell] = std::move(d);
        };
        // One cell for each state. The directions 90 and 270 are not zero, so a direction lost on
        // the way would show.
        put({0, 0}, int(PieceStateID::Normal), {10, 20}, 90);
        put({5, 1}, int(PieceStateID::Complete), {}, 0);
        put({2, 2}, int(PieceStateID::InBox), {}, 270);
        record->MaxComboCount = 7;
        // The record is moved into the level here, so later checks must read it through the level
        // and no longer through the local pointer.
        LevelGameData* level = MakeLevel({.rotate = true}, Picture(1200, 1200), std::move(record));
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(RunBuilder(RouteRoutine(rc.route)));
        ASSERT_EQ(level->PieceTable->size(), 2u);
        // The table's lookup gives null for a missing cell, so it is tested before use; a lost
        // piece then fails the assertion below instead of crashing.
        Piece* loose = level->PieceTable->find({0, 0}) ? level->PieceTable->find({0, 0})->get() : nullptr;
        Piece* placed = level->PieceTable->find({5, 1}) ? level->PieceTable->find({5, 1})->get() : nullptr;
        ASSERT_TRUE(loose && placed);
        EXPECT_EQ(loose->LevelData->CurPieceDirection, 90);
        EXPECT_EQ(loose->LevelData->Position.x, 10);
        EXPECT_EQ(loose->TemplateData.Pos.x, 0);
        EXPECT_EQ(placed->LevelData->PieceState, int(PieceStateID::Complete));
        EXPECT_EQ(placed->TemplateData.Pos.x, 5);
        EXPECT_EQ(placed->TemplateData.Pos.y, 1);
        // 36 cells less the two on the table. The saved tray piece at (2, 2) is among these 34.
        EXPECT_EQ(level->AllInBoxPieceData->size(), 34u);
        for (const PieceMaskData& t : *level->AllInBoxPieceData)
            EXPECT_FALSE((t.Pos.x == 0 && t.Pos.y == 0) || (t.Pos.x == 5 && t.Pos.y == 1));
        EXPECT_EQ(level->LevelGameSaveData->PieceDataMap->at({2, 2}).CurPieceDirection, 270)
            << "a saved direction stays";
        // The saved 7 stays and is not replaced by the 36 that a new board of this size gets.
        EXPECT_EQ(level->LevelGameSaveData->MaxComboCount, 7);
        LevelSession::Instance().Clear();
    }
}

// On a block board the combo limit comes from the record's XuanxiangCount. The 9 differs from the
// grid's 36 cells, so the two sources cannot be confused.
TEST_F(GridBuildersTest, ABlockBoardCountsItsCombosFromItsOptions) {
    auto record =
        gdm().CreateNewLevelSaveData(900001, LevelDifficultyType::Six, false, LevelType::Others, GameMode::Normal);
    ASSERT_TRUE(record);
    record->XuanxiangCount = 9;
    LevelGameData* level = MakeLevel({.type = ActivityLevelType::Block}, Picture(600, 600), std::move(record));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(RunBuilder(manager().EnterGameUseUnitTemplate(false)));
    EXPECT_EQ(level->LevelGameSaveData->MaxComboCount, 9);
}

// The fall-back runs the whole main route from its first step, so the picture's load is reported
// twice, once by each route. The quick route's own mask event must be missing, as it gives up at
// that point.
TEST_F(GridBuildersTest, TheQuickRouteFallsBackToTheMainOneWhenItsMaskCannotBeRead) {
    FixtureMask mask("Mask/0");
    ASSERT_TRUE(mask);
    // Done before the build and on the shared copy, which is what the quick route gets when it
    // loads the same key.
    mask.MakeUnreadable();
    LevelGameData* level = MakeLevel({}, Picture(1200, 1200));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(RunBuilder(manager().EnterGameForNormalQuickly(false)));
    const std::vector<std::string> expected = {
        "EnterGameForNormalQuickly_LoadGameTextureOver", "EnterGameForNormalQuickly_GotoEnterGame",
        "EnterGame_LoadGameTextureOver",                 "EnterGame_ScaleGameTextureOver",
        "EnterGame_LoadMaskOver",                        "EnterGame_GeneratePiecesOver",
        "EnterGame_ShowGame"};
    EXPECT_EQ(Milestones(SentEvents()), expected);
    ASSERT_TRUE(level->PieceTexture) << "the main route composed the atlas";
    EXPECT_EQ(level->AllInBoxPieceData->size(), 36u);
    EXPECT_TRUE(PanelOpens("GameUIPanel"));
}

// Every way a grid build cannot go on: logged, then home within the loading screen's second, with
// no in-level panel.
TEST_F(GridBuildersTest, EachFailureOfAGridBuildEndsAtHome) {
    struct Case {
        const char* name;
        Route route;
        LevelDifficultyType difficulty;
        // Damages the finished level just before the build. It may be empty, when the difficulty
        // alone is enough to fail.
        std::function<void(LevelGameData&)> spoil;
        const char* logged;
    };
    // Declared outside the cases because the mask is made inside one of their functions but has to
    // outlive that call, until the builder has loaded it.
    std::unique_ptr<FixtureMask> wrongSize;
    // The logged texts are fragments of the messages. Removing the template of cell (2, 3) leaves
    // 35 for a grid of 36, and each route has to notice this by itself.
    const std::vector<Case> cases = {
        {"TwentyFive has no mask side", Route::Main, LevelDifficultyType::TwentyFive, {}, "has no mask side"},
        {"UnKnow has no mask side", Route::Main, LevelDifficultyType::Six,
         [](LevelGameData& l) { l.LevelDifficultyData.ID = -1; }, "difficulty -1 has no mask side"},
        {"a mask of the wrong size", Route::Main, LevelDifficultyType::Six,
         [&](LevelGameData&) {
             wrongSize = std::make_unique<FixtureMask>("Mask/0");
             wrongSize->Paint(100, 100, [](int, int) { return Color32(255, 0, 0, 255); });
         },
         "is 100 x 100, not 1548 square"},
        {"a cell without a template, main", Route::Main, LevelDifficultyType::Six,
         [](LevelGameData& l) { l.LevelDifficultyMaskData->erase(Vector2(2, 3)); }, "do not match the 6 x 6 grid"},
        {"a cell without a template, quick", Route::Quick, LevelDifficultyType::Six,
         [](LevelGameData& l) { l.LevelDifficultyMaskData->erase(Vector2(2, 3)); }, "do not match the 6 x 6 grid"},
        {"a cell without a template, unit", Route::Unit, LevelDifficultyType::Six,
         [](LevelGameData& l) { l.LevelDifficultyMaskData->erase(Vector2(2, 3)); }, "do not match the 6 x 6 grid"},
        {"a grid of no rows", Route::Unit, LevelDifficultyType::Six,
         [](LevelGameData& l) { l.LevelDifficultyData.RowCount = 0; }, "the difficulty has no grid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three cases expect the same message, so an error kept from the one before would let the
        // next pass without logging anything.
        errors.clear();
        LevelGameData* level = MakeLevel({.difficulty = c.difficulty}, Picture(1200, 1200));
        ASSERT_NE(level, nullptr);
        // Calling an empty std::function throws, hence the test before the call.
        if (c.spoil) c.spoil(*level);
        ASSERT_TRUE(RunBuilder(RouteRoutine(c.route)));
        EXPECT_TRUE(LoggedError(c.logged)) << (errors.empty() ? "nothing logged" : errors.front());
        // Longer than the loading screen's second, so the return home is complete when the level
        // and the panel are looked for.
        StepSeconds(1.5f);
        EXPECT_EQ(CurrentLevelGameData(), nullptr) << "the level was left for home";
        EXPECT_EQ(UIManager::Instance().FindPanel("GameUIPanel"), nullptr);
        // Lets go of the resized mask at the end of its round, so it is not held into the cases
        // that follow. For the other cases this does nothing.
        wrongSize.reset();
    }
}

// The level is made without a picture. The two waits bracket the limit: nothing has ended after 9
// s, and the build is over after 9 + 2 = 11 s.
TEST_F(GridBuildersTest, APictureThatNeverArrivesEndsTheBuildAtHomeWithinTheLimit) {
    LevelGameData* level = MakeLevel({.id = 990077});
    ASSERT_NE(level, nullptr);
    // Started directly and not through RunBuilder, which would step on to the end and leave no
    // moment to look at the build while it waits.
    engine::RoutineHandle run = manager().StartOnBound(manager().EnterGameUseUnitTemplate(false));
    StepSeconds(9.0f);
    EXPECT_FALSE(run.IsDone()) << "still waiting for the picture";
    EXPECT_FALSE(LoggedError("the level picture did not arrive"));
    StepSeconds(2.0f);
    EXPECT_TRUE(run.IsDone());
    EXPECT_TRUE(LoggedError("the level picture did not arrive"));
    StepSeconds(1.5f);
    EXPECT_EQ(CurrentLevelGameData(), nullptr);
}

// Ties the shipped files to the sides in the key table tested below. An atlas of another size
// would end the build at home, as the wrong-size case above does, so the two lists have to change
// together.
TEST_F(GridBuildersTest, TheShippedMaskAtlasesHaveTheSidesTheMainRouteExpects) {
    struct Case {
        const char* key;
        int side;
    };
    const Case cases[] = {{"Mask/-2", 1032},        {"Mask/0", 1548},        {"Mask/1", 1536},
                          {"Mask/2", 1920},         {"Mask/3_little", 2040}, {"Mask/4_little", 2040},
                          {"Mask/6_little", 2040}};
    for (const Case& c : cases) {
        // Made anew in each round, so one atlas is released before the next is loaded.
        FixtureMask mask(c.key);
        ASSERT_TRUE(mask) << c.key;
        EXPECT_EQ(mask.width(), c.side) << c.key;
        EXPECT_EQ(mask.height(), c.side) << c.key;
    }
}

// Needs no fixture, since both functions are called without a manager, a level or loaded assets.
TEST(GridMaskKeys, EnterGameTakesTheLittleMasksOfTheFinestGridsAndHasNoSideForTheOthers) {
    struct Case {
        int id;
        int side;
        const char* key;
    };
    // A side of 0 means that the main route cannot build this difficulty. A key is still formed
    // for such an id, as for -1 and 5, so the key alone does not show that a grid is supported;
    // the side has to be checked.
    const Case cases[] = {{-2, 1032, "Mask/-2"},       {0, 1548, "Mask/0"},        {1, 1536, "Mask/1"},
                          {2, 1920, "Mask/2"},         {3, 2040, "Mask/3_little"}, {4, 2040, "Mask/4_little"},
                          {6, 2040, "Mask/6_little"},  {-1, 0, "Mask/-1"},         {5, 0, "Mask/5"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::EnterGameMaskSide(c.id), c.side) << c.id;
        EXPECT_EQ(GameManager::EnterGameMaskKey(c.id), c.key) << c.id;
    }
}

}  // namespace
}  // namespace tessavel::testing
