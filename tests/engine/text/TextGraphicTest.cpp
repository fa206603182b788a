/*
 * Renders Text components on a canvas into an offscreen backend and checks them at two levels:
 * pixels read back from a drawn frame, and the vertex mesh a label builds. The fixture sets a
 * 540x960 screen against a 1080x1920 reference, so labels are placed in design units that cover
 * half a pixel each. A mesh is brought up to date by GetMesh or by stepping a frame, and
 * meshRebuildCount shows how often that cost a build. UISystem and Screen are global state, which
 * is why the fixture resets them.
 */
#include "engine/text/Text.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/text/Bidi.h"
#include "engine/text/Shadow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// A 1080x1920 canvas drawn offscreen at half size.
class TextScene : public ::testing::Test {
protected:
    void SetUp() override {
        // UISystem is one instance for the whole process, so what an earlier test left in it is
        // cleared before this test adds its canvas.
        UISystem::Instance().ResetForTests();
        UISystem::Instance().Install();
        Screen::SetSize(540, 960);
        canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObject->AddComponent<Canvas>();
        auto* scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        auto backend = std::make_unique<OffscreenBackend>(540, 960);
        // Taken before the move below: from then on UISystem owns the backend, and this is only a
        // borrowed pointer for reading pixels.
        offscreen = backend.get();
        ASSERT_TRUE(offscreen->valid());
        UISystem::Instance().SetBackend(std::move(backend));
        UISystem::Instance().SetClearColor(Color::black());
    }
    void TearDown() override {
        UISystem::Instance().ResetForTests();
        Screen::ResetForTests();
    }

    // A label whose rectangle has its bottom-left corner at `bottomLeft` (design units).
    Text* MakeText(const std::string& text, Vector2 bottomLeft, Vector2 size, int fontSize = 60) {
        auto* go = GameObject::CreateWith<RectTransform>("Label", canvasObject->transform());
        auto* rt = static_cast<RectTransform*>(go->transform());
        // With both anchors and the pivot at the parent's bottom-left corner, sizeDelta is the
        // plain size and anchoredPosition the plain corner, so the arguments go in unchanged.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(bottomLeft);
        auto* label = go->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        return label;
    }

    // Ink (bright pixels) inside a design-space rectangle.
    int InkIn(Rect r) const {
        int count = 0;
        // Design units are halved to pixels and rows are flipped, because ReadPixel counts y from
        // the top: design y 1600 becomes 800 and reads row 159. Only red is tested, so white and
        // red text count as ink but a blue outline does not.
        for (int y = int(r.yMin() / 2); y < int(r.yMax() / 2); ++y)
            for (int x = int(r.xMin() / 2); x < int(r.xMax() / 2); ++x)
                if (offscreen->ReadPixel(x, 959 - y).r > 128) ++count;
        return count;
    }

    testing::FrameStepper frames;
    GameObject* canvasObject = nullptr;
    OffscreenBackend* offscreen = nullptr;
};

TEST_F(TextScene, LatinChineseAndArabicRenderInsideTheirRects) {
    const Rect latin(60, 1600, 960, 200), chinese(60, 1300, 960, 200), arabic(60, 1000, 960, 200);
    MakeText("Tessavel puzzles: 125 pieces", latin.position(), latin.size());
    MakeText("拼图游戏，一起来玩吧", chinese.position(), chinese.size())
        ->SetFont(Font::CreateFromName("Noto Sans", "zh-CN"));
    auto* ar = MakeText("مرحبا بك في اللعبة 125", arabic.position(), arabic.size());
    ar->SetFont(Font::CreateFromName("Noto Sans", "ar"));
    ar->SetDirection(TextDirection::Auto);
    ar->SetAlignment(TextAnchor::UpperRight);
    auto* shaped = MakeText(Bidi::ToDisplayOrder("مرحبا بك في اللعبة 125"), {60, 700}, {960, 200});
    shaped->SetAlignment(TextAnchor::UpperRight);
    auto* wrapped = MakeText("A longer sentence that wraps onto a second line here", {60, 300}, {600, 300});
    wrapped->SetColor(Color::white());
    auto* rich = MakeText("<b>Bold</b> <i>italic</i> <color=#ff3030>red</color> <size=90>big</size>",
                          {60, 60}, {960, 200});
    auto* outline = rich->gameObject()->AddComponent<Outline>();
    outline->SetEffectColor(Color(0.2f, 0.4f, 1.0f));
    outline->SetEffectDistance({3, 3});
    frames.Step();
    ASSERT_TRUE(offscreen->SavePng(std::string(TESSAVEL_BINARY_DIR) + "/text-scripts.png"));

    for (const Rect& r : {latin, chinese, arabic}) EXPECT_GT(InkIn(r), 200) << r;
    EXPECT_EQ(InkIn(Rect(0, 1810, 1080, 110)), 0);  // above the first label
    EXPECT_EQ(InkIn(Rect(0, 1200, 1080, 100)), 0);  // between the Chinese and Arabic labels
    // The right-aligned Arabic ends at the rectangle's right edge.
    EXPECT_GT(InkIn(Rect(900, 1000, 120, 200)), 0);
    EXPECT_EQ(InkIn(Rect(1020, 1000, 60, 200)), 0);
    // The long sentence wrapped: ink on two lines, none to the right of its rectangle.
    EXPECT_GT(InkIn(Rect(60, 520, 600, 80)), 0);
    // The rectangle spans y 300 to 600 and is filled from the top, so the 60-unit first line falls
    // in 520 to 600 and the second in 440 to 520.
    EXPECT_GT(InkIn(Rect(60, 440, 600, 80)), 0);
    EXPECT_EQ(InkIn(Rect(670, 300, 400, 300)), 0);
    // The colour tag and the outline both reach the pixels.
    int red = 0, blue = 0;
    // Raw pixels counted from the top, not design units: rows 830 to 929 and columns 30 to 509
    // cover the rich label's rectangle.
    for (int y = 960 - 130; y < 960 - 30; ++y)
        for (int x = 30; x < 510; ++x) {
            Color32 c = offscreen->ReadPixel(x, y);
            // Each comparison adds 0 or 1. The tag's (255, 48, 48) passes here while white fails
            // on green; the outline's (51, 102, 255) passes the blue test, where white fails on
            // red.
            red += c.r > 200 && c.g < 100 && c.b < 100;
            blue += c.b > 200 && c.r < 100;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
}

TEST_F(TextScene, MeshIsOneQuadAGlyphFromTheFontAtlas) {
    Text* label = MakeText("Hi 中", {0, 0}, {800, 200});
    frames.Step();
    const VertexHelper& mesh = label->GetMesh();
    // Three glyphs with four vertices and six indices each; the space gets no quad.
    EXPECT_EQ(mesh.currentVertCount(), 12);
    EXPECT_EQ(mesh.currentIndexCount(), 18);
    EXPECT_EQ(label->mainTexture(), &label->font()->atlas());
    // Rendered at the canvas's scale: a 60-unit label gets glyphs for 30 pixels.
    EXPECT_FLOAT_EQ(label->pixelsPerUnit(), 0.5f);
    // The size stays in the label's own units although the glyphs are rasterised at half of it.
    EXPECT_EQ(label->cachedTextGenerator().fontSizeUsedForBestFit(), 60);

    label->SetFont(nullptr);
    EXPECT_EQ(label->GetMesh().currentVertCount(), 0);
    EXPECT_EQ(label->mainTexture(), nullptr);
}

TEST_F(TextScene, ChangingAPropertyRebuildsOnlyWhenItDiffers) {
    Text* label = MakeText("same", {0, 0}, {800, 200});
    // Settles the pending first build, so that the count read next is a stable baseline.
    label->GetMesh();
    int builds = label->meshRebuildCount();
    label->SetText("same");
    label->SetFontSize(60);
    label->GetMesh();
    EXPECT_EQ(label->meshRebuildCount(), builds);
    label->SetText("other");
    label->GetMesh();
    EXPECT_EQ(label->meshRebuildCount(), builds + 1);
}

TEST_F(TextScene, BestFitShrinksALongLabel) {
    Text* label = MakeText("A label far too long for its box at the largest size", {0, 0}, {400, 100}, 80);
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(10);
    label->SetResizeTextMaxSize(80);
    label->GetMesh();
    const TextGenerator& gen = label->cachedTextGenerator();
    EXPECT_LT(gen.fontSizeUsedForBestFit(), 80);
    EXPECT_GE(gen.fontSizeUsedForBestFit(), 10);
    // Shrinking must not drop text. The string is ASCII, so its byte size equals its character
    // count.
    EXPECT_EQ(gen.characterCountVisible(), static_cast<int>(label->text().size()));
}

TEST_F(TextScene, PreferredSizeFollowsTheText) {
    Text* label = MakeText("wide words", {0, 0}, {100, 100});
    float one = label->preferredWidth();
    label->SetText("wide words wide words");
    // Preferred width is measured without wrapping, or the 100-unit box would cap it. Two copies
    // and a space come to a little over twice the width, and 1.9 leaves slack.
    EXPECT_GT(label->preferredWidth(), one * 1.9f);
    // Wrapped at its 100-unit width it takes several lines.
    EXPECT_GT(label->preferredHeight(), label->cachedTextGeneratorForLayout().GetPreferredHeight(
                                            "w", label->GetGenerationSettings({100, 0})) *
                                            2);
}

TEST_F(TextScene, GrowingAtlasRebuildsTheTextNextFrame) {
    Text* label = MakeText("abc", {0, 0}, {400, 100});
    label->SetFont(Font::CreateFromName("DejaVu Sans"));
    frames.Step();
    int builds = label->meshRebuildCount();
    // Another label on the same font fills the atlas past its first page size.
    uint64_t layout = label->font()->atlas().layoutVersion();
    // Ever larger glyphs are requested until the layout version changes. The limit of 400 ends the
    // loop after at most 43 rounds, and the assertion below then reports the failure.
    for (int size = 100; label->font()->atlas().layoutVersion() == layout && size < 400; size += 7)
        label->font()->RequestCharactersInTexture("ABCDEFGHIJKLMNOPQRSTUVWXYZ", size);
    ASSERT_NE(label->font()->atlas().layoutVersion(), layout);
    frames.Step();
    // Nothing on the label itself changed; the new atlas layout alone causes exactly one rebuild.
    EXPECT_EQ(label->meshRebuildCount(), builds + 1);
    EXPECT_EQ(label->cachedTextGenerator().atlasLayoutVersion(), label->font()->atlas().layoutVersion());
}

TEST_F(TextScene, CanvasScaleChangeRendersGlyphsAgain) {
    Text* label = MakeText("abc", {0, 0}, {400, 100});
    frames.Step();
    const int builds = label->meshRebuildCount();
    // With the reference equal to the 540x960 screen the scale goes from 0.5 to 1, so glyphs made
    // for 30 pixels no longer suit a 60-unit label.
    canvasObject->GetComponent<CanvasScaler>()->SetReferenceResolution({540, 960});
    frames.StepFrames(2);
    EXPECT_FLOAT_EQ(label->pixelsPerUnit(), 1.0f);
    EXPECT_EQ(label->meshRebuildCount(), builds + 1);
    frames.Step();
    EXPECT_EQ(label->meshRebuildCount(), builds + 1);
}

TEST_F(TextScene, ShadowAddsOneTintedCopyUnderneath) {
    Text* label = MakeText("A", {0, 0}, {400, 100});
    label->SetColor(Color(1, 1, 1, 0.5f));
    auto* shadow = label->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectColor(Color(1, 0, 0, 1));
    shadow->SetEffectDistance({3, -4});
    const VertexHelper& mesh = label->GetMesh();
    ASSERT_EQ(mesh.currentVertCount(), 8);
    ASSERT_EQ(mesh.currentIndexCount(), 12);
    // Vertices 0 to 3 are the shadow copy and 4 to 7 the glyph itself, so v[0] and v[4] are the
    // same corner, apart by the effect distance.
    const auto& v = mesh.vertices();
    EXPECT_NEAR(v[0].position.x, v[4].position.x + 3, 1e-4f);
    EXPECT_NEAR(v[0].position.y, v[4].position.y - 4, 1e-4f);
    EXPECT_EQ(v[0].color, Color32(255, 0, 0, 128));  // effect colour with the graphic's alpha
    EXPECT_EQ(v[4].color.r, 255);
    EXPECT_EQ(v[4].color.g, 255);
    // The copy's triangles come first, so the text draws over its shadow.
    EXPECT_LT(mesh.indices()[0], 4u);
    EXPECT_GE(mesh.indices()[6], 4u);
}

TEST_F(TextScene, OutlineDrawsFourDiagonalCopies) {
    Text* label = MakeText("A", {0, 0}, {400, 100});
    auto* outline = label->gameObject()->AddComponent<Outline>();
    outline->SetEffectDistance({2, 2});
    outline->SetEffectColor(Color::black());
    const VertexHelper& mesh = label->GetMesh();
    ASSERT_EQ(mesh.currentVertCount(), 20);
    ASSERT_EQ(mesh.currentIndexCount(), 30);
    const auto& v = mesh.vertices();
    // The glyph's own quad comes last, after four copies of four vertices, hence index 16. Each
    // copy is measured by its first corner against this one.
    const Vector3 own = v[16].position;
    std::vector<Vector2> offsets;
    for (int c = 0; c < 4; ++c) offsets.push_back(Vector2(v[size_t(c) * 4].position - own));
    for (Vector2 expected : {Vector2(2, 2), Vector2(2, -2), Vector2(-2, 2), Vector2(-2, -2)})
        EXPECT_NE(std::find(offsets.begin(), offsets.end(), expected), offsets.end())
            << expected.x << "," << expected.y;
    // Disabling has to cause a rebuild, or GetMesh would still return 20 vertices.
    outline->SetEnabled(false);
    EXPECT_EQ(label->GetMesh().currentVertCount(), 4);
    // Outlines are found as shadows, so callers can recolour every effect at once.
    EXPECT_EQ(label->GetComponents<Shadow>().size(), 1u);
}

TEST_F(TextScene, EffectDistanceIsClamped) {
    Text* label = MakeText("A", {0, 0}, {400, 100});
    auto* shadow = label->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({5000, -5000});
    // Each axis is limited on its own to 600 and keeps its sign.
    EXPECT_EQ(shadow->effectDistance(), Vector2(600, -600));
}

}  // namespace
}  // namespace engine
