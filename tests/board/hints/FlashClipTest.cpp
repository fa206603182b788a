// The flash clip composes only when what it shows changes: at every stepped time its texture must
// hold exactly what a composition from scratch of the flash, the border and the outline gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board/core/PieceFlashClip.h"
#include "board/hints/HintFixture.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/FrameStepper.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

// The clip's texture and its outline are both squares of this side, stored row by row, so pixel
// (i, j) is at j * kSide + i.
constexpr int kSide = PieceFlashClip::kSide;

// Every pixel worked out on its own from the piece's flash, border and outline as they are now.
std::vector<uint8_t> Recomposed(Piece& piece, const PieceFlashClip& clip) {
    // Reads the live objects and keeps nothing between calls. It therefore has to run after a
    // frame and before the test changes anything, or it would describe a later look than the one
    // in the texture.
    auto* outline = static_cast<engine::RectTransform*>(piece.refPiece()->transform());
    engine::Mask* mask = piece._maskIcon.get();
    float flashAlpha = 0, borderAlpha = 0;
    Vector2 centre, half;
    // A flash that is missing or inactive, itself or through a parent, leaves flashAlpha at 0 and
    // adds no light.
    if (engine::RectTransform* flash = piece._imgBlink.get();
        flash && flash->gameObject()->activeInHierarchy()) {
        const auto* group = flash->gameObject()->GetComponent<engine::CanvasGroup>();
        const auto* image = flash->gameObject()->GetComponent<engine::Image>();
        // The picture's own alpha and the group's alpha multiply. Where one of them is absent it
        // counts as fully opaque.
        flashAlpha = (image ? image->color().a : 1.0f) * (group ? group->alpha() : 1.0f);
        // The flash is placed relative to the mask, so the mask's position is added to bring it
        // into the space in which the outline's position is given.
        const Vector3 at = mask->transform()->localPosition() + flash->localPosition();
        centre = {at.x, at.y};
        // Half the scaled size, for the distance test from the centre below.
        half = {flash->sizeDelta().x * flash->localScale().x / 2,
                flash->sizeDelta().y * flash->localScale().y / 2};
    }
    if (engine::Image* border = piece._blinkBorder.get(); border && border->gameObject()->activeInHierarchy())
        borderAlpha = border->color().a;

    const std::vector<float>& alpha = clip.outline();
    const Vector2 size = outline->sizeDelta();
    const Vector3 origin = outline->localPosition();
    const engine::Quaternion turn = outline->localRotation();
    // Anything beyond the texture counts as clear, so a shape that runs up to the edge still gets
    // a rim there.
    auto clear = [&](int x, int y) {
        return x < 0 || y < 0 || x >= kSide || y >= kSide || alpha[size_t(y) * kSide + size_t(x)] < 0.5f;
    };
    // Everything starts at 255, which leaves the colour white. Only the fourth byte of each pixel,
    // its alpha, is written below.
    std::vector<uint8_t> out(size_t(kSide) * kSide * 4, 255);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const size_t at = size_t(j) * kSide + size_t(i);
            const float a = alpha[at];
            float light = 0;
            if (a > 0 && flashAlpha > 0) {
                // The middle of the pixel in the outline's own space. Rows run downwards while y
                // runs upwards, so pixel (0, 0) lies half a pixel in from the left and half a
                // pixel below the top.
                const Vector3 local((float(i) + 0.5f) / kSide * size.x - size.x / 2,
                                    size.y / 2 - (float(j) + 0.5f) / kSide * size.y, 0);
                const bool turned = turn.x != 0 || turn.y != 0 || turn.z != 0;
                // The pixel turns with the outline while the flash does not, so a turned piece is
                // lit in another part of its picture.
                const Vector3 p = origin + (turned ? turn * local : local);
                // The flash is an upright rectangle of even light with its edges included.
                if (std::abs(p.x - centre.x) <= half.x && std::abs(p.y - centre.y) <= half.y)
                    light += flashAlpha;
            }
            // A solid pixel belongs to the rim if a pixel two steps away along a row or column is
            // clear. For a shape that starts at column 16, columns 16 and 17 look at 14 and 15 and
            // are lit, while 18 looks at 16 and is not: a rim two pixels wide. The border's alpha
            // is divided by its peak of 0.3, so 0.15 adds half light.
            if (a > 0 && borderAlpha > 0 && a >= 0.5f &&
                (clear(i - 2, j) || clear(i + 2, j) || clear(i, j - 2) || clear(i, j + 2)))
                light += borderAlpha / 0.3f;
            // Flash and rim can add up to more than 1, hence the clamp. The fraction is cut off,
            // not rounded: half light on a solid pixel is 127.5 and gives 127. The clip must do
            // the same, as the bytes are compared exactly.
            out[at * 4 + 3] = a > 0 ? uint8_t(std::clamp(light * a, 0.0f, 1.0f) * 255.0f) : 0;
        }
    return out;
}

// One move in time followed by an optional change. The change comes after the comparison, so its
// effect is first checked in the next step, and a change in the last step would go unchecked.
struct Step {
    float seconds;
    std::function<void(Piece&)> then;  // done after the step, shown from the next frame
};

// A named scenario: `start` sets the flash going at time 0, then the steps run in order.
struct FlashCase {
    const char* name;
    std::function<void(Piece&)> start;
    std::vector<Step> steps;
};

// GoogleTest finds this by its name and argument types and prints the case's name instead of its
// raw bytes.
void PrintTo(const FlashCase& c, std::ostream* os) {
    *os << c.name;
}

// HintFixture brings the test base class, so only the parameter interface is added here. Deriving
// from TestWithParam would bring in that base a second time.
class FlashClipTest : public testing::HintFixture, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(FlashClipTest, TextureMatchesAFullCompositionAtEveryStep) {
    ASSERT_TRUE(SixBoard({{{2, 2}, Loose({2, 2}, {40, 30})}}));
    Piece* piece = PieceAt({2, 2});
    ASSERT_TRUE(piece);
    PieceFlashClip* clip = PieceFlashClip::For(*piece);
    ASSERT_TRUE(clip);
    GetParam().start(*piece);
    int compared = 0, lit = 0;
    float at = 0;
    for (const Step& step : GetParam().steps) {
        frames_.StepSeconds(step.seconds);
        at += step.seconds;
        SCOPED_TRACE("at " + std::to_string(at) + " s");
        const engine::RawImage* image = clip->image();
        ASSERT_TRUE(image);
        // The mask decides what is expected: while it is on, the image must be on and hold the
        // right pixels; while it is off, the image must be off and its pixels do not matter.
        if (piece->_maskIcon->enabled()) {
            ASSERT_TRUE(image->enabled());
            const engine::ITexture* texture = image->texture();
            ASSERT_TRUE(texture && texture->pixels());
            const std::vector<uint8_t> want = Recomposed(*piece, *clip);
            // Equality to the byte, without tolerance, so a look that is one frame old is caught
            // too.
            EXPECT_EQ(std::memcmp(texture->pixels(), want.data(), want.size()), 0);
            ++compared;
            // Starts at the first alpha byte and goes from pixel to pixel. The break makes `lit`
            // count steps with some light, not pixels.
            for (size_t k = 3; k < want.size(); k += 4)
                if (want[k]) {
                    ++lit;
                    break;
                }
        } else {
            EXPECT_FALSE(image->enabled());
        }
        if (step.then) step.then(*piece);
    }
    // The case must show something lit, or it proves nothing.
    EXPECT_GT(compared, 0);
    EXPECT_GT(lit, 0);
}

void Turn(Piece& p, float degrees) {
    p.refPiece()->transform()->SetLocalEulerAngles({0, 0, degrees});
}

// The looks fall at 0.01, 0.03, 0.13, 0.28, 0.53, 0.83, 1.03 and 1.13 s. They are close together
// at the start and go past 1 s, where the join flash has faded out.
const std::vector<Step> kJoinSteps = {{0.01f, {}}, {0.02f, {}}, {0.1f, {}}, {0.15f, {}},
                                      {0.25f, {}}, {0.3f, {}},  {0.2f, {}}, {0.1f, {}}};

// The border case looks first at 0.05 s, inside its 0.1 s delay, and last at 0.85 s, after the
// border is gone, so the mask-off branch is covered as well. The closing lambda turns each case's
// name into the test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Flashes, FlashClipTest,
    ::testing::Values(
        FlashCase{"JoinFlashOffCentre",
                  [](Piece& p) {
                      p.Blink({20, -10, 0}, true);
                  },
                  kJoinSteps},
        FlashCase{"JoinFlashCentred", [](Piece& p) { p.Blink({}, false); }, kJoinSteps},
        FlashCase{"JoinFlashTurned",
                  [](Piece& p) {
                      // The picture is turned before the flash starts, so every look of this case
                      // goes through the rotated path.
                      Turn(p, 90);
                      p.Blink({20, -10, 0}, false);
                  },
                  kJoinSteps},
        FlashCase{"BorderFlash",
                  [](Piece& p) { p.ShowBorderBlink(0.1f); },
                  {{0.05f, {}}, {0.1f, {}}, {0.05f, {}}, {0.1f, {}}, {0.2f, {}}, {0.15f, {}}, {0.2f, {}}}},
        // Only the flash's place changes between two frames, then only its alpha, then only the
        // outline's turn, then the border joins in: each shows at once.
        FlashCase{"OneInputAtATime",
                  [](Piece& p) {
                      p.Blink({}, false);
                      // With the sequence stopped, scale and alpha stand still, and the next look
                      // differs only by what the step changed.
                      p._fadeSequence.Pause();
                  },
                  {{0.1f,
                    [](Piece& p) {
                        p._imgBlink->SetLocalPosition({15, 5, 0});
                    }},
                   {0.02f,
                    [](Piece& p) {
                        p._imgBlink->gameObject()->GetComponent<engine::CanvasGroup>()->SetAlpha(0.4f);
                    }},
                   {0.02f, [](Piece& p) { Turn(p, 30); }},
                   {0.02f,
                    [](Piece& p) {
                        // The border is switched on by hand, not through ShowBorderBlink, which
                        // would end the flash it has to overlap here.
                        p._blinkBorder->gameObject()->SetActive(true);
                        p._blinkBorder->SetColor(engine::Color(1, 1, 1, 0.2f));
                    }},
                   {0.02f, [](Piece& p) { p._imgBlink->gameObject()->SetActive(false); }},
                   {0.02f, [](Piece& p) { p._blinkBorder->SetColor(engine::Color(1, 1, 1, 0.1f)); }},
                   {0.02f, [](Piece& p) { p._blinkBorder->gameObject()->SetActive(false); }},
                   {0.02f, {}}}},
        // Off and on again with nothing changed, then a reload of the outline.
        FlashCase{"MaskOffAndOn",
                  [](Piece& p) {
                      p.Blink({10, 10, 0}, false);
                      p._fadeSequence.Pause();
                  },
                  {{0.1f, [](Piece& p) { p._maskIcon->SetEnabled(false); }},
                   {0.05f,
                    [](Piece& p) {
                        // The scale changes while the mask is off. The image stays off for the
                        // next look, and the first look after the mask returns must already have
                        // the new size.
                        p._imgBlink->SetLocalScale({3, 3, 1});
                    }},
                   {0.05f, [](Piece& p) { p._maskIcon->SetEnabled(true); }},
                   {0.02f, [](Piece& p) { PieceFlashClip::For(p)->Invalidate(); }},
                   {0.02f, {}}}}),
    [](const ::testing::TestParamInfo<FlashCase>& info) { return std::string(info.param.name); });

// The texture composes when its pixels are read, once for each look: frames that nobody reads
// compose nothing, and a read always shows what a full composition of that frame gives.
class FlashClipComposeTest : public testing::HintFixture {};

TEST_F(FlashClipComposeTest, ComposesWhenReadOnceForEachLook) {
    ASSERT_TRUE(SixBoard({{{2, 2}, Loose({2, 2}, {40, 30})}}));
    Piece* piece = PieceAt({2, 2});
    ASSERT_TRUE(piece);
    PieceFlashClip* clip = PieceFlashClip::For(*piece);
    ASSERT_TRUE(clip && clip->image());
    piece->Blink({20, -10, 0}, true);
    // Four frames of a running flash without one read of the pixels.
    frames_.StepFrames(4);
    ASSERT_TRUE(piece->_maskIcon->enabled());
    EXPECT_EQ(clip->compositions(), 0) << "frames nobody read composed";
    const engine::ITexture* texture = clip->image()->texture();
    ASSERT_TRUE(texture);
    // This read is what composes. The count must go from 0 to 1, not to 4 for the frames that went
    // by.
    const uint8_t* pixels = texture->pixels();
    ASSERT_TRUE(pixels);
    std::vector<uint8_t> want = Recomposed(*piece, *clip);
    EXPECT_EQ(std::memcmp(pixels, want.data(), want.size()), 0);
    EXPECT_EQ(clip->compositions(), 1);
    texture->pixels();
    EXPECT_EQ(clip->compositions(), 1) << "a second read of the same look composed again";

    int changed = 0;
    // Goes on for 24 frames, or fewer if the flash ends first.
    for (int frame = 0; frame < 24 && piece->_maskIcon->enabled(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Version and count are taken before the frame, so that the differences below belong to
        // this frame alone.
        const uint64_t version = texture->version();
        const int before = clip->compositions();
        frames_.Step();
        pixels = texture->pixels();
        // The second read is there to show up in the count if it composes again.
        texture->pixels();
        want = Recomposed(*piece, *clip);
        EXPECT_EQ(std::memcmp(pixels, want.data(), want.size()), 0);
        const bool moved = texture->version() != version;
        // The texture's version tells whether the look changed. A changed look costs one
        // composition, an unchanged one none.
        EXPECT_EQ(clip->compositions() - before, moved ? 1 : 0);
        changed += moved;
    }
    EXPECT_GT(changed, 0) << "the flash never changed, so nothing was shown";
}

}  // namespace
}  // namespace tessavel
