// "Main/ActivityContinueUIPanel": the level-complete scene without the date and time rows, its
// continue button joined by a second row of the home button and the next-level button; the save
// button sits above the row's right end.
#include "engine/assets/AssetStore.h"
#include "engine/text/Text.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "level/finish/FinishTemplateNodes.h"
#include "level/screen/GameTopBarNodes.h"
#include "progression/ActivityContinueUIPanel.h"

namespace tessavel {

namespace {

using engine::Color;

constexpr Color kHomeBlue{0.23f, 0.48f, 0.84f, 1};
constexpr engine::Vector2 kHomeSize{380, 170};
constexpr engine::Vector2 kNextSize = activity_continue::kNextButtonSize;
constexpr float kRowX = activity_continue::kButtonRowX;

// The object is only switched off, not destroyed, so it stays in the scene; a null reference is
// passed over.
void Drop(engine::Component* c) {
    if (c) c->gameObject()->SetActive(false);
}

// Builds the shared path scene first, since it fills both view sets, then adds the next-level
// button to the home row. The panel component comes last and receives the finished sets.
engine::GameObject* BuildActivityContinuePanel(engine::Transform* parent) {
    ContinueViews v;
    ActivityContinueViews p;
    engine::RectTransform* root = BuildPathContinueScene(parent, ActivityContinueUIPanel::kPanelName, v, p);
    // The button's direct parent is kept as its own view, so switching it off hides the whole
    // continue layout.
    auto* continueParent = static_cast<engine::RectTransform*>(v.continueBtn->transform()->parent());
    p.continueParent = continueParent;
    // Without a child named "Text" the reference stays null, and DoNext then leaves the caption
    // alone.
    if (engine::Transform* caption = v.continueBtn->transform()->Find("Text"))
        p.continueText = caption->gameObject()->GetComponent<LocalizationText>();
    engine::RectTransform* homeParent = p.homeParent.get();

    LevelButtonTemplate next;
    next.name = "NextLevelBtn";
    next.size = kNextSize;
    next.params = ActivityNextLevelBtn::LookParams();
    LevelButtonLooks* looks = BuildLevelButton(homeParent, next);
    auto* nextRt = static_cast<engine::RectTransform*>(looks->transform());
    // Mirrors the home button at -kRowX. Measured from the buttons' centres, home covers -430 to
    // -50 and next-level 20 to 460, which leaves a gap of 70.
    nextRt->SetAnchoredPosition({kRowX, 0});
    p.nextLevelBtn = looks->views().clickBtn;
    p.nextCanvasGroup = barnodes::Group(nextRt);
    p.nextLevel = looks->gameObject()->AddComponent<ActivityNextLevelBtn>();
    // The home row starts hidden; PrepareButtons later shows one of the two rows.
    homeParent->gameObject()->SetActive(false);

    auto* panel = root->gameObject()->AddComponent<ActivityContinueUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    panel->Assign(v);
    panel->AssignPath(p);
    return root->gameObject();
}

}  // namespace

engine::RectTransform* BuildPathContinueScene(engine::Transform* parent, const char* name, ContinueViews& v,
                                              ActivityContinueViews& p) {
    engine::RectTransform* root = BuildContinueScene(parent, name, v);
    // The path screens show neither the date nor the time played.
    Drop(v.dateTime.get());
    // Hides the parent of the time root, so this must run before the reference is cleared below.
    if (v.timeRoot) v.timeRoot->parent()->gameObject()->SetActive(false);
    v.dateTime = nullptr, v.time = nullptr, v.timeRoot = nullptr;
    // Nothing writes the stamp's piece count here: the frames keep it empty.
    for (LocalizationText* count : {v.finishNormalTotalCount.get(), v.finishComboTotalCount.get()})
        if (count) count->SetText("", false);

    // Two levels up from the button is the parent of the continue layout. The home row becomes a
    // sibling there, so either one can be hidden without hiding the other.
    engine::Transform* row = v.continueBtn->transform()->parent()->parent();
    if (auto* save = dynamic_cast<engine::RectTransform*>(v.downloadBtn->transform())) save->SetAnchoredPosition({410, 190});
    auto* homeParent = RectNode("HomeParent", row, {1080, 200});
    p.homeParent = homeParent;
    auto* home = RectNode("HomeBtn", homeParent, kHomeSize, {-kRowX, 0});
    p.homeBtn = barnodes::ButtonNode(home, kHomeBlue);
    auto* caption = StretchedRectNode("Text", home);
    barnodes::LocalLabel(caption, 64, Color::white())->SetText("Home", false);
    finishnodes::Shadowed(caption);
    // The group lets DoNext fade the button and its caption together.
    p.homeCanvasGroup = barnodes::Group(home);
    return root;
}

void RegisterActivityContinueTemplate() {
    engine::AssetStore::Instance().RegisterTemplate(
        std::string(UIManager::kTemplatePrefix) + ActivityContinueUIPanel::kPanelName, BuildActivityContinuePanel);
}

}  // namespace tessavel
