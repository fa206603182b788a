// Flashes, the hint pulse, the particles by quality tier and the tap ripple, on both piece kinds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/core/PieceFlashClip.h"
#include "board/core/PieceParticles.h"
#include "board/hints/HintFixture.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/FrameStepper.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

// Shared ground for the effect tests on grid pieces. A test builds a one-piece board with
// OnePiece, starts an effect on the piece, then moves time on with frames_ and looks at what is
// shown. Nothing runs in real time, so each check belongs to the exact moment stepped to.
class GridEffectsTest : public testing::HintFixture {
protected:
    // A loose piece at cell (2, 2), whose home is (-50, -50), so it starts at (-10, -20). A board
    // that fails to build gives null, which is why callers assert the piece before using it.
    Piece* OnePiece() {
        if (!SixBoard({{{2, 2}, Loose({2, 2}, {40, 30})}})) return nullptr;
        return PieceAt({2, 2});
    }
    static engine::Transform* ClickMask(Piece* p) { return p->refPieceMask()->transform(); }
    // The screen point `away` screen units right of the click mask's centre.
    static Vector2 BesideCentre(Piece* p, float away) {
        // The tap is given in screen space, so the mask's world position is converted first. The
        // tap test compares the ripple's local x with `away` directly, which holds while one
        // screen unit is one unit inside the mask.
        const Vector2 centre =
            engine::RectTransformUtility::WorldToScreenPoint(nullptr, ClickMask(p)->position());
        return {centre.x + away, centre.y};
    }
};

// Each case brackets the end of the ripple: still shown 0.05 s before its time and gone 0.05 s
// after it. A tap 220 units out must last 2.5 s, a tap in the centre 0.5 s.
TEST_F(GridEffectsTest, TapRippleLivesLongerFarFromTheCentre) {
    struct Case {
        float away, seconds;
    } cases[] = {{220, 2.5f}, {0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        Piece* piece = OnePiece();
        ASSERT_TRUE(piece);
        piece->PlayDiffuseAnim(BesideCentre(piece, c.away));
        ASSERT_TRUE(Shown(piece->_clickParticleTransform.get()));
        // The ripple must start where the finger was, not at the mask's centre.
        EXPECT_NEAR(piece->_clickParticleTransform->localPosition().x, c.away, 0.5f);
        frames_.StepSeconds(c.seconds - 0.05f);
        EXPECT_TRUE(Shown(ClickMask(piece)));
        frames_.StepSeconds(0.1f);
        EXPECT_FALSE(Shown(ClickMask(piece)));
        // At the end the slot itself is empty, which is stronger than the ripple being hidden.
        EXPECT_FALSE(piece->_clickParticleTransform);
        // The next pass builds its own board, so this one has to be left first.
        Leave();
    }
}

TEST_F(GridEffectsTest, ASecondTapRestartsTheRipple) {
    Piece* piece = OnePiece();
    ASSERT_TRUE(piece);
    piece->PlayDiffuseAnim(BesideCentre(piece, 0));
    frames_.StepSeconds(0.4f);
    piece->PlayDiffuseAnim(BesideCentre(piece, 0));
    // Now 0.8 s after the first tap and 0.4 s after the second. The first ripple's end was due at
    // 0.5 s, so a mask still shown proves that the second tap cancelled that end.
    frames_.StepSeconds(0.4f);
    EXPECT_TRUE(Shown(ClickMask(piece)));
    // 0.6 s after the second tap, past the 0.5 s of a centre tap.
    frames_.StepSeconds(0.2f);
    EXPECT_FALSE(Shown(ClickMask(piece)));
    // Forced, it ends at once and nothing is left pending.
    piece->PlayDiffuseAnim(BesideCentre(piece, 100));
    // No frame is stepped between this call and the checks, so the mask must go within the call. A
    // reset left pending would later cut short a ripple started in the meantime.
    piece->ForceStopClickAnim();
    EXPECT_FALSE(Shown(ClickMask(piece)));
    EXPECT_FALSE(piece->IsInvoking("ResetClickAnim"));
}

TEST_F(GridEffectsTest, ParticlesByQualityTier) {
    for (QualityType tier : {QualityType::Low, QualityType::High}) {
        SCOPED_TRACE(int(tier));
        // Set before the piece is made, so that creation and effects see the same tier. SetUp puts
        // the tier back to High for the next test.
        gdm().QualityType = tier;
        const bool high = tier == QualityType::High;
        Piece* piece = OnePiece();
        ASSERT_TRUE(piece);

        piece->Blink({10, 0, 0}, true);
        EXPECT_TRUE(Shown(piece->_imgBlink.get()));
        // Shown is false for an empty slot as well as for a hidden object, so on Low this holds
        // whether or not a star was ever made.
        EXPECT_EQ(Shown(piece->_particleTransform.get()), high);

        piece->PlayDiffuseAnim(BesideCentre(piece, 50));
        // On Low a tap must not even switch the mask on.
        EXPECT_EQ(Shown(ClickMask(piece)), high);
        EXPECT_EQ(bool(piece->_clickParticleTransform), high);
        piece->ForceStopClickAnim();

        // The star of BlinkEnd waits for the delay given: 0.1 s here, looked at 0.15 s after the
        // call.
        piece->BlinkEnd(0.1f);
        frames_.StepSeconds(0.15f);
        EXPECT_EQ(Shown(piece->_particleTransform1.get()), high);
        frames_.StepSeconds(0.5f);
        // By 0.65 s after the call the slot is empty on both tiers. On High this means the star
        // has been let go, not just hidden.
        EXPECT_FALSE(piece->_particleTransform1);

        // The hint's own ripple shows on every tier.
        piece->HintBink(piece->transform()->localPosition());
        EXPECT_TRUE(Shown(piece->_hintParticleTransform.get()));
        piece->StopHintBlink();
        EXPECT_FALSE(piece->_hintParticleTransform);
        Leave();
    }
}

TEST_F(GridEffectsTest, JoinFlashRunsItsCourse) {
    Piece* piece = OnePiece();
    ASSERT_TRUE(piece);
    piece->Blink({20, -10, 0}, true);
    EXPECT_TRUE(piece->_maskIcon->enabled());
    // The flash sits at the offset passed to Blink, measured from its own parent.
    EXPECT_EQ(piece->_imgBlink->localPosition(), Vector3(20, -10, 0));
    frames_.StepSeconds(1.0f);
    // At 1 s the flash has grown to ten times its size and faded to nothing, yet its object is
    // still active. It is switched off later, by 2.05 s, so alpha alone does not tell whether the
    // flash has ended.
    EXPECT_NEAR(piece->_imgBlink->localScale().x, 10.0f, 0.05f);
    EXPECT_NEAR(piece->_imgBlink->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f, 0.01f);
    EXPECT_TRUE(Shown(piece->_imgBlink.get()));
    frames_.StepSeconds(1.05f);
    EXPECT_FALSE(Shown(piece->_imgBlink.get()));
    // The mask serves the flash and must go off with it.
    EXPECT_FALSE(piece->_maskIcon->enabled());
    EXPECT_FALSE(Shown(piece->_particleTransform.get()));
    // The star stays in its slot for the next flash.
    EXPECT_TRUE(piece->_particleTransform);
}

TEST_F(GridEffectsTest, BorderFlashEndsARunningJoinFlash) {
    Piece* piece = OnePiece();
    ASSERT_TRUE(piece);
    piece->Blink({}, false);
    // A few frames let the join flash get under way, so that the border flash has something to
    // interrupt.
    frames_.StepFrames(3);
    piece->ShowBorderBlink(0.2f);
    // The join flash and the mask go off at the call itself, although the border waits 0.2 s
    // before it shows.
    EXPECT_FALSE(Shown(piece->_imgBlink.get()));
    EXPECT_FALSE(piece->_maskIcon->enabled());
    // Just past the 0.2 s delay: the border is on and has brought the mask back.
    frames_.StepSeconds(0.22f);
    EXPECT_TRUE(Shown(piece->_blinkBorder->transform()));
    EXPECT_TRUE(piece->_maskIcon->enabled());
    // Up to 0.3 at 0.5 s, back to nothing at 0.8 s.
    frames_.StepSeconds(0.2f);
    // This is 0.42 s after the call. A straight rise from 0 at 0.2 s to 0.3 at 0.5 s would stand
    // at 0.22 and fail, so the tolerance asks for a rise that is quick first and slow near the
    // top.
    EXPECT_NEAR(piece->_blinkBorder->color().a, 0.3f, 0.03f);
    frames_.StepSeconds(0.4f);
    EXPECT_FALSE(Shown(piece->_blinkBorder->transform()));
    EXPECT_FALSE(piece->_maskIcon->enabled());
    // The old join flash's end never comes.
    frames_.StepSeconds(1.5f);
    EXPECT_FALSE(Shown(piece->_imgBlink.get()));
}

TEST_F(GridEffectsTest, StopHintBlinkAfterAGroupPulseRestoresThePivotInPlace) {
    // Two neighbours linked on their facing sides, "r" against "l", form one group. They start at
    // (-120, -130) and (-20, -130), so the centre worked out below is (-70, -130).
    ASSERT_TRUE(SixBoard({{{1, 1}, Loose({1, 1}, {30, 20}, "r")}, {{2, 1}, Loose({2, 1}, {30, 20}, "l")}}));
    Piece* piece = PieceAt({1, 1});
    auto* rect = piece->RectTrans.get();
    const Vector3 before = rect->localPosition();
    const Vector3 worldBefore = rect->position();
    const Vector3 centre = (before + PieceAt({2, 1})->RectTrans->localPosition()) / 2;
    piece->HintBink(centre);
    // The group pulses about its centre.
    EXPECT_NE(rect->pivot(), Vector2(0.5f, 0.5f));
    // The pivot is moved onto the group's centre, so the piece's position now reads as that centre
    // although the piece has not moved on screen. Scaling then grows the group as one.
    EXPECT_LT(Vector3::Distance(rect->localPosition(), centre), 1e-3f);
    // The pulse has to be visibly under way, or the restored scale below would prove nothing.
    frames_.StepSeconds(0.25f);
    EXPECT_GT(rect->localScale().x, 1.01f);
    piece->StopHintBlink();
    EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect->localScale(), Vector3(1, 1, 1));
    // Putting back the pivot without the position would leave the piece shifted by the distance
    // between the two pivots. Local and world positions are both compared with those taken before
    // the pulse.
    EXPECT_LT(Vector3::Distance(rect->localPosition(), before), 1e-3f);
    EXPECT_LT(Vector3::Distance(rect->position(), worldBefore), 1e-3f);
    EXPECT_FALSE(Shown(piece->_imgBlink.get()));
}

TEST_F(GridEffectsTest, FadeAndLoadEndTheFlash) {
    Piece* piece = OnePiece();
    ASSERT_TRUE(piece);
    piece->Blink({}, false);
    piece->SetFade(true);
    EXPECT_FALSE(Shown(piece->_imgBlink.get()));
    // SetFade takes effect at once: no frame has been stepped since the call.
    EXPECT_NEAR(piece->canvasGroup->alpha(), 0.7f, 1e-4f);
    piece->DoFade();
    // DoFade restarts from transparent, not from the 0.7 left by SetFade, and reaches full alpha
    // within 0.25 s.
    EXPECT_NEAR(piece->canvasGroup->alpha(), 0.0f, 1e-4f);
    frames_.StepSeconds(0.25f);
    EXPECT_NEAR(piece->canvasGroup->alpha(), 1.0f, 1e-3f);
    piece->HintBink(piece->transform()->localPosition());
    piece->PlayDiffuseAnim(BesideCentre(piece, 10));
    // Loading must end a hint pulse and a tap ripple that are both still running, again without a
    // frame in between.
    piece->LoadPiece();
    EXPECT_FALSE(piece->_hintParticleTransform);
    EXPECT_FALSE(piece->_clickParticleTransform);
    EXPECT_FALSE(Shown(piece->_imgBlink.get()));
}

// ---- Shaped pieces -------------------------------------------------------------------------------

class ShapedEffectsTest : public testing::HintFixture {
protected:
    // Template 0: `inner` loose inner pieces `offset` from home (each its own), the frame pieces home.
    LevelGameData* RoundBoard(const std::vector<Vector2>& offsets) {
        templates = RoundTemplates(0);
        auto record = NewRecord(GameMode::Round);
        std::vector<Vector2> keys;
        for (auto& [key, t] : *templates) keys.push_back(key);
        // A fixed order by y and then x decides which inner piece gets which offset, so inner[0]
        // goes with offsets[0] however the table is iterated.
        std::sort(keys.begin(), keys.end(),
                  [](Vector2 a, Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        size_t taken = 0;
        for (Vector2 key : keys) {
            const PieceMaskDataForRound& t = templates->at(key);
            testing::PieceSpec d;
            d.position = t.Pos;
            if (t.IsBorder()) {
                // The first frame piece in that order is remembered and starts 60 units to the
                // right of its place. The other frame pieces start in place.
                if (!border) border = key, d.position = t.Pos + Vector2(60, 0);
            } else if (taken < offsets.size()) {
                d.position = t.Pos + offsets[taken++];
                inner.push_back(key);
            } else {
                // Inner pieces beyond the given offsets are left out of the record, so the board
                // holds just the frame and the pieces under test.
                continue;
            }
            (*record->PieceDataMap)[key] = d.Make();
        }
        return Build(LevelDifficultyType::Six, std::move(record));
    }
    // Gives null for a key the board has no piece for, such as an inner piece left out by
    // RoundBoard.
    PieceForRound* At(Vector2 key) const {
        auto* found = CurrentLevelGameData()->PieceTableForRound->find(key);
        return found ? found->get() : nullptr;
    }
    std::unique_ptr<PieceMaskTableForRound> templates;
    // The keys of the loose pieces, in the order of the offsets. RoundBoard only appends here and
    // keeps a border already set, so it is meant to be called once in a test.
    std::vector<Vector2> inner;
    std::optional<Vector2> border;
};

TEST_F(ShapedEffectsTest, FramePiecesShowNoFlashOrStar) {
    ASSERT_TRUE(RoundBoard({{30, 0}}));
    ASSERT_TRUE(border);
    PieceForRound* frame = At(*border);
    PieceForRound* piece = At(inner[0]);
    ASSERT_TRUE(frame && piece);
    frame->Blink({}, true);
    frame->OnlyPlayParticle();
    frame->HintBink(frame->transform()->localPosition());
    EXPECT_FALSE(Shown(frame->_imgBlink.get()));
    // For a frame piece the particle slots must stay empty, not hold something hidden.
    EXPECT_FALSE(frame->_particleTransform);
    EXPECT_FALSE(frame->_hintParticleTransform);
    // An inner piece flashes through the clip material and gets its default back at the end.
    piece->Blink({}, true);
    EXPECT_TRUE(Shown(piece->_imgBlink.get()));
    EXPECT_EQ(piece->rawIcon->material().effect, engine::MaterialEffect::AlphaClip);
    EXPECT_TRUE(Shown(piece->_particleTransform.get()));
    // Its flash clip reads the outline from the piece's own texture: here one whose left half is
    // clear and whose right half is solid.
    auto texture = std::make_shared<engine::Texture2D>(32, 32);
    // Columns 0 to 15 get alpha 0 and columns 16 to 31 alpha 255. The colour is white throughout,
    // so alpha alone can tell the halves apart.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) texture->SetPixel(x, y, {255, 255, 255, uint8_t(x < 16 ? 0 : 255)});
    texture->Apply();
    piece->rawIcon->SetTexture(texture);
    PieceFlashClip* clip = PieceFlashClip::For(*piece);
    ASSERT_TRUE(clip);
    // The texture was swapped after the flash had begun, so the clip is told to read its outline
    // again and gets a frame before the outline is looked at.
    clip->Invalidate();
    frames_.Step();
    const std::vector<float>& outline = clip->outline();
    constexpr int kSide = PieceFlashClip::kSide;
    ASSERT_EQ(outline.size(), size_t(kSide) * kSide);
    // The first, middle and last rows are read at both ends and on either side of the middle. The
    // change from 0 to 1 must fall exactly between columns kSide / 2 - 1 and kSide / 2, with no
    // blended column.
    for (int j : {0, kSide / 2, kSide - 1}) {
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(outline[size_t(j) * kSide], 0.0f);
        EXPECT_FLOAT_EQ(outline[size_t(j) * kSide + kSide / 2 - 1], 0.0f);
        EXPECT_FLOAT_EQ(outline[size_t(j) * kSide + kSide / 2], 1.0f);
        EXPECT_FLOAT_EQ(outline[size_t(j) * kSide + kSide - 1], 1.0f);
    }
    frames_.StepSeconds(2.05f);
    EXPECT_EQ(piece->rawIcon->material().effect, engine::MaterialEffect::None);
    // Returned to its pool, not kept hidden.
    EXPECT_FALSE(piece->_particleTransform);
    // The border flash still shows on a frame piece.
    frame->ShowBorderBlink(0);
    // With a delay of 0 one frame is enough for the border to appear.
    frames_.Step();
    EXPECT_TRUE(Shown(frame->_blinkBorder->transform()));
}

TEST_F(ShapedEffectsTest, EachMemberFliesItsOwnTimeWithoutAnInputLock) {
    // The distances of 300 and 750 take 0.2 s and 0.5 s at 1500 units a second. The hint reports
    // the longer time, though the near piece lands well before it.
    LevelGameData* level = RoundBoard({{300, 0}, {750, 0}});
    ASSERT_TRUE(level);
    PieceForRound* near = At(inner[0]);
    PieceForRound* far = At(inner[1]);
    ASSERT_TRUE(near && far);
    // Join the two so that one hint flies both.
    BoardViewStandIn::AddNewJoinPiece(near, far);
    ASSERT_EQ(near->JointPieces().size(), 2u);
    const float time = near->Hint();
    EXPECT_NEAR(time, 0.5f, 1e-4f);
    // Unlike the hint on a grid piece, this flight leaves the input flag down.
    EXPECT_FALSE(level->IsPlayAnim);
    // In flight a piece is drawn with its TopUI material. The default, with an empty name, comes
    // back for each piece on its own landing.
    EXPECT_EQ(far->rawIcon->material().name, far->TopUI.name);
    frames_.StepSeconds(0.25f);
    // The near one is home and locked; the far one still flies (the board view's join of the
    // landed member may lock its group early, so its place is what tells).
    EXPECT_TRUE(IsComplete(near));
    EXPECT_LT(Vector3::Distance(near->transform()->localPosition(), near->GetCompletePosition()), 1e-3f);
    EXPECT_GT(Vector3::Distance(far->transform()->localPosition(), far->GetCompletePosition()), 50.0f);
    EXPECT_EQ(near->rawIcon->material().name, "");
    EXPECT_EQ(far->rawIcon->material().name, far->TopUI.name);
    // The group's one sound has been heard by the time the near piece is home, and the far piece's
    // landing must not add a second.
    EXPECT_EQ(sounds.played[kSound], 1);
    frames_.StepSeconds(0.3f);
    EXPECT_TRUE(IsComplete(far));
    EXPECT_EQ(sounds.played[kSound], 1);
    EXPECT_LT(Vector3::Distance(far->transform()->localPosition(), far->GetCompletePosition()), 1e-3f);
}

TEST_F(ShapedEffectsTest, MagnetEndsARunningPulseFirst) {
    ASSERT_TRUE(RoundBoard({{40, 40}, {-40, 20}}));
    PieceForRound* a = At(inner[0]);
    PieceForRound* b = At(inner[1]);
    BoardViewStandIn::AddNewJoinPiece(a, b);
    a->HintBink((a->transform()->localPosition() + b->transform()->localPosition()) / 2);
    // If the pulse had not moved the pivot, the checks after the magnet could not fail.
    ASSERT_NE(a->RectTrans->pivot(), Vector2(0.5f, 0.5f));
    // The pulse has to end before the pieces are placed: a position set while the pivot is off
    // centre would put the piece beside its place. Both members are checked straight after the
    // call, before any frame.
    a->MagnetHint();
    for (PieceForRound* p : {a, b}) {
        EXPECT_TRUE(IsComplete(p));
        EXPECT_EQ(p->RectTrans->pivot(), Vector2(0.5f, 0.5f));
        EXPECT_LT(Vector3::Distance(p->transform()->localPosition(), p->GetCompletePosition()), 1e-3f);
        EXPECT_FALSE(p->_hintParticleTransform);
    }
    // The drop-in is over by now, so the sound has played once for the pair and the default
    // material is back.
    frames_.StepSeconds(0.55f);
    EXPECT_EQ(sounds.played[kSound], 1);
    EXPECT_EQ(a->rawIcon->material().name, "");
}

}  // namespace
}  // namespace tessavel
