/*
 * Puts a scrolling list of numbered cards on a page, with a status line and a tip above and below.
 * The build function lays out the view, its content and one template card, then configures the
 * ring list, which calls back to put a card component on each object it uses. A tap goes from the
 * card's button to the base cell's select callback; the list's toggle callback writes the chosen
 * card to the status line. Cards take their colour from the list's selected index whenever they
 * refresh.
 */
#include "demos/RingListDemo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIRoot.h"
#include "home/storymap/RingList.h"
#include "home/storymap/RingListComponents.h"

namespace tessavel {

namespace {

constexpr engine::Color kPage{0.96f, 0.93f, 0.87f, 1};
constexpr engine::Color kCardEven{0.36f, 0.58f, 0.78f, 1};
constexpr engine::Color kCardOdd{0.42f, 0.70f, 0.55f, 1};
constexpr engine::Color kCardSelected{0.95f, 0.70f, 0.20f, 1};
constexpr engine::Color kInk{0.20f, 0.16f, 0.12f, 1};
constexpr engine::Color kTip{0.30f, 0.25f, 0.40f, 1};

// Fills its parent and ignores raycasts, so a tap on the words goes to the card or tip beneath.
engine::Text* Label(engine::Transform* parent, const std::string& text, int size, engine::Color color) {
    engine::RectTransform* rt = StretchedRectNode("Text", parent);
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetColor(color);
    t->SetRaycastTarget(false);
    return t;
}

// A card: its number, and the selection's colour; a tap selects it.
class RingListDemoCard final : public RingCell {
public:
    // Set by the factory callback passed to Init. Refresh treats a card without a list as not
    // selected.
    engine::Ref<RingList> list;

    void InitComponent() override {
        // Leaves early when the cell is already set up, so that the click listener below is not
        // added again and one tap does not select twice.
        if (mInited) return;
        RingCell::InitComponent();
        _face = gameObject()->GetComponent<engine::Image>();
        _number = gameObject()->GetComponentInChildren<engine::Text>(true);
        auto* button = gameObject()->GetOrAddComponent<engine::Button>();
        button->SetTargetGraphic(_face.get());
        button->onClick().AddListener([self = engine::Ref<RingListDemoCard>(this)] {
            if (self) self->OnSelectCallback();
        });
    }
    // Indexes count from 0 and labels from 1, so index 0 reads "Card 1". The selection is asked of
    // the list each time, so the colour follows the index the card holds now, not the one it held
    // before.
    void Refresh() override {
        if (_number) _number->SetText("Card " + std::to_string(mScrollIndex + 1));
        SetSelect(list && list->GetSelectIndex() == mScrollIndex);
    }
    void SetSelect(bool selected) override {
        if (!_face) return;
        // Unselected cards alternate by index: 0 and 2 take the even colour, 1 and 3 the odd one.
        // The index must therefore be set before this is called.
        _face->SetColor(selected ? kCardSelected : (mScrollIndex % 2 == 0 ? kCardEven : kCardOdd));
    }

private:
    engine::Ref<engine::Image> _face;
    engine::Ref<engine::Text> _number;
};

// Gives the tip back hidden; the list receives both tips as its scroll icons. The image keeps its
// raycast target, since a tip can be tapped.
engine::GameObject* Tip(const char* name, engine::Transform* parent, engine::Vector2 at, const char* text) {
    engine::RectTransform* rt = RectNode(name, parent, {360, 90}, at);
    rt->gameObject()->AddComponent<engine::Image>()->SetColor(kTip);
    Label(rt, text, 40, {1, 1, 1, 1});
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

}  // namespace

engine::GameObject* BuildRingListDemo() {
    RegisterRingListComponents();
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("RingListDemoCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    canvasObject->AddComponent<UIRoot>();
    engine::Transform* root = canvasObject->transform();
    StretchedRectNode("Page", root)->gameObject()->AddComponent<engine::Image>()->SetColor(kPage);

    engine::RectTransform* title = RectNode("Title", root, {1000, 100}, {0, 860});
    Label(title, "Ring list", 64, kInk);
    engine::RectTransform* status = RectNode("Status", root, {1000, 70}, {0, 770});
    // Written by hand to agree with the list's start at index 0, as the toggle callback has not
    // run yet.
    engine::Text* statusText = Label(status, "Selected: card 1", 44, kInk);

    engine::RectTransform* view = RectNode("List", root, {900, 1300}, {0, -40});
    view->gameObject()->AddComponent<engine::Image>()->SetColor({0.88f, 0.84f, 0.76f, 1});
    // Clips the cards to the view, so those partly scrolled out do not draw over the title or the
    // tips.
    view->gameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* content = RectNode("Content", view, {0, 0});
    engine::RectTransform* card = RectNode("template", content, {860, 200});
    // Anchors and pivot all lie at the top left, so a card's position is the offset of its own top
    // left corner from the content's.
    card->SetAnchorMin({0, 1});
    card->SetAnchorMax({0, 1});
    card->SetPivot({0, 1});
    card->gameObject()->AddComponent<engine::Image>()->SetColor(kCardEven);
    Label(card, "", 56, {1, 1, 1, 1});

    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);

    // The tips hang on the page, outside the clipped view. The view is 1300 high around y -40 and
    // spans -690 to 610; tips 90 high at 690 and -770 leave a gap of 35 at either end.
    engine::GameObject* upper = Tip("TipUp", root, {0, 690}, "More above");
    engine::GameObject* lower = Tip("TipDown", root, {0, -770}, "More below");

    // Spacing, offset, tips and the toggle callback are all set before Init, so that they are in
    // place when the first cells are made.
    auto* list = view->gameObject()->AddComponent<RingList>();
    list->cellSpace = 24;
    list->firstOffset = -20;
    list->mMinScrollIcon = upper;
    list->mMaxScrollIcon = lower;
    list->SetArchorAndPivot();
    // The card is 860 wide in a view of 900; 20 is half of the 40 left over.
    content->SetAnchoredPosition({20, 0});
    list->SetToggleCallback([statusText = engine::Ref<engine::Text>(statusText)](int item) {
        if (statusText) statusText->SetText("Selected: card " + std::to_string(item + 1));
        return true;
    });
    list->Init(
        kRingListDemoCards,
        [list = engine::Ref<RingList>(list)](engine::GameObject* go) -> RingCell* {
            // The list handle is given to the card before it is returned, so it is there by the
            // time the list refreshes the card.
            auto* cell = go->AddComponent<RingListDemoCard>();
            cell->list = list;
            return cell;
        },
        2.0f);
    list->SkipToIndex(0);

    // Taps need an event system. One that is already current is used, so that a second is not
    // created.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return canvasObject;
}

}  // namespace tessavel
