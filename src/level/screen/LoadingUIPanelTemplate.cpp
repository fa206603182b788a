// The loading screens' code-built views on the 1080 x 1920 canvas, and the template
// "Main/LoadingUIPanel" over them: the background, the level's small picture in its frame with
// the dark cover and the spinner's place, the rotating tip (icon and text), the progress bar and
// the bottom text.
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "level/screen/LoadingUIPanel.h"

namespace tessavel {

namespace {

using engine::Color;

const Color kBackground{0.96f, 0.93f, 0.86f, 1};
const Color kFrame{1, 1, 1, 1};
const Color kInk{0.36f, 0.28f, 0.22f, 1};
const Color kBarFrame{0.84f, 0.78f, 0.68f, 1};
const Color kBarFill{0.35f, 0.72f, 0.45f, 1};
// The fill starts 36 wide, the same as the bar's height, so an empty bar shows a small square
// instead of nothing; 800 is the full width.
constexpr float kBarWidth = 800, kBarHeight = 36, kBarFillStart = 36;

// Images let touches through unless the caller asks otherwise; among the views built here only the
// root does.
engine::Image* Fill(engine::RectTransform* rt, Color colour, bool raycast = false) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Text* Label(engine::RectTransform* rt, int size) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(kInk);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

// Fills v with the views a loading screen drives and returns the root without a panel component,
// so the caller adds its own, as BuildLoadingPanel does.
engine::RectTransform* BuildLoadingScreenViews(engine::Transform* parent, const char* name, LoadingViews& v) {
    auto* root = StretchedRectNode(name, parent);
    // The screen takes every touch while it is up.
    v.bgImage = Fill(root, kBackground, true);
    auto* top = RectNode("HalloweenTop", root, {1080, 300}, {0, -150}, {0.5f, 1});
    v.halloweenTopImage = Fill(top, Color::white());
    // Starts inactive, so changing halloweenTopImage does not show it until the object itself is
    // activated.
    top->gameObject()->SetActive(false);

    v.imageRoot = RectNode("ImageRoot", root, {860, 860}, {0, 180});
    // The 900 square around the 860 picture leaves a border of 20 on each side. It is created
    // before the icon so that it lies beneath it.
    Fill(RectNode("Frame", v.imageRoot, {900, 900}), kFrame);
    auto* icon = StretchedRectNode("Icon", v.imageRoot);
    v.icon = icon->gameObject()->AddComponent<engine::RawImage>();
    v.icon->SetRaycastTarget(false);
    auto* dark = StretchedRectNode("BgDark", v.imageRoot);
    Fill(dark, {0.2f, 0.2f, 0.2f, 1});
    // The cover's colour is opaque, so this group's alpha decides how much of the picture shows
    // through.
    v.bgDarkCanvasGroup = dark->gameObject()->AddComponent<engine::CanvasGroup>();
    v.loadingState = RectNode("LoadingState", v.imageRoot, {120, 120});

    auto* tip = RectNode("Tip", root, {900, 140}, {0, -420});
    v.tipCanvasGroup = tip->gameObject()->AddComponent<engine::CanvasGroup>();
    // Within the 900-wide tip the icon spans -450 to -330 and the text -290 to 430, which leaves a
    // gap of 40 between them.
    auto* tipIcon = RectNode("TipIcon", tip, {120, 120}, {-390, 0});
    v.loadingIcon = Fill(tipIcon, Color::white());
    v.loadingIcon->SetPreserveAspect(true);
    v.loadingTip = Label(RectNode("TipText", tip, {720, 140}, {70, 0}), 40);
    v.loadingTip->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    v.loadingTip->SetAlignment(engine::TextAnchor::MiddleLeft);

    v.progressBg = RectNode("ProgressBg", root, {kBarWidth, kBarHeight}, {0, -580});
    Fill(v.progressBg, kBarFrame);
    v.progress = RectNode("Progress", v.progressBg, {kBarFillStart, kBarHeight}, {0, 0}, {0, 0.5f});
    // Anchor and pivot both sit on the bar's left edge, so a change of width moves only the right
    // end. A centred pivot would make the fill grow out to the left as well.
    v.progress->SetPivot({0, 0.5f});
    Fill(v.progress, kBarFill);

    auto* bottom = RectNode("BottomLoadingTip", root, {600, 80}, {0, -680});
    v.bottomLoadingTip = Label(bottom, 40);
    // The width follows the text from here on, so the 600 above is only a starting value.
    v.bottomLoadingTipContent = bottom->gameObject()->AddComponent<engine::ContentSizeFitter>();
    v.bottomLoadingTipContent->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    return root;
}

namespace {

engine::GameObject* BuildLoadingPanel(engine::Transform* parent) {
    LoadingViews v;
    engine::RectTransform* root = BuildLoadingScreenViews(parent, LoadingUIPanel::kPanelName, v);
    root->gameObject()->AddComponent<LoadingUIPanel>()->Assign(v);
    return root->gameObject();
}

}  // namespace

void RegisterLoadingUIPanelTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + LoadingUIPanel::kPanelName, BuildLoadingPanel);
}

}  // namespace tessavel
