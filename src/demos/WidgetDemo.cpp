/*
 * Builds a canvas with five sections stacked from top to bottom, each made by its own Build
 * function under the same root. BuildWidgetDemo creates the canvas, scaler, raycaster and root
 * first, then the background, then the component that owns the loaded sprites, because the label
 * section needs it. The sections share nothing else. Small behaviours fill in what the widgets
 * need from a scene: pages the carousel can find, and a delayed call that draws the link's
 * underline.
 */
#include "demos/WidgetDemo.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/widgets/Carousels.h"
#include "framework/ui/widgets/ListWidgets.h"
#include "framework/ui/widgets/TextWidgets.h"

namespace tessavel {

namespace {

// The cast is unchecked, so pass only objects created with a RectTransform, as Node and Label do.
engine::RectTransform* Rect(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

// Size comes before position here. The anchors keep their defaults, and callers that need a
// stretched rect change them afterwards.
engine::GameObject* Node(const char* name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 pos) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(pos);
    return go;
}

// Anchors from corner to corner with a zero size delta make the text fill its parent, so the
// parent's size decides where the centred text lands.
engine::Text* Label(engine::Transform* parent, const std::string& text, int size, engine::Color color) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Text", parent);
    Rect(go)->SetAnchorMin({0, 0});
    Rect(go)->SetAnchorMax({1, 1});
    Rect(go)->SetSizeDelta({0, 0});
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetColor(color);
    t->SetRaycastTarget(false);
    return t;
}

// Holds the demo's sprites for the scene's life.
class DemoSprites : public engine::Behaviour {
public:
    // Returns a pointer that this component owns; it stays valid until the component is destroyed.
    // A missing texture is not an error: a 96x96 square in the fallback colour takes its place.
    // Each call makes a new sprite, even for a name loaded before.
    engine::Sprite* Load(const std::string& name, engine::Color32 fallback) {
        auto tex = engine::AssetStore::Instance().Load<engine::Texture2D>("Sprites/Common/" + name);
        std::unique_ptr<engine::Sprite> sprite;
        if (tex) {
            sprite = engine::Sprite::Create(tex);
            // The sprite keeps the texture; the store's hold would outlive the scene at exit.
            engine::AssetStore::Instance().Release(tex);
        } else {
            engine::Debug::LogWarning("widget demo: no sprite Sprites/Common/" + name +
                                      "; drawing a plain square");
            sprite = engine::Sprite::Create(std::make_shared<engine::PixelTexture>(96, 96, fallback));
        }
        sprite->SetName(name);
        sprites_.push_back(std::move(sprite));
        return sprites_.back().get();
    }

private:
    // Held by unique_ptr so that the sprites stay where they are when the vector grows; pointers
    // handed out by earlier Load calls remain good.
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

// The carousel's pages: they only need to be found.
class DemoPage : public engine::Behaviour, public IAutoAdsorptionBase {
public:
    void SetOffset(float) override {}
    // World position, so pages can be compared whatever their parent's own offset is.
    engine::Vector3 GetPosition() override { return transform()->position(); }
};

// Lays out the link's underline once its text has been drawn.
class DemoLink : public engine::Behaviour {
public:
    // Set by BuildLink after the component is added. The delayed callback reads it when it fires
    // and skips the call if the target is gone by then.
    engine::Ref<UnderLineText> underline;

protected:
    void Start() override {
        Invoke(
            "underline",
            [this] {
                if (underline) underline->GenerateUnderLine();
            },
            0.2f);
    }
};

// Text and gradient sit on the same object.
void BuildTitle(engine::Transform* root) {
    auto* node = Node("Title", root, {1000, 160}, {0, 840});
    auto* t = node->AddComponent<engine::Text>();
    t->SetText("Tessavel widgets");
    t->SetFontSize(96);
    t->SetFontStyle(engine::FontStyle::Bold);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* g = node->AddComponent<GradientFont>();
    g->StartColor = {255, 214, 64, 255};
    g->EndColor = {222, 64, 120, 255};
}

void BuildCarousel(engine::Transform* root) {
    auto* view = Node("Carousel", root, {1080, 420}, {0, 520});
    // The scroll component needs its content, viewport and pages in place when it wakes. Adding it
    // to an active object would wake it before SetContent and SetViewport had run.
    view->SetActive(false);  // set up before it wakes
    view->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.2f, 1});
    view->AddComponent<engine::RectMask2D>();
    auto* content = Node("Content", view->transform(), {0, 420}, {0, 0});
    // As wide as the view plus a page pitch per further page (the carousel sets the extra width).
    Rect(content)->SetAnchorMin({0, 0.5f});
    // Stretched across the view, the content's width is the view's 1080 plus its size delta. Five
    // pages need four extra pitches, 4 * 1080 = 4320, for 5400 in all. The pivot at the left edge
    // makes that extra width grow to the right, so the first page stays in view.
    Rect(content)->SetAnchorMax({1, 0.5f});
    Rect(content)->SetPivot({0, 0.5f});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // A cell is as large as the view and there is no spacing, so the page pitch is exactly 1080
    // and one page fills the view at rest.
    grid->SetCellSize({1080, 420});
    grid->SetSpacing({0, 0});
    const engine::Color colors[] = {{0.95f, 0.55f, 0.3f, 1},
                                    {0.3f, 0.65f, 0.95f, 1},
                                    {0.45f, 0.8f, 0.4f, 1},
                                    {0.85f, 0.4f, 0.7f, 1},
                                    {0.95f, 0.8f, 0.3f, 1}};
    for (int i = 0; i < 5; ++i) {
        auto* page = Node("Page", content->transform(), {1080, 420}, {0, 0});
        // The card is smaller than its page, leaving 90 units free at each side and 30 above and
        // below, so neighbouring cards show a gap while dragging even though the pages touch.
        auto* card = Node("Card", page->transform(), {900, 360}, {0, 0});
        card->AddComponent<engine::Image>()->SetColor(colors[i]);
        Label(card->transform(), "Page " + std::to_string(i + 1), 72, engine::Color::white());
        page->AddComponent<DemoPage>();
    }
    auto* scroll = view->AddComponent<ScrollRect_AutoAdsorption_Inertia>();
    scroll->SetContent(Rect(content));
    scroll->SetViewport(Rect(view));
    scroll->_dragSensitively = true;
    view->SetActive(true);
    // Dots under the carousel, the first one lit.
    auto* dots = Node("Dots", root, {300, 30}, {0, 280});
    for (int i = 0; i < 5; ++i) {
        // Five dots 60 apart run from -120 to 120, centred under the carousel.
        auto* dot = Node("Dot", dots->transform(), {24, 24}, {-120.0f + 60.0f * static_cast<float>(i), 0});
        dot->AddComponent<engine::Image>()->SetColor(i == 0 ? engine::Color::white()
                                                            : engine::Color{1, 1, 1, 0.35f});
    }
    // The callback holds a Ref rather than a bare pointer because the carousel may outlive the
    // dots; once they are destroyed the handler returns at once.
    engine::Ref<engine::GameObject> dotsRef(dots);
    // The handler is attached after the view has woken, so the starting look of the dots comes
    // from the loop above. A dot's child order is its page index, so the dots must be created in
    // page order and have no other siblings.
    scroll->OnValueChanged = [dotsRef](int index) {
        if (!dotsRef) return;
        for (int i = 0; i < dotsRef->transform()->childCount(); ++i)
            if (auto* img = dotsRef->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>())
                img->SetColor(i == index ? engine::Color::white() : engine::Color{1, 1, 1, 0.35f});
    };
}

void BuildLabel(engine::Transform* root, DemoSprites* sprites) {
    auto* node = Node("Label", root, {1000, 150}, {0, 160});
    auto* pro = node->AddComponent<TextPro>();
    pro->SetFontSize(56);
    pro->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Best fit may shrink the text from 56 down to 30 to keep the sentence within the 1000x150
    // box.
    pro->SetResizeTextForBestFit(true);
    pro->SetResizeTextMinSize(30);
    pro->SetResizeTextMaxSize(56);
    pro->SetColor({0.15f, 0.15f, 0.2f, 1});
    auto* quad = node->AddComponent<TextProQuad>();
    // The names given here are the ones written in square brackets in the text, so the two must
    // match. The sprites are added before the text that uses them, and they belong to the
    // DemoSprites component on the canvas, not to this label.
    quad->AddSprite("Coin", sprites->Load("Coin", {245, 197, 24, 255}));
    quad->AddSprite("Star", sprites->Load("Star", {255, 215, 0, 255}));
    quad->SetTextProText("Collect [Coin] coins and [Star] stars");
}

void BuildLink(engine::Transform* root) {
    auto* node = Node("Link", root, {600, 80}, {0, 40});
    auto* t = node->AddComponent<engine::Text>();
    t->SetText("Privacy policy");
    t->SetFontSize(48);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetColor({0.2f, 0.45f, 0.9f, 1});
    // The line is a sibling of the text, not its child, and starts inactive. It stays so until
    // DemoLink asks for the underline 0.2 seconds after its Start.
    auto* line = Node("UnderLine", root, {10, 4}, {0, 0});
    line->AddComponent<engine::Image>()->SetColor({0.2f, 0.45f, 0.9f, 1});
    line->SetActive(false);
    auto* u = node->AddComponent<UnderLineText>();
    u->_text = t;
    u->_lineGameObject = line;
    u->_offsetY = -8.0f;
    node->AddComponent<DemoLink>()->underline = u;
}

void BuildGrid(engine::Transform* root) {
    auto* view = Node("Grid", root, {1000, 900}, {0, -470});
    view->AddComponent<engine::Image>()->SetColor({0.9f, 0.92f, 0.96f, 1});
    view->AddComponent<engine::RectMask2D>();
    auto* content = Node("Content", view->transform(), {1000, 900}, {0, 0});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(Rect(content));
    scroll->SetViewport(Rect(view));
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    // The cell is a pattern handed to SetData, kept inactive so that it is not seen itself. It
    // sits under the root, outside the masked view.
    auto* cell = Node("Cell", root, {180, 180}, {0, 0});
    cell->AddComponent<engine::Image>()->SetColor({0.35f, 0.55f, 0.85f, 1});
    Label(cell->transform(), "0", 48, engine::Color::white());
    cell->SetActive(false);
    auto* grid = view->AddComponent<InfiniteScrollView>();
    // Five cells and four gaps take 5 * 180 + 4 * 20 = 980 of the view's 1000 units, so a sixth
    // column would not fit.
    grid->ItemWidth = 180;
    grid->ItemHeight = 180;
    grid->SpaceX = 20;
    grid->SpaceY = 20;
    grid->TopY = 20;
    grid->SetData(
        100, cell,
        [](int index, engine::GameObject* item, bool) {
            // Cells are recycled, so the text has to be written on each call and cannot be assumed
            // from an earlier one. Indices start at 0 and the labels at 1: index 99 shows "100".
            // The true argument also finds the text when the cell is still inactive.
            if (auto* t = item->GetComponentInChildren<engine::Text>(true))
                t->SetText(std::to_string(index + 1));
        },
        0, true);
}

}  // namespace

engine::GameObject* BuildWidgetDemo() {
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("UIRoot");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    canvasObject->AddComponent<UIRoot>();
    // Added before the other sections so that it is drawn behind them. The stretched anchors cover
    // the whole canvas, whatever the screen's shape.
    auto* bg = Node("Background", canvasObject->transform(), {0, 0}, {0, 0});
    Rect(bg)->SetAnchorMin({0, 0});
    Rect(bg)->SetAnchorMax({1, 1});
    bg->AddComponent<engine::Image>()->SetColor({0.98f, 0.96f, 0.92f, 1});
    auto* sprites = canvasObject->AddComponent<DemoSprites>();
    // Positions are offsets from the canvas centre. From the top, the sections span 920 to 760,
    // 730 to 310, 235 to 85, 80 to 0 and -20 to -920, with the dots at 295 to 265. Changing a
    // height means checking its neighbours.
    engine::Transform* root = canvasObject->transform();
    BuildTitle(root);
    BuildCarousel(root);
    BuildLabel(root, sprites);
    BuildLink(root);
    BuildGrid(root);
    // An event system already in the scene is reused. A new one is a separate root object, so
    // destroying the returned canvas does not remove it.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return canvasObject;
}

}  // namespace tessavel
