// "Main/FinishUIPanel" on the 1080 x 1920 canvas: the dimming background (a button that closes),
// the card with its close button, the level number ribbon, the framed picture with its dark cover
// and spinner, the badge in the picture's corner (pieces, or the gold all-combos badge with its
// shine), the combo line, and the save and like buttons with the like prompt's sparkle.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ShineSweep.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/UIManager.h"
#include "level/finish/FinishTemplateNodes.h"
#include "level/finish/FinishUIPanel.h"
#include "level/screen/ComboCenterShow.h"

namespace tessavel {

namespace {

using namespace barnodes;
using namespace finishnodes;
using engine::Color;

constexpr Color kFrame{0.80f, 0.62f, 0.38f, 1};
constexpr Color kBlueBadge{0.25f, 0.5f, 0.85f, 1};
constexpr Color kGoldBadge{0.97f, 0.72f, 0.12f, 1};

// The like button's tap: a squeeze, a pop and a little wobble.
constexpr const char* kLikeController = R"({"name": "LikeBtn", "layers": [{"name": "Base", "default": "idle",
  "states": [{"name": "idle", "duration": 1.0, "loop": true},
    {"name": "ani_taplikeicon", "duration": 0.8, "next": "idle", "changes": [
      {"path": "", "property": "localScale", "keys": [[0, 1, 1, 1], [0.12, 0.82, 0.82, 1], [0.3, 1.3, 1.3, 1], [0.5, 0.95, 0.95, 1], [0.8, 1, 1, 1]]},
      {"path": "", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [0.3, 0, 0, -10], [0.45, 0, 0, 8], [0.6, 0, 0, 0]]}]}]}]})";

// A badge in the picture's corner: a rounded plate with an icon and a count.
engine::RectTransform* Badge(const char* name, engine::Transform* parent, SpriteKeeper* keeper, Color colour,
                             const char* icon, LocalizationText** count, engine::RectTransform** countRoot) {
    // The keeper is used below without a null check, so callers must pass a real one.
    auto* badge = RectNode(name, parent, {270, 100});
    Round(badge, keeper, colour);
    auto* iconImage = Fill(RectNode("Icon", badge, {70, 70}, {-80, 0}), Color::white());
    if (engine::Sprite* s = keeper->Keep(icon)) iconImage->SetSprite(s);
    iconImage->SetPreserveAspect(true);
    auto* root = RectNode("Count", badge, {150, 90}, {40, 0});
    *count = LocalLabel(RectNode("Text", root, {150, 90}), 52, Color::white());
    Shadowed(root);
    // The root of the count is handed out for a caller that hides the number while the plate and
    // icon stay.
    if (countRoot) *countRoot = root;
    return badge;
}

// Builds the node tree and fills the panel's references as it goes. Siblings are drawn in the
// order they are created, so moving a block changes what covers what. The parts that depend on the
// level start hidden or empty and are settled by the panel when its level arrives.
engine::GameObject* BuildFinishPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(FinishUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<FinishUIPanel>();
    // Added before the decorated nodes, because the plates, ribbon and icons below take their
    // sprites from it.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;

    auto* bg = StretchedRectNode("Bg", root);
    panel->_bg = ButtonNode(bg, {0.03f, 0.03f, 0.08f, 0.72f});

    // Shares the card's centre and is 16 units larger both ways, which leaves an 8-unit border
    // showing around the card.
    auto* edge = RectNode("CardEdge", root, {936, 1336}, {0, 20});
    Fill(edge, kFrame, true);
    auto* card = RectNode("Card", root, {920, 1320}, {0, 20});
    Fill(card, kCard, true);
    // The card's top edge is at 660; a 14-unit band centred on 653 reaches from 646 to 660 and so
    // sits flush with it.
    Fill(RectNode("Band", card, {920, 14}, {0, 653}), kGold);
    // Centred on (410, 610) and 110 wide, the button reaches 465 and 665, 5 units past the card's
    // corner at 460 and 660.
    auto* close = RectNode("BtnClose", card, {110, 110}, {410, 610});
    panel->_btnClose = RoundButton(close, keeper, {0.86f, 0.33f, 0.30f, 1});
    Label(StretchedRectNode("X", close), 58, Color::white())->SetText("✕");

    auto* line = RectNode("SubTitle", card, {640, 120}, {0, 560});
    Ribbon(line, keeper);
    auto* subTitle = RectNode("Text", line, {600, 100}, {0, 6});
    panel->_subTitleText = LocalLabel(subTitle, 54, Color::white());
    Outlined(subTitle, {0.55f, 0.32f, 0.05f, 1});

    auto* frame = RectNode("Frame", card, {800, 800}, {0, 80});
    Fill(frame, kFrame);
    // 760 inside the 800 frame leaves 20 units of frame visible on each side.
    auto* picture = RectNode("Icon", frame, {760, 760});
    panel->_icon = picture->gameObject()->AddComponent<engine::RawImage>();
    panel->_icon->SetRaycastTarget(false);
    // The cover is a child of the picture, so it draws over it. LevelPictureSlot changes the alpha
    // of its group: 1 hides the picture, 0 reveals it.
    auto* veil = StretchedRectNode("Dark", picture);
    Fill(veil, {0.12f, 0.11f, 0.14f, 1});
    panel->_bgDarkCanvasGroup = Group(veil);
    // An empty holder for the spinner, created after the cover so that the spinner is drawn on top
    // of the dark.
    panel->_loadingState = RectNode("LoadingState", picture, {120, 120});

    // The frame's lower edge is at -400. With its centre at -370 and a height of 120, this area
    // spans -310 to -430 and hangs 30 units below the frame.
    auto* badges = RectNode("FinishBg", frame, {300, 120}, {-240, -370});
    panel->_finishBg = badges->gameObject();
    LocalizationText* count = nullptr;
    auto* normal = Badge("FinishNormalBg", badges, keeper, kBlueBadge, "Sprites/Common/Piece", &count, nullptr);
    panel->_finishNormalBg = normal->gameObject();
    // The same local receives the count of both badges, so it has to be stored before the next
    // Badge call overwrites it.
    panel->_finishNormalTotalCount = count;
    engine::RectTransform* comboCount = nullptr;
    auto* combo = Badge("FinishComboBg", badges, keeper, kGoldBadge, "Sprites/Common/Star", &count, &comboCount);
    panel->_finishComboBg = combo->gameObject();
    panel->_finishComboTotalCount = count;
    panel->_finishComboCount = comboCount->gameObject();
    auto* shineArea = StretchedRectNode("Shine", combo);
    // Clips the sweep to the badge, so the light does not run out over the picture.
    shineArea->gameObject()->AddComponent<engine::RectMask2D>();
    auto* shine = StretchedRectNode("Sweep", shineArea)->gameObject()->AddComponent<engine::ShineSweep>();
    shine->SetColor({1, 1, 0.85f, 1});
    // Parks the sweep at its end position until the panel plays it; the panel sets the same value
    // when a level arrives.
    shine->SetLocation(1);
    panel->_kingComboShinyEffectForUgui = shine;
    combo->gameObject()->SetActive(false);

    // The date and time nodes overlap the combo line's area: this one spans -320 to -380 and the
    // combo line -350 to -430. The panel hides both when it fills in a level.
    auto* date = RectNode("DateBg", card, {300, 60}, {0, -350});
    Round(date, keeper, {0.9f, 0.84f, 0.74f, 1});
    panel->_dateBg = date->gameObject();
    auto* time = RectNode("TimeRoot", card, {300, 60}, {0, -410});
    panel->_timeRoot = time->gameObject();

    auto* comboRoot = RectNode("ComboRoot", card, {760, 80}, {0, -390});
    // The root and the text are one node here, so switching the root off hides the line itself.
    panel->_comboRoot = comboRoot;
    panel->_comboText = LocalLabel(comboRoot, 46, kInk);
    comboRoot->gameObject()->SetActive(false);

    auto* download = RectNode("DownloadBtn", card, {340, 130}, {-190, -530});
    panel->_downloadBtn = RoundButton(download, keeper, kButtonGreen);
    Label(StretchedRectNode("Icon", download), 64, Color::white())->SetText("↓");

    auto* likeArea = RectNode("Like", card, {340, 130}, {190, -530});
    auto* likeBtn = RectNode("AddFavoriteBtn", likeArea, {340, 130});
    RoundButton(likeBtn, keeper, {0.93f, 0.4f, 0.55f, 1});
    Label(StretchedRectNode("Heart", likeBtn), 70, Color::white())->SetText("♥");
    auto* sparkle = RectNode("LikeLittleParticle", likeArea, {0, 0});
    MakeComboBurst("Particles", sparkle, {1, 0.75f, 0.85f, 1}, 14, 160, 12);
    // The panel gets the zero-size anchor, not the particle node inside it, so switching the
    // anchor takes the whole effect along.
    panel->_likeLittleParticleTransform = sparkle;
    sparkle->gameObject()->SetActive(false);
    // This wrapper is what the panel shows and hides, through the animator's parent; the hand
    // inside stays active and carries the animation.
    auto* prompt = RectNode("LikePrompt", likeArea, {150, 150}, {120, 80});
    auto* hand = RectNode("Hand", prompt, {130, 130});
    auto* handImage = Fill(hand, Color::white());
    // Without the sprite the hand remains a plain white square, and there is no aspect to
    // preserve.
    if (engine::Sprite* s = keeper->Keep("Guide/Hand")) {
        handImage->SetSprite(s);
        handImage->SetPreserveAspect(true);
    }
    auto* animator = hand->gameObject()->AddComponent<engine::Animator>();
    std::string error;
    // The controller's tap state must carry the name in FinishUIPanel::kLikeAnimation, which the
    // panel plays. It lasts 0.8 s and falls back to idle, well inside the 2.5 s the prompt is
    // visible. A parse failure is logged and leaves the hand still.
    if (auto controller = engine::AnimatorController::FromJson(kLikeController, &error))
        animator->SetController(controller);
    else
        LogUtility::LogWarning("Like prompt: " + error);
    panel->_likeBtnAnimator = animator;
    prompt->gameObject()->SetActive(false);
    return root->gameObject();
}

}  // namespace

// Stores the builder under the template prefix plus the panel's name, the name ClosePanel also
// uses for removal. No nodes are created here.
void RegisterFinishUITemplate(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + FinishUIPanel::kPanelName, BuildFinishPanel);
}

}  // namespace tessavel
