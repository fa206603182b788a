// The chapter-end photograph on the code-built frame with stepped time: the hand in the first
// chapter only, the flash of the blur's "_Size", the shutter sound, the story map it opens and the
// frame gone with the bars back; and the blur material drawing "_Size" as its blurred copy's
// opacity on the software screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"
#include "framework/widgets/BlurUtility.h"
#include "framework/widgets/ScreenFitters.h"
#include "home/scenetalk/SceneTalkTestSupport.h"

namespace tessavel::testing {
namespace {

constexpr const char* kCamera = HelpGameSceneUI::kCameraSound;

class ScenePhotographTest : public SceneScreenTest {
protected:
    float BlurSize() const { return screen->photographBlur->material().GetFloat(HelpGameSceneUI::kBlurSizeProperty, -1); }
    engine::SkeletonGraphic* Hand() const {
        engine::Transform* t = screen->photographBtn->transform()->Find(HelpGameSceneUI::kFingerChild);
        return t ? t->gameObject()->GetComponent<engine::SkeletonGraphic>() : nullptr;
    }
    // The times the hand's animation started over while stepping for `seconds`.
    std::vector<double> HandStarts(float seconds) {
        std::vector<double> starts;
        float last = -1;
        const double end = now + seconds;
        engine::testing::UndrawnSteps undrawn;
        while (now < end) {
            Step();
            undrawn.Stepped();
            engine::SkeletonGraphic* hand = Hand();
            if (!hand || !hand->gameObject()->activeSelf()) continue;
            auto entry = hand->AnimationState().GetCurrent(0);
            if (!entry) continue;
            if (last < 0 || entry->trackTime() < last) starts.push_back(now);
            last = entry->trackTime();
        }
        return starts;
    }
};

TEST_F(ScenePhotographTest, TheFrameComesWithTheBarsMovedAside) {
    const engine::Vector2 top = topHub->anchoredPosition(), bottom = bottomHub->anchoredPosition();
    screen->ShowPhotograph();
    EXPECT_TRUE(screen->photographObj->activeSelf());
    EXPECT_FALSE(screen->photographBlur->gameObject()->activeSelf());
    EXPECT_EQ(BlurSize(), 0.0f);
    EXPECT_TRUE(screen->photographAnim->enabled());
    EXPECT_FALSE(screen->forbidTouchObj->activeSelf());
    EXPECT_EQ(screen->topHubPhotoAnchorPosition.y, top.y);
    EXPECT_EQ(HelpGameSceneServices::Instance().neutralTasks().chapterChecks, 1) << "the chapter task is asked";
    Advance(0.55f);
    EXPECT_NEAR(topHub->anchoredPosition().y, top.y + 200 + GameTools::GetSafeAreaTopHeight(), 0.5f);
    EXPECT_NEAR(bottomHub->anchoredPosition().y, bottom.y - 534, 0.5f);
    // The frame's animation brings the background button in.
    EXPECT_TRUE(screen->photographBgBtn->gameObject()->activeSelf());
}

TEST_F(ScenePhotographTest, TheHandPointsEveryOnePointEightThreeSecondsInTheFirstChapterOnly) {
    struct Case {
        int chapter;
        bool hand;
    };
    for (Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.chapter);
        SetChapter(c.chapter, -1, false);
        screen->ShowPhotograph();
        const double shown = now;
        const std::vector<double> starts = HandStarts(4.2f);
        if (!c.hand) {
            EXPECT_TRUE(starts.empty());
            EXPECT_FALSE(Hand()->gameObject()->activeSelf());
            continue;
        }
        ASSERT_EQ(starts.size(), 3u);
        EXPECT_NEAR(starts[0] - shown, 0.25, 0.02);
        EXPECT_NEAR(starts[1] - starts[0], HelpGameSceneUI::kFingerRepeat, 0.02);
        EXPECT_NEAR(starts[2] - starts[1], HelpGameSceneUI::kFingerRepeat, 0.02);
        // The tap ends it.
        screen->OnPhotographBtnClick();
        EXPECT_FALSE(Hand()->gameObject()->activeSelf());
        EXPECT_TRUE(HandStarts(4.0f).empty());
        Advance(1.0f);
    }
}

TEST_F(ScenePhotographTest, TheFlashRisesToItsPeakAndBackOverFourTenthsOfASecond) {
    const float steps[][2] = {{0, 0}, {6, 1.2f}, {12, 2.4f}, {18, 1.2f}, {24, 0}};
    for (const auto& s : steps) EXPECT_NEAR(HelpGameSceneUI::PhotoFlashSize(s[0]), s[1], 1e-5f) << s[0];

    SetChapter(2, -1, false);
    screen->ShowPhotograph();
    Advance(0.6f);
    screen->OnPhotographBtnClick();
    const double tapped = now;
    double peakAt = 0;
    float peak = 0;
    double lastLit = 0;
    while (now < tapped + 0.6) {
        Step();
        const float size = BlurSize();
        if (now < tapped + 0.045) {
            EXPECT_EQ(size, 0.0f) << now - tapped;
        }
        if (size > peak) peak = size, peakAt = now;
        if (size > 0.01f) lastLit = now;
    }
    EXPECT_NEAR(peak, HelpGameSceneUI::kFlashPeak, 0.08f);
    EXPECT_NEAR(peakAt - tapped, 0.05 + 0.2, 0.02);
    EXPECT_NEAR(lastLit - tapped, 0.45, 0.02);
    EXPECT_EQ(BlurSize(), 0.0f);
    // The frame's animation shows the flash picture for the shutter.
    EXPECT_TRUE(screen->photographBlur->gameObject()->activeSelf());
}

TEST_F(ScenePhotographTest, TheShutterSoundsTheMapOpensAndTheFrameGoesWithTheBarsBack) {
    SetChapter(1, -1, false);
    const engine::Vector2 top = topHub->anchoredPosition(), bottom = bottomHub->anchoredPosition();
    screen->ShowPhotograph();
    Advance(0.7f);
    screen->OnPhotographBtnClick();
    const double tapped = now;
    EXPECT_TRUE(screen->isOpenStroyMapByPhoto);
    EXPECT_FALSE(screen->photographBgBtn->gameObject()->activeSelf());
    EXPECT_EQ(analytics.SentNames(), (std::vector<std::string>{"ShowPhotograph", "OnPhotographBtnClick"}));
    Count(QVObserver::HelpGame_PhotoOver);

    Advance(0.82f);
    EXPECT_TRUE(soundTimes[kCamera].empty());
    Advance(0.03f);
    ASSERT_EQ(soundTimes[kCamera].size(), 1u);
    EXPECT_NEAR(soundTimes[kCamera][0] - tapped, 0.8333, 0.015);
    EXPECT_TRUE(Shown(StoryScrollMapAlert::kPanelName));

    Advance(static_cast<float>(tapped + 1.38 - now));
    EXPECT_TRUE(screen->photographObj->activeSelf());
    EXPECT_TRUE(fired[std::string(QVObserver::HelpGame_PhotoOver)].empty());
    Advance(0.04f);
    EXPECT_FALSE(screen->photographObj->activeSelf());
    EXPECT_FALSE(screen->photographBlur->gameObject()->activeSelf());
    EXPECT_FALSE(screen->photographFocusObj->activeSelf());
    EXPECT_FALSE(screen->photographAnim->enabled());
    EXPECT_EQ(fired[std::string(QVObserver::HelpGame_PhotoOver)].size(), 1u);
    EXPECT_EQ(topHub->anchoredPosition().y, top.y);
    EXPECT_EQ(bottomHub->anchoredPosition().y, bottom.y);
    Advance(1.0f);
    EXPECT_EQ(soundTimes[kCamera].size(), 1u);
}

// The blur material on the software screen: a picture black on its left half and white on its
// right, drawn four screen pixels a texel; the texel just left of the edge is black in the picture
// and grey in the blurred copy (radius 4: about 35 % of the white side reaches it).
class BlurSizePictureTest : public SceneScreenTest {
protected:
    BlurSizePictureTest() {
        auto texture = std::make_shared<engine::Texture2D>(16, 16);
        std::span<uint8_t> px = texture->GetPixelData();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                uint8_t* p = px.data() + (static_cast<size_t>(y) * 16 + x) * 4;
                p[0] = p[1] = p[2] = x < 8 ? 0 : 255;
                p[3] = 255;
            }
        texture->Apply();
        sprite_ = engine::Sprite::Create(texture);
        node_ = RectNode("Blurred", canvasRect, {64, 64}, {0, 0});
        image_ = node_->gameObject()->AddComponent<engine::Image>();
        image_->SetSprite(sprite_.get());
        engine::Material m;
        shader_ = std::make_shared<BlurSizeShader>(1, 4);
        m.shader = shader_;
        image_->SetMaterial(m);
    }
    void SetSize(float size) {
        engine::Material m = image_->material();
        m.SetFloat(BlurSizeShader::kSizeProperty, size);
        image_->SetMaterial(m);
        Step();
    }
    // The grey of the screen pixel at the middle of texel column `column` (0 … 15).
    int GreyAt(int column) const {
        const int x = kWidth / 2 - 32 + column * 4 + 2;
        return offscreen->ReadPixel(x, kHeight / 2).r;
    }

    std::unique_ptr<engine::Sprite> sprite_;
    engine::RectTransform* node_ = nullptr;
    engine::Image* image_ = nullptr;
    std::shared_ptr<BlurSizeShader> shader_;
};

TEST_F(BlurSizePictureTest, SizeIsTheBlurredCopysOpacityMadeOnce) {
    SetSize(0);
    EXPECT_LE(GreyAt(7), 3);
    EXPECT_GE(GreyAt(8), 252);
    // Nothing to show: no copy made yet.
    EXPECT_EQ(shader_->copiesMade(), 0);

    SetSize(HelpGameSceneUI::kFlashPeak);
    const int peakDark = GreyAt(7), peakLight = GreyAt(8);
    EXPECT_NEAR(peakDark, 89, 14);
    EXPECT_NEAR(peakLight, 255 - 89, 14);
    // Far from the edge the blur changes nothing.
    EXPECT_LE(GreyAt(1), 3);
    EXPECT_GE(GreyAt(14), 252);

    SetSize(HelpGameSceneUI::kFlashPeak / 2);
    EXPECT_NEAR(GreyAt(7), peakDark / 2, 4);
    SetSize(HelpGameSceneUI::kFlashPeak * 2);
    EXPECT_NEAR(GreyAt(7), peakDark, 2);
    SetSize(-1);
    EXPECT_LE(GreyAt(7), 3);
    EXPECT_EQ(shader_->copiesMade(), 1);
}

TEST(BlurSizeShaderTest, OpacityIsSizeOverThePeakClamped) {
    const float cases[][2] = {{-1, 0}, {0, 0}, {0.6f, 0.25f}, {1.2f, 0.5f}, {2.4f, 1}, {5, 1}};
    for (const auto& c : cases) EXPECT_NEAR(BlurSizeShader::OpacityFor(c[0]), c[1], 1e-5f) << c[0];
}

}  // namespace
}  // namespace tessavel::testing
