// The code-built dialogue panel and photograph frame of the decoration scene screen.
//
// The dialogue panel sits at the bottom of the screen: the speaker's picture above a paper box with
// the speaker's name on a plate, the typed line, an invisible measuring copy of it, the more-lines
// arrow, the skip button in the box's top corner and a next button over the whole panel. Its
// animator rests hidden, fades in on "show" and out on "back".
//
// The photograph frame covers the screen: dark bars round a viewfinder with white corners, a focus
// square, the background button, the shutter button at the bottom (with the guide hand "GuideFinger"
// under it, animation "03") and the flash picture whose blur material's "_Size" the shutter drives.
// Its animator brings the focus and the background button in on "Start" and, on "Play", shows the
// flash picture and pulses the focus square.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/LogUtility.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/BlurUtility.h"
#include "home/scene/HelpGameSceneUI.h"
#include "home/scene/HelpGameSceneUIContent.h"

namespace tessavel {

namespace {

using engine::Color;

constexpr const char* kPill = "Sprites/HelpGame/Pill";
constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kFlashPicture = "Sprites/HelpGame/PhotoFlash";
constexpr const char* kHandSkeleton = "Guide/HandSkeleton";
constexpr int kSkipKey = 1100240;

const Color kPaper(1.0f, 0.97f, 0.88f, 1);
const Color kRim(0.55f, 0.36f, 0.22f, 1);
const Color kInk(0.33f, 0.22f, 0.14f, 1);
const Color kBar(0.05f, 0.05f, 0.07f, 0.88f);
const Color kCorner(1, 1, 1, 0.95f);
const Color kFocus(1.0f, 0.86f, 0.3f, 1);

// The panel rests hidden (its group clear), fades in on "show" and out on "back".
constexpr const char* kTalkController = R"({ "name": "HelpSceneTalk",
  "layers": [ { "name": "Base", "default": "Hidden",
    "any": [ { "trigger": "show", "to": "Show" }, { "trigger": "back", "to": "Back" } ],
    "states": [
      { "name": "Hidden", "duration": 1.0, "loop": true,
        "changes": [ { "property": "alpha", "keys": [ [0, 0] ] } ] },
      { "name": "Show", "duration": 0.3, "next": "Shown",
        "changes": [ { "property": "alpha", "keys": [ [0, 0], [0.3, 1] ] },
                     { "path": "Box", "property": "localScale", "keys": [ [0, 0.9, 0.9, 1], [0.2, 1.03, 1.03, 1], [0.3, 1, 1, 1] ] } ] },
      { "name": "Shown", "duration": 1.0, "loop": true,
        "changes": [ { "property": "alpha", "keys": [ [0, 1] ] } ] },
      { "name": "Back", "duration": 0.3, "next": "Hidden",
        "changes": [ { "property": "alpha", "keys": [ [0, 1], [0.3, 0] ] } ] } ] } ] })";

// "Start": the frame fades in, the focus square closes in and the background button comes;
// "Play": the flash picture shows for the shutter and the focus square pulses.
constexpr const char* kPhotoController = R"({ "name": "HelpScenePhotograph",
  "layers": [ { "name": "Base", "default": "Idle",
    "any": [ { "trigger": "Start", "to": "Start" }, { "trigger": "Play", "to": "Play" } ],
    "states": [
      { "name": "Idle", "duration": 1.0, "loop": true },
      { "name": "Start", "duration": 0.6,
        "changes": [ { "property": "alpha", "keys": [ [0, 0], [0.3, 1] ] },
                     { "path": "Focus", "property": "active", "keys": [ [0, 0], [0.2, 1] ] },
                     { "path": "Focus", "property": "localScale", "keys": [ [0.2, 1.4, 1.4, 1], [0.5, 1, 1, 1] ] },
                     { "path": "BgBtn", "property": "active", "keys": [ [0, 0], [0.5, 1] ] } ] },
      { "name": "Play", "duration": 1.4,
        "changes": [ { "property": "alpha", "keys": [ [0, 1] ] },
                     { "path": "Blur", "property": "active", "keys": [ [0, 1] ] },
                     { "path": "BgBtn", "property": "active", "keys": [ [0, 0] ] },
                     { "path": "Focus", "property": "localScale", "keys": [ [0, 1, 1, 1], [0.15, 0.85, 0.85, 1], [0.4, 1, 1, 1] ] } ] } ] } ] })";

engine::Image* Plain(engine::RectTransform* rt, Color color, engine::Sprite* sprite = nullptr) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

LocalizationText* Label(engine::RectTransform* rt, int size, Color color, engine::TextAnchor anchor) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    return rt->gameObject()->AddComponent<LocalizationText>();
}

// A text that shrinks to fit its box, no larger than `size`.
LocalizationText* FittedLabel(engine::RectTransform* rt, int size, Color color) {
    LocalizationText* label = Label(rt, size, color, engine::TextAnchor::UpperLeft);
    auto* text = rt->gameObject()->GetComponent<engine::Text>();
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(24);
    text->SetResizeTextMaxSize(size);
    return label;
}

engine::Button* ButtonOn(engine::RectTransform* rt, engine::Image* face) {
    face->SetRaycastTarget(true);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    return button;
}

engine::Animator* AnimatorOn(engine::GameObject* go, const char* json, const char* what) {
    auto* animator = go->AddComponent<engine::Animator>();
    std::string error;
    if (auto controller = engine::AnimatorController::FromJson(json, &error))
        animator->SetController(controller);
    else
        LogUtility::LogError(std::string(what) + ": " + error);
    return animator;
}

// An L of two bars in a corner of a `half`-sized box; sx, sy = ±1 say which corner.
void Corner(engine::RectTransform* parent, const char* name, float sx, float sy, engine::Vector2 half, float arm,
            float thickness, Color color) {
    engine::RectTransform* corner =
        RectNode(name, parent, {arm, arm}, {sx * (half.x - arm / 2), sy * (half.y - arm / 2)});
    Plain(RectNode("H", corner, {arm, thickness}, {0, sy * (arm - thickness) / 2}), color);
    Plain(RectNode("V", corner, {thickness, arm}, {sx * (arm - thickness) / 2, 0}), color);
}

void Corners(engine::RectTransform* parent, engine::Vector2 size, float arm, float thickness, Color color) {
    const engine::Vector2 half{size.x / 2, size.y / 2};
    Corner(parent, "TopLeft", -1, 1, half, arm, thickness, color);
    Corner(parent, "TopRight", 1, 1, half, arm, thickness, color);
    Corner(parent, "BottomLeft", -1, -1, half, arm, thickness, color);
    Corner(parent, "BottomRight", 1, -1, half, arm, thickness, color);
}

// A bar along one edge of the frame: anchored from `anchorMin` to `anchorMax`, `size` across.
void EdgeBar(engine::RectTransform* frame, const char* name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
             engine::Vector2 pivot, engine::Vector2 size, engine::Vector2 position) {
    engine::RectTransform* bar = RectNode(name, frame, size, {0, 0}, anchorMin);
    bar->SetAnchorMax(anchorMax);
    bar->SetPivot(pivot);
    bar->SetAnchoredPosition(position);
    Plain(bar, kBar);
}

}  // namespace

void BuildSceneTalkPanel(engine::Transform* parent, HelpGameSceneUI& screen) {
    // The root sits on the bottom edge; the banner offset lifts it.
    engine::RectTransform* root = RectNode("TalkRoot", parent, {1080, 620}, {0, 0}, {0.5f, 0});
    root->SetPivot({0.5f, 0});
    root->SetAnchoredPosition({0, 0});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    engine::Sprite* pill = keeper->Keep(kPill);

    engine::RectTransform* panel = StretchedRectNode("TalkPanel", root);
    panel->gameObject()->AddComponent<engine::CanvasGroup>();

    // The next button takes a tap anywhere on the panel; what is drawn over it lets taps through.
    engine::RectTransform* nextRect = StretchedRectNode("NextBtn", panel);
    engine::Button* next = ButtonOn(nextRect, Plain(nextRect, Color(1, 1, 1, 0)));

    engine::RectTransform* role = RectNode("Role", panel, {256, 256}, {-330, 531});
    engine::Image* roleImage = Plain(role, Color(1, 1, 1, 0));

    engine::RectTransform* box = RectNode("Box", panel, {1010, 350}, {0, 190});
    // The rim and the paper: the round pill's ends cut at its corners, so the wide box keeps
    // round corners of one size.
    // Corners of 42 on the rim and 40 on the paper inside it.
    engine::Sprite* rounded = keeper->KeepSliced(kPill, {84, 84, 84, 84});
    engine::Image* rim = Plain(box, kRim, rounded);
    engine::Image* paper = Plain(RectNode("Paper", box, {990, 330}), kPaper, rounded);
    for (engine::Image* image : {rim, paper}) image->SetType(engine::Image::Type::Sliced);
    rim->SetPixelsPerUnitMultiplier(2.0f);
    paper->SetPixelsPerUnitMultiplier(2.1f);

    engine::RectTransform* plate = RectNode("NamePlate", box, {300, 76}, {-320, 175});
    Plain(plate, kRim, pill);
    LocalizationText* name =
        Label(StretchedRectNode("Name", plate), 40, Color::white(), engine::TextAnchor::MiddleCenter);

    LocalizationText* content =
        FittedLabel(RectNode("Content", box, {900, 230}, {0, -20}), HelpGameSceneUI::kOriginFontSize, kInk);
    // The measuring copy lies on the typed text, never seen.
    LocalizationText* measure = FittedLabel(RectNode("ContentTemp", box, {900, 230}, {0, -20}),
                                            HelpGameSceneUI::kOriginFontSize, Color(0, 0, 0, 0));

    engine::RectTransform* arrow = RectNode("NextArrow", box, {34, 34}, {450, -135});
    arrow->SetLocalEulerAngles({0, 0, 45});
    Plain(arrow, kRim);
    arrow->gameObject()->SetActive(false);

    engine::RectTransform* skipRect = RectNode("SkipBtn", box, {190, 76}, {380, 175});
    engine::Button* skip = ButtonOn(skipRect, Plain(skipRect, kRim, pill));
    LocalizationText* skipText =
        Label(StretchedRectNode("Text", skipRect), 36, Color::white(), engine::TextAnchor::MiddleCenter);
    skipText->SetKey(kSkipKey);

    screen.talkRoot = root;
    screen.talkObj = panel->gameObject();
    screen.talkAnim = AnimatorOn(panel->gameObject(), kTalkController, "Talk panel");
    screen.skipTalkBtn = skip;
    screen.nextTalkBtn = next;
    screen.nextTalkObj = arrow->gameObject();
    screen.roleImg = roleImage;
    screen.roleNameTxt = name;
    screen.talkContent = content;
    screen.talkContentTemp = measure;
    screen.skipTxt = skipText;
    panel->gameObject()->SetActive(false);
}

void BuildScenePhotograph(engine::Transform* parent, HelpGameSceneUI& screen) {
    engine::RectTransform* frame = StretchedRectNode("Photograph", parent);
    frame->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* keeper = frame->gameObject()->AddComponent<SpriteKeeper>();

    // The flash picture under the rest of the frame: its blurred copy fades in over it.
    engine::RectTransform* blurRect = StretchedRectNode("Blur", frame);
    engine::Image* blur = Plain(blurRect, Color::white(), keeper->Keep(kFlashPicture));
    engine::Material material;
    material.shader = std::make_shared<BlurSizeShader>();
    material.SetFloat(HelpGameSceneUI::kBlurSizeProperty, 0.0f);
    blur->SetMaterial(material);
    blurRect->gameObject()->SetActive(false);

    // The bars round the viewfinder; the bottom one holds the shutter.
    constexpr float kTop = 170, kBottom = 430, kSide = 36;
    EdgeBar(frame, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, kTop}, {0, 0});
    EdgeBar(frame, "BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, kBottom}, {0, 0});
    EdgeBar(frame, "LeftBar", {0, 0}, {0, 1}, {0, 0.5f}, {kSide, -(kTop + kBottom)}, {0, (kBottom - kTop) / 2});
    EdgeBar(frame, "RightBar", {1, 0}, {1, 1}, {1, 0.5f}, {kSide, -(kTop + kBottom)}, {0, (kBottom - kTop) / 2});
    const engine::Vector2 window{1080 - 2 * kSide - 24, 1920 - kTop - kBottom - 24};
    Corners(RectNode("Viewfinder", frame, window, {0, (kBottom - kTop) / 2}), window, 90, 10, kCorner);

    engine::RectTransform* focus = RectNode("Focus", frame, {380, 380}, {0, (kBottom - kTop) / 2});
    Corners(focus, {380, 380}, 70, 8, kFocus);
    focus->gameObject()->SetActive(false);

    engine::RectTransform* bgRect = StretchedRectNode("BgBtn", frame);
    engine::Button* bgButton = ButtonOn(bgRect, Plain(bgRect, Color(1, 1, 1, 0)));
    bgRect->gameObject()->SetActive(false);

    // The shutter: a white disc in a dark ring on the bottom bar.
    engine::RectTransform* shutter = RectNode("PhotoBtn", frame, {190, 190}, {0, kBottom / 2}, {0.5f, 0});
    engine::Sprite* disc = keeper->Keep(kDisc);
    engine::Button* shutterButton = ButtonOn(shutter, Plain(shutter, Color::white(), disc));
    Plain(RectNode("Inner", shutter, {150, 150}), Color(0.15f, 0.15f, 0.18f, 1), disc);
    Plain(RectNode("Face", shutter, {134, 134}), Color::white(), disc);
    engine::RectTransform* handRect = RectNode(HelpGameSceneUI::kFingerChild, shutter, {220, 220}, {80, -90});
    auto* hand = handRect->gameObject()->AddComponent<engine::SkeletonGraphic>();
    hand->SetRaycastTarget(false);
    SetSkeletonFromStore(hand, kHandSkeleton);
    handRect->gameObject()->SetActive(false);

    screen.photographObj = frame->gameObject();
    screen.photographAnim = AnimatorOn(frame->gameObject(), kPhotoController, "Photograph frame");
    screen.photographAnim->SetEnabled(false);
    screen.photographFocusObj = focus->gameObject();
    screen.photographBlur = blur;
    screen.photographBgBtn = bgButton;
    screen.photographBtn = shutterButton;
    frame->gameObject()->SetActive(false);
}

}  // namespace tessavel
