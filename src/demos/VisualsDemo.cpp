/*
 * Builds one canvas that shows several image widgets side by side, each with a caption. The
 * pictures are drawn pixel by pixel in code and kept in a registered atlas, apart from the level
 * picture, which is loaded, blurred and released again. BuildVisualsDemo sets up the templates,
 * the atlas and the scaled canvas first, forces a layout, and then adds the widgets from the
 * background up to the top bar. The small helpers keep placement uniform: Node pins a rect to one
 * anchor point, and Label puts centred text on top of it.
 */
#include "demos/VisualsDemo.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/core/Debug.h"
#include "engine/render/Texture.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/BlurUtility.h"
#include "framework/widgets/GameToolsUi.h"
#include "framework/widgets/ImageWidgets.h"
#include "framework/widgets/ScreenFitters.h"
#include "framework/widgets/WidgetTemplates.h"

namespace tessavel {

namespace {

constexpr const char* kAtlas = "visuals-demo";
constexpr const char* kLevelPicture = "Tessavel/Image/DownLoad/LittleImage/1";

// The left half of a heart on a soft ground: mirrored, it makes the whole heart.
std::shared_ptr<engine::PixelTexture> HalfHeart(int w, int h) {
    // The whole texture starts as the pale ground, so the loop writes just the pixels inside the
    // heart.
    auto t = std::make_shared<engine::PixelTexture>(w, h, engine::Color32(255, 240, 230, 255));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Heart centred on the right edge, in units of the half width.
            float u = (float(x) + 0.5f - float(w)) / float(w) * 1.3f;
            // Both axes are divided by w, which keeps the heart's proportions whatever the height.
            // With w = 120 and h = 220, v runs from about 1.3 at row 0 to about -1.07 at the last
            // row, enough for a curve whose tip lies at v = -1. The zero line sits 55% of the way
            // through the rows because the lobes reach further from it than the tip does.
            float v = (float(h) * 0.55f - (float(y) + 0.5f)) / float(w) * 1.3f;
            float a = u * u + v * v - 1.0f;
            // This is the implicit heart curve (u² + v² - 1)³ - u²v³ = 0; zero or less means
            // inside. At u = 0, v = 0 the value is -1, so that point is red.
            if (a * a * a - u * u * v * v * v <= 0.0f) t->SetPixel(x, y, engine::Color32(220, 40, 70, 255));
        }
    return t;
}

// Coloured stripes, so the grey effect is plain to see.
std::shared_ptr<engine::PixelTexture> Stripes(int size) {
    const engine::Color32 colours[] = {{230, 57, 70, 255},
                                       {244, 162, 97, 255},
                                       {42, 157, 143, 255},
                                       {69, 123, 157, 255},
                                       {131, 56, 236, 255}};
    auto t = std::make_shared<engine::PixelTexture>(size, size);
    // The sum x + y makes the stripes diagonal. For size 200 a stripe is 200 / 5 + 1 = 41 steps
    // wide, so pixel (100, 100) falls in 200 / 41 = 4, the fifth colour. The + 1 also keeps the
    // divisor above zero for sizes under 5, and the final % 5 starts the colours again past the
    // fifth stripe.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, colours[((x + y) / (size / 5 + 1)) % 5]);
    return t;
}

// Finds the atlas by name before making it, so building the scene again reuses the same sprites
// instead of registering a second atlas. Register takes over the new atlas, and the pointer used
// from then on is the one it returns.
engine::SpriteAtlas* DemoAtlas() {
    engine::SpriteAtlas* atlas = engine::SpriteAtlas::Find(kAtlas);
    if (!atlas) {
        atlas = engine::SpriteAtlas::Register(std::make_unique<engine::SpriteAtlas>(kAtlas));
        atlas->Add("halfHeart", engine::Sprite::Create(HalfHeart(120, 220)));
        atlas->Add("stripes", engine::Sprite::Create(Stripes(200)));
        atlas->Add("white", engine::Sprite::Create(std::make_shared<engine::PixelTexture>(4, 4)));
    }
    return atlas;
}

// Both anchors get the same point, so the size delta is the real size of the rect and does not
// change with the parent's size. The position is measured from that anchor point.
engine::RectTransform* Node(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 pos, engine::Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(pos);
    rect->SetSizeDelta(size);
    return rect;
}

// The caption is centred on its parent, so pos is an offset from the parent's middle. Raycasts are
// off so that a caption cannot take a touch meant for what lies beneath it.
void Label(engine::Transform* parent, const std::string& text, engine::Vector2 pos, int size = 34,
           engine::Color colour = engine::Color(0.15f, 0.15f, 0.2f, 1), float width = 480) {
    auto* rect = Node("Label", parent, {0.5f, 0.5f}, pos, {width, 60});
    auto* t = rect->gameObject()->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetColor(colour);
    t->SetRaycastTarget(false);
}

// The level's little picture from the content, blurred as the continue panel shows it.
std::shared_ptr<engine::Texture2D> BlurredLevelPicture() {
    // The handle is held until the blur has been made and is released on both paths, found or
    // missing. The result is null when the picture is missing, so the caller has to test it.
    auto handle = GameTools::GetTexture(kLevelPicture);
    std::shared_ptr<engine::Texture2D> blurred;
    if (auto texture = engine::AssetCast<engine::Texture2D>(handle.Result()))
        blurred = BlurUtility::CreateBlurredTexture(texture.get(), 4, 4);
    else
        engine::Debug::LogWarning("visuals demo: no level picture at " + std::string(kLevelPicture));
    GameTools::ReleaseTexture(handle);
    return blurred;
}

}  // namespace

engine::GameObject* BuildVisualsDemo() {
    // The templates are registered ahead of the calls further down that fetch the padlock and show
    // the spinner.
    RegisterWidgetTemplates(engine::AssetStore::Instance());
    engine::SpriteAtlas* atlas = DemoAtlas();

    engine::GameObject* canvasObj = engine::GameObject::CreateWith<engine::RectTransform>("VisualsCanvas");
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // A match of 0 scales by width alone: the design width stays 1080 and the visible height
    // varies with the screen. That is why the background below is 2400 tall rather than 1920.
    scaler->SetMatchWidthOrHeight(0.0f);
    // A root that already exists is kept; this canvas becomes the root only when there is none.
    if (!UIRoot::Instance()) canvasObj->AddComponent<UIRoot>();
    // The fitters read the root's scale factor at Start, before the first layout pass: lay out now.
    engine::UISystem::Instance().UpdateLayout();
    engine::Transform* root = canvasObj->transform();

    auto* bg = Node("Background", root, {0.5f, 0.5f}, {0, 0}, {1080, 2400});
    auto* bgImage = bg->gameObject()->AddComponent<engine::Image>();
    bgImage->SetColor(engine::Color(0.93f, 0.91f, 0.87f, 1));
    bgImage->SetRaycastTarget(false);

    // The blurred level picture fills the middle of the screen behind the widgets.
    auto* blur = Node("BlurBackground", root, {0.5f, 0.5f}, {0, 260}, {900, 900});
    auto* raw = blur->gameObject()->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);
    // Without a picture the raw image stays in place untextured, and the rest of the scene is
    // built as usual.
    if (auto blurred = BlurredLevelPicture()) raw->SetTexture(blurred);
    Label(root, "BlurUtility: level picture, 1/4 size, radius 4", {0, -230}, 30,
          engine::Color(0.15f, 0.15f, 0.2f, 1), 900);

    auto* mirrored = Node("MirroredHeart", root, {0.5f, 0.5f}, {-300, -420}, {240, 220});
    auto* heart = mirrored->gameObject()->AddComponent<ImageEx>();
    heart->SetSprite(atlas->GetSprite("halfHeart"));
    heart->SetMirrorType(ImageMirrorType::Horizontal);
    Label(root, "ImageEx (half mirrored)", {-300, -570}, 28);

    auto* colour = Node("Colour", root, {0.5f, 0.5f}, {0, -420}, {200, 200});
    colour->gameObject()->AddComponent<engine::Image>()->SetSprite(atlas->GetSprite("stripes"));
    Label(root, "Image", {0, -570}, 28);

    auto* greyNode = Node("GreyImage", root, {0.5f, 0.5f}, {300, -420}, {200, 200});
    auto* grey = greyNode->gameObject()->AddComponent<QVImage>();
    grey->SetSprite(atlas->GetSprite("stripes"));
    grey->SetGrey(true);
    // The caption reads isLoad after SetGrey, so it tells whether the grey effect could be
    // applied.
    Label(root, grey->isLoad ? "QVImage grey" : "QVImage (no grey material)", {300, -570}, 28);

    auto* lockHolder = Node("LockHolder", root, {0.5f, 0.5f}, {-200, -720}, {160, 160});
    auto* lockBg = lockHolder->gameObject()->AddComponent<engine::Image>();
    lockBg->SetColor(engine::Color(0.25f, 0.3f, 0.4f, 1));
    // The pool may return null, in which case the holder's plain square is shown alone.
    if (LockAnim* lock = GameTools::GetLockAnim(nullptr, lockHolder)) lock->Init();
    Label(root, "LockAnim", {-200, -840}, 28);

    auto* spinnerHolder = Node("SpinnerHolder", root, {0.5f, 0.5f}, {200, -720}, {160, 160});
    auto* spinnerBg = spinnerHolder->gameObject()->AddComponent<engine::Image>();
    spinnerBg->SetColor(engine::Color(0.25f, 0.3f, 0.4f, 1));
    GameTools::ShowLoadingState(nullptr, spinnerHolder, 0.2f);
    Label(root, "LoadingState", {200, -840}, 28);

    // The top bar starts flush with the top of the screen; its fitter moves it below the notch.
    auto* bar = Node("TopBar", root, {0.5f, 1.0f}, {0, 0}, {1080, 140});
    // Node leaves the pivot as it was created, so it is moved to the top edge here and the
    // position set again. With anchor and pivot both at the top, position 0 puts the bar's upper
    // edge on the screen's; a centred pivot would leave 70 of its 140 units above it.
    bar->SetPivot({0.5f, 1.0f});
    bar->SetAnchoredPosition({0, 0});
    auto* barImage = bar->gameObject()->AddComponent<engine::Image>();
    barImage->SetColor(engine::Color(0.18f, 0.23f, 0.33f, 1));
    bar->gameObject()->AddComponent<SafeAreaFitPosition>();
    Label(bar, "Top bar below the notch", {0, 0}, 40, engine::Color::white());
    return canvasObj;
}

}  // namespace tessavel
