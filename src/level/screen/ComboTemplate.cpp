// The combo display's nodes, built in code on each twin.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "framework/LogUtility.h"
#include "framework/widgets/CircleOutline.h"
#include "gameui/rewards/CoinEffect.h"
#include "level/screen/ComboBar.h"
#include "level/screen/ComboCenterShow.h"
#include "level/screen/ComboCounter.h"
#include "level/screen/GameTopBar.h"
#include "level/screen/GameTopBarNodes.h"
#include "level/screen/GameUIPanel.h"

namespace tessavel {

namespace {
using namespace barnodes;

constexpr engine::Vector2 kDisplaySize{640, 190};
constexpr engine::Vector2 kSegmentSize{58, 30};
// One more than the five looks, so that TextParticleOf gives counts 1 to 5 a particle each and
// leaves the sixth for every longer run.
constexpr int kTextParticles = 6;
constexpr engine::Color kTrack{0.22f, 0.16f, 0.3f, 0.85f};
constexpr engine::Color kFill{1.0f, 0.72f, 0.16f, 1};
constexpr engine::Color kLight{1, 1, 0.85f, 0.9f};
constexpr engine::Color kSlot{0.3f, 0.2f, 0.42f, 0.9f};

// A name the atlas lacks leaves the image without a sprite; the node is still built, so the
// caller's reference is set either way.
engine::Image* GameIcon(engine::RectTransform* rt, std::string_view sprite) {
    engine::Image* image = Fill(rt, engine::Color::white());
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Game", sprite)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// A segment template: the dark track, the fill from the left and the highlight over both.
engine::GameObject* Segment(const char* name, engine::Transform* parent, engine::Color track) {
    engine::RectTransform* rt = RectNode(name, parent, kSegmentSize);
    // The preferred size is what a layout group reads, so a segment placed in the bar's row can
    // ask for 58 by 30 there.
    auto* element = rt->gameObject()->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(kSegmentSize.x);
    element->SetPreferredHeight(kSegmentSize.y);
    Fill(rt, track);
    auto* item = rt->gameObject()->AddComponent<ComboProgressItem>();
    // The fill is 8 units smaller each way, 50 by 22, so the track shows around it as a border.
    engine::RectTransform* fillRect = RectNode("Fill", rt, {kSegmentSize.x - 8, kSegmentSize.y - 8});
    engine::Image* fill = Fill(fillRect, kFill);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    // The fill starts empty and the highlight below starts transparent, so an untouched segment
    // shows its track alone.
    fill->SetFillAmount(0);
    item->_imageProgress = fill;
    item->_imageCanvasGroup = Group(fillRect);
    engine::RectTransform* light = RectNode("Light", rt, {kSegmentSize.x + 6, kSegmentSize.y + 6});
    Fill(light, kLight);
    item->_lightCanvasGroup = Group(light);
    item->_lightCanvasGroup->SetAlpha(0);
    // The template stays inactive and is not drawn itself; whatever is made from it has to be
    // switched on.
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// The magnet's pull: a quick swell with a shake, then it settles.
constexpr const char* kMagnetController = R"({"name": "MagnetUse", "layers": [{"name": "Base", "default": "idle",
  "states": [{"name": "idle", "duration": 1.0, "loop": true},
    {"name": "ani_usemagnet", "duration": 1.0, "next": "idle", "changes": [
      {"path": "", "property": "localScale", "keys": [[0, 1, 1, 1], [0.2, 1.4, 1.4, 1], [0.5, 1.2, 1.2, 1], [1.0, 1, 1, 1]]},
      {"path": "", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [0.1, 0, 0, 12], [0.2, 0, 0, -12], [0.3, 0, 0, 10], [0.4, 0, 0, -10], [0.5, 0, 0, 0]]}]}]}]})";

void BuildBar(ComboBar* bar, engine::RectTransform* display) {
    // With 4 units of spacing, the 560 width holds the award slot and seven segments: 7 * 58 + 84
    // + 7 * 4 = 518. An eighth would need 580 and spill over the row.
    engine::RectTransform* row = RectNode("ComboProgressRoot", display, {560, 56}, {0, -58});
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(4);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    bar->_comboProgressRoot = row;
    // The three templates hang from the display and not from the row, so the row starts with the
    // award slot as its one child.
    bar->_comboProgressLeft = Segment("ComboProgressLeft", display, {0.3f, 0.2f, 0.36f, 0.9f});
    bar->_comboProgressCenter = Segment("ComboProgressCenter", display, kTrack);
    bar->_comboProgressRight = Segment("ComboProgressRight", display, {0.3f, 0.2f, 0.36f, 0.9f});

    engine::RectTransform* award = RectNode("ComboAwardRoot", row, {84, 84});
    auto* element = award->gameObject()->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(84);
    element->SetPreferredHeight(84);
    // The slot's background is made before the magnet and coin nodes so that these later siblings
    // draw over it.
    Fill(RectNode("Slot", award, {84, 84}), kSlot);
    bar->_comboProgressAwardRoot = award;
    engine::RectTransform* magnet = RectNode("MagnetRoot", award, {84, 84});
    bar->_comboAwardMagnetRoot = magnet;
    bar->_comboAwardMagnetImage = GameIcon(RectNode("MagnetImage", magnet, {100, 100}), "combo_magnet");
    // Magnet and coins share the one slot and both start hidden, so the slot is blank until one of
    // them is switched on.
    magnet->gameObject()->SetActive(false);
    engine::RectTransform* coins = RectNode("CoinRoot", award, {84, 84});
    bar->_comboAwardCoinRoot = coins;
    bar->_comboAwardCoinImage = Icon(RectNode("CoinImage", coins, {70, 70}, {0, 6}), "IconGold_01");
    bar->_comboAwardCoinText = Label(RectNode("CoinText", coins, {84, 34}, {0, -30}), 30, engine::Color::white());
    if (auto* outline = bar->_comboAwardCoinText->gameObject()->AddComponent<CircleOutline>())
        outline->SetEffectColor({0.3f, 0.15f, 0.05f, 1});
    // Has the size and offset of the coin icon. BuildCoinEffect uses it as the start of the
    // flight, so the coins leave from where the icon is seen; move the two together.
    bar->_comboAwardCoinShowRoot = RectNode("CoinShowRoot", coins, {70, 70}, {0, 6});
    coins->gameObject()->SetActive(false);
    engine::UIParticleSystem* change = MakeComboBurst("ChangeAwardParticle", award, {1, 0.9f, 0.4f, 1}, 16, 180, 16);
    bar->_comboProgressChangeAwardParticle = change->gameObject();
}

// The controller's empty path makes the animation write scale and rotation on the MagnetUse node
// itself. The holder above it is not animated, so it can be placed or hidden without disturbing
// the clip, which swells to 1.4 at 0.2 s, shakes until 0.5 s and returns to idle at 1 s.
void BuildMagnetUse(ComboBar* bar, engine::Transform* root) {
    engine::RectTransform* holder = RectNode("MagnetUseRoot", root, {0, 0});
    engine::RectTransform* anim = RectNode("MagnetUse", holder, {300, 300});
    GameIcon(anim, "combo_magnet");
    auto* animator = anim->gameObject()->AddComponent<engine::Animator>();
    std::string error;
    // A controller that fails to parse costs only the animation: the warning is logged, and the
    // magnet's image and animator are still handed to the bar.
    if (auto controller = engine::AnimatorController::FromJson(kMagnetController, &error))
        animator->SetController(controller);
    else
        LogUtility::LogWarning("Combo magnet: " + error);
    bar->_magnetUseAnimator = animator;
    holder->gameObject()->SetActive(false);
    // The burst sits on the root beside the holder, so hiding the holder does not cut it off.
    bar->_magnetUseParticle = MakeComboBurst("MagnetUseParticle", root, {0.55f, 0.85f, 1, 1}, 24, 260, 10);
}

// Must run after BuildBar, which creates the node the coins start from.
void BuildCoinEffect(ComboBar* bar, engine::Transform* root, const GameScreenViews& views) {
    engine::RectTransform* flying = RectNode("ComboFlyCoin", root, {72, 72});
    Icon(flying, "Coin");
    // The flying coin is a hidden model handed to the effect, not a coin on show.
    flying->gameObject()->SetActive(false);
    engine::RectTransform* node = RectNode("ComboCoinEffect", root, {0, 0});
    auto* effect = node->gameObject()->AddComponent<CoinEffect>();
    effect->mCoin = flying->gameObject();
    effect->StartTransform = bar->_comboAwardCoinShowRoot;
    // Without a top bar the effect's target is left as it was constructed.
    if (views.gameTopBar) effect->TargetTransform = views.gameTopBar->coinBarRoot;
    effect->EndScale = 0.8f;
    bar->_coinEffect = effect;
}
}  // namespace

ComboCounter* AddComboDisplay(engine::Transform* root, const GameScreenViews& views, bool round) {
    // The centre show between the board and the count.
    engine::RectTransform* bombs = RectNode("ComboBombRoot", root, {0, 0});
    engine::RectTransform* oldRoot = RectNode("OldBombRoot", bombs, {0, 0});
    engine::RectTransform* newRoot = RectNode("NewBombRoot", bombs, {0, 0});

    engine::RectTransform* display = RectNode("ComboRoot", root, kDisplaySize, {0, 420});
    auto* group = Group(display);
    // The display is hidden through its alpha while its object stays active. It also lets touches
    // through, so it never takes input meant for what lies beneath it.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    // Shares the count sprite's offset of (-200, 30), so the burst is centred on the sprite.
    engine::RectTransform* particle = RectNode("ComboParticle", display, {0, 0}, {-200, 30});
    MakeComboBurst("Burst", particle, {1, 0.85f, 0.3f, 1}, 18, 260, 18)->gameObject()->SetActive(true);
    engine::Image* sprite = GameIcon(RectNode("ComboImage", display, {150, 150}, {-200, 30}), "ranking_combo_eff_01");
    engine::RectTransform* textRect = RectNode("ComboText", display, {400, 110}, {70, 30});
    engine::Text* text = Label(textRect, 76, engine::Color::white());
    auto* outline = textRect->gameObject()->AddComponent<CircleOutline>();
    outline->SetEffectDistance({4, -4});

    // The references are filled in only after AddComponent returns, so code that runs during the
    // add cannot count on them.
    auto* counter = root->gameObject()->AddComponent<ComboCounter>();
    counter->_comboRoot = display;
    counter->_comboRootCanvasGroup = group;
    counter->_comboImage = sprite;
    counter->_comboText = text;
    counter->_comboOutline = outline;
    counter->_comboParticle = particle;
    for (int i = 0; i < kTextParticles; ++i) {
        const std::string name = "TextParticle" + std::to_string(i + 1);
        // Runs from 0 to 1 across the particles, shifting the colour from yellow (1, 1, 0.4) to
        // pink (1, 0.5, 1) while the last varying arguments grow from 12 and 200 to 32 and 350. It
        // divides by kTextParticles - 1, so there must be at least two particles.
        const float k = float(i) / float(kTextParticles - 1);
        counter->_comboTextParticles.emplace_back(
            MakeComboBurst(name.c_str(), textRect, {1, 1 - 0.5f * k, 0.4f + 0.6f * k, 1}, 12 + 4 * i, 200 + 30 * i, 14));
    }
    counter->_comboDebugText = views.comboDebugText;
    counter->_comboFitTopLayoutElement = views.comboFitTop;
    counter->_comboFitBottomLayoutElement = views.comboFitBottom;
    counter->_oldBombRoot = oldRoot;
    counter->_newBombRoot = newRoot;
    counter->_gameTopBar = views.gameTopBar;
    counter->_roundPanel = round;

    auto* bar = root->gameObject()->AddComponent<ComboBar>();
    BuildBar(bar, display);
    BuildMagnetUse(bar, root);
    BuildCoinEffect(bar, root, views);
    bar->_gameTopBar = views.gameTopBar;
    counter->_comboBar = bar;
    // Comes last, once the bar's nodes and the counter's references are all in place for Create to
    // use.
    bar->Create(counter);
    return counter;
}

}  // namespace tessavel
