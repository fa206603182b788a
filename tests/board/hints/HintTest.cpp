// The hint flight and the magnet drop-in on grid pieces: timings, the input lock, the one sound
// and callback of a group, the star on the other members, the frame-piece rule and the locks.
#include <gtest/gtest.h>

#include "board/hints/HintFixture.h"
#include "engine/core/FrameStepper.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

// Hints on grid pieces with the fixture's recorded sounds and vibrations. Hint flies a group home
// over time and MagnetHint locks it in place at once, so the tests of the first step through the
// flight and those of the second check straight after the call.
class GridHintTest : public testing::HintFixture {};

// Hears the join tests asked for.
struct Listener : engine::Behaviour {
    // Not owned. It has to be set before the first event arrives and must outlive the
    // registration.
    std::vector<PieceCollisionData>* seen = nullptr;
    void On(const PieceCollisionData& d) { seen->push_back(d); }
};

// The flight goes at 1500 units a second: 750 takes 0.5 s, and (300, -400) is 500 long and takes a
// third of a second. A piece already at home takes no time.
TEST_F(GridHintTest, FlightTimeFollowsTheDistanceAndLocksInputAsLong) {
    struct Case {
        Vector2 offset;
        float seconds;
    } cases[] = {{{750, 0}, 0.5f}, {{300, -400}, 1.0f / 3.0f}, {{0, 0}, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        LevelGameData* level = SixBoard({{{2, 2}, Loose({2, 2}, c.offset)}});
        ASSERT_TRUE(level);
        Piece* piece = PieceAt({2, 2});
        ASSERT_TRUE(piece);
        const float time = piece->Hint(nullptr);
        EXPECT_NEAR(time, c.seconds, 1e-4f);
        // A flight of no length must not raise the lock.
        EXPECT_EQ(level->IsPlayAnim, c.seconds > 0);
        if (c.seconds > 0) {
            // 0.05 s before the end the piece is still in flight and input still locked. The 0.1 s
            // after it carries the piece past its landing, and for the zero case gives the frames
            // in which it completes.
            frames_.StepSeconds(c.seconds - 0.05f);
            EXPECT_TRUE(level->IsPlayAnim);
            EXPECT_FALSE(IsComplete(piece));
        }
        frames_.StepSeconds(0.1f);
        EXPECT_FALSE(level->IsPlayAnim);
        EXPECT_TRUE(IsComplete(piece));
        EXPECT_LT(Vector3::Distance(piece->transform()->localPosition(), piece->GetCompletePosition()),
                  1e-3f);
        Leave();
    }
}

TEST_F(GridHintTest, GroupOfFourSoundsAndCallsBackOnceAndTheOthersSparkle) {
    const Vector2 offset(300, 400);
    // Links are given on both sides of each seam: "r" at (1, 1) meets "l" at (2, 1), and "u" meets
    // "d" in the row above. All four share one offset, so the group starts in one piece.
    LevelGameData* level = SixBoard({{{1, 1}, Loose({1, 1}, offset, "ru")},
                                     {{2, 1}, Loose({2, 1}, offset, "lu")},
                                     {{1, 2}, Loose({1, 2}, offset, "rd")},
                                     {{2, 2}, Loose({2, 2}, offset, "ld")}});
    ASSERT_TRUE(level);
    Piece* hinted = PieceAt({1, 1});
    ASSERT_TRUE(hinted);
    ASSERT_EQ(hinted->JointPieces().size(), 4u);
    int calls = 0;
    const float time = hinted->Hint([&] { ++calls; });
    EXPECT_NEAR(time, 500.0f / 1500.0f, 1e-4f);
    EXPECT_EQ(sounds.played[kSound], 0);
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    // A few more frames give a second callback or sound from the other members the chance to show
    // up.
    frames_.StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sounds.played[kSound], 1);
    EXPECT_EQ(feedback.vibrations, 1);
    for (Vector2 cell : {Vector2(1, 1), Vector2(2, 1), Vector2(1, 2), Vector2(2, 2)}) {
        SCOPED_TRACE(cell.x * 10 + cell.y);
        Piece* p = PieceAt(cell);
        EXPECT_TRUE(IsComplete(p));
        // The hinted piece itself gets no star, the three others do.
        EXPECT_EQ(Shown(p->_particleTransform.get()), p != hinted);
    }
    // The star goes out after its second.
    frames_.StepSeconds(1.1f);
    EXPECT_FALSE(Shown(PieceAt({2, 2})->_particleTransform.get()));
}

TEST_F(GridHintTest, InnerPieceJoinedToAFramePieceSetsItAsPutBack) {
    struct Case {
        Vector2 hinted;
        // Cell (0, 2) lies in the first column and is a frame piece, (1, 2) is an inner one. The
        // frame piece is recorded only when the hint is asked of the inner piece joined to it.
        bool expectFramePiece;
    } cases[] = {{{1, 2}, true}, {{0, 2}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hinted.x);
        LevelGameData* level =
            SixBoard({{{0, 2}, Loose({0, 2}, {200, 0}, "r")}, {{1, 2}, Loose({1, 2}, {200, 0}, "l")}});
        ASSERT_TRUE(level);
        level->PutBackBorderPiece = {};
        PieceAt(c.hinted)->Hint(nullptr);
        // Checked without a frame in between, so the record is made when the hint starts and not
        // on landing.
        EXPECT_EQ(level->PutBackBorderPiece.get(), c.expectFramePiece ? PieceAt({0, 2}) : nullptr);
        Leave();
    }
}

TEST_F(GridHintTest, TheJoinTestRunsOneFrameAfterLanding) {
    // The piece is already home, so the flight takes no time and the first frame is the landing.
    LevelGameData* level = SixBoard({{{2, 2}, Loose({2, 2}, {0, 0})}});
    ASSERT_TRUE(level);
    std::vector<PieceCollisionData> seen;
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    listener->seen = &seen;
    EventManager::Instance().RegisterEvent(EventName::PieceCollisionDetection, listener, &Listener::On);
    PieceAt({2, 2})->Hint(nullptr);
    frames_.Step();
    EXPECT_TRUE(IsComplete(PieceAt({2, 2})));
    // Events up to the landing are set aside, so the check below counts just what comes after it.
    const size_t atLanding = seen.size();
    frames_.StepFrames(2);
    // Exactly one more event in two frames: the join test is neither lost nor sent twice.
    ASSERT_EQ(seen.size(), atLanding + 1);
    EXPECT_EQ(seen.back().Piece.get(), PieceAt({2, 2}));
    EXPECT_TRUE(seen.back().IgnoreBorderOver);
    EXPECT_FALSE(seen.back().IgnoreBlink);
    // The listener is unregistered before its object is destroyed and before `seen` goes out of
    // scope.
    EventManager::Instance().UnRegisterEvent(EventName::PieceCollisionDetection, listener, &Listener::On);
    engine::DestroyImmediate(listener->gameObject());
}

TEST_F(GridHintTest, MagnetLocksAGroupOfThreeAtOnceAndSoundsOnceAfterTheDropIn) {
    LevelGameData* level = SixBoard({{{1, 3}, Loose({1, 3}, {150, -200}, "r")},
                                     {{2, 3}, Loose({2, 3}, {150, -200}, "lr")},
                                     {{3, 3}, Loose({3, 3}, {150, -200}, "l")}});
    ASSERT_TRUE(level);
    Piece* hinted = PieceAt({2, 3});
    ASSERT_EQ(hinted->JointPieces().size(), 3u);
    hinted->MagnetHint();
    for (Vector2 cell : {Vector2(1, 3), Vector2(2, 3), Vector2(3, 3)}) {
        // The lock and the final position hold before any frame is stepped. The drop-in is played
        // by the picture inside the piece, so the piece itself never has to move.
        Piece* p = PieceAt(cell);
        EXPECT_TRUE(IsComplete(p));
        EXPECT_LT(Vector3::Distance(p->transform()->localPosition(), p->GetCompletePosition()), 1e-3f);
        // The image starts the drop-in tilted in depth and half a cell off.
        const Vector3 image = p->refPiece()->transform()->localPosition();
        EXPECT_GT(image.x, 1.0f);
        // The angle between the two rotations is compared, because the same rotation can be
        // written with different Euler angles.
        EXPECT_LT(engine::Quaternion::Angle(p->refPiece()->transform()->rotation(),
                                            engine::Quaternion::Euler(20, 60, 0)),
                  0.01f);
        EXPECT_LT(p->canvasGroup->alpha(), 0.01f);
    }
    EXPECT_EQ(sounds.played[kSound], 0);
    // The sound belongs to the end of the drop-in: none at 0.45 s, one at 0.55 s for the three
    // pieces together.
    frames_.StepSeconds(0.45f);
    EXPECT_EQ(sounds.played[kSound], 0);
    frames_.StepSeconds(0.1f);
    EXPECT_EQ(sounds.played[kSound], 1);
    EXPECT_EQ(feedback.vibrations, 1);
    for (Vector2 cell : {Vector2(1, 3), Vector2(2, 3), Vector2(3, 3)}) {
        Piece* p = PieceAt(cell);
        auto* image = static_cast<engine::RectTransform*>(p->refPiece()->transform());
        // The picture must end with nothing left of the drop-in: centred pivot, no tilt, no offset
        // and full alpha.
        EXPECT_EQ(image->pivot(), Vector2(0.5f, 0.5f));
        EXPECT_LT(engine::Quaternion::Angle(image->rotation(), engine::Quaternion::identity()), 0.01f);
        EXPECT_LT(image->localPosition().magnitude(), 1e-2f);
        EXPECT_NEAR(p->canvasGroup->alpha(), 1.0f, 1e-3f);
        // Here the hinted piece sparkles too, unlike after a flight.
        EXPECT_TRUE(Shown(p->_particleTransform.get()));
    }
}

}  // namespace
}  // namespace tessavel
