// A finished board area: the flash's waves, the area panel's layout, bursts and progress bands on
// small fixtures, then the flash and the panel on the composed game with a Ten board (two areas).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "board/core/LockTouchData.h"
#include "engine/text/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "level/builders/BuilderFixture.h"
#include "level/screen/AreaCompleteFlash.h"
#include "level/screen/AreaCompleteRules.h"
#include "level/screen/AreaCompleteUIPanel.h"
#include "level/screen/AreaSelect.h"
#include "level/screen/GameUIPanel.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/LevelRecords.h"
#include "gamedata/records/UserData.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;
namespace ac = areacomplete;

// ---- Waves --------------------------------------------------------------------------------------

// A grid of `columns` x `rows` full of pieces, the lock holding the cells `lock` accepts.
ac::WaveBoard Grid(int columns, int rows, std::function<bool(Vector2)> lock) {
    // The size is captured by value and the lock is moved in, because the returned board keeps
    // these functions after Grid has returned. The second function accepts every cell, so on these
    // grids the spreading is bounded by the edges, the lock and the wave limit, never by a missing
    // piece.
    return {[columns, rows](Vector2 c) { return ac::GridNeighbours(c, columns, rows); },
            [](Vector2) { return true; }, std::move(lock)};
}

// Wave k holds the cells k steps from the start, so the far corner of a 3 x 3 grid, two steps
// right and two down, comes in the fifth wave. The comparison is by order as well as by content:
// cells stand in the order the wave before reached them, x before y, which is why {1, 0} precedes
// {0, 1}.
TEST(AreaFlashWaves, SpreadFromACornerOneStepAWave) {
    const auto waves = ac::Waves({0, 0}, Grid(3, 3, [](Vector2) { return true; }));
    const std::vector<std::vector<Vector2>> expected{
        {{0, 0}}, {{1, 0}, {0, 1}}, {{2, 0}, {1, 1}, {0, 2}}, {{2, 1}, {1, 2}}, {{2, 2}}};
    EXPECT_EQ(waves, expected) << "an empty sixth wave ends the spreading unlisted";
}

// Wave 0 is {0, 0}, inside the lock. Wave 1 reaches {1, 0}, which is outside it; the wave is still
// listed, but nothing spreads from it, so {2, 0} is missing from the result although it holds a
// piece.
TEST(AreaFlashWaves, AWaveWithoutALockedCellStillBlinksAndIsTheLast) {
    // The lock is the left column: the wave reaching x = 1 only is the last one.
    const auto waves = ac::Waves({0, 0}, Grid(3, 1, [](Vector2 c) { return c.x == 0; }));
    const std::vector<std::vector<Vector2>> expected{{{0, 0}}, {{1, 0}}};
    EXPECT_EQ(waves, expected);
}

// In a single row wave k is just the cell {k, 0}, so 60 columns would need 60 waves. The limit
// cuts this at 44, and as the start is wave 0 the last cell reached is x = 43. The size is
// asserted first because back() on an empty list is undefined.
TEST(AreaFlashWaves, StopAt44WavesCountingTheStart) {
    const auto waves = ac::Waves({0, 0}, Grid(60, 1, [](Vector2) { return true; }));
    ASSERT_EQ(int(waves.size()), ac::kMaxWaves);
    EXPECT_EQ(waves.back(), (std::vector<Vector2>{{43, 0}}));
}

// The three functions are, in order, the links of a cell, whether it holds a piece, and whether
// the lock contains it. {0, 0} links to {5, 5} and {7, 7}, but {7, 7} holds no piece and is
// dropped. {5, 5} leads on to {9, 9} without linking back, and {9, 9} has no links, so the
// spreading ends after three waves.
TEST(AreaFlashWaves, OnlyCellsHoldingPiecesAreReachedAndLinksMayBeOneWay) {
    // Shaped boards: the neighbours are the template's links.
    ac::WaveBoard board{[](Vector2 c) {
                            if (c == Vector2{0, 0}) return std::vector<Vector2>{{5, 5}, {7, 7}};
                            if (c == Vector2{5, 5}) return std::vector<Vector2>{{9, 9}};
                            return std::vector<Vector2>{};
                        },
                        [](Vector2 c) { return c != Vector2{7, 7}; }, [](Vector2) { return true; }};
    const std::vector<std::vector<Vector2>> expected{{{0, 0}}, {{5, 5}}, {{9, 9}}};
    EXPECT_EQ(ac::Waves({0, 0}, board), expected);
}

// ---- Panel layout, bursts, bands -----------------------------------------------------------------

TEST(AreaPanelRules, PictureSideIsRowsTimesTheWholePartOf2048) {
    // Integer division comes first, so that a row gets a whole number of pixels: 2048 / 15 = 136
    // and 136 x 15 = 2040; 2048 / 25 = 81 and 81 x 25 = 2025. Zero rows must give 0 and not reach
    // the division.
    EXPECT_EQ(ac::PictureSide(15), 2040);
    EXPECT_EQ(ac::PictureSide(25), 2025);
    EXPECT_EQ(ac::PictureSide(10), 2040);
    EXPECT_EQ(ac::PictureSide(0), 0);
}

// The area index counts from zero here, so area one is 0 and area four is 3. For these corners the
// offsets are half of the sizes passed in: 620 / 2 = 310 for the root, 1100 / 2 = 550 and 1000 / 2
// = 500 for the mask. The signs follow the corner: left is negative x, top is positive y.
TEST(AreaPanelRules, FifteenPlacesAreaOneTopLeftAndAreaFourBottomRight) {
    const Vector2 root{620, 620}, mask{1100, 1000};
    const auto first = ac::PlacementOf(LevelDifficultyType::Fifteen, 0, root, mask);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pivot, Vector2(0, 1));
    EXPECT_EQ(first->maskOffset, Vector2(-310, 310));
    EXPECT_EQ(first->pictureOffset, Vector2(-550, 500));
    const auto fourth = ac::PlacementOf(LevelDifficultyType::Fifteen, 3, root, mask);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->pivot, Vector2(1, 0));
    EXPECT_EQ(fourth->maskOffset, Vector2(310, -310));
    EXPECT_EQ(fourth->pictureOffset, Vector2(550, -500));
    const auto middle = ac::PlacementOf(LevelDifficultyType::TwentyFive, 4, root, mask);
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->maskOffset, Vector2(-12.5f, 12));
    EXPECT_EQ(middle->pictureOffset, Vector2(42, -38));
    EXPECT_FALSE(ac::PlacementOf(LevelDifficultyType::Six, 0, root, mask)) << "only the scale";
    // A Ten board has two areas, indices 0 and 1, so index 2 has no placement. Callers get an
    // empty optional and have to test it before reading the offsets.
    EXPECT_FALSE(ac::PlacementOf(LevelDifficultyType::Ten, 2, root, mask));
}

// The result is the index of the burst an area plays, or -1 for none. With equal counts areas and
// bursts pair off one to one. In the 9 / 3 and 6 / 2 rows a run of neighbouring areas shares a
// burst, and the run is as long as the number of bursts: with two bursts areas 1 and 2 take burst
// 0, areas 3 and 4 take burst 1, and areas 5 and 6 are left with -1.
TEST(AreaPanelRules, BurstIndexTables) {
    struct Case {
        int areas, particles;
        std::vector<int> byArea;
    };
    const Case cases[] = {
        {4, 4, {0, 1, 2, 3}},
        {9, 3, {0, 0, 0, 1, 1, 1, 2, 2, 2}},
        {6, 2, {0, 0, 1, 1, -1, -1}},
        {4, 0, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.areas) + " areas, " + std::to_string(c.particles) + " bursts");
        // Areas are numbered from 1 when asked for, while the expected list is indexed from 0,
        // hence the n - 1.
        for (int n = 1; n <= c.areas; ++n) EXPECT_EQ(ac::BurstIndex(n, c.areas, c.particles), c.byArea[size_t(n - 1)]);
    }
}

// A band is the index of the last bound the count has reached, and there is none below the first
// bound. With the plain bounds 59 has passed 40 but not 60, which is band 1, and 250 stays in the
// last band, 4. A shaped total replaces the bounds: 24 / 5 = 4 gives 4, 8, 12, 16, 20, so 7 is
// band 0 and 8 is band 1; 60 / 5 = 12 puts the change from band 0 to 1 at 24.
TEST(AreaPanelRules, ProgressBands) {
    const std::vector<int> counts{20, 40, 60, 80, 100};
    struct Case {
        int count;
        std::optional<int> shapedTotal;
        std::optional<int> band;
    };
    const Case cases[] = {
        {19, std::nullopt, std::nullopt}, {20, std::nullopt, 0}, {59, std::nullopt, 1},
        {100, std::nullopt, 4},           {250, std::nullopt, 4},
        // Shaped boards: bounds (total div n) x (i + 1) over the row's five entries.
        {4, 24, 0},  {7, 24, 0}, {8, 24, 1}, {3, 24, std::nullopt}, {40, 40, 4}, {23, 60, 0}, {24, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(ac::BandOf(counts, c.count, c.shapedTotal), c.band);
    }
    // These are the three totals used in the cases above. From index 3 on there is no total, and
    // the empty optional is a different answer from a total of 0.
    EXPECT_EQ(ac::ShapedTotal(0), 24);
    EXPECT_EQ(ac::ShapedTotal(1), 40);
    EXPECT_EQ(ac::ShapedTotal(2), 60);
    EXPECT_FALSE(ac::ShapedTotal(3)) << "no band check on larger shaped boards";
}

TEST(AreaPanelRules, TheCutKeepsThePictureOnlyWhereTheMaskIsOpaque) {
    // A 4 x 4 mask opaque on its left half, over a picture red on the top left, green on the
    // bottom left and blue on the right.
    engine::Texture2D mask(4, 4), picture(4, 4);
    // Pixels are stored row by row at y * 4 + x, with row 0 as the top. Index 0 is therefore the
    // top left corner, 3 the top right and 12 the bottom left, the three that are checked below.
    std::vector<engine::Color32> m(16), p(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            m[size_t(y * 4 + x)] = {255, 255, 255, std::uint8_t(x < 2 ? 255 : 0)};
            p[size_t(y * 4 + x)] = x >= 2  ? engine::Color32{0, 0, 200, 255}
                                   : y < 2 ? engine::Color32{200, 0, 0, 255}
                                           : engine::Color32{0, 200, 0, 255};
        }
    mask.SetPixels32(m);
    picture.SetPixels32(p);
    mask.Apply(false);
    picture.Apply(false);
    // The picture offset (-2, 2) is half of the 4 x 4 mask, with the signs of a top left area.
    // Mask and picture then coincide pixel for pixel, so an output pixel can be compared directly
    // with the input pixel of the same index.
    const auto cut = ac::CutArea(mask, picture, {{0, 1}, {}, {-2, 2}}, 4, {4, 4});
    ASSERT_TRUE(cut);
    const auto out = cut->GetPixels32();
    EXPECT_EQ(out[0].r, 200);
    EXPECT_EQ(out[0].a, 255);
    // The picture is opaque blue at this pixel, so an alpha of 0 can come only from the mask.
    EXPECT_EQ(out[3].a, 0) << "clear where the mask is";
    EXPECT_EQ(out[12].g, 200) << "the cut keeps the picture's bottom at the bottom";
    EXPECT_EQ(out[12].r, 0);
}

// ---- On the composed game --------------------------------------------------------------------------

class AreaCompleteTest : public BuilderTest {
protected:
    void SetUp() override {
        BuilderTest::SetUp();
        offscreen = DrawOffscreen(1080, 1920);
        // Both events are recorded by name, in the order they arrive. The handlers are kept
        // together with their names because TearDown needs the same pairs to unregister them.
        for (std::string_view name : {EventName::ForceLockArea, EventName::ShowGameProgressAward}) {
            handlers_.emplace_back(std::string(name), EventManager::Handler::From([this, name](const EventObject&) {
                                       fired.emplace_back(name);
                                   }));
            EventManager::Instance().RegisterEvent(name, handlers_.back().second);
        }
        // Counts just the updates that release the area at once: the flag for no animation set and
        // the lock flag clear. Updates that lock an area, or that release it with animation, are
        // not counted.
        lockHandler_ = EventManager::ValueHandler<LockTouchData>::From([this](const LockTouchData& d) {
            if (d.ForceLockNoAnim && !d.LockArea) ++unlocks;
        });
        EventManager::Instance().RegisterEvent(EventName::UpdateLockTouchState, lockHandler_);
    }
    // The handlers capture this, and the event manager is a singleton that outlives the test. They
    // have to be gone before the fixture is, or a later event would call into a destroyed object.
    void TearDown() override {
        for (auto& [name, handler] : handlers_) EventManager::Instance().UnRegisterEvent(name, handler);
        EventManager::Instance().UnRegisterEvent(EventName::UpdateLockTouchState, lockHandler_);
        BuilderTest::TearDown();
    }

    // A grid level of `difficulty` built by the main route with every piece of `doneAreas` home
    // and the rest in the tray, area `locked` locked, handed over to play.
    GameUIPanel* OpenAreas(LevelDifficultyType difficulty, std::vector<int> doneAreas, int locked) {
        // A null result means that some step of the opening failed, so callers assert it before
        // they use the level. Areas are numbered from 1 in both doneAreas and locked.
        gdm().KeepGameData.UseUnitPieceTemplate = false;
        LevelGameData* level = MakeLevel({.difficulty = difficulty}, DemoPicture());
        if (!level || !level->AreaData) return nullptr;
        // All pieces are put in the tray first, and those of the finished areas are then
        // overwritten as home. In the opposite order this loop would send the finished pieces back
        // to the tray. Both passes come before the build, which is given the record as it stands
        // here.
        for (auto& [cell, data] : *level->LevelGameSaveData->PieceDataMap) data.PieceState = int(PieceStateID::InBox);
        for (int area : doneAreas)
            for (Vector2 cell : level->AreaData->GetTargetAreaPoses(area))
                (*level->LevelGameSaveData->PieceDataMap)[cell].PieceState = int(PieceStateID::Complete);
        if (!RunBuilder(manager().EnterGame(false))) return nullptr;
        if (!PanelOpens(GameUIPanel::kPanelName)) return nullptr;
        auto* panel = dynamic_cast<GameUIPanel*>(UIManager::Instance().FindPanel(GameUIPanel::kPanelName));
        // The panel exists before the level is handed over to play, so finding it is not enough;
        // the wait ends when its handshake reports the handover.
        if (!panel || !StepUntil([panel] { return panel->handshake().handedOver(); })) return nullptr;
        StepSeconds(0.6f);
        // The level is read again because from here on the one in play matters, not the pointer
        // taken before the build. The area index is set before the lock is switched on, so the
        // lock is never on with an old index.
        level = CurrentLevelGameData();
        level->AreaData->SetLockAreaIndex(locked);
        level->AreaData->SetLockArea(true);
        return panel;
    }
    static AreaCompleteFlash* FlashOf(GameUIPanel* panel) { return panel->gameObject()->GetComponent<AreaCompleteFlash>(); }
    static AreaCompleteUIPanel* AreaPanel() {
        // The cast of a null pointer is null, so this is also the test for whether the panel is
        // open. Flash and the wait after RemovePanel depend on that.
        return dynamic_cast<AreaCompleteUIPanel*>(UIManager::Instance().FindPanel(AreaCompleteUIPanel::kPanelName));
    }
    // Flashes from `start` and waits for the area panel (true) or for the flash to end without one.
    bool Flash(Vector2 start) {
        // The flash takes its starting cell from CurrPiecePos, so the position has to be set
        // before the event is fired.
        CurrentLevelGameData()->CurrPiecePos = start;
        EventManager::Instance().FireNameEvent(EventName::PlayAreaCompleteAllScreenFlash);
        return StepUntil([] { return AreaPanel() != nullptr; });
    }
    // The list is not cleared during a test, so the answer covers everything since SetUp. A check
    // that an event has not fired therefore speaks for the opening and the flash too, not just for
    // the last step.
    bool Fired(std::string_view name) const { return std::find(fired.begin(), fired.end(), name) != fired.end(); }

    engine::OffscreenBackend* offscreen = nullptr;
    std::vector<std::string> fired;
    int unlocks = 0;

private:
    std::vector<std::pair<std::string, EventManager::Handler>> handlers_;
    EventManager::ValueHandler<LockTouchData> lockHandler_;
};

TEST_F(AreaCompleteTest, TheFirstAreaDoneFlashesLoadsItsMaskAndShowsItCutOutOfThePicture) {
    GameUIPanel* panel = OpenAreas(LevelDifficultyType::Ten, {1}, 1);
    ASSERT_TRUE(panel);
    LevelGameData* level = CurrentLevelGameData();
    const Vector2 start = level->AreaData->GetTargetAreaPoses(1).front();
    ASSERT_TRUE(Flash(start));
    AreaCompleteFlash* flash = FlashOf(panel);
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->lastWaves().front(), (std::vector<Vector2>{start}));
    // One area is finished, so one mask is loaded. The other area of the Ten board still has its
    // pieces in the tray and needs none yet.
    EXPECT_EQ(flash->lastLoads(), 1);
    ASSERT_EQ(flash->masks().size(), 1u);
    EXPECT_TRUE(flash->masks().begin()->second.Succeeded()) << "the panel opens once its mask is there";
    AreaCompleteUIPanel* areaPanel = AreaPanel();
    EXPECT_EQ(areaPanel->areaCount(), 2);
    EXPECT_EQ(areaPanel->overCount(), 1);
    // Ten rows give 2048 / 10 = 204 and 204 x 10 = 2040.
    EXPECT_EQ(areaPanel->pictureSide(), 2040);
    // The icons are indexed from 0 and areas from 1: slot 0 is the finished area 1, slot 1 the
    // unfinished area 2.
    EXPECT_TRUE(areaPanel->_iconMask[0]->gameObject()->activeSelf());
    EXPECT_FALSE(areaPanel->_iconMask[1]->gameObject()->activeSelf());
    EXPECT_NE(std::string(areaPanel->_tipComplete->gameObject()->GetComponent<engine::Text>()->text()).find('1'),
              std::string::npos);
    StepSeconds(1.0f);
    // Drawn: inside the frame the finished half shows in colour, the other half darkened.
    if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR"))
        offscreen->SavePng(std::string(dir) + "/area-complete-panel.png");

    // A second flash with nothing newly finished loads nothing.
    UIManager::Instance().RemovePanel(AreaCompleteUIPanel::kPanelName, {}, false);
    // Flash waits for a panel to be present, so the old one has to be gone first; otherwise the
    // second wait would end at once on the panel of the first flash.
    ASSERT_TRUE(StepUntil([] { return AreaPanel() == nullptr; }));
    ASSERT_TRUE(Flash(start));
    // The mask of area 1 is still held from the first flash. The load count goes to 0 for this
    // flash while the number of held masks stays at 1.
    EXPECT_EQ(flash->lastLoads(), 0);
    EXPECT_EQ(flash->masks().size(), 1u);
}

TEST_F(AreaCompleteTest, AMaskThatCannotLoadIsLoggedAndThePanelStillOpens) {
    GameUIPanel* panel = OpenAreas(LevelDifficultyType::Ten, {1}, 1);
    ASSERT_TRUE(panel);
    LevelGameData* level = CurrentLevelGameData();
    // Read as a difficulty without area masks: the load of "Area/1_1" fails.
    level->LevelDifficultyData.ID = int(LevelDifficultyType::Eight);
    // Errors logged while the level was opening are dropped, so the one looked for below must come
    // from this flash.
    errors.clear();
    ASSERT_TRUE(Flash(level->AreaData->GetTargetAreaPoses(1).front()));
    const AreaMaskHandles& masks = FlashOf(panel)->masks();
    // A failed load keeps its entry in the map. It is done without having succeeded, and those two
    // answers together tell a failure from a load that is still running.
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_TRUE(masks.begin()->second.IsDone()) << "the panel waits for the load to end";
    EXPECT_FALSE(masks.begin()->second.Succeeded());
    EXPECT_TRUE(LoggedError("Area/1_1"));
    EXPECT_EQ(AreaPanel()->overCount(), 1) << "the area is shown without its mask";
    EXPECT_TRUE(AreaPanel()->_iconMask[0]->gameObject()->activeSelf());
}

TEST_F(AreaCompleteTest, ADifficultyOfOneAreaFlashesWithoutAPanel) {
    GameUIPanel* panel = OpenAreas(LevelDifficultyType::Ten, {1}, 1);
    ASSERT_TRUE(panel);
    LevelGameData* level = CurrentLevelGameData();
    // The row read as one area column by one area row.
    level->LevelDifficultyData.AreaColumn = 1;
    level->CurrPiecePos = level->AreaData->GetTargetAreaPoses(1).front();
    // The event is fired directly and not through Flash, which would wait for a panel that must
    // not come here. The fixed 2.5 s gives the waves time to play and a wrongly opened panel time
    // to appear.
    EventManager::Instance().FireNameEvent(EventName::PlayAreaCompleteAllScreenFlash);
    StepSeconds(2.5f);
    EXPECT_FALSE(AreaPanel());
    EXPECT_GT(FlashOf(panel)->lastWaves().size(), 1u) << "the waves still play";
    EXPECT_TRUE(FlashOf(panel)->masks().empty());
}

TEST_F(AreaCompleteTest, TheTapUnlocksLocksTheNextAreaAndShowsTheBandsAward) {
    ASSERT_TRUE(OpenAreas(LevelDifficultyType::Ten, {1}, 1));
    ASSERT_TRUE(Flash(CurrentLevelGameData()->AreaData->GetTargetAreaPoses(1).front()));
    StepSeconds(0.5f);
    // Earlier lock updates may have been counted during the opening and the flash; from zero, the
    // 1 below belongs to the tap alone. It is read without a step in between, so the unlock has to
    // go out inside OnBgClick itself.
    unlocks = 0;
    AreaPanel()->OnBgClick();
    EXPECT_EQ(unlocks, 1);
    StepSeconds(0.1f);
    EXPECT_TRUE(Fired(EventName::ForceLockArea));
    // Half of the hundred pieces are home: the band from 40 on.
    EXPECT_TRUE(StepUntil([] { return UIManager::Instance().FindPanel(AreaCompleteUIPanel::kProgressOverPanel) ||
                                      UIManager::Instance().IsLoading(AreaCompleteUIPanel::kProgressOverPanel); }));
    // This event belongs to a held-back award, and none is set on the level here.
    EXPECT_FALSE(Fired(EventName::ShowGameProgressAward));
}

// The band's award is paid as the finished area's panel opens, with the mark that the area is dealt
// with (the board's next area), in one payment: a game killed over the panel keeps the coins and
// continues at the next area; the tap only shows them. Before, only the tap paid, and a board
// continued after a kill skipped the band.
TEST_F(AreaCompleteTest, TheBandIsPaidWithTheAreasMarkAsThePanelOpens) {
    ASSERT_TRUE(OpenAreas(LevelDifficultyType::Ten, {1}, 1));
    LevelGameData* level = CurrentLevelGameData();
    const int gold = GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold);
    // The award is read before the flash, because the payment changes what the level still has
    // due. The coins must be above 0, or the comparisons of gold below would hold without any
    // payment.
    const std::optional<AreaCompleteUIPanel::Band> band = AreaCompleteUIPanel::BandAward(*level);
    ASSERT_TRUE(band);
    ASSERT_GT(band->coins, 0);
    ASSERT_TRUE(Flash(level->AreaData->GetTargetAreaPoses(1).front()));
    ASSERT_TRUE(AreaPanel());
    EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold), gold + band->coins);
    EXPECT_EQ(level->LevelGameSaveData->PreSelctAreaIndex, 2);
    // Memory is already right at this point, but the files are written by payments that may still
    // be running. Reading them before the count reaches 0 could find the old contents.
    ASSERT_TRUE(StepUntil([] { return GameDataManager::Instance().paymentsInFlight() == 0; }));
    // Both records are read back from disk, as a restarted game would find them. Checking the
    // coins and the area mark together shows that neither was saved without the other.
    auto player = FileUtility::DeSerializeBinaryFromFile<UserData>(FileConfig::GetUserDataFilePersistentPath(true));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetItemCount(ItemType::Gold), gold + band->coins);
    auto board = FileUtility::DeSerializeBinaryFromFile<LevelGameSaveDataForSerializable>(
        FileConfig::GetLevelDataFilePersistentPath(level->ID, true));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->PreSelctAreaIndex, 2);
    // The tap shows the band; it pays nothing more.
    AreaPanel()->OnBgClick();
    EXPECT_TRUE(StepUntil([] { return UIManager::Instance().FindPanel(AreaCompleteUIPanel::kProgressOverPanel) ||
                                      UIManager::Instance().IsLoading(AreaCompleteUIPanel::kProgressOverPanel); }));
    // A second payment might come with the award panel and not with the tap itself, so the gold is
    // compared again after another second.
    StepSeconds(1.0f);
    EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold), gold + band->coins);
}

TEST_F(AreaCompleteTest, ATapWithAHeldBackAwardShowsItAndNoBandAward) {
    ASSERT_TRUE(OpenAreas(LevelDifficultyType::Ten, {1}, 1));
    ASSERT_TRUE(Flash(CurrentLevelGameData()->AreaData->GetTargetAreaPoses(1).front()));
    StepSeconds(0.5f);
    // The award is put on the level after its panel is open and before the tap, so it is the tap
    // that has to find it there and choose the slower sequence over the band's award.
    CurrentLevelGameData()->WaitShowGameProgressAwardData = WaitShowGameProgressAwardData{20, 40, {}, 0};
    unlocks = 0;
    AreaPanel()->OnBgClick();
    EXPECT_EQ(unlocks, 0) << "the unlock waits 0.2 s";
    // The steps straddle the delays. At 0.22 s the unlock and the lock of the next area have
    // happened but the award has not; by 0.47 s the award has been asked for too. The last half
    // second gives the band's panel time to start loading if it wrongly would.
    StepSeconds(0.22f);
    EXPECT_GE(unlocks, 1);
    EXPECT_TRUE(Fired(EventName::ForceLockArea));
    EXPECT_FALSE(Fired(EventName::ShowGameProgressAward));
    StepSeconds(0.25f);
    EXPECT_TRUE(Fired(EventName::ShowGameProgressAward));
    StepSeconds(0.5f);
    EXPECT_FALSE(UIManager::Instance().IsLoading(AreaCompleteUIPanel::kProgressOverPanel));
}

TEST_F(AreaCompleteTest, TheAreaChoiceMasksTheScreenAFrameAfterItTurnsOnOrOffAndShowsItsTip) {
    std::vector<bool> masks;
    auto handler = EventManager::ValueHandler<bool>::From([&masks](const bool& show) { masks.push_back(show); });
    // Registered before the level is opened, so that the mask switched on by the choice at the
    // entry is recorded as well.
    EventManager::Instance().RegisterEvent(EventName::ShowTouchMask, handler);
    // A shaped board, split in two areas by its templates, shows the choice at its entry.
    ASSERT_TRUE(MakeLevel({.mode = GameMode::Round}, Picture(1252, 1252)));
    ASSERT_TRUE(RunBuilder(manager().EnterGameForRound(false)));
    ASSERT_TRUE(PanelOpens(GameForRoundUIPanel::kPanelName));
    UIPanel* panel = UIManager::Instance().FindPanel(GameForRoundUIPanel::kPanelName);
    // The panel can be open before the choice has been created under it. The search includes
    // inactive objects, so the wait is for its existence and not for its being shown; that is
    // checked separately through the tip's line.
    ASSERT_TRUE(StepUntil([&] { return !panel->gameObject()->GetComponentsInChildren<AreaSelect>(true).empty(); }));
    AreaSelect* select = panel->gameObject()->GetComponentsInChildren<AreaSelect>(true).front();
    StepSeconds(0.5f);
    // The masked tray is explained on the choice itself: the area guide's line over the buttons.
    engine::Transform* line = select->transform()->Find("ChoiceTip/Text");
    ASSERT_TRUE(line);
    auto* lineText = line->gameObject()->GetComponent<engine::Text>();
    ASSERT_TRUE(lineText);
    EXPECT_TRUE(line->gameObject()->activeInHierarchy());
    EXPECT_EQ(lineText->text(), "Big pictures are split into areas. Finish one area at a time.");
    ASSERT_FALSE(masks.empty());
    EXPECT_TRUE(masks.back()) << "masked while the choice is up";
    ASSERT_TRUE(select->firstTip());
    EXPECT_FALSE(select->firstTip()->activeSelf());
    EventManager::Instance().FireValueEvent(EventName::UpdateFirstTipShow, true);
    EXPECT_TRUE(select->firstTip()->activeSelf());
    // Cleared so that the list holds just what this switch causes. It is still empty right after
    // SetActive and holds exactly one false a thirtieth of a second later; switching on again
    // gives exactly one true in the same way.
    masks.clear();
    select->gameObject()->SetActive(false);
    EXPECT_TRUE(masks.empty()) << "not in the same frame";
    StepSeconds(1.0f / 30);
    EXPECT_EQ(masks, std::vector<bool>{false});
    masks.clear();
    select->gameObject()->SetActive(true);
    StepSeconds(1.0f / 30);
    EXPECT_EQ(masks, std::vector<bool>{true});
    EventManager::Instance().UnRegisterEvent(EventName::ShowTouchMask, handler);
}

}  // namespace
}  // namespace tessavel::testing
