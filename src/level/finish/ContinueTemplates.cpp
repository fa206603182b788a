// The level-complete screen's templates on the 1080 x 1920 canvas: "Main/ContinueUIPanel" (the
// finished picture behind a dark veil, the coin bar, the title row, the combo counter and tip, the
// picture in its gold frame with the piece-count badge, the date and time played, the light, the
// confetti and the continue and save buttons), "Widgets/ContinueBlurBg" (the blurred picture),
// "Widgets/TextAnimi" (one title letter) and "Spines/LevelIconCompleteBg" (the stamp's two presses).
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/BlurUtility.h"
#include "framework/widgets/CircleOutline.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"
#include "level/finish/ContinueUIPanel.h"
#include "level/screen/GameTopBarNodes.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// Both presses of the stamp load this one skeleton; they differ in the animation they play and in
// their tint.
constexpr const char* kStampSkeleton = "Spines/LevelIconCompleteBgSkeleton";
constexpr Color kNight{0.07f, 0.08f, 0.17f, 1};
constexpr Color kGoldEdge{0.66f, 0.45f, 0.1f, 1};
constexpr Color kGold{0.95f, 0.76f, 0.3f, 1};
constexpr Color kCream{1.0f, 0.95f, 0.8f, 1};
constexpr Color kText{1.0f, 0.97f, 0.9f, 1};
constexpr Color kStampRed{0.55f, 0.12f, 0.1f, 1};
constexpr Color kGreen{0.29f, 0.72f, 0.36f, 1};
constexpr Color kBlue{0.23f, 0.48f, 0.84f, 1};

using barnodes::Fill;
using barnodes::Group;

// Without a sprite for the key the image stays a plain rectangle in the tint, so a missing picture
// still shows its place and size.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, Color tint = Color::white()) {
    engine::Image* image = Fill(rt, tint);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    return image;
}

// Vertical overflow lets glyphs draw past their rect; the tip depends on it, as its rect starts
// with no height at all. With no text given the label is left unset for the panel to fill.
LocalizationText* Label(engine::RectTransform* rt, int size, Color colour, const std::string& text = {}) {
    barnodes::Label(rt, size, colour)->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    auto* local = rt->gameObject()->AddComponent<LocalizationText>();
    if (!text.empty()) local->SetText(text, false);
    return local;
}

// A Column sets its children's heights from their preferred height, so the height given to
// RectNode doesn't hold there; each row of a column states its height through this. The element is
// returned for rows whose height changes later, as the tip's does.
engine::LayoutElement* Height(engine::RectTransform* rt, float preferred) {
    auto* e = rt->gameObject()->AddComponent<engine::LayoutElement>();
    e->SetPreferredHeight(preferred);
    return e;
}

// Heights are the column's, widths stay as each child was built. Nothing is stretched to fill, so
// spare room gathers on the side away from the alignment.
engine::VerticalLayoutGroup* Column(engine::RectTransform* rt, engine::TextAnchor alignment, float spacing) {
    auto* column = rt->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->SetChildAlignment(alignment);
    column->SetSpacing(spacing);
    column->SetChildControlHeight(true);
    column->SetChildControlWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildForceExpandWidth(false);
    return column;
}

// A captioned button on the raised plate, cut at its rounded corners (in the plate's pixels).
engine::Button* ButtonNode(engine::RectTransform* rt, Color colour, const char* caption, int size) {
    engine::Button* button = barnodes::ButtonNode(rt, colour);
    // The plate comes from the keeper on an ancestor, so the button's node must already hang under
    // a root that has one. If the keeper, the plate or an Image as target graphic is missing, the
    // button keeps its flat colour and still works.
    if (auto* keeper = rt->gameObject()->GetComponentInParent<SpriteKeeper>(true))
        if (engine::Sprite* plate = keeper->KeepSliced("Sprites/HelpGame/Plate", {44, 44, 44, 44}))
            if (auto* back = dynamic_cast<engine::Image*>(button->targetGraphic())) {
                back->SetSprite(plate);
                // Sliced drawing keeps the 44-pixel corners at their size and stretches only the
                // middle, so the wide continue button and the square save button share one plate.
                back->SetType(engine::Image::Type::Sliced);
            }
    Label(StretchedRectNode("Text", rt), size, Color::white(), caption);
    return button;
}

// Confetti from one side: bursts of small coloured squares thrown up and inwards, falling back.
void Confetti(engine::RectTransform* rt, float direction, Color a, Color b) {
    // The directions mirror each other about straight up (90): 60 from the left, 120 from the
    // right. A square thrown at 900 along 60 degrees rises at about 780; gravity of 700 stops it
    // after some 1.1 s, which leaves about 1.5 s of its 2.6 s life for the fall.
    auto* fx = rt->gameObject()->AddComponent<engine::ParticleSystem>();
    auto& p = fx->settings();
    p.loop = false;
    p.duration = 3.0f;
    p.rate = 14;
    p.bursts = {{0.0f, 40}, {0.6f, 20}};
    p.lifetime = 2.6f;
    p.lifetimeRandom = 0.6f;
    p.speed = 900;
    p.speedRandom = 350;
    p.direction = direction;
    p.spread = 40;
    p.size = 22;
    p.sizeRandom = 8;
    p.endSize = 0.8f;
    p.gravity = {0, -700};
    p.startColor = a;
    p.endColor = b;
}

// The light burst behind the title, grown by the particle scale (0 to 110): soft glows drifting out.
void LightBurst(engine::RectTransform* rt) {
    // Speed and size are small because the node's scale multiplies them: at scale 110 a glow of
    // size 4 is 440 across and drifts 132 a second. The end colour's alpha of 0 lets each glow
    // fade out instead of vanishing at once.
    auto* fx = rt->gameObject()->AddComponent<engine::ParticleSystem>();
    auto& p = fx->settings();
    p.rate = 8;
    p.lifetime = 2.0f;
    p.speed = 1.2f;
    p.speedRandom = 0.6f;
    p.size = 4.0f;
    p.sizeRandom = 1.5f;
    p.endSize = 1.6f;
    p.startColor = {1, 0.9f, 0.6f, 0.5f};
    p.endColor = {1, 0.8f, 0.4f, 0};
    p.bursts = {{0.0f, 10}};
}

// The stamp's press: from large and clear down onto the badge, with its skeleton's animation.
class StampPress final : public engine::Behaviour {
public:
    // These are filled in by BuildStamp and read once in Start, so changing them after the press
    // has begun has no effect.
    std::string animation;
    engine::Ref<engine::SkeletonGraphic> skeleton;
    engine::Ref<engine::CanvasGroup> group;

protected:
    // The press starts when its object is first activated, and Start runs once for a component:
    // hiding and showing the same stamp again does not replay it. A second press needs a fresh
    // instance of the template.
    void Start() override {
        if (skeleton) skeleton->AnimationState().SetAnimation(0, animation, false);
        engine::Transform* t = transform();
        // The tween runs from the scale it finds, so the large size must be set first. The fade
        // ends at 0.12 s and the scale at 0.22 s: the stamp is opaque before it lands, and InQuad
        // makes it fastest at the moment it hits.
        t->SetLocalScale(engine::Vector3::one() * 2.2f);
        press_ = engine::Tween::DOScale(t, 1.0f, 0.22f).SetEase(engine::Ease::InQuad);
        if (group) {
            group->SetAlpha(0);
            fade_ = engine::Tween::DOFade(group.get(), 1.0f, 0.12f);
        }
    }
    void OnDestroy() override {
        // Both tweens work on this object's transform and group; left running past its destruction
        // they would write to objects that are gone.
        press_.Kill();
        fade_.Kill();
    }

private:
    engine::Tweener press_, fade_;
};

// Builds both presses under one root, each switched off; whoever shows the stamp activates the one
// it wants. The inner nodes have the same names in both, so the path from either child down to
// TotalCount is the same.
engine::GameObject* BuildStamp(engine::Transform* parent) {
    auto* root = RectNode("LevelIconCompleteBg", parent, {220, 220});
    for (auto [name, animation, tint] : {std::tuple{"ani_pieces_stamp", "stamp", Color::white()},
                                         std::tuple{"ani_pieces_stampCombo", "stampCombo", kGold}}) {
        auto* child = StretchedRectNode(name, root);
        auto* frame = StretchedRectNode("Frame_Stamp", child);
        auto* skeleton = frame->gameObject()->AddComponent<engine::SkeletonGraphic>();
        skeleton->SetRaycastTarget(false);
        skeleton->SetColor(tint);
        SetSkeletonFromStore(skeleton, kStampSkeleton);
        auto* finishBg = StretchedRectNode("FinishBg", frame);
        auto* inner = StretchedRectNode("Root", finishBg);
        auto* holder = RectNode("GameObject", inner, {200, 80}, {0, -40});
        Label(RectNode("TotalCount", holder, {200, 80}), 56, kStampRed, "0");
        auto* press = child->gameObject()->AddComponent<StampPress>();
        // The fields are set and the child switched off within the same build, so Start cannot run
        // before they are in place, and the press waits until the child is activated.
        press->animation = animation;
        press->skeleton = skeleton;
        press->group = Group(child);
        child->gameObject()->SetActive(false);
    }
    return root->gameObject();
}

// One letter, left empty for its user to fill. The text sits on a child with its own group, so it
// can be moved, scaled and faded while a layout places the root.
engine::GameObject* BuildTextAnim(engine::Transform* parent) {
    auto* root = RectNode("TextAnimi", parent, {96, 200});
    auto* textRoot = StretchedRectNode("Text_Root", root);
    Label(textRoot, 136, kCream);
    auto* outline = textRoot->gameObject()->AddComponent<CircleOutline>();
    outline->SetEffectColor({0.45f, 0.18f, 0.04f, 1});
    outline->SetEffectDistance({7, -7});
    Group(textRoot);
    return root->gameObject();
}

engine::GameObject* BuildBlurBg(engine::Transform* parent) {
    auto* root = StretchedRectNode("ContinueBlurBg", parent);
    auto* image = root->gameObject()->AddComponent<engine::RawImage>();
    // The image covers the whole screen, so as a raycast target it would take touches meant for
    // what lies behind it.
    image->SetRaycastTarget(false);
    Group(root);
    root->gameObject()->AddComponent<CaptureBlurToRawImage>()->rawImage = image;
    return root->gameObject();
}

}  // namespace

// Builds the node tree and hands its parts back through v; the panel component is added by the
// caller. Later siblings draw over earlier ones, so the order of the blocks is the layering:
// moving a block changes what covers what.
engine::RectTransform* BuildContinueScene(engine::Transform* parent, const char* name, ContinueViews& v) {
    auto* root = StretchedRectNode(name, parent);
    Group(root);
    // Added before any picture or button: Picture takes it as an argument and ButtonNode finds it
    // by walking up the parents.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();

    // Background: the night sky, the picture (or its blur), the veil over both.
    v.animBgTop = StretchedRectNode("AnimBgTop", root);
    Fill(v.animBgTop.get(), kNight, true);
    v.animBgTop->gameObject()->SetActive(false);
    auto* bgRoot = StretchedRectNode("BgRoot", root);
    auto* bg = StretchedRectNode("BgRawImage", bgRoot);
    v.bgRawImage = bg->gameObject()->AddComponent<engine::RawImage>();
    v.bgRawImage->SetRaycastTarget(false);
    v.bgRawImageGroup = Group(bg);
    auto* mask = StretchedRectNode("BgMask", bgRoot);
    v.bgMaskImage = mask->gameObject()->AddComponent<engine::RawImage>();
    v.bgMaskImage->SetColor({0.05f, 0.06f, 0.14f, 0.62f});
    v.bgMaskImage->SetRaycastTarget(false);
    v.bgMask = Group(mask);
    // Lies outside BgRoot with its own group, so it fades apart from the picture and its veil.
    // With both dark layers at full alpha, 0.38 × 0.4, about 15 percent of the picture, shows
    // through.
    auto* dark = StretchedRectNode("BgDark", root);
    Fill(dark, {0, 0, 0, 0.6f});
    v.bgDarkCanvasGroup = Group(dark);

    // The light behind the title: rays on Low, glowing particles on High.
    auto* lightRoot = RectNode("LightRoot", root, {10, 10}, {0, 700});
    // Sits 700 above the middle of the 1920 canvas, close to the title row's centre: the column
    // starts 150 down and the row is 200 high, so that centre is 250 down, or 710 above the
    // middle. Built before the column, the light stays behind the letters.
    v.rotateLight = RectNode("RotateLight", lightRoot, {160, 160});
    Picture(v.rotateLight.get(), keeper, "Finish/LightRays", {1, 1, 1, 0.55f});
    v.rotateLight->gameObject()->SetActive(false);
    auto* burst = RectNode("LightParticles", lightRoot, {10, 10});
    LightBurst(burst);
    v.lightParticles = burst->gameObject()->AddComponent<engine::UIParticleSystem>();
    v.lightParticles->SetRaycastTarget(false);
    if (engine::Sprite* glow = keeper->Keep("Finish/Glow")) v.lightParticles->SetTexture(glow->sharedTexture());
    // The burst stays off until the entrance wants it, so its particles don't run unseen from the
    // moment the panel is built.
    burst->gameObject()->SetActive(false);

    // The top: coin bar.
    auto* keep = RectNode("KeepBg", root, {1080, 160}, {0, -80}, {0.5f, 1});
    v.keepBgLayoutGroup = Column(keep, engine::TextAnchor::MiddleCenter, 0);
    auto* coinBarRoot = RectNode("CoinBar", keep, {320, 96});
    Height(coinBarRoot, 96);
    v.coinBarCanvasGroup = Group(coinBarRoot);
    // The coin bar is a template of its own, looked up when the panel is built and not when it is
    // registered. If the template or its instance is missing, v.coinBar stays empty while the row
    // keeps its 96 of height.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinBarRoot, false)) v.coinBar = go->GetComponent<CoinBar>();

    // The middle column.
    auto* content = RectNode("Content", root, {1080, 1500}, {0, -150}, {0.5f, 1});
    // With the pivot at the top edge, the offset of -150 places the column's top and not its
    // middle.
    content->SetPivot({0.5f, 1});
    // The rows need 200 + 96 + 0 + 800 + 64 + 64 = 1224, plus five gaps of 14: 1294. Starting 150
    // down they end at 1444, and the bottom box begins at 1920 - 380 = 1540, so the tip can grow
    // by 96 before the column reaches it.
    v.bgLayoutGroup = Column(content, engine::TextAnchor::UpperCenter, 14);
    v.titleRoot = RectNode("TitleRoot", content, {1000, 200});
    Height(v.titleRoot.get(), 200);
    // The column places only TitleRoot; the row inside it can be scaled or moved without shifting
    // the rows below.
    v.fitTitle = RectNode("FitTitle", v.titleRoot.get(), {1000, 200});
    // The row centres its letters and leaves their sizes alone: at 96 wide, ten fill 960 of the
    // 1000, and longer titles run past the slot unless the row is scaled down.
    v.fitTitleLayout = v.fitTitle->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    v.fitTitleLayout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    v.fitTitleLayout->SetChildControlWidth(false);
    v.fitTitleLayout->SetChildControlHeight(false);
    v.fitTitleLayout->SetChildForceExpandWidth(false);
    v.fitTitleLayout->SetChildForceExpandHeight(false);
    v.fitTitleGroup = Group(v.fitTitle.get());
    v.fitTitle->gameObject()->SetActive(false);

    auto* sub = RectNode("SubTitle", content, {700, 96});
    Height(sub, 96);
    v.subTitleText = Label(sub, 76, Color::white(), "0 / 0");
    sub->gameObject()->AddComponent<CircleOutline>()->SetEffectColor({0.45f, 0.18f, 0.04f, 1});
    v.subTitleCanvasGroup = Group(sub);
    v.subTitleParticle = RectNode("Sparkle", sub, {10, 10});
    {
        auto* fx = v.subTitleParticle->gameObject()->AddComponent<engine::ParticleSystem>();
        auto& p = fx->settings();
        p.rate = 12, p.lifetime = 0.9f, p.speed = 160, p.size = 14, p.endSize = 0.2f;
        p.startColor = {1, 0.95f, 0.6f, 1}, p.endColor = {1, 0.8f, 0.3f, 0};
        auto* sparkle = v.subTitleParticle->gameObject()->AddComponent<engine::UIParticleSystem>();
        sparkle->SetRaycastTarget(false);
        if (engine::Sprite* glow = keeper->Keep("Finish/Glow")) sparkle->SetTexture(glow->sharedTexture());
        v.subTitleParticle->gameObject()->SetActive(false);
    }
    auto* tip = RectNode("Tip", content, {940, 0});
    // At height 0 the tip takes no room of its own, though the gaps on both sides of it remain.
    // Raising this preferred height opens the row and pushes the picture, date and time down.
    v.tipLayoutElement = Height(tip, 0);
    v.tipText = Label(tip, 46, kText);
    tip->gameObject()->AddComponent<CircleOutline>()->SetEffectColor({0.1f, 0.08f, 0.2f, 0.9f});
    v.tipCanvasGroup = Group(tip);

    // The picture in its frame, with the piece-count badge at its lower right corner.
    // The frame shows late in the entrance: its slot in the column keeps its place meanwhile.
    auto* iconSlot = RectNode("IconSlot", content, {800, 800});
    Height(iconSlot, 800);
    v.iconRootParent = RectNode("IconRoot", iconSlot, {800, 800});
    // The squares are stacked from large to small, so each shows only as a band around the next: 8
    // of edge, 16 of gold and 8 of cream around the 736 picture.
    Fill(RectNode("FrameEdge", v.iconRootParent.get(), {800, 800}), kGoldEdge);
    Fill(RectNode("FrameGold", v.iconRootParent.get(), {784, 784}), kGold);
    Fill(RectNode("FrameInner", v.iconRootParent.get(), {752, 752}), kCream);
    auto* icon = RectNode("Icon", v.iconRootParent.get(), {736, 736});
    v.icon = icon->gameObject()->AddComponent<engine::RawImage>();
    v.icon->SetRaycastTarget(false);
    // Centred 300 out and 300 down with a half size of 110, the badge reaches 410 and so overhangs
    // the frame's corner by 10 on both sides.
    v.finishBg = RectNode("FinishBg", v.iconRootParent.get(), {220, 220}, {300, -300});
    v.finishNormalBg = StretchedRectNode("NormalBg", v.finishBg.get());
    Picture(v.finishNormalBg.get(), keeper, "Finish/Stamp");
    v.finishNormalTotalCount = Label(RectNode("TotalCount", v.finishNormalBg.get(), {200, 80}, {0, -40}), 56, kStampRed, "0");
    // The normal and the combo badge fill the same rect and each has its own count label. Only the
    // normal one starts active; a switch has to turn one off and the other on, and fill the label
    // of the one shown.
    v.finishComboBg = StretchedRectNode("ComboBg", v.finishBg.get());
    Picture(v.finishComboBg.get(), keeper, "Finish/Stamp", kGold);
    v.finishComboTotalCount = Label(RectNode("TotalCount", v.finishComboBg.get(), {200, 80}, {0, -40}), 56, kStampRed, "0");
    v.finishComboCount = RectNode("ComboCrown", v.finishComboBg.get(), {90, 90}, {0, 120});
    Picture(v.finishComboCount.get(), keeper, "Finish/Star");
    v.finishComboCount->gameObject()->SetActive(false);
    // The band keeps inside the round stamp: the square within its rim.
    auto* shineMask = RectNode("ShineMask", v.finishComboBg.get(), {140, 140});
    // RectMask2D clips to a rectangle only, so the square itself must fit the round stamp: the
    // half diagonal of 140 is 99, inside the radius of 110.
    shineMask->gameObject()->AddComponent<engine::RectMask2D>();
    v.kingComboShinyEffect = StretchedRectNode("Shine", shineMask)->gameObject()->AddComponent<engine::ShineSweep>();
    v.kingComboShinyEffect->SetColor({1, 0.98f, 0.85f, 1});
    v.kingComboShinyEffect->SetWidth(0.35f);
    v.kingComboShinyEffect->SetAngle(25);
    v.finishComboBg->gameObject()->SetActive(false);

    auto* date = RectNode("DateTime", content, {700, 64});
    Height(date, 64);
    v.dateTime = Label(date, 44, kText);
    auto* timeSlot = RectNode("TimeSlot", content, {700, 64});
    Height(timeSlot, 64);
    // As with the picture, the column places the slot, so the time can be moved or hidden inside
    // it while the layout stands still.
    v.timeRoot = RectNode("TimeRoot", timeSlot, {700, 64});
    v.time = Label(RectNode("Time", v.timeRoot.get(), {300, 64}), 46, kText, "00:00:00");

    // The bottom: continue and save buttons, the ad bar.
    auto* bottom = RectNode("BottomBg", root, {1080, 380}, {0, 190}, {0.5f, 0});
    // Aligned to the bottom, so the ad bar lies on the screen's lower edge with the buttons 20
    // above it. Deactivating the bar's object would drop the buttons by 160; fading its group
    // leaves them where they are.
    v.bottomBgLayoutGroup = Column(bottom, engine::TextAnchor::LowerCenter, 20);
    auto* buttons = RectNode("Buttons", bottom, {1080, 200});
    Height(buttons, 200);
    // The buttons row has no layout group, so positions here are by hand: continue spans -280 to
    // 280 and save 335 to 485, inside the canvas's half width of 540.
    auto* continueParent = RectNode("ContinueParent", buttons, {560, 170});
    v.continueBtn = ButtonNode(RectNode("ContinueBtn", continueParent, {560, 170}), kGreen, "Continue", 70);
    v.continueCanvasGroup = Group(static_cast<engine::RectTransform*>(v.continueBtn->transform()));
    auto* download = RectNode("DownloadBtn", buttons, {150, 150}, {410, 0});
    v.downloadBtn = ButtonNode(download, kBlue, "SAVE", 36);
    v.downloadCanvasGroup = Group(download);
    auto* ad = RectNode("AdBar", bottom, {1080, 140});
    Height(ad, 140);
    Fill(ad, {0, 0, 0, 0.35f});
    v.adBar = Group(ad);

    // Confetti, the king light and the like burst, over the column.
    auto* particles = RectNode("Particles", root, {1080, 10}, {0, -300}, {0.5f, 1});
    v.particlesLeft = RectNode("Left", particles, {10, 10}, {-520, 0});
    Confetti(v.particlesLeft.get(), 60, {1, 0.42f, 0.45f, 1}, {0.45f, 0.75f, 1, 1});
    v.particlesRight = RectNode("Right", particles, {10, 10}, {520, 0});
    Confetti(v.particlesRight.get(), 120, {1, 0.85f, 0.3f, 1}, {0.5f, 0.95f, 0.55f, 1});
    // One UI particle component on the parent serves both sides, while the particle systems sit on
    // the children. Activating the parent starts both sides together.
    v.particlesRoot = particles->gameObject()->AddComponent<engine::UIParticleSystem>();
    v.particlesRoot->SetRaycastTarget(false);
    particles->gameObject()->SetActive(false);

    // At the same point as the light behind the title, but built after the column, so this glow
    // draws over the letters.
    v.kingLightTransform = RectNode("KingLight", root, {900, 320}, {0, 700});
    Picture(v.kingLightTransform.get(), keeper, "Finish/Glow", {1, 0.9f, 0.5f, 0.8f});
    v.kingLightTransform->gameObject()->SetActive(false);
    v.likeBigParticleTransform = RectNode("LikeBigParticle", root, {420, 420}, {0, 660});
    Picture(v.likeBigParticleTransform.get(), keeper, "Finish/Glow", {1, 0.95f, 0.8f, 0.6f});
    v.likeBigParticleTransform->gameObject()->SetActive(false);

    // The busy marker over everything: it takes the touches while the entrance runs.
    auto* busy = StretchedRectNode("CheckGuideBtn", root);
    // A fully transparent graphic gives the button an area to be touched. Built last, it lies
    // above the continue and save buttons, so while it is active they get no presses; the entrance
    // must switch it off on every way out.
    v.checkGuideBtn = busy->gameObject()->AddComponent<engine::Button>();
    v.checkGuideBtn->SetTargetGraphic(Fill(busy, {0, 0, 0, 0}, true));
    busy->gameObject()->SetActive(false);
    return root;
}

namespace {

// The scene is built first, so that Assign receives views that are already filled in; both happen
// before the panel's Start can run.
engine::GameObject* BuildContinuePanel(engine::Transform* parent) {
    ContinueViews v;
    engine::RectTransform* root = BuildContinueScene(parent, ContinueUIPanel::kPanelName, v);
    auto* panel = root->gameObject()->AddComponent<ContinueUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    panel->Assign(v);
    return root->gameObject();
}

}  // namespace

// Only the builders are stored here; no node exists until a template is instantiated. The panel's
// key is the UI manager's prefix plus its name, while the other three keys are used whole, so a
// changed key must change for the code that loads it too.
void RegisterContinueTemplates() {
    auto& store = engine::AssetStore::Instance();
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + ContinueUIPanel::kPanelName, BuildContinuePanel);
    store.RegisterTemplate(ContinueUIPanel::kBlurBgKey, BuildBlurBg);
    store.RegisterTemplate(ContinueUIPanel::kTextAnimKey, BuildTextAnim);
    store.RegisterTemplate(ContinueUIPanel::kStampKey, BuildStamp);
}

}  // namespace tessavel
