/*
 * Covers text with inline pictures, best-fit sizing, gradient colours, letters on an arc and
 * underlines. Most tests build a node on the canvas, set the component up and call GetMesh, since
 * layout, fitting and vertex colours are worked out when the mesh is built. Some effects need
 * frames as well: an oversized picture shrinks one frame later, and the letters pop in over time.
 * TextProQuad turns bracketed keys into quad tags, and TextPro lays its pictures over the places
 * those tags reserve.
 */
#include "framework/ui/widgets/TextWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace {

using tessavel::TextPro;
using tessavel::TextProQuad;

class TextWidgetsTest : public widgettest::WidgetTest {
protected:
    engine::Sprite* MakeSprite(const std::string& name, int w, int h,
                               engine::Color32 c = {255, 255, 255, 255}) {
        // The vector owns the sprites and callers get plain pointers. These stay valid as the
        // vector grows, because only the owning pointers move and not the sprites.
        sprites.push_back(engine::Sprite::Create(std::make_shared<engine::PixelTexture>(w, h, c)));
        sprites.back()->SetName(name);
        return sprites.back().get();
    }
    engine::GameObject* Node(const char* name, engine::Vector2 size) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, canvasObject->transform());
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(size);
        return go;
    }
    int ActiveChildren(engine::GameObject* go) {
        int n = 0;
        for (int i = 0; i < go->transform()->childCount(); ++i)
            n += go->transform()->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
};

struct QuadCase {
    const char* name;
    const char* input;
    int fontSize;
    const char* expected;
    int pictures;
};

TEST_F(TextWidgetsTest, TextProQuadConvertsRegisteredTags) {
    // The size field is the picture's height, padded to four digits, and the width field is its
    // width divided by its height. Sizes are scaled by font size / 60, so a 96-unit picture
    // becomes 48 at size 30. A 1200 x 300 picture is brought down to 500 x 125, hence 0125 and
    // 4.000.
    const std::vector<QuadCase> cases = {
        {"tag between words", "Get [Coin] now", 60, "Get <quad material=1 size=0096 width=1.000 /> now", 1},
        {"unknown key", "Get [Gem] now", 60, "Get [Gem] now", 0},
        {"key, comma and number, blanks", "Get [ Coin , 3] now", 60,
         "Get <quad material=1 size=0096 width=1.000 /> now", 1},
        {"scaled by the font size", "[Coin]", 30, "<quad material=1 size=0048 width=1.000 />", 1},
        {"fitted into 500 x 500", "a[Wide]b", 60, "a<quad material=1 size=0125 width=4.000 />b", 1},
        {"two tags", "[Coin] and [Wide]", 60,
         "<quad material=1 size=0096 width=1.000 /> and <quad material=1 size=0125 width=4.000 />", 2},
    };
    engine::Sprite* coin = MakeSprite("Coin", 96, 96);
    engine::Sprite* wide = MakeSprite("Wide", 1200, 300);
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = Node("Label", {600, 200});
        auto* pro = go->AddComponent<TextPro>();
        pro->SetFontSize(c.fontSize);
        auto* quad = go->AddComponent<TextProQuad>();
        quad->AddSprite("Coin", coin);
        quad->AddSprite("Wide", wide);
        quad->AddSprite("Coin", wide);  // a key keeps its first sprite
        quad->SetTextProText(c.input);
        EXPECT_EQ(pro->text(), c.expected);
        EXPECT_EQ(static_cast<int>(pro->spriteInfos().size()), c.pictures);
        EXPECT_EQ(ActiveChildren(go), c.pictures);
        // Sync on the converted text: no tag left, every picture hidden, the text kept.
        quad->Sync();
        EXPECT_EQ(pro->text(), c.expected);
        EXPECT_EQ(ActiveChildren(go), 0);
        engine::DestroyImmediate(go);
    }
}

TEST_F(TextWidgetsTest, BestFitScanAndBisectionAgree) {
    struct FitCase {
        const char* text;
        engine::Vector2 rect;
        int expected;  // -1: only compare
    };
    // Has to outlive the cases, which keep only a pointer to its characters. Without blanks it
    // offers no place to break between words.
    const std::string longText(200, 'x');
    const std::vector<FitCase> cases = {
        {"short", {600, 200}, 80},
        {"A sentence that has to wrap over several lines to fit in the box", {400, 300}, -1},
        {"Collect <quad material=1 size=0060 width=1.000 /> coins and <quad material=1 size=0060 width=1.000 "
         "/> stars",
         {500, 200},
         -1},
        {longText.c_str(), {30, 30}, 20},  // fits nowhere: ends at the minimum
        {"word", {1, 1}, 20},
    };
    engine::TextGenerator gen;
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.text);
        engine::TextGenerationSettings s;
        s.font = engine::Font::Default();
        // Without a font there would be no layout to compare, so the test stops here.
        ASSERT_TRUE(s.font);
        s.generationExtents = c.rect;
        s.resizeTextForBestFit = true;
        // The limits are also the two extreme results: a short word in a large box gets the full
        // 80, and text that fits at no size gets 20.
        s.resizeTextMinSize = 20;
        s.resizeTextMaxSize = 80;
        // Both searches use the same generator and settings, so a difference can come only from
        // the way the sizes are tried.
        const int scan = tessavel::textfit::PopulateBestFit(gen, c.text, s, false);
        const int bisect = tessavel::textfit::PopulateBestFit(gen, c.text, s, true);
        EXPECT_EQ(scan, bisect);
        if (c.expected >= 0) {
            EXPECT_EQ(bisect, c.expected);
        }
        // The last size tried need not be the one chosen, so the generator must end up with the
        // layout of the chosen size.
        EXPECT_EQ(gen.fontSizeUsedForBestFit(), bisect);  // the generator holds the chosen layout
    }
}

TEST_F(TextWidgetsTest, BestFitThatFitsNowhereEndsAtTheMinimum) {
    engine::GameObject* go = Node("Label", {40, 40});
    auto* pro = go->AddComponent<TextPro>();
    pro->SetText("This text is far too long for a box this small at any size at all");
    pro->SetResizeTextForBestFit(true);
    pro->SetResizeTextMaxSize(40);
    pro->SetResizeTextMinSize(20);
    for (bool scan : {true, false}) {
        pro->SetScanBestFit(scan);
        // Forces the next GetMesh to fit the text again, so that the second pass does not read the
        // result of the first.
        pro->SetVerticesDirty();
        pro->GetMesh();
        EXPECT_EQ(pro->lastFitSize(), 20);
        EXPECT_EQ(pro->cachedTextGenerator().fontSizeUsedForBestFit(), 20);
        // Text that is too tall even at the minimum size must still show a line rather than
        // vanish.
        EXPECT_GE(pro->VisibleLines(), 1);
    }
}

TEST_F(TextWidgetsTest, TextProWarnsAndWrapsWhenItOverflows) {
    std::vector<std::string> warnings;
    // The sink writes into a local vector, so it must not stay installed after this test.
    auto prev = engine::Debug::SetSink([&](engine::LogType t, std::string_view m) {
        if (t == engine::LogType::Warning) warnings.emplace_back(m);
    });
    auto* pro = Node("Label", {300, 100})->AddComponent<TextPro>();
    pro->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    frames.Step();
    // Put back before the checks, because a failed ASSERT leaves the test at once and would skip
    // it.
    engine::Debug::SetSink(prev);
    // Overflow does not last: within one frame the component has set wrapping again and warned
    // once.
    EXPECT_EQ(pro->horizontalOverflow(), engine::HorizontalWrapMode::Wrap);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], TextPro::kWrapWarning);
}

TEST_F(TextWidgetsTest, APictureWiderThanItsPlaceholderShrinksAFrameLater) {
    engine::GameObject* go = Node("Label", {800, 200});
    auto* pro = go->AddComponent<TextPro>();
    pro->SetFontSize(40);
    // A placeholder is size * width units wide: 40 * 1 = 40 for the first, 50 * 2 = 100 for the
    // second.
    pro->SetText("a <quad material=1 size=40 width=1 /> b <quad material=1 size=50 width=2 /> c");
    // The first picture is wider than its 40-unit placeholder, the second narrower than its 100.
    pro->AddImages({{MakeSprite("Big", 100, 50), {100, 50}}, {MakeSprite("Small", 60, 60), {60, 60}}});
    pro->GetMesh();
    auto* first = static_cast<engine::RectTransform*>(go->transform()->GetChild(0));
    auto* second = static_cast<engine::RectTransform*>(go->transform()->GetChild(1));
    EXPECT_EQ(first->sizeDelta(), engine::Vector2(100, 50));  // not yet
    frames.Step();
    // The picture keeps its proportions: 40 / 100 = 0.4, so 100 x 50 becomes 40 x 20. The second
    // is 60 wide in a place of 100 and is left alone.
    EXPECT_NEAR(first->sizeDelta().x, 40.0f, 0.01f);
    EXPECT_NEAR(first->sizeDelta().y, 20.0f, 0.01f);
    EXPECT_EQ(second->sizeDelta(), engine::Vector2(60, 60));
    // Placed over its placeholder: centred on it, 5 units low, and the placeholder collapsed.
    const auto& quads = pro->cachedTextGenerator().quads();
    ASSERT_EQ(quads.size(), 2u);
    // Asks for a new mesh, so that positions and vertices are read after the shrinking.
    pro->SetVerticesDirty();
    const auto& mesh = pro->GetMesh();
    // 30 is half of the 60-unit picture, on both axes, and the 5 is the drop.
    EXPECT_NEAR(second->localPosition().x, quads[1].rect.x + 30.0f, 0.5f);
    EXPECT_NEAR(second->localPosition().y, quads[1].rect.y + 30.0f - 5.0f, 0.5f);
    const auto& v = mesh.vertices();
    ASSERT_GE(v.size(), 8u);
    const size_t last = v.size() - 4;
    // With all four corners at one point the quad has no area, so nothing is drawn behind the
    // picture.
    EXPECT_EQ(v[last].position, v[last + 3].position);
    EXPECT_EQ(v[last + 1].position, v[last + 3].position);
    EXPECT_EQ(v[last + 2].position, v[last + 3].position);
}

TEST_F(TextWidgetsTest, AnInlinePictureIsDrawnInTheLine) {
    auto backend = std::make_unique<engine::OffscreenBackend>(1080, 1920);
    if (!backend->valid()) GTEST_SKIP() << "no offscreen renderer";
    // The plain pointer is taken before the move, since the UI system owns the backend from then
    // on and the pixels are read through this one.
    engine::OffscreenBackend* screen = backend.get();
    engine::UISystem::Instance().SetBackend(std::move(backend));
    engine::GameObject* go = Node("Label", {900, 200});
    auto* pro = go->AddComponent<TextPro>();
    pro->SetFontSize(60);
    pro->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* quad = go->AddComponent<TextProQuad>();
    quad->AddSprite("Red", MakeSprite("Red", 96, 96, {230, 20, 20, 255}));
    quad->SetTextProText("Win [Red] now");
    frames.StepFrames(3);
    // The start values lie outside the screen on the wrong sides, so the position checks fail if
    // no red pixel is found.
    int red = 0, minX = 1 << 30, maxX = -1;
    for (int y = 0; y < 1920; y += 2)
        for (int x = 0; x < 1080; x += 2) {
            engine::Color32 p = screen->ReadPixel(x, y);
            // The sprite is 230, 20, 20. The thresholds leave some room for blending at its edges,
            // yet shut out the text and the background.
            if (p.r > 200 && p.g < 60 && p.b < 60) ++red, minX = std::min(minX, x), maxX = std::max(maxX, x);
        }
    // About 96 x 96 pixels (sampled every other pixel), between the two words near the centre.
    EXPECT_GT(red, 48 * 48 * 8 / 10);
    EXPECT_LT(red, 48 * 48 * 12 / 10);
    EXPECT_LT(minX, 540);
    EXPECT_GT(maxX, 540 - 60);
}

struct GradientCase {
    const char* name;
    tessavel::GradientFont::GradientType type;
    float offset;
    engine::Vector2 size;
    engine::Color32 low, high;  // colour of the lowest (leftmost) and highest (rightmost) vertices
};

TEST_F(TextWidgetsTest, GradientEnds) {
    const engine::Color32 start{10, 20, 30, 255}, end{200, 100, 50, 255};
    // With no offset the start colour lies at the top or at the right, and the end colour
    // opposite. An offset of 1 pushes the end colour over the whole mesh. A mesh without extent
    // along the gradient has no range to divide by and takes a single colour: the end colour at
    // offset 0, the start colour at −1.
    const std::vector<GradientCase> cases = {
        {"vertical", tessavel::GradientFont::GradientType::Vertical, 0.0f, {100, 50}, end, start},
        {"horizontal", tessavel::GradientFont::GradientType::Horizontal, 0.0f, {100, 50}, end, start},
        {"offset 1 paints the end colour",
         tessavel::GradientFont::GradientType::Vertical,
         1.0f,
         {100, 50},
         end,
         end},
        {"flat mesh", tessavel::GradientFont::GradientType::Vertical, 0.0f, {100, 0}, end, end},
        {"flat mesh, negative offset",
         tessavel::GradientFont::GradientType::Horizontal,
         -1.0f,
         {0, 50},
         start,
         start},
    };
    for (const GradientCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = Node("Graphic", c.size);
        auto* image = go->AddComponent<engine::Image>();
        auto* g = go->AddComponent<tessavel::GradientFont>();
        g->Type = c.type;
        g->Offset = c.offset;
        g->StartColor = start;
        g->EndColor = end;
        // The gradient's fields are set after it was added, so the mesh has to be built again to
        // pick them up.
        image->SetVerticesDirty();
        const auto& v = image->GetMesh().vertices();
        ASSERT_FALSE(v.empty());
        const bool vertical = c.type == tessavel::GradientFont::GradientType::Vertical;
        auto coord = [&](const engine::UIVertex& u) { return vertical ? u.position.y : u.position.x; };
        size_t lo = 0, hi = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            // The strict comparisons leave both indices at 0 on a flat mesh, so the same vertex is
            // checked against both colours.
            if (coord(v[i]) < coord(v[lo])) lo = i;
            if (coord(v[i]) > coord(v[hi])) hi = i;
        }
        EXPECT_EQ(v[lo].color, c.low);
        EXPECT_EQ(v[hi].color, c.high);
        engine::DestroyImmediate(go);
    }
}

class AnimationTextTest : public TextWidgetsTest {
protected:
    tessavel::AnimationText* Make(bool jump) {
        engine::GameObject* go = Node("Arc", {400, 100});
        auto* prefabObject = Node("Letter", {40, 40});
        auto* prefab = prefabObject->AddComponent<engine::Text>();
        // The letter template stands on the canvas, outside the arc, so it is not one of the
        // letters.
        prefab->SetFontSize(30);
        auto* anim = go->AddComponent<tessavel::AnimationText>();
        anim->textIsJump = jump;
        anim->radius = 200;
        anim->textPrefab = prefab;
        // The list starts with one letter; the others needed for a longer word are added by
        // SetText.
        anim->childObjects.emplace_back(engine::Instantiate(prefab, go->transform()));
        return anim;
    }
    // Covers the whole list, spare letters included, so its length also shows how many have been
    // made.
    std::vector<bool> Shown(tessavel::AnimationText* a) {
        std::vector<bool> out;
        for (auto& t : a->childObjects) out.push_back(t->gameObject()->activeSelf());
        return out;
    }
};

TEST_F(AnimationTextTest, TwoLettersAfterFour) {
    for (bool jump : {true, false}) {
        SCOPED_TRACE(jump ? "jumping" : "still");
        tessavel::AnimationText* a = Make(jump);
        a->SetText("WORD");
        frames.StepSeconds(0.5f, 0.05f);
        EXPECT_EQ(Shown(a), (std::vector<bool>{true, true, true, true}));
        // The shorter word reuses the first two letters. The other two are switched off and stay
        // in the list, which remains four long.
        a->SetText("AB");
        frames.StepSeconds(0.5f, 0.05f);
        EXPECT_EQ(Shown(a), (std::vector<bool>{true, true, false, false}));
        EXPECT_EQ(a->childObjects[0]->text(), "A");
        EXPECT_EQ(a->childObjects[1]->text(), "B");
        // No width limit: the letters end at their full size.
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(a->childObjects[static_cast<size_t>(i)]->transform()->localScale().x, 1.0f, 1e-3f);
        // Symmetric on the arc: the first letter left of the centre and turned the other way.
        auto* first = a->childObjects[0]->rectTransform();
        auto* second = a->childObjects[1]->rectTransform();
        EXPECT_LT(first->anchoredPosition().x, 0.0f);
        EXPECT_GT(second->anchoredPosition().x, 0.0f);
    }
}

TEST_F(AnimationTextTest, TheLettersPopInOneAfterAnother) {
    tessavel::AnimationText* a = Make(true);
    a->SetText("ABC");
    EXPECT_EQ(Shown(a), (std::vector<bool>{true, false, false}));  // the first at once
    // One step of 0.021 s is long enough for one more letter but not for two.
    frames.Step(0.021f);
    EXPECT_EQ(Shown(a), (std::vector<bool>{true, true, false}));
    frames.Step(0.021f);
    EXPECT_EQ(Shown(a), (std::vector<bool>{true, true, true}));
    // Each grows from half size, past full size (back-out), and settles at 1.
    frames.StepSeconds(0.5f, 0.02f);
    for (auto& t : a->childObjects) EXPECT_NEAR(t->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(AnimationTextTest, AWidthLimitScalesTheWord) {
    tessavel::AnimationText* a = Make(false);
    // Four letters at font size 30 need far more than 20 units, so the whole word has to shrink.
    // Still letters get their scale within SetText, which is why no frame is stepped before
    // reading it.
    a->textMaxWidth = 20;
    a->SetText("WIDE");
    const float k = a->childObjects[0]->transform()->localScale().x;
    EXPECT_GT(k, 0.0f);
    EXPECT_LT(k, 1.0f);
}

TEST_F(TextWidgetsTest, UnderlinesFollowTheLines) {
    for (engine::TextAnchor align : {engine::TextAnchor::UpperLeft, engine::TextAnchor::MiddleCenter}) {
        engine::GameObject* go = Node("Link", {300, 200});
        auto* text = go->AddComponent<engine::Text>();
        text->SetFontSize(30);
        text->SetAlignment(align);
        text->SetText("first line\nsecond");
        // Lays the text out first, so that the generator holds the two lines before any underline
        // is made.
        text->GetMesh();
        engine::GameObject* line = Node("Line", {10, 3});
        // An odd position that no calculation here would give, so a copy that was never placed can
        // be told by it.
        line->transform()->SetLocalPosition({7, 9, 0});
        auto* u = go->AddComponent<tessavel::UnderLineText>();
        u->_text = text;
        // Without a template the width is 0 and no line is made, which the count of two children
        // below confirms.
        EXPECT_EQ(u->GenerateUnderLine(), 0.0f);  // no template
        u->_lineGameObject = line;
        const float widest = u->GenerateUnderLine();
        ASSERT_EQ(go->transform()->childCount(), 2);
        auto* l0 = static_cast<engine::RectTransform*>(go->transform()->GetChild(0));
        auto* l1 = static_cast<engine::RectTransform*>(go->transform()->GetChild(1));
        EXPECT_GT(l0->sizeDelta().x, l1->sizeDelta().x);
        EXPECT_FLOAT_EQ(widest, l0->sizeDelta().x);
        EXPECT_FLOAT_EQ(l0->sizeDelta().y, 3.0f);
        engine::TextGenerator measure;
        // An underline is as wide as its own line measured with the text's settings, not as wide
        // as the box. Its height of 3 comes from the template.
        EXPECT_NEAR(l1->sizeDelta().x,
                    measure.GetPreferredWidth("second", text->GetGenerationSettings({300, 200})), 0.01f);
        if (align == engine::TextAnchor::UpperLeft) {
            EXPECT_EQ(l0->localPosition(), engine::Vector3(7, 9, 0));  // unplaced
            EXPECT_EQ(l1->localPosition(), engine::Vector3(7, 9, 0));
        } else {
            const auto& lines = text->cachedTextGenerator().lines();
            EXPECT_NEAR(l0->localPosition().x, 0.0f, 1e-4f);
            // The box is 200 high and centred, so its top edge is at 100. Each underline lies
            // below its own line, with the heights of the lines so far taken off: one for the
            // first, both for the second.
            EXPECT_NEAR(l0->localPosition().y, 100.0f - lines[0].height, 1e-3f);
            EXPECT_NEAR(l1->localPosition().y, 100.0f - lines[0].height - lines[1].height, 1e-3f);
        }
        engine::DestroyImmediate(go);
        // The template is a node of its own on the canvas, so it does not go with the text.
        engine::DestroyImmediate(line);
    }
}

}  // namespace
