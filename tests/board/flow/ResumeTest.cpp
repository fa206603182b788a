// A board played, the run ended (leaving for home, a pause after which the process is killed, or a
// quit), every singleton reset as at process start, the level entered again: every piece is where
// it was, turned as it was, in the same group and state, and the tray holds the same pieces. The
// grid board is played by scripted input (drags, a tap, a finger still down at the end); the shaped
// board, whose pieces the script cannot name, through its pieces and the board events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "framework/testing/GameScript.h"
#include "board/core/DragGesture.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "level/standin/LoadingStandIn.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "level/screen/ProgressOverUIPanel.h"

namespace tessavel {
namespace {

using testing::FlowTest;

constexpr int kResumeLevel = 202;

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
    static engine::Ref<Piece>& Drag(LevelGameData&) { return DragGesture::Current().Grid.Dragged; }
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
    static engine::Ref<PieceForRound>& Drag(LevelGameData&) { return DragGesture::Current().Shaped.Dragged; }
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
        if constexpr (std::is_same_v<P, Piece>) {
            // Where it lies on the board, lifted or not.
            v.position = BoardPositionOf(p->transform(), level.ScaleRoot.get());
        } else {
            const engine::Vector3 local = p->transform()->localPosition();
            v.position = {local.x, local.y};
        }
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

// Plays a shaped board the way play leaves it: a piece moved and dropped, one turned, two joined
// by the join test, one locked home, one held as the drag piece; a quarter of the pieces stay in
// the tray.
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

constexpr int kScreenWidth = 1080, kScreenHeight = 1920;

// A grid board laid out for a player's hand: every fourth piece in the tray, each other one
// upright at the home of the cell opposite its own, so that no piece hides another one's centre.
std::unique_ptr<LevelGameSaveData> SpreadRecord(int id, int difficulty, GameMode mode,
                                                const std::vector<engine::Vector2>& cells) {
    auto record = testing::LooseRecord(id, difficulty, mode, cells);
    engine::Vector2 last;
    for (engine::Vector2 c : cells) last = {std::max(last.x, c.x), std::max(last.y, c.y)};
    // The in-level screen's grid board side.
    constexpr float side = 960.0f;
    const engine::Vector2 piece{side / (last.x + 1), side / (last.y + 1)};
    for (auto& [cell, d] : *record->PieceDataMap)
        d.Position = {(last.x - cell.x) * piece.x - (side - piece.x) / 2,
                      (last.y - cell.y) * piece.y - (side - piece.y) / 2};
    return record;
}

engine::Vector2 ScreenOf(const engine::Transform* t) {
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position());
}
engine::Vector2 ScreenOfLocal(const engine::Transform* layer, engine::Vector2 local) {
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr,
                                                            layer->TransformPoint({local.x, local.y, 0}));
}
// A screen point in whole pixels (the engine's screen space counts from the bottom).
engine::Vector2 Whole(engine::Vector2 screen) {
    return {std::round(screen.x), std::round(screen.y)};
}
// The point as a script writes it: pixels from the top left.
std::string Px(engine::Vector2 screen) {
    return std::to_string(int(std::lround(screen.x))) + " " +
           std::to_string(int(std::lround(kScreenHeight - screen.y)));
}

// The grid piece a press at this point reaches: the topmost one under it.
Piece* TopmostAt(engine::Vector2 screen) {
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAllAt(screen, hits);
    for (const auto& hit : hits)
        if (hit.gameObject)
            if (Piece* p = hit.gameObject->GetComponentInParent<Piece>()) return p;
    return nullptr;
}

// Plays a grid board by scripted input, as a player with a mouse and a finger would: a piece
// dragged and dropped loose, a lone piece turned by a tap, a piece dragged beside its neighbour so
// that they join, a frame piece dragged home so that it locks, and a piece picked up and still
// held by a finger when the run ends. Each drag starts on the piece's centre (a piece that is on
// top there) and aims by where the piece shows on screen, as a player does.
class GridPlay {
public:
    GridPlay(LevelGameData& level, engine::ManualClock& clock) : level_(level), clock_(clock) {}

    void Play() {
        // Dropped loose on the open board.
        Piece* loose = Pick([](Piece*) { return true; });
        ASSERT_NE(loose, nullptr);
        const engine::Vector2 looseFrom = Local(loose);
        ASSERT_NO_FATAL_FAILURE(DragTo(loose, Board(), {-123.5f, 77.25f}));
        EXPECT_EQ(State(loose), int(PieceStateID::Normal));
        EXPECT_GT((Local(loose) - looseFrom).magnitude(), 20.0f) << "the dragged piece moved";
        EXPECT_LT((Local(loose) - engine::Vector2(-123.5f, 77.25f)).magnitude(), level_.PieceSize.x / 10)
            << "dropped at " << Local(loose).x << "," << Local(loose).y;

        // Joined: dragged where it fits left of its right neighbour.
        Piece* right = nullptr;
        Piece* left = Pick([&](Piece* p) {
            Piece* n = RightOf(p);
            if (!Loose(n) || n->LevelData->CurPieceDirection != p->LevelData->CurPieceDirection) return false;
            // Where it fits is on the picture.
            const engine::Vector2 at = Local(n) - (Home(n) - Home(p)),
                                  half = (level_.PictureSize - level_.PieceSize) / 2;
            if (std::abs(at.x) > half.x || std::abs(at.y) > half.y) return false;
            right = n;
            return true;
        });
        ASSERT_TRUE(left && right) << "a loose pair of neighbours, the left one free to pick up";
        const engine::Vector2 fit = Local(right) - (Home(right) - Home(left));
        ASSERT_NO_FATAL_FAILURE(DragTo(left, Board(), fit, [&] { return left->JointPieces().size() > 1; }));
        EXPECT_EQ(left->JointPieces().size(), 2u) << "the join test joined them";
        EXPECT_EQ(left->group(), right->group());

        // Locked: a frame piece dragged over its home. Not one of the bottom row: the finger that
        // carries a piece there rests over the tray, which takes the piece back.
        const float bottomRow = -(level_.PictureSize.y - level_.PieceSize.y) / 2;
        Piece* frame = Pick([&](Piece* p) {
            return p->TemplateData.IsBorder() && p->LevelData->CurPieceDirection == 0 &&
                   Home(p).y > bottomRow + level_.PieceSize.y / 2;
        });
        ASSERT_NE(frame, nullptr);
        const engine::Vector2 home = Home(frame);
        ASSERT_NO_FATAL_FAILURE(
            DragTo(frame, Board(), home, [&] { return State(frame) == int(PieceStateID::Complete); }));
        EXPECT_EQ(State(frame), int(PieceStateID::Complete));

        // Turned a quarter turn clockwise by a tap of the finger.
        Piece* turned = Pick([](Piece*) { return true; });
        ASSERT_NE(turned, nullptr);
        const int direction = turned->LevelData->CurPieceDirection;
        ASSERT_NO_FATAL_FAILURE(Settle());
        const std::string at = Px(Whole(ScreenOf(turned->transform())));
        ASSERT_NO_FATAL_FAILURE(Run("finger 0 " + at + " down\nfinger 0 " + at + " up\nwait 40\n"));
        EXPECT_EQ(turned->LevelData->CurPieceDirection, (direction + 270) % 360);
        EXPECT_EQ(State(turned), int(PieceStateID::Normal));

        // Held: picked up, carried a little, the finger still down. Not from the top rows: lifted
        // and carried up there it would end above the board's band, which the next entry's
        // hand-over rightly pulls back into view.
        const float topRows = (level_.PictureSize.y - level_.PieceSize.y) / 2 - 2 * level_.PieceSize.y;
        Piece* held = Pick([&](Piece* p) { return Local(p).y < topRows; });
        ASSERT_NE(held, nullptr);
        const engine::Vector2 finger = PickUp(held);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(
            Run("finger 0 " + Px(finger + engine::Vector2(-90, 60)) + " move\nwait 10\n"));
        EXPECT_EQ(State(held), int(PieceStateID::Drag));
    }

private:
    engine::Transform* Board() const { return level_.ScaleRoot.get(); }
    static engine::Vector2 Local(Piece* p) {
        const engine::Vector3 v = p->transform()->localPosition();
        return {v.x, v.y};
    }
    static int State(Piece* p) { return p->LevelData->PieceState; }
    static engine::Vector2 Home(Piece* p) { return p->Pos2LocalPosition(p->TemplateData.Pos); }
    Piece* RightOf(Piece* p) {
        auto* found = level_.PieceTable->find(p->TemplateData.RightPos);
        return found ? found->get() : nullptr;
    }
    // Lying on the board alone, not used yet.
    bool Loose(Piece* p) const {
        return p && p->LevelData && State(p) == int(PieceStateID::Normal) && p->JointPieces().size() == 1 &&
               !used_.contains(p);
    }
    // Loose, and what a press on its centre reaches.
    bool Free(Piece* p) const { return Loose(p) && TopmostAt(ScreenOf(p->transform())) == p; }
    template <class F>
    Piece* Pick(F&& wanted) {
        for (auto& [cell, ref] : *level_.PieceTable)
            if (Piece* p = ref.get(); Free(p) && wanted(p)) {
                used_.insert(p);
                if (Piece* r = RightOf(p)) used_.insert(r);
                return p;
            }
        return nullptr;
    }

    void Run(const std::string& lines) {
        const auto result = testing::GameScript::Parse(lines, "resume-play.script").Run(clock_);
        ASSERT_EQ(result.exitCode, testing::kScriptPassed) << result.message;
    }
    // As a player waits for the last move's animation: frames until the board takes input again.
    void Settle() {
        for (int frame = 0;
             frame < 600 && (level_.IsPlayAnim || GameDataManager::Instance().KeepGameData.LockButtonClick);
             ++frame)
            Run("wait 1\n");
        ASSERT_FALSE(level_.IsPlayAnim) << "the board takes input again";
        // A progress milestone's award panel over the board is closed as a player would.
        UIManager& ui = UIManager::Instance();
        if (ui.FindPanel(ProgressOverUIPanel::kPanelName)) {
            ui.RemovePanel(ProgressOverUIPanel::kPanelName, {}, false);
            Run("wait 2\n");
        }
    }
    // The finger down on the piece's centre and moved until the drag has begun and the pick-up's
    // input lock has run out; where the finger is.
    engine::Vector2 PickUp(Piece* p) {
        Settle();
        const engine::Vector2 at = Whole(ScreenOf(p->transform()));
        const engine::Vector2 moved = at + engine::Vector2(0, -40);
        Run("finger 0 " + Px(at) + " down\nfinger 0 " + Px(moved) + " move\nwait 20\n");
        return moved;
    }
    // Drags the piece with the mouse so that its centre comes to rest at `target` of `layer`, and
    // waits out the move's timeline. A lone piece far from home rides above the pointer, so the
    // player aims again from where it landed, by as much as it missed, until it lies there or
    // `done` holds.
    template <class Done>
    void DragTo(Piece* p, engine::Transform* layer, engine::Vector2 target, Done&& done) {
        const engine::Vector2 goal = ScreenOfLocal(layer, target);
        engine::Vector2 aim = goal;
        for (int pass = 0; pass < 3; ++pass) {
            ASSERT_NO_FATAL_FAILURE(Settle());
            const engine::Vector2 from = Whole(ScreenOf(p->transform()));
            ASSERT_NO_FATAL_FAILURE(Run("drag " + Px(from) + " " + Px(Whole(aim)) + " 20\nwait 40\n"));
            const engine::Vector2 landed = ScreenOfLocal(layer, Local(p));
            if (done() || (landed - goal).magnitude() < 1.5f) return;
            aim = aim - (landed - goal);
        }
    }
    void DragTo(Piece* p, engine::Transform* layer, engine::Vector2 target) {
        DragTo(p, layer, target, [] { return false; });
    }

    LevelGameData& level_;
    engine::ManualClock& clock_;
    std::set<Piece*> used_;
};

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
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        Start();
        LoadingStandIn::Options().newRecord = &testing::LooseRecord;
    }
    void SetUp() override {
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::Input::ResetForTests();
        FlowTest::SetUp();
        LoadingStandIn::Options().newRecord = &testing::LooseRecord;
    }

    void TearDown() override {
        EndInput();
        FlowTest::TearDown();
    }
    void EndInput() {
        engine::Input::ResetForTests();
        if (eventSystem_) engine::DestroyImmediate(eventSystem_.get());
        eventSystem_ = nullptr;
    }

    template <class P>
    void Run(const ResumeCase& c) {
        if constexpr (std::is_same_v<P, Piece>) LoadingStandIn::Options().newRecord = &SpreadRecord;
        LevelGameData* level = Enter(kResumeLevel, c.difficulty, c.mode);
        ASSERT_NE(level, nullptr);
        if constexpr (std::is_same_v<P, Piece>) {
            if (!engine::EventSystem::current()) {
                eventSystem_ = engine::GameObject::Create("EventSystem");
                eventSystem_->AddComponent<engine::EventSystem>();
            }
            GridPlay(*level, frames_->clock()).Play();
        } else {
            PlayTheBoard<P>(*level);
        }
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
        // The process ends with the finger still on the glass.
        EndInput();
        Stop();
        StartRun();

        LevelGameData* again = Enter(kResumeLevel, c.difficulty, c.mode);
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
        // The tray is dealt in a new random order each time the level opens; the same pieces
        // wait in it.
        auto trayAfter = TrayCells<P>(*again);
        auto trayWas = trayBefore;
        const auto byCell = [](engine::Vector2 a, engine::Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
        std::sort(trayAfter.begin(), trayAfter.end(), byCell);
        std::sort(trayWas.begin(), trayWas.end(), byCell);
        EXPECT_EQ(trayAfter, trayWas);
    }

    engine::Ref<engine::GameObject> eventSystem_;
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
