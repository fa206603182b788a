/*
 * Builds a fixed scene that shows the UI components side by side, using textures drawn in code
 * instead of asset files. A few small sprites are painted once into a shared atlas, and a helper
 * then makes rectangles and images from them. Most sprites are white, so the colour of each image
 * gives a part its look. Sections hang from the top or bottom edge of the canvas, and their
 * children are placed by hand or by a layout group. Nothing here runs after the build; the
 * components handle input themselves.
 */
#include "demos/UiDemo.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {

// A rounded frame: a border of `border` pixels in `edge` around a `fill` centre.
std::shared_ptr<PixelTexture> FrameTexture(int size, int border, Color32 edge, Color32 fill) {
    auto t = std::make_shared<PixelTexture>(size, size, Color32(0, 0, 0, 0));
    float r = float(border);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the inner rectangle that lies `border` pixels
            // in, or zero inside its span. With size 48 and border 16, x = 0 gives 15.5 and x = 24
            // gives 0. Only near a corner are dx and dy both above zero, which is what rounds it.
            float dx = std::max({r - x - 0.5f, x + 0.5f - (size - r), 0.0f});
            float dy = std::max({r - y - 0.5f, y + 0.5f - (size - r), 0.0f});
            float d = std::sqrt(dx * dx + dy * dy);
            // The corner pixel of that frame has d of about 21.9, more than 16, so it stays
            // transparent.
            if (d > r) continue;
            // The edge colour covers half of `border`; the other half already has the fill. With
            // border 16 the band is 8 pixels wide: halfway along a side, x = 7 gets the edge and x
            // = 8 the fill.
            bool inner = x >= border / 2 && y >= border / 2 && x < size - border / 2 &&
                         y < size - border / 2 && d < r - border / 2.0f;
            t->SetPixel(x, y, inner ? fill : edge);
        }
    return t;
}

std::shared_ptr<PixelTexture> DiscTexture(int size, Color32 c) {
    auto t = std::make_shared<PixelTexture>(size, size, Color32(0, 0, 0, 0));
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Alpha falls from 1 to 0 over the last pixel of the radius, which smooths the rim.
            // For size 64 a pixel centre 31 or less from the middle is opaque, and one at 31.5
            // gets 0.5, stored as 127.
            float a = Mathf::Clamp01(r - std::sqrt(dx * dx + dy * dy));
            t->SetPixel(x, y, Color32(c.r, c.g, c.b, uint8_t(a * 255)));
        }
    return t;
}

// Holds the atlas without owning it, since the atlas is registered for the whole process.
struct Builder {
    SpriteAtlas* atlas;

    // `size` is a size delta: with equal anchors it's the size itself, and with stretched anchors
    // it's added to the parent's. The header's width of -60 therefore leaves 30 free on each side.
    RectTransform* Rect_(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 pos, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        auto* rt =
            static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    Image* Img(RectTransform* rt, const char* sprite, Color c = Color::white(),
               Image::Type type = Image::Type::Simple) {
        auto* img = rt->gameObject()->AddComponent<Image>();
        // A null sprite name leaves the image without a sprite, as a plain coloured rectangle; the
        // progress fill uses this.
        if (sprite) img->SetSprite(atlas->GetSprite(sprite));
        img->SetColor(c);
        img->SetType(type);
        return img;
    }
    // Where a label goes: a dark rounded bar of the label's size.
    Image* TextPlaceholder(Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                           Vector2 pivot = {0, 0.5f}) {
        auto* img = Img(Rect_("Text", parent, anchor, anchor, pos, size, pivot), "pill",
                        Color(0.35f, 0.33f, 0.4f, 0.8f), Image::Type::Sliced);
        // The bar on a Go button would otherwise lie in front of the graphic that takes the press.
        img->SetRaycastTarget(false);
        return img;
    }
};

}  // namespace

GameObject* BuildUiDemoScene() {
    // The atlas outlives the scene, so building the scene again finds it by name and doesn't draw
    // or register it twice.
    SpriteAtlas* atlas = SpriteAtlas::Find("ui-demo");
    if (!atlas) {
        atlas = SpriteAtlas::Register(std::make_unique<SpriteAtlas>("ui-demo"));
        // The slice border equals the corner radius of 16, so corners keep their shape and the
        // middle 16 pixels stretch to any size.
        atlas->Add("frame", Sprite::Create(FrameTexture(48, 16, {70, 60, 110}, {255, 252, 245}),
                                           {0, 0, 48, 48}, {0.5f, 0.5f}, 100, {16, 16, 16, 16}));
        // With a radius of 12 the 24 pixel square becomes a full circle. Slices of 11 leave 2
        // pixels in the middle to stretch, giving a bar with round ends.
        atlas->Add("pill", Sprite::Create(FrameTexture(24, 12, {255, 255, 255}, {255, 255, 255}),
                                          {0, 0, 24, 24}, {0.5f, 0.5f}, 100, {11, 11, 11, 11}));
        atlas->Add("disc", Sprite::Create(DiscTexture(64, {255, 255, 255})));
        atlas->Add("white", Sprite::Create(std::make_shared<PixelTexture>(4, 4)));
    }
    Builder b{atlas};

    GameObject* canvasObj = GameObject::CreateWith<RectTransform>("DemoCanvas");
    canvasObj->AddComponent<Canvas>();
    auto* scaler = canvasObj->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // The whole design stays visible on any shape; wider or taller screens get extra room.
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    // Adds an event system only if there isn't one, so that input isn't handled twice.
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* root = static_cast<RectTransform*>(canvasObj->transform());

    b.Img(b.Rect_("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "white", Color(0.93f, 0.9f, 0.84f));

    // Header: a sliced frame with a title and a close button.
    auto* header = b.Rect_("Header", root, {0, 1}, {1, 1}, {0, -30}, {-60, 180}, {0.5f, 1});
    b.Img(header, "frame", Color::white(), Image::Type::Sliced);
    b.TextPlaceholder(header, {0, 0.5f}, {50, 0}, {460, 56});
    auto* close = b.Rect_("Close", header, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {110, 110}, {1, 0.5f});
    b.Img(close, "disc", Color(0.86f, 0.3f, 0.3f));
    close->gameObject()->AddComponent<Button>();

    // A clipped, scrolled list of rows.
    auto* scroll = b.Rect_("Scroll", root, {0, 1}, {1, 1}, {0, -250}, {-60, 700}, {0.5f, 1});
    b.Img(scroll, "frame", Color(0.85f, 0.88f, 0.95f), Image::Type::Sliced);
    // Inset by 20 on each side, so the mask cuts the rows off inside the frame and not over its
    // border.
    auto* viewport = b.Rect_("Viewport", scroll, {0, 0}, {1, 1}, {0, 0}, {-40, -40});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // Starts with no height and is pinned to the viewport's top; the fitter below gives it its
    // height from the rows.
    auto* content = b.Rect_("Content", viewport, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* vlg = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    vlg->SetSpacing(16);
    vlg->SetPadding({16, 16, 16, 16});
    vlg->SetChildForceExpandHeight(false);
    // Twelve rows of 150, eleven gaps of 16 and 32 of padding come to 2008, against a viewport 660
    // high, so there is something to scroll.
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    const Color rowColours[] = {
        {0.98f, 0.78f, 0.45f}, {0.55f, 0.8f, 0.62f}, {0.55f, 0.7f, 0.95f}, {0.9f, 0.6f, 0.8f}};
    for (int i = 0; i < 12; ++i) {
        auto* row = b.Rect_("Row" + std::to_string(i), content, {0, 1}, {0, 1}, {0, 0}, {100, 150});
        // The layout group reads this preferred height; with forced expansion off, the rows don't
        // grow beyond it.
        row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(150);
        b.Img(row, "frame", Color::white(), Image::Type::Sliced);
        b.Img(b.Rect_("Icon", row, {0, 0.5f}, {0, 0.5f}, {30, 0}, {100, 100}, {0, 0.5f}), "disc",
              rowColours[i % 4]);
        b.TextPlaceholder(row, {0, 0.5f}, {160, 22}, {380, 36});
        b.TextPlaceholder(row, {0, 0.5f}, {160, -28}, {240, 28});
        auto* go = b.Rect_("Go", row, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {200, 90}, {1, 0.5f});
        b.Img(go, "pill", Color(0.3f, 0.62f, 0.35f), Image::Type::Sliced);
        go->gameObject()->AddComponent<Button>();
        b.TextPlaceholder(go, {0.5f, 0.5f}, {0, 0}, {110, 30}, {0.5f, 0.5f})->SetColor(Color(1, 1, 1, 0.85f));
    }
    // The content and viewport have to be set before the scroll position, which is a fraction of
    // the distance between their heights.
    auto* sr = scroll->gameObject()->AddComponent<ScrollRect>();
    sr->SetContent(content);
    sr->SetViewport(viewport);
    sr->SetHorizontal(false);
    sr->SetVerticalNormalizedPosition(0.45f);  // rows cut at both edges show the clipping

    // A grid of tiles.
    auto* grid = b.Rect_("Grid", root, {0.5f, 0}, {0.5f, 0}, {0, 620}, {960, 300}, {0.5f, 0});
    auto* glg = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // Four cells of 220 with three gaps of 26 make 958, just inside the width of 960. Two rows of
    // 140 with a gap of 20 fill the height of 300 exactly.
    glg->SetCellSize({220, 140});
    glg->SetSpacing({26, 20});
    glg->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    glg->SetConstraintCount(4);
    for (int i = 0; i < 8; ++i) {
        auto* tile = b.Rect_("Tile" + std::to_string(i), grid, {0, 1}, {0, 1}, {0, 0}, {10, 10});
        b.Img(tile, "frame", rowColours[(i + 1) % 4], Image::Type::Sliced);
        // One tile gets the grey material, to compare with its coloured neighbours.
        if (i == 5) tile->GetComponent<Image>()->SetMaterial(Material::Grey());
    }

    // A progress bar, a dial and toggles.
    auto* bar = b.Rect_("Progress", root, {0.5f, 0}, {0.5f, 0}, {-120, 500}, {720, 60});
    b.Img(bar, "pill", Color(0.75f, 0.72f, 0.68f), Image::Type::Sliced);
    // Stretched over the bar but 6 smaller on each side, so the bar shows as a rim around it.
    auto* fill = b.Img(b.Rect_("Fill", bar, {0, 0}, {1, 1}, {0, 0}, {-12, -12}), nullptr,
                       Color(0.95f, 0.6f, 0.2f), Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.65f);
    auto* dial = b.Img(b.Rect_("Dial", root, {0.5f, 0}, {0.5f, 0}, {380, 500}, {150, 150}), "disc",
                       Color(0.3f, 0.5f, 0.9f), Image::Type::Filled);
    dial->SetFillMethod(Image::FillMethod::Radial360);
    dial->SetFillOrigin(2);
    dial->SetFillAmount(0.7f);

    auto* toggles = b.Rect_("Toggles", root, {0.5f, 0}, {0.5f, 0}, {0, 330}, {720, 110});
    auto* hlg = toggles->gameObject()->AddComponent<HorizontalLayoutGroup>();
    hlg->SetSpacing(30);
    auto* group = toggles->gameObject()->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        auto* t = b.Rect_("Toggle" + std::to_string(i), toggles, {0, 1}, {0, 1}, {0, 0}, {10, 10});
        b.Img(t, "frame", Color::white(), Image::Type::Sliced);
        auto* check = b.Img(b.Rect_("Check", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}), "disc",
                            Color(0.3f, 0.62f, 0.35f));
        auto* toggle = t->gameObject()->AddComponent<Toggle>();
        // The check appears and disappears at once, without a fade.
        toggle->SetToggleTransition(Toggle::ToggleTransition::None);
        toggle->SetGraphic(check);
        // The group is joined before the state is set, so turning on the middle toggle already
        // goes through the group. Toggle1 is the one that starts on.
        toggle->SetGroup(group);
        toggle->SetIsOn(i == 1);
    }

    // A panel faded by its group.
    auto* faded = b.Rect_("FadedPanel", root, {0.5f, 0}, {0.5f, 0}, {0, 60}, {960, 200}, {0.5f, 0});
    b.Img(faded, "frame", Color(0.4f, 0.3f, 0.6f), Image::Type::Sliced);
    // The group's alpha multiplies that of everything under it: the label bar, 0.8 by itself, is
    // drawn at 0.8 * 0.45 = 0.36.
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.45f);
    b.TextPlaceholder(faded, {0, 0.5f}, {60, 0}, {600, 50});
    return canvasObj;
}

}  // namespace engine
