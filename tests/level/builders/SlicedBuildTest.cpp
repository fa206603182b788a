// A grid builder cut into the most slices (a yield after every step) builds the board it builds in
// the fewest (no yield for time): the same pieces with their saved states and groups, the same
// tray, the same atlas cells, the same progress values and milestones, on every route. So does a
// build outside the tests' lock step, whose frames go on while the workers read, clear and
// convert the arrays instead of waiting for them.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/data/CollectionCaches.h"
#include "engine/core/Application.h"
#include "framework/ui/UIManager.h"
#include "level/builders/BuilderFixture.h"
#include "level/launch/BuilderPixels.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

using engine::Color32;
using engine::Vector2;

using SlicedBuildTest = BuilderTest;

enum class SlicedRoute { Main, Quick, Unit };

// What a finished build leaves of the board.
struct BoardShot {
    // Per piece on the board, in the table's order: its cell, template cell, name, saved state,
    // position, direction, joints and links.
    std::vector<std::string> pieces;
    std::vector<std::pair<float, float>> tray;  // the cells in the tray, sorted (the tray's order is drawn)
    std::vector<std::uint8_t> atlas;            // the piece texture's bytes, top row first
    int atlasSide = 0;
    std::vector<int> progress;
    std::vector<std::string> milestones;
    int frames = 0;
    int yields = 0;  // how often the builder cut its work for the next frame
};

std::string Describe(Vector2 cell, const Piece& piece) {
    const PieceGameData& s = *piece.LevelData;
    std::string links;
    if (s.LinkIdList)
        for (const std::string& id : *s.LinkIdList) links += id + ";";
    return std::to_string(int(cell.x)) + "," + std::to_string(int(cell.y)) + " template " +
           std::to_string(int(piece.TemplateData.Pos.x)) + "," + std::to_string(int(piece.TemplateData.Pos.y)) +
           " " + piece.gameObject()->name() + " state " + std::to_string(s.PieceState) + " at " +
           std::to_string(s.Position.x) + "," + std::to_string(s.Position.y) + " turned " +
           std::to_string(s.CurPieceDirection) + " joints " + std::to_string(s.IsUpJoint) +
           std::to_string(s.IsLeftJoint) + std::to_string(s.IsDownJoint) + std::to_string(s.IsRightJoint) +
           " links " + links;
}

// A continued Six board (6 x 6): a group of three linked, joined pieces, a loose turned piece, a
// piece home, the rest in the tray.
std::unique_ptr<LevelGameSaveData> ContinuedRecord(GameDataManager& data) {
    auto record =
        data.CreateNewLevelSaveData(900001, LevelDifficultyType::Six, true, LevelType::Others, GameMode::Normal);
    if (!record || !record->PieceDataMap) return nullptr;
    auto put = [&](Vector2 cell, PieceStateID state, Vector2 position, int direction,
                   std::vector<std::string> links, bool right, bool left) {
        PieceGameData d;
        d.PieceState = int(state);
        d.Position = position;
        d.CurPieceDirection = direction;
        d.IsRightJoint = right;
        d.IsLeftJoint = left;
        if (!links.empty()) {
            d.LinkIdList = ListCache::GetFreeStringList(4);
            for (std::string& id : links) d.LinkIdList->push_back(std::move(id));
        }
        (*record->PieceDataMap)[cell] = std::move(d);
    };
    put({1, 1}, PieceStateID::Normal, {30, 40}, 0, {"2_1", "3_1"}, true, false);
    put({2, 1}, PieceStateID::Normal, {130, 40}, 0, {"1_1", "3_1"}, true, true);
    put({3, 1}, PieceStateID::Normal, {230, 40}, 0, {"1_1", "2_1"}, false, true);
    put({0, 4}, PieceStateID::Normal, {-50, 75}, 180, {}, false, false);
    put({5, 5}, PieceStateID::Complete, {}, 0, {}, false, false);
    for (int x = 0; x < 6; ++x) put({float(x), 3}, PieceStateID::InBox, {}, 90 * (x % 4), {}, false, false);
    record->MaxComboCount = 12;
    return record;
}

class SlicedBuilds : public SlicedBuildTest {
protected:
    void TearDown() override {
        builders::SetSliceBudgetForTests(-1);
        SlicedBuildTest::TearDown();
    }

    // One build of the continued board on `route` with slices of `slice` seconds, in the tests'
    // lock step or, with `lockstep` false, in the game's own frames.
    BoardShot Build(SlicedRoute route, double slice, bool lockstep = true) {
        BoardShot shot;
        builders::SetSliceBudgetForTests(slice);
        progress.clear();
        ComposedAnalytics().Clear();
        LevelGameData* level = MakeLevel({.rotate = true}, CoordinatePicture(1200), ContinuedRecord(gdm()));
        if (!level) {
            ADD_FAILURE() << "no level";
            return shot;
        }
        GameManager& m = manager();
        engine::Routine routine = route == SlicedRoute::Main    ? m.EnterGame(false)
                                  : route == SlicedRoute::Quick ? m.EnterGameForNormalQuickly(false)
                                                                : m.EnterGameUseUnitTemplate(false);
        const int yieldsBefore = builders::SliceYieldsForTests();
        engine::Application& app = engine::Application::Instance();
        const bool wasLockstep = app.lockstep();
        app.SetLockstep(lockstep);
        engine::RoutineHandle handle = m.StartOnBound(std::move(routine));
        const bool ended = StepUntil([&] {
            ++shot.frames;
            return handle.IsDone();
        });
        app.SetLockstep(wasLockstep);
        if (!ended) {
            ADD_FAILURE() << "the build did not end";
            return shot;
        }
        shot.yields = builders::SliceYieldsForTests() - yieldsBefore;
        for (auto& [cell, ref] : *level->PieceTable)
            if (const Piece* piece = ref.get()) shot.pieces.push_back(Describe(cell, *piece));
        for (const PieceMaskData& t : *level->AllInBoxPieceData) shot.tray.emplace_back(t.Pos.x, t.Pos.y);
        std::sort(shot.tray.begin(), shot.tray.end());
        if (level->PieceTexture) {
            shot.atlasSide = level->PieceTexture->width();
            shot.atlas = level->PieceTexture->image().data;
        }
        // The builder's share of the scale (8 on is the entry sequence's, which may still be
        // running from the build before).
        for (int p : progress)
            if (p < 8) shot.progress.push_back(p);
        for (const std::string& name : SentEvents())
            if (name.rfind("EnterGame", 0) == 0) shot.milestones.push_back(name);
        EXPECT_TRUE(errors.empty()) << errors.front();
        LevelSession::Instance().Clear();
        UIManager::Instance().RemovePanel("GameUIPanel", {}, false);
        StepSeconds(0.1f);
        return shot;
    }
};

// The first atlas cell (x, y up, of a side / 6 grid) where two atlases differ, or "none".
std::string FirstDifferentCell(const BoardShot& a, const BoardShot& b) {
    if (a.atlasSide != b.atlasSide || a.atlas.size() != b.atlas.size()) return "the sides differ";
    const int side = a.atlasSide, cell = side / 6;
    for (size_t i = 0; i < a.atlas.size(); ++i)
        if (a.atlas[i] != b.atlas[i]) {
            const int x = int(i / 4) % side, yDown = int(i / 4) / side;
            return "(" + std::to_string(x / cell) + ", " + std::to_string((side - 1 - yDown) / cell) + ")";
        }
    return "none";
}

TEST_F(SlicedBuilds, AYieldAfterEveryStepBuildsTheBoardOfAnUnslicedBuildOnEveryRoute) {
    const std::pair<SlicedRoute, const char*> routes[] = {
        {SlicedRoute::Main, "EnterGame"},
        {SlicedRoute::Quick, "EnterGameForNormalQuickly"},
        {SlicedRoute::Unit, "EnterGameUseUnitTemplate"},
    };
    for (const auto& [route, name] : routes) {
        SCOPED_TRACE(name);
        const BoardShot whole = Build(route, 1e9);
        const BoardShot sliced = Build(route, 0);
        ASSERT_EQ(whole.pieces.size(), 5u) << "the group, the loose piece and the one home";
        EXPECT_EQ(sliced.pieces, whole.pieces);
        EXPECT_EQ(whole.tray.size(), 31u);
        EXPECT_EQ(sliced.tray, whole.tray);
        EXPECT_EQ(whole.progress, (std::vector<int>{4, 5, 6, 7}));
        EXPECT_EQ(sliced.progress, whole.progress);
        EXPECT_EQ(sliced.milestones, whole.milestones);
        EXPECT_FALSE(whole.milestones.empty());
        if (route == SlicedRoute::Unit) {
            EXPECT_TRUE(whole.atlas.empty()) << "the unit route makes no atlas";
        } else {
            ASSERT_EQ(whole.atlasSide, 1548);
            EXPECT_EQ(FirstDifferentCell(sliced, whole), "none");
        }
        const BoardShot free = Build(route, 1e9, false);
        EXPECT_EQ(free.pieces, whole.pieces);
        EXPECT_EQ(free.tray, whole.tray);
        EXPECT_EQ(free.progress, whole.progress);
        EXPECT_EQ(free.milestones, whole.milestones);
        if (route != SlicedRoute::Unit) {
            EXPECT_EQ(FirstDifferentCell(free, whole), "none");
        }
        // The cut is real: a yield after each of the 36 cells, none without a slice budget (the
        // frames either build takes also count its waits on the worker, so they are not compared).
        EXPECT_EQ(whole.yields, 0);
        EXPECT_GE(sliced.yields, 36) << "sliced " << sliced.frames << " frames, whole " << whole.frames;
    }
}

}  // namespace
}  // namespace tessavel::testing
