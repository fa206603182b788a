// A board played, the run ended (leaving for home, a pause after which the process is killed, or a
// quit), every singleton reset as at process start, the level entered again: every piece is where
// it was, turned as it was, in the same group and state, and the tray holds the same pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/standin/LoadingStandIn.h"
#include "engine/core/Application.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace tessavel {
namespace {

using testing::FlowTest;

constexpr int kLevel = 202;

// One piece as the player sees it.
struct PieceView {
    engine::Vector2 position;
    int direction = 0;
    int state = 0;
    std::vector<engine::Vector2> group;
};

bool Near(engine::Vector2 a, engine::Vector2 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

// The two board kinds, for the shared play and comparison.
template <class P>
struct Kind;
template <>
struct Kind<Piece> {
    static auto& Table(LevelGameData& l) { return l.PieceTable; }
    static auto& Tray(LevelGameData& l) { return l.AllInBoxPieceData; }
    static engine::Ref<Piece>& Drag(LevelGameData& l) { return l.DragPiece; }
    static void Collide(Piece* p) {
        EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection,
                                                PieceCollisionData{.Piece = engine::Ref<Piece>(p)});
    }
    // A neighbour the join test looks for: the right one.
    static Piece* Neighbour(LevelGameData& l, Piece* p) {
        auto* found = l.PieceTable->find(p->TemplateData.RightPos);
        return found ? found->get() : nullptr;
    }
};
template <>
struct Kind<PieceForRound> {
    static auto& Table(LevelGameData& l) { return l.PieceTableForRound; }
    static auto& Tray(LevelGameData& l) { return l.AllInBoxPieceDataForRound; }
    static engine::Ref<PieceForRound>& Drag(LevelGameData& l) { return l.DragPieceForRound; }
    static void Collide(PieceForRound* p) {
        EventManager::Instance().FireValueEvent(
            EventName::PieceCollisionDetection,
            PieceCollisionDataForRound{.Piece = engine::Ref<PieceForRound>(p)});
    }
    static PieceForRound* Neighbour(LevelGameData& l, PieceForRound* p) {
        if (!p->TemplateData.LinkImagePoses) return nullptr;
        for (engine::Vector2 cell : *p->TemplateData.LinkImagePoses) {
            auto* found = l.PieceTableForRound->find(cell);
            // The join test keeps a border piece from joining a group far from home.
            if (found && found->get() && !(*found)->TemplateData.IsBorder()) return found->get();
        }
        return nullptr;
    }
};

template <class P>
std::map<std::pair<float, float>, PieceView> Snapshot(LevelGameData& level) {
    std::map<std::pair<float, float>, PieceView> pieces;
    for (auto& [cell, ref] : *Kind<P>::Table(level)) {
        P* p = ref.get();
        if (!p || !p->LevelData) continue;
        PieceView v;
        const engine::Vector3 local = p->transform()->localPosition();
        v.position = {local.x, local.y};
        v.direction = p->LevelData->CurPieceDirection;
        v.state = p->LevelData->PieceState;
        for (auto& [key, member] : p->JointPieces()) v.group.push_back(key);
        std::sort(v.group.begin(), v.group.end(),
                  [](auto a, auto b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        pieces[{cell.x, cell.y}] = v;
    }
    return pieces;
}

template <class P>
std::vector<engine::Vector2> TrayCells(LevelGameData& level) {
    std::vector<engine::Vector2> cells;
    for (const auto& t : *Kind<P>::Tray(level)) cells.push_back(t.Pos);
    return cells;
}

// Plays the board the way play leaves it: a piece moved and dropped, one turned, two joined by
// the join test, one locked home, one held as the drag piece; a quarter of the pieces stay in the
// tray. One helper, so that scripted drags can take its place.
template <class P>
void PlayTheBoard(LevelGameData& level) {
    std::vector<P*> loose;
    for (auto& [cell, ref] : *Kind<P>::Table(level))
        if (ref && ref->LevelData && ref->LevelData->PieceState == int(PieceStateID::Normal))
            loose.push_back(ref.get());
    ASSERT_GE(loose.size(), 8u);
    auto place = [](P* p, float x, float y) { p->transform()->SetLocalPosition({x, y, 0}); };
    auto drop = [](P* p) {
        EventManager::Instance().FireObjectEvent(EventName::PlaceGameView, engine::Ref<P>(p));
    };

    // Moved and dropped.
    place(loose[0], -123.5f, 77.25f);
    drop(loose[0]);
    // Turned twice.
    loose[1]->LevelData->CurPieceDirection = 180;
    loose[1]->CheckRotation();
    place(loose[1], 140, -60);
    drop(loose[1]);
    // Joined: a piece with a loose neighbour, the neighbour dropped where it fits.
    P* a = nullptr;
    P* b = nullptr;
    for (P* p : loose) {
        P* n = Kind<P>::Neighbour(level, p);
        if (p == loose[0] || p == loose[1] || !n || n == loose[0] || n == loose[1] || !n->LevelData ||
            n->LevelData->PieceState != int(PieceStateID::Normal))
            continue;
        a = p;
        b = n;
        break;
    }
    ASSERT_TRUE(a && b) << "a loose pair of neighbours";
    place(a, 30, 200);
    const engine::Vector3 offset = b->GetCompletePosition() - a->GetCompletePosition();
    place(b, 30 + offset.x, 200 + offset.y);
    drop(b);
    Kind<P>::Collide(b);
    ASSERT_EQ(a->JointPieces().size(), 2u) << "the join test joined them";
    // Locked home.
    P* locked = nullptr;
    for (P* p : loose)
        if (p != loose[0] && p != loose[1] && p != a && p != b) {
            locked = p;
            break;
        }
    locked->SetCompletePosition();
    locked->LevelData->PieceState = int(PieceStateID::Complete);
    locked->StateMachine->SetState(PieceStateID::Complete);
    // Held: lifted onto the upper layer mid-drag.
    P* held = nullptr;
    for (P* p : loose)
        if (p != loose[0] && p != loose[1] && p != a && p != b && p != locked &&
            p->JointPieces().size() == 1) {
            held = p;
            break;
        }
    ASSERT_NE(held, nullptr);
    held->transform()->SetParent(level.LayerUp.get(), true);
    place(held, -250, -250);
    held->LevelData->PieceState = int(PieceStateID::Drag);
    held->StateMachine->SetState(PieceStateID::Drag);
    Kind<P>::Drag(level) = held;
}

enum class Ending { LeaveForHome, PauseThenKilled, Quit };

struct ResumeCase {
    const char* name;
    GameMode mode;
    LevelDifficultyType difficulty;
    Ending ending;
};

class ResumeTest : public FlowTest, public ::testing::WithParamInterface<ResumeCase> {
protected:
    void StartRun() {
        Start();
        LoadingStandIn::Options().newRecord = &testing::LooseRecord;
    }
    void SetUp() override {
        FlowTest::SetUp();
        LoadingStandIn::Options().newRecord = &testing::LooseRecord;
    }

    template <class P>
    void Run(const ResumeCase& c) {
        LevelGameData* level = Enter(kLevel, c.difficulty, c.mode);
        ASSERT_NE(level, nullptr);
        PlayTheBoard<P>(*level);
        if (HasFatalFailure()) return;
        auto before = Snapshot<P>(*level);
        const auto trayBefore = TrayCells<P>(*level);
        ASSERT_FALSE(trayBefore.empty());

        // Within the board's 2 s save countdown.
        StepSeconds(0.5f);
        switch (c.ending) {
            case Ending::LeaveForHome:
                ForceExit(true);
                break;
            case Ending::PauseThenKilled:
                engine::Application::Instance().SetPaused(true);
                break;
            case Ending::Quit:
                engine::Application::Instance().Quit(0);
                engine::Application::Instance().Run();  // returns at once, telling the quit listeners
                break;
        }
        Stop();
        StartRun();

        LevelGameData* again = Enter(kLevel, c.difficulty, c.mode);
        ASSERT_NE(again, nullptr);
        const auto after = Snapshot<P>(*again);
        ASSERT_EQ(after.size(), before.size());
        for (auto& [cell, was] : before) {
            SCOPED_TRACE("piece " + std::to_string(cell.first) + "," + std::to_string(cell.second));
            const auto found = after.find(cell);
            ASSERT_NE(found, after.end());
            const PieceView& now = found->second;
            // A piece held mid-drag is put down where it was held.
            const int expectedState =
                was.state == int(PieceStateID::Drag) ? int(PieceStateID::Normal) : was.state;
            EXPECT_EQ(now.state, expectedState);
            EXPECT_TRUE(Near(now.position, was.position))
                << "at " << now.position.x << "," << now.position.y << ", was " << was.position.x << ","
                << was.position.y;
            EXPECT_EQ(now.direction, was.direction);
            EXPECT_EQ(now.group, was.group);
        }
        EXPECT_EQ(TrayCells<P>(*again), trayBefore);
    }
};

TEST_P(ResumeTest, TheBoardIsAsItWasLeft) {
    const ResumeCase& c = GetParam();
    if (c.mode == GameMode::Round)
        Run<PieceForRound>(c);
    else
        Run<Piece>(c);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ResumeTest,
    ::testing::Values(
        ResumeCase{"GridLeftForHome", GameMode::Normal, LevelDifficultyType::Six, Ending::LeaveForHome},
        ResumeCase{"GridPausedThenKilled", GameMode::Normal, LevelDifficultyType::Six,
                   Ending::PauseThenKilled},
        ResumeCase{"GridQuit", GameMode::Normal, LevelDifficultyType::Six, Ending::Quit},
        ResumeCase{"ShapedLeftForHome", GameMode::Round, LevelDifficultyType::Ten, Ending::LeaveForHome},
        ResumeCase{"ShapedPausedThenKilled", GameMode::Round, LevelDifficultyType::Ten,
                   Ending::PauseThenKilled},
        ResumeCase{"ShapedQuit", GameMode::Round, LevelDifficultyType::Ten, Ending::Quit}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessavel
