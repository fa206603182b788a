// Their look is ours; what the panels rely on is the wiring: each spotlight with its touch filter,
// the hand with its skeleton (its fingertip at its pivot), the character's head, bubble, text and
// skip button, and a full-screen blocker above everything.
#include "gameui/guides/GuideContent.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gameui/guides/FirstLevelHandGuideUIPanel.h"
#include "gameui/guides/GameForceGuideUIPanel.h"
#include "gameui/guides/GuideMask.h"
#include "gameui/guides/GuideNode.h"
#include "gameui/guides/GuideSpotlight.h"
#include "gameui/guides/GuideTypes.h"
#include "gameui/guides/HelpGameForceGuideUIPanel.h"
#include "gameui/guides/SingleHandGuideUIPanel.h"
#include "engine/ui/CanvasGroup.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// The hand picture's fingertip, as a pivot.
constexpr Vector2 kFingertip{0.48f, 0.94f};
constexpr Vector2 kHandSize{180, 180};
// The character stands above its holder's point: the holder is placed relative to the target.
constexpr Vector2 kGuideNodeOffset{0, 260};

// Builds a full-size picture that is there only to take touches. Siblings stack in the order they
// are created, so a caller makes it after whatever it must cover. It is returned switched on, and
// a caller that wants touches to pass at first has to hide it.
engine::Image* Blocker(engine::Transform* parent) {
    engine::RectTransform* rt = StretchedRectNode("ForbidTouch", parent);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    // Only the colour is transparent. The object stays active and its raycast target is left
    // alone, unlike the decorative pictures in this file, because it has to be hit by touches.
    image->SetColor({0, 0, 0, 0});
    return image;
}

// Shared by all the panels. The hand comes back active, with `starting` set to play once on track
// 0, so hiding it or making it loop is up to the caller. If the skeleton can't be loaded, the
// rectangle is still returned, with no animation set.
engine::RectTransform* Hand(const char* name, engine::Transform* parent, const char* starting) {
    engine::RectTransform* rt = RectNode(name, parent, kHandSize);
    rt->SetPivot(kFingertip);
    auto* hand = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // The hand lies right over the thing to be tapped, so it must not take the touch meant for
    // what is under it.
    hand->SetRaycastTarget(false);
    // Without an animation the graphic has no picture.
    if (SetSkeletonFromStore(hand, guides::kHandSkeletonKey)) hand->AnimationState().SetAnimation(0, starting, false);
    return rt;
}

// For decoration only: the raycast target is switched off, so a touch goes through to what lies
// below. The button backgrounds in this file are built by hand instead, since they must stay
// touchable.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(keeper->Keep(key));
    image->SetRaycastTarget(false);
    return image;
}

// Builds the talking character under `parent`, its root 260 above the parent's point. The root has
// no size of its own, so moving the parent moves bubble, head and skip button together. `keeper`
// is used without a check and must not be null.
GuideNode* BuildGuideNode(engine::Transform* parent, SpriteKeeper* keeper) {
    engine::RectTransform* root = RectNode("GuideNode", parent, {0, 0}, kGuideNodeOffset);
    engine::RectTransform* bubble = RectNode("GuideTextBg", root, {640, 220});
    // With the pivot on the top edge, a change of height moves only the lower edge, and the top
    // stays where it is against the head.
    bubble->SetPivot({0.5f, 1.0f});
    // The whole sprite goes on first as a fallback. If no sliced one can be had below, the bubble
    // still has its picture.
    engine::Image* bubbleImage = Picture(bubble, keeper, guides::kBubbleSprite);
    // Cut at its rounded corners (30 of its pixels with the rim), so they stay crisp at any size.
    if (engine::Sprite* cut = keeper->KeepSliced(guides::kBubbleSprite, {36, 36, 36, 36}))
        bubbleImage->SetSprite(cut);
    bubbleImage->SetType(engine::Image::Type::Sliced);
    engine::RectTransform* textRect = StretchedRectNode("GuideText", bubble);
    // The margins leave 640 - 88 = 552 by 220 - 80 = 140 for the words at this bubble size. The
    // rectangle is stretched, so the same margins hold if the bubble is resized.
    textRect->SetOffsetMin({44, 40});
    textRect->SetOffsetMax({-44, -40});
    auto* text = textRect->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetColor({0.27f, 0.2f, 0.16f, 1});
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    // Text taller than the space left runs past the rectangle instead of being cut off.
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    // It sits on the same object as the Text above. The node is given this component and not the
    // Text itself.
    auto* localized = textRect->gameObject()->AddComponent<LocalizationText>();
    engine::RectTransform* head = RectNode("Head", root, {240, 240});
    engine::Image* headImage = Picture(head, keeper, guides::kHeadHappySprite);
    engine::RectTransform* jump = RectNode("JumpBtn", root, {190, 84}, {400, 110});
    auto* jumpImage = jump->gameObject()->AddComponent<engine::Image>();
    // Picture() is not used here because it would switch off the raycast target, and the button
    // needs its graphic to be hit.
    jumpImage->SetSprite(keeper->Keep(guides::kSkipSprite));
    auto* button = jump->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(jumpImage);
    // The node goes on the root after its parts exist, and its fields are still empty when
    // AddComponent returns. A part added to this tree later has to be wired here too.
    auto* node = root->gameObject()->AddComponent<GuideNode>();
    node->_headImage = headImage;
    node->_headRectTransform = head;
    node->_guideText = localized;
    node->_guideTextBgTransform = bubble;
    node->_jumpBtn = button;
    node->_jumpBtnTouchRectTransform = jump;
    // The order matters to whoever picks a face by index: 0 is the happy head, which the image
    // already shows, and 1 is the sad one.
    node->_guideHead[0] = keeper->Keep(guides::kHeadHappySprite);
    node->_guideHead[1] = keeper->Keep(guides::kHeadSadSprite);
    return node;
}

// Creation order is drawing order: spotlights at the bottom, then the spare holder, the character,
// the hand and the blocker on top. The circle, the character's holder and the blocker start
// active, while the other two spotlights and the hand start hidden.
engine::GameObject* BuildForceGuidePanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(guides::kForceGuidePanelName, parent);
    engine::GameObject* go = root->gameObject();
    // One keeper on the panel's root serves all the pictures built for this panel, the character's
    // included.
    auto* keeper = go->AddComponent<SpriteKeeper>();
    GuideSpotlight* circle = GuideSpotlight::Build("CircleMask", root, kGuideDark);
    circle->SetCircle();
    GuideSpotlight* entrance = GuideSpotlight::Build("HelpGameEntranceMask", root, kGuideDark);
    entrance->gameObject()->SetActive(false);
    GuideSpotlight* waBao = GuideSpotlight::Build("WaBaoGuideMask", root, kGuideDark);
    waBao->gameObject()->SetActive(false);
    // It gets no picture here: it is a plain holder that the panel can carry a lifted element on
    // or pulse.
    engine::RectTransform* temp = RectNode("TempNode", root, {10, 10});
    // The character's holder is shown until a mode hides it.
    engine::RectTransform* holder = RectNode("GuideNodeHolder", root, {0, 0}, {0, -300});
    GuideNode* node = BuildGuideNode(holder, keeper);
    // The tap set by Hand() plays once and the hand is hidden straight away, so the panel has to
    // show it and start the tap again when it is wanted.
    engine::RectTransform* hand = Hand("HandAnim", root, guides::kHandTap);
    hand->gameObject()->SetActive(false);
    engine::Image* forbid = Blocker(root);
    auto* panel = go->AddComponent<GameForceGuideUIPanel>();
    panel->_circleMask = circle;
    panel->_helpGameEntranceMask = entrance;
    panel->_waBaoGuideMask = waBao;
    panel->_handAnim = hand;
    // Hand() returns only the rectangle, so the skeleton is fetched from the same object.
    panel->_handSpineAnim = hand->gameObject()->GetComponent<engine::SkeletonGraphic>();
    panel->_helpGameGuideNodeTransform = holder;
    panel->_helpGameGuideNode = node;
    panel->_forbidTouch = forbid->gameObject();
    panel->_tempNode = temp;
    return go;
}

// The home guide: the circle for feature buttons, a rounded-button hole the size of a dialog's play
// button, the rectangle whose own filter the leaderboard steps switch on; the hand taps on a loop.
engine::GameObject* BuildHelpForceGuidePanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(guides::kHelpForceGuidePanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    GuideSpotlight* circle = GuideSpotlight::Build("CircleMask", root, kGuideDark);
    circle->SetCircle();
    circle->rect()->SetSizeDelta({240, 240});
    GuideSpotlight* button = GuideSpotlight::Build("ButtonMask", root, kGuideDark);
    button->rect()->SetSizeDelta({460, 150});
    GuideSpotlight* rect = GuideSpotlight::Build("RectTangleMask", root, kGuideDark);
    // Only the filter component goes off here, and the rectangle's object is hidden in the next
    // step. A step that shows the rectangle therefore gets the darkening without the filter until
    // it enables that as well.
    if (GameForceGuideClick* filter = rect->click()) filter->SetEnabled(false);
    for (GuideSpotlight* light : {circle, button, rect}) light->gameObject()->SetActive(false);
    engine::RectTransform* holder = RectNode("GuideNodeHolder", root, {0, 0}, {0, -300});
    GuideNode* node = BuildGuideNode(holder, keeper);
    engine::RectTransform* hand = Hand("HandAnim", root, guides::kHandTap);
    auto* handAnim = hand->gameObject()->GetComponent<engine::SkeletonGraphic>();
    // Hand() set the tap to play once, so it is set again on the same track with looping on.
    // Without skeleton data there is no animation to set, hence the check.
    if (handAnim && handAnim->skeletonData()) handAnim->AnimationState().SetAnimation(0, guides::kHandTap, true);
    hand->gameObject()->SetActive(false);
    engine::Image* forbid = Blocker(root);
    // Here the blocker starts off, unlike in the forced guide, so the opened panel holds back no
    // touches until its own code turns this on.
    forbid->gameObject()->SetActive(false);
    auto* panel = go->AddComponent<HelpGameForceGuideUIPanel>();
    panel->_circleMask = circle;
    panel->_buttonMask = button;
    panel->_rectTangleMask = rect;
    panel->_handAnim = hand;
    panel->_handSpineAnim = handAnim;
    panel->_helpGameGuideNodeTransform = holder;
    panel->_helpGameGuideNode = node;
    panel->_forbidTouch = forbid->gameObject();
    return go;
}

// Builds a panel with a canvas and raycaster of its own. The hand is drawn above the blocker and
// is not handed over as a field: its name, taken from the panel's constant, is what ties the two
// together. No keeper is needed, as no sprites are used.
engine::GameObject* BuildFirstLevelHandPanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(guides::kFirstLevelHandPanelName, parent);
    engine::GameObject* go = root->gameObject();
    go->AddComponent<engine::Canvas>();
    auto* raycaster = go->AddComponent<engine::GraphicRaycaster>();
    engine::RectTransform* filterRect = StretchedRectNode("GameForceGuideClick", root);
    auto* filter = filterRect->gameObject()->AddComponent<GameForceGuideClick>();
    // The filter starts by swallowing everything, the opposite of the single-hand panel, which
    // starts by passing everything.
    filter->swallowStep = GameForceGuideClick::kSwallowAll;
    engine::Image* forbid = Blocker(root);
    engine::RectTransform* hand = Hand(FirstLevelHandGuideUIPanel::kHandName, root, guides::kHandPress);
    hand->gameObject()->SetActive(false);
    auto* panel = go->AddComponent<FirstLevelHandGuideUIPanel>();
    panel->_graphicRaycaster = raycaster;
    panel->_gameForceGuideClick = filter;
    panel->_forbidTouch = forbid->gameObject();
    return go;
}

// The hand guide: its darkening (hidden until a speech guide shows it), the nine spotlights (hidden
// until their guide), the lifted elements' holder, the touch filter (passing everything until a
// speech guide switches it on), the hand, the tip bubble, the character, the blocker above them and
// the confirm button under the character.
engine::GameObject* BuildSingleHandPanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(guides::kSingleHandPanelName, parent);
    engine::GameObject* go = root->gameObject();
    go->AddComponent<engine::Canvas>();
    auto* raycaster = go->AddComponent<engine::GraphicRaycaster>();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    engine::RectTransform* fade = StretchedRectNode("FadeBg", root);
    auto* fadeImage = fade->gameObject()->AddComponent<engine::Image>();
    fadeImage->SetColor(kGuideDark);
    fadeImage->SetRaycastTarget(false);
    fade->gameObject()->SetActive(false);
    // Each call adds one more child to the root, sized and hidden, so the order of the calls below
    // is also the stacking order of the spotlights.
    auto light = [root](const char* name, Vector2 size) {
        GuideSpotlight* l = GuideSpotlight::Build(name, root, kGuideDark);
        l->rect()->SetSizeDelta(size);
        l->gameObject()->SetActive(false);
        return l;
    };
    GuideSpotlight* circle = light("CircleMask", {268, 268});
    // Both sides are 268, as the hole is only round while its rectangle is square.
    circle->SetCircle();
    GuideSpotlight* waBao = light("WaBaoGuideMask", {162, 162});
    GuideSpotlight* progress = light("NewMergeProgressGuideMask", {640, 120});
    GuideSpotlight* daily = light("DailyProgressGuideMask", {900, 160});
    GuideSpotlight* stage = light("CompAwardGuideMask", {900, 420});
    GuideSpotlight* single = light("SingleMask", {180, 180});
    GuideSpotlight* qipao = light("QipaoMask", {260, 200});
    // This and the next are the same box turned a quarter: 300 by 160 for a pair side by side, 160
    // by 300 for one above the other.
    GuideSpotlight* mergeH = light("MergeHMask", {300, 160});
    GuideSpotlight* mergeV = light("MergeVMask", {160, 300});
    // Made after the spotlights and the fade, so an element moved into it is drawn above their
    // darkening.
    engine::RectTransform* top = StretchedRectNode("TopShow", root);
    engine::RectTransform* filterRect = StretchedRectNode("GameForceGuideClick", root);
    auto* filter = filterRect->gameObject()->AddComponent<GameForceGuideClick>();
    filter->swallowStep = GameForceGuideClick::kPassAll;
    // The returned rectangle is dropped and the hand stays active, unlike in the other panels. As
    // in the first-level panel, it is tied to the panel by its name constant, so it must be built
    // with that constant.
    Hand(SingleHandGuideUIPanel::kHandName, root, guides::kHandTap);
    engine::RectTransform* tip = RectNode("TipBg", root, {520, 140});
    auto* tipImage = Picture(tip, keeper, guides::kBubbleSprite);
    if (engine::Sprite* cut = keeper->KeepSliced(guides::kBubbleSprite, {36, 36, 36, 36}))
        tipImage->SetSprite(cut);
    tipImage->SetType(engine::Image::Type::Sliced);
    // A canvas group covers the bubble and its text together, so both can be faded with one value.
    tip->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* tipTextRect = StretchedRectNode("TipText", tip);
    // The margins leave 520 - 60 = 460 by 140 - 40 = 100 for the tip's text.
    tipTextRect->SetOffsetMin({30, 20});
    tipTextRect->SetOffsetMax({-30, -20});
    auto* tipLabel = tipTextRect->gameObject()->AddComponent<engine::Text>();
    tipLabel->SetFontSize(36);
    tipLabel->SetColor({0.27f, 0.2f, 0.16f, 1});
    tipLabel->SetAlignment(engine::TextAnchor::MiddleCenter);
    tipLabel->SetRaycastTarget(false);
    auto* tipText = tipTextRect->gameObject()->AddComponent<LocalizationText>();
    engine::RectTransform* holder = RectNode("GuideNodeHolder", root, {0, 0});
    GuideNode* node = BuildGuideNode(holder, keeper);
    engine::Image* forbid = Blocker(root);
    // Made after the blocker and so above it: the button can still be pressed while the blocker
    // holds back everything else.
    engine::RectTransform* confirm = RectNode("ConfirmBtn", root, {300, 110});
    auto* confirmImage = confirm->gameObject()->AddComponent<engine::Image>();
    confirmImage->SetColor({0.36f, 0.72f, 0.3f, 1});
    auto* confirmButton = confirm->gameObject()->AddComponent<engine::Button>();
    confirmButton->SetTargetGraphic(confirmImage);
    engine::RectTransform* confirmLabel = StretchedRectNode("Text", confirm);
    auto* confirmText = confirmLabel->gameObject()->AddComponent<engine::Text>();
    confirmText->SetFontSize(44);
    confirmText->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The label covers the whole button, so it must let the touch through to the button's own
    // image.
    confirmText->SetRaycastTarget(false);
    confirmText->SetText("OK");
    confirm->gameObject()->SetActive(false);
    auto* panel = go->AddComponent<SingleHandGuideUIPanel>();
    panel->_circleMask = circle;
    panel->_waBaoGuideMask = waBao;
    panel->_newMergeProgressGuideMask = progress;
    panel->_dailyProgressGuideMask = daily;
    panel->_compAwardGuideMask = stage;
    panel->_singleMask = single;
    panel->_qipaoMask = qipao;
    panel->_mergeHMask = mergeH;
    panel->_mergeVMask = mergeV;
    panel->_topShow = top;
    panel->_fadeBgTransform = fade;
    panel->_graphicRaycaster = raycaster;
    panel->_gameForceGuideClick = filter;
    panel->_tipBg = tip;
    panel->_tipText = tipText;
    panel->_guideNodeTransform = holder;
    panel->_guideNode = node;
    panel->_forbidTouch = forbid->gameObject();
    panel->_confirmBTN = confirmButton;
    // The blocker starts off: a hand guide opened without an event must not freeze the screen.
    forbid->gameObject()->SetActive(false);
    return go;
}

}  // namespace

// Gives other code the same character the panels use. The caller supplies a keeper, which must not
// be null, and places the character by moving `parent`, since the root sits 260 above that point.
GuideNode* BuildGuideCharacter(engine::Transform* parent, SpriteKeeper* keeper) {
    return BuildGuideNode(parent, keeper);
}

// Gives other code the same hand, which comes back visible, with `starting` playing once and its
// pivot at the fingertip.
engine::RectTransform* BuildGuideHand(const char* name, engine::Transform* parent, const char* starting) {
    return Hand(name, parent, starting);
}

// May be called repeatedly. One name stands for the whole set: once GameForceGuideUIPanel is
// found, nothing more is registered, so a new component belongs in this list and not in a separate
// call that registers that name first.
void RegisterGuideComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GameForceGuideUIPanel")) return;
    registry.Register<GameForceGuideClick>("GameForceGuideClick");
    registry.Register<GuideSpotlight>("GuideSpotlight");
    registry.Register<GuideNode>("GuideNode");
    registry.Register<GameForceGuideUIPanel>("GameForceGuideUIPanel");
    registry.Register<FirstLevelHandGuideUIPanel>("FirstLevelHandGuideUIPanel");
    registry.Register<HelpGameForceGuideUIPanel>("HelpGameForceGuideUIPanel");
    registry.Register<SingleHandGuideUIPanel>("SingleHandGuideUIPanel");
    registry.Register<GuideMask>("GuideMask");
}

// Registers the components first, then ties each panel's name to its builder. Only the functions
// are handed over, so no panel is built here. Each key is UIManager's prefix plus the same
// constant the builder uses for its root, which keeps template and object names in step.
void RegisterGuideTemplates(engine::AssetStore& store) {
    RegisterGuideComponents();
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + guides::kForceGuidePanelName,
                           BuildForceGuidePanel);
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + guides::kFirstLevelHandPanelName,
                           BuildFirstLevelHandPanel);
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + guides::kHelpForceGuidePanelName,
                           BuildHelpForceGuidePanel);
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + guides::kSingleHandPanelName,
                           BuildSingleHandPanel);
}

}  // namespace tessavel
