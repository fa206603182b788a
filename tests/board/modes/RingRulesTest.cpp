// The ring rules on stepped time: the lock tolerance by mid radius, loading a ring from its
// record, turning (the doubled finger turn, the short way round, the smoothing), the release's
// locks as a table with their record, save, sound, combo, particles and win check, a release with
// two fingers, and the touch band.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RingFixture.h"
#include "board/core/PieceEffectOps.h"
#include "board/modes/RingRaycastFilter.h"
#include "engine/core/Mathf.h"

namespace tessavel {
namespace {

using engine::Vector2;
using testing::RingFixture;

class RingRulesTest : public RingFixture {};

TEST(RingTolerance, FallsFromTwentyToSevenDegreesByMidRadius) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> bands;
        std::vector<float> expected;
    };
    const std::vector<Case> cases{
        {"mid radii 100 to 400",
         {{50, 150}, {150, 250}, {250, 350}, {350, 450}},
         {20, 15.6667f, 11.3333f, 7}},
        // Mid radii by truncating division: 49, 100, 151.
        {"odd sums", {{0, 99}, {99, 101}, {100, 203}}, {20, 13.5f, 7}},
        {"uneven spacing", {{0, 100}, {80, 120}, {400, 500}}, {20, 18.375f, 7}},
        {"a single ring", {{0, 98}}, {20}},
        {"first and last of equal mid radius", {{0, 200}, {50, 150}, {90, 110}}, {20, 20, 20}},
    };
    auto row = [](const std::vector<std::pair<int, int>>& bands) {
        RingDifficultyData r;
        r.RingCount = int(bands.size());
        for (auto [a, b] : bands) {
            r.TouchMinSize.push_back(a);
            r.TouchMaxSize.push_back(b);
        }
        return r;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RingDifficultyData r = row(c.bands);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const float t = RingCompleteAngle(r, int(i));
            EXPECT_FALSE(std::isnan(t)) << "ring " << i;
            EXPECT_NEAR(t, c.expected[i], 1e-3f) << "ring " << i;
        }
    }
}

TEST_F(RingRulesTest, LoadingLaysTheRingOutFromItsRecord) {
    LevelGameData* lv = MakeLevel(FourRings(), {kLocked, 123.0f, 0.0f, 359.0f});
    ASSERT_TRUE(lv);
    const std::vector<float> angles{0, 123, 0, 359};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        RingPiece* r = Ring(i);
        const float side = float(2 * FourRings().TouchMaxSize[size_t(i)]);
        EXPECT_EQ(r->GetSize(), Vector2(side, side));
        EXPECT_EQ(r->TouchRect->sizeDelta(), Vector2(side, side));
        auto* filter = r->TouchRect->gameObject()->GetComponent<RingRaycastFilter>();
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->touchWidth, engine::Vector2Int(FourRings().TouchMinSize[size_t(i)],
                                                         FourRings().TouchMaxSize[size_t(i)]));
        EXPECT_NEAR(r->Angle(), angles[size_t(i)], 1e-3f);
        EXPECT_NEAR(r->GetCompleteAngle(), RingCompleteAngle(FourRings(), i), 1e-6f);
        EXPECT_EQ(r->transform()->parent(), layer) << "placed by the board view";
        EXPECT_EQ(r->RectParent.get(), layer);
        EXPECT_EQ(r->rawIcon->sharedTexture().get(), lv->PieceTextureMap->at(std::to_string(i)).get());
    }
    // Each ring goes behind those loaded before it: ring 0 in front.
    for (int i = 0; i + 1 < 4; ++i)
        EXPECT_GT(Ring(i)->transform()->GetSiblingIndex(), Ring(i + 1)->transform()->GetSiblingIndex());
    // A second load of the same ring (a pooled ring in a later level) starts visible again.
    Ring(1)->canvasGroup->SetAlpha(0);
    Ring(1)->LoadPiece();
    EXPECT_EQ(Ring(1)->canvasGroup->alpha(), 1.0f);
}

TEST_F(RingRulesTest, ADragTurnsTheRingTwiceAsFarAsTheFingerTheShortWayRound) {
    // Ring 3 free at 180: no release here locks.
    ASSERT_TRUE(MakeLevel(FourRings(), {kLocked, kLocked, 100.0f, 180.0f}));
    RingPiece* r = Ring(2);
    struct Case {
        const char* name;
        float start;     // the ring's angle
        float from, to;  // the finger's angle round the centre
        float target;    // what the ring asks for
        bool forward;    // the smoothed step turns counter-clockwise
    };
    const std::vector<Case> cases{
        {"30 degrees asks for 60", 100, 30, 60, 160, true},
        {"backwards", 100, 60, 40, 60, false},
        {"across 0 forwards", 350, 0, 10, 370, true},
        {"across 0 backwards", 10, 90, 70, -30, false},
        {"more than half a turn goes the other way", 90, 0, 100, 290, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAngle(r, c.start);
        r->rotationVelocity = 0;
        engine::PointerEventData e = At(OnScreen(300, c.from));
        r->OnBeginDrag(e);
        ASSERT_TRUE(r->dragSelf());
        EXPECT_NEAR(r->startRotationZ, c.start, 1e-3f);
        e.position = OnScreen(300, c.to);
        r->OnDrag(e);
        EXPECT_NEAR(r->targetAngle, c.target, 0.05f);
        const float moved = engine::Mathf::DeltaAngle(c.start, r->Angle());
        EXPECT_EQ(moved > 0, c.forward) << "turned by " << moved;
        EXPECT_GT(std::fabs(moved), 0.5f);
        EXPECT_LE(std::fabs(moved), 180.0f);
        EXPECT_GE(r->Angle(), 0.0f);
        EXPECT_LT(r->Angle(), 360.0f);
        EXPECT_NEAR(r->currentAngle, r->Angle(), 1e-3f) << "read back";
        EXPECT_NEAR(r->startRotationZ, r->Angle(), 1e-3f);
        r->OnEndDrag(e);
        StepSeconds(0.3f);
    }
}

// The step is a critically damped spring: partial at each frame, further on a longer frame, and
// the velocity it keeps carries the ring on while the finger rests.
TEST_F(RingRulesTest, SmoothingFollowsTheFingerOverSteppedFrames) {
    ASSERT_TRUE(MakeLevel(FourRings(), {kLocked, kLocked, 0.0f, kLocked}));
    RingPiece* r = Ring(2);
    auto firstStep = [&](float dt) {
        r->startRotationZ = r->currentAngle = 0;
        r->rotationVelocity = 0;
        r->startVector = {300, 0};
        const float a = r->Turn(GameTools::GetPositionInRing(300, 15), dt);
        EXPECT_NEAR(r->targetAngle, 30, 1e-3f);
        return a;
    };
    const float at60 = firstStep(1.0f / 60), at30 = firstStep(1.0f / 30);
    EXPECT_GT(at60, 0);
    EXPECT_LT(at60, 30) << "a single frame does not reach the target";
    EXPECT_GT(at30, at60) << "a longer frame goes further";
    EXPECT_LE(at30, 30) << "and never beyond";

    // Through the handlers, the finger turning 3 degrees a frame: the velocity kept from frame to
    // frame makes a steady drag turn the ring further each frame than on its first, and never
    // further than the finger asks (twice its turn).
    SetAngle(r, 0);
    r->rotationVelocity = 0;
    engine::PointerEventData e = At(OnScreen(300, 0));
    r->OnBeginDrag(e);
    std::vector<float> steps;
    float last = 0;
    for (int frame = 1; frame <= 8; ++frame) {
        frames_.Step();
        e.position = OnScreen(300, 3.0f * float(frame));
        r->OnDrag(e);
        steps.push_back(engine::Mathf::DeltaAngle(last, r->Angle()));
        last = r->Angle();
    }
    EXPECT_GT(steps.front(), 0);
    EXPECT_GT(steps.back(), steps.front());
    EXPECT_LT(last, 2 * 3.0f * 8);
    r->OnEndDrag(e);
}

TEST_F(RingRulesTest, ReleasesLockByTheTable) {
    struct Case {
        const char* name;
        std::vector<float> start;  // the rings' start angles (kLocked: locked)
        int ring;                  // released
        float at;                  // at this angle
        std::vector<int> locks;    // the rings locked by the release, in particle order
        float shown;               // the released ring's angle afterwards
    };
    const std::vector<Case> cases{
        {"the last ring at 355 locks upright", {kLocked, kLocked, kLocked, 0}, 3, 355, {3}, 0},
        {"the last ring at 10 does not", {kLocked, kLocked, kLocked, 0}, 3, 10, {}, 10},
        {"the last ring at 6.9 locks", {kLocked, kLocked, kLocked, 0}, 3, 6.9f, {3}, 0},
        {"1 next to 359 above does not lock", {kLocked, kLocked, 0, 359}, 2, 1, {}, 1},
        {"near the upper ring", {kLocked, 0, 80, kLocked}, 1, 70, {1}, 80},
        {"the upper ring within the lower ring's tolerance only",
         {kLocked, kLocked, 0, 112},
         2,
         100,
         {},
         100},
        {"the upper ring within this ring's tolerance", {kLocked, 0, 112, kLocked}, 1, 100, {1}, 112},
        {"the lower ring merges with its own tolerance", {kLocked, 112, 200, kLocked}, 2, 100, {1}, 112},
        {"near both: the lower ring, then this one", {45, 50, 55, kLocked}, 1, 50, {0, 1}, 55},
        {"the lower ring merges, the upper is too far", {45, 50, 100, kLocked}, 1, 50, {0}, 45},
        {"no free ring above: upright", {0, kLocked, kLocked, kLocked}, 0, 350, {0}, 0},
        {"the complete ring between is skipped", {200, kLocked, 30, kLocked}, 0, 40, {0}, 30},
        {"a free ring above stops the upright lock", {kLocked, 3, 90, kLocked}, 1, 3, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* lv = MakeLevel(FourRings(), c.start);
        ASSERT_TRUE(lv);
        lv->LevelGameSaveData->TempComboCount = 3;
        ReleaseAt(c.ring, c.at);
        EXPECT_TRUE(lv->IsPlayAnim) << "input locks after every release";
        EXPECT_FALSE(Ring(c.ring)->dragSelf());
        EXPECT_NEAR(engine::Mathf::DeltaAngle(Ring(c.ring)->Angle(), c.shown), 0, 1e-3f);
        for (int i = 0; i < 4; ++i) {
            const bool startedLocked = c.start[size_t(i)] == kLocked;
            const bool lockedNow = std::find(c.locks.begin(), c.locks.end(), i) != c.locks.end();
            EXPECT_EQ(Locked(i), startedLocked || lockedNow) << "ring " << i;
        }
        EXPECT_TRUE(particles.empty()) << "next frame";
        frames_.Step();
        EXPECT_EQ(particles, c.locks);
        EXPECT_EQ(Combo(), c.locks.empty() ? 0 : 3 + int(c.locks.size()));
        EXPECT_EQ(Played(PieceEffectOps::kCheckCompleteSound), c.locks.empty() ? 0 : 1);
        if (!c.locks.empty()) {
            EXPECT_EQ(lv->CurrPiecePos, Key(c.locks.back()));
        }
        StepSeconds(0.7f);
        EXPECT_EQ(checkWins, c.locks.empty() ? 0 : 1);
        for (int i : c.locks) {
            EXPECT_FALSE(Ring(i)->TouchRect->gameObject()->activeSelf());
            EXPECT_FALSE(Ring(i)->gameObject()->activeSelf()) << "faded out, ring " << i;
        }
        // Saved either way; a free ring keeps the angle it shows.
        auto saved = ReadBack();
        ASSERT_TRUE(saved && saved->PieceDataMap);
        for (int i = 0; i < 4; ++i) {
            const PieceGameData& d = saved->PieceDataMap->at(Key(i));
            if (Locked(i)) {
                EXPECT_EQ(d.Position, Vector2(1, 0)) << "ring " << i;
                EXPECT_EQ(d.PieceState, int(PieceStateID::Complete));
            } else {
                const float expected = i == c.ring ? c.shown : c.start[size_t(i)];
                EXPECT_NEAR(d.Position.x, 0, 1e-6f);
                EXPECT_NEAR(engine::Mathf::DeltaAngle(d.Position.y, expected), 0, 1e-3f) << "ring " << i;
            }
        }
    }
}

TEST_F(RingRulesTest, AReleaseWithTwoFingersStoresTheAngleAndBreaksTheCombo) {
    LevelGameData* lv = MakeLevel(FourRings(), {kLocked, kLocked, kLocked, 0});
    ASSERT_TRUE(lv);
    lv->LevelGameSaveData->TempComboCount = 2;
    RingPiece* r = Ring(3);
    engine::PointerEventData e = At(OnScreen(400, 10));
    r->OnBeginDrag(e);
    SetAngle(r, 3);  // would lock upright with one finger
    engine::Input::Device::SetFinger(0, e.position, true);
    engine::Input::Device::SetFinger(1, e.position + Vector2(100, 0), true);
    frames_.Step();
    r->OnEndDrag(e);
    engine::Input::Device::SetFinger(0, e.position, false);
    engine::Input::Device::SetFinger(1, e.position, false);
    frames_.Step();
    EXPECT_FALSE(Locked(3));
    EXPECT_FALSE(r->dragSelf());
    EXPECT_TRUE(lv->IsPlayAnim);
    EXPECT_EQ(Combo(), 0);
    EXPECT_TRUE(particles.empty());
    auto saved = ReadBack();
    ASSERT_TRUE(saved && saved->PieceDataMap);
    EXPECT_EQ(saved->PieceDataMap->at(Key(3)).Position, Vector2(0, 3));
}

TEST_F(RingRulesTest, TouchesUnderTheInputLockOrWithoutADragAreIgnored) {
    LevelGameData* lv = MakeLevel(FourRings(), {kLocked, kLocked, kLocked, 100});
    ASSERT_TRUE(lv);
    RingPiece* r = Ring(3);
    engine::PointerEventData e = At(OnScreen(400, 0));
    r->OnEndDrag(e);
    EXPECT_FALSE(lv->IsPlayAnim) << "a release without a drag does nothing";
    PlayInputLock(0.5f);
    r->OnBeginDrag(e);
    EXPECT_FALSE(r->dragSelf());
    e.position = OnScreen(400, 40);
    r->OnDrag(e);
    EXPECT_NEAR(r->Angle(), 100, 1e-3f);
    EXPECT_FALSE(lv->CanRecordTime);
}

// The band takes touches from its inner to its outer radius, both included; a touch between two
// bands reaches the ring behind the one in front.
TEST_F(RingRulesTest, TheTouchBandTakesTouchesFromItsInnerToItsOuterRadius) {
    ASSERT_TRUE(MakeLevel(Row({{0, 98}, {120, 200}, {200, 300}}), {10, 20, 30}));
    struct Case {
        float d;
        int ring;  // the ring whose band takes the touch, -1 none
    };
    const std::vector<Case> cases{
        {0, 0},   {97.5f, 0}, {98, 0},  {98.5f, -1}, {110, -1}, {119.5f, -1},
        {120, 1}, {160, 1},   {200, 1}, {200.5f, 2}, {300, 2},  {300.5f, -1},
    };
    std::vector<engine::RaycastResult> hits;
    for (const Case& c : cases) {
        for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
            SCOPED_TRACE(std::to_string(c.d) + " at " + std::to_string(angle));
            const Vector2 p = OnScreen(c.d, angle);
            for (int i = 0; i < 3; ++i) {
                auto* filter = Ring(i)->TouchRect->gameObject()->GetComponent<RingRaycastFilter>();
                // 200 is ring 1's outer and ring 2's inner radius.
                const bool own = i == c.ring || (i == 2 && c.d == 200);
                EXPECT_EQ(filter->IsRaycastLocationValid(p, nullptr), own) << "ring " << i;
            }
            hits.clear();
            engine::EventSystem::RaycastAllAt(p, hits);
            RingPiece* first = nullptr;
            for (const engine::RaycastResult& hit : hits)
                if (hit.gameObject && (first = hit.gameObject->GetComponentInParent<RingPiece>())) break;
            EXPECT_EQ(first, c.ring < 0 ? nullptr : Ring(c.ring));
        }
    }
}

}  // namespace
}  // namespace tessavel
