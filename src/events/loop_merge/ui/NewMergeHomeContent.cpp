/*
 * Builds the merge event's home screen parts as node trees in code and registers the builders with
 * the asset store. Each builder makes its nodes under the parent it is given and returns the root
 * object. The button and the box panel also get their controlling component there, while a theme
 * icon is just a looping skeleton. RegisterNewMergeHomeTemplates is the entry point and ties the
 * builders to their keys.
 */
#include "events/loop_merge/ui/NewMergeHomeContent.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "events/loop_merge/ui/FinishGetNewMergeBoxUIPanel.h"
#include "events/loop_merge/ui/FunctionBtnNewMerge.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/HomeFeatureButtons.h"

namespace tessavel {

namespace {

constexpr float kIconSide = 150.0f;
// Must keep the order and length of kIconBuilders, since registration pairs the two by index:
// entry 3 is 20003 in both. A new theme needs an entry in each.
constexpr int kThemes[] = {20000, 20001, 20002, 20003, 20004, 20005, 20006};

engine::GameObject* BuildIcon(engine::Transform* parent, int theme) {
    const std::string name = "NewMergeIcon_" + std::to_string(theme);
    engine::RectTransform* root = RectNode(name.c_str(), parent, {kIconSide, kIconSide});
    auto* skeleton = StretchedRectNode("Skeleton", root)->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // Not a raycast target, so touches on the icon go to what lies beneath it.
    skeleton->SetRaycastTarget(false);
    SetSkeletonFromStore(skeleton, NewMergeIconSkeletonKey(theme));
    skeleton->SetStartingAnimation("idle");
    skeleton->SetStartingLoop(true);
    return root->gameObject();
}

// A builder takes only the parent, so the theme cannot be handed over when it runs. As a template
// argument it gives each theme a function of its own whose address fits IconBuilder.
template <int Theme>
engine::GameObject* BuildThemeIcon(engine::Transform* parent) {
    return BuildIcon(parent, Theme);
}

using IconBuilder = engine::GameObject* (*)(engine::Transform*);
constexpr IconBuilder kIconBuilders[] = {&BuildThemeIcon<20000>, &BuildThemeIcon<20001>, &BuildThemeIcon<20002>,
                                         &BuildThemeIcon<20003>, &BuildThemeIcon<20004>, &BuildThemeIcon<20005>,
                                         &BuildThemeIcon<20006>};

// Starts from the common button frame and adjusts parts found by name; a part the frame lacks is
// skipped. FunctionBtnNewMerge is added last, when the parts already have the look set here.
engine::GameObject* BuildButton(engine::Transform* parent) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnNewMerge");
    // The theme's icon takes the icon's place once the button knows the theme; the caption reads
    // on a light plate, the red point is a round dot.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // Alpha 0 hides the frame's own icon but keeps its node in the tree.
    if (engine::Transform* icon = root->Find("ImageIcon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 0});
    if (engine::Transform* plate = root->Find("Image")) {
        static_cast<engine::RectTransform*>(plate)->SetSizeDelta({208, 44});
        if (auto* image = plate->gameObject()->GetComponent<engine::Image>()) image->SetColor({1, 0.96f, 0.9f, 0.95f});
        if (engine::Transform* caption = plate->Find("Text")) {
            static_cast<engine::RectTransform*>(caption)->SetSizeDelta({204, 40});
            if (auto* text = caption->gameObject()->GetComponent<engine::Text>()) text->SetFontSize(22);
        }
    }
    if (engine::Transform* red = root->Find("RedPoint"))
        if (auto* image = red->gameObject()->GetComponent<engine::Image>())
            if (engine::Sprite* disc = keeper->Keep("Sprites/HelpGame/Disc")) image->SetSprite(disc);
    root->gameObject()->AddComponent<FunctionBtnNewMerge>();
    return root->gameObject();
}

// The arrival: a badge (the item left of "+N" in a bold outlined count) beside the button; its
// item is the copy that flies.
engine::GameObject* BuildBoxPanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(mergebox::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    engine::RectTransform* center = RectNode("CenterRoot", root, {320, 130});
    engine::RectTransform* icon = RectNode("Icon", center, {110, 110}, {-90, 0});
    engine::Image* iconImage = templateparts::Fill(icon, engine::Color::white());
    iconImage->SetPreserveAspect(true);
    engine::RectTransform* text = RectNode("CountText", center, {200, 110}, {70, 0});
    engine::Text* count = templateparts::Plain(text, 72, engine::Color::white());
    count->SetAlignment(engine::TextAnchor::MiddleLeft);
    auto* outline = text->gameObject()->AddComponent<engine::Outline>();
    outline->SetEffectColor({0.42f, 0.16f, 0.32f, 1});
    // The component's references are set straight from the nodes made above, so a node that is
    // replaced there has to be passed on here too.
    auto* panel = go->AddComponent<FinishGetNewMergeBoxUIPanel>();
    panel->_centerRoot = center;
    panel->_icon = icon;
    panel->_iconImage = iconImage;
    panel->_countText = count;
    // A group on the count alone lets it fade without touching the icon beside it.
    panel->_countCanvasGroup = text->gameObject()->AddComponent<engine::CanvasGroup>();
    return go;
}

}  // namespace

std::string NewMergeIconSpriteKey(int themeId) {
    return "Sprites/NewMerge/Icon_" + std::to_string(themeId);
}

std::string NewMergeIconSkeletonKey(int themeId) {
    return "Spines/NewMerge/Icon_" + std::to_string(themeId);
}

// Component types are registered ahead of the templates whose builders add them. Icon keys end in
// the theme id, so kIconPrefix followed by 20003 leads to the builder for 20003.
void RegisterNewMergeHomeTemplates(engine::AssetStore& store) {
    RegisterFinishGetNewMergeBoxComponents();
    RegisterHomeFeatureButton(store, FunctionType::NewMerge, &BuildButton);
    for (size_t i = 0; i < std::size(kThemes); ++i)
        store.RegisterTemplate(std::string(FunctionBtnNewMerge::kIconPrefix) + std::to_string(kThemes[i]),
                               kIconBuilders[i]);
    store.RegisterTemplate(std::string("Main/") + mergebox::kPanelName, &BuildBoxPanel);
}

}  // namespace tessavel
