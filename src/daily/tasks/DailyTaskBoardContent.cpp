/*
 * Builds the node trees of three panels in code: the task board, the flying star and the coin
 * milestone's award. Each builder puts the panel component on a stretched root, adds the child
 * nodes and stores the ones the panel needs in its fields; filling in data, switching states and
 * animating are left to the panel classes. Small helpers make the images, plates, texts and
 * bursts, taking sprites from a SpriteKeeper on the panel's root or from an atlas. The last
 * function registers the builders as templates under the UI manager's prefix, so nothing is built
 * until a template is used.
 */
#include "daily/tasks/DailyTaskBoardContent.h"

#include <memory>
#include <string>
#include <vector>

#include "daily/tasks/DailyTaskBoardParts.h"
#include "daily/tasks/DailyTaskGetStarUIPanel.h"
#include "daily/tasks/DailyTaskItem.h"
#include "daily/tasks/DailyTaskSingleAwardUIPanel.h"
#include "daily/tasks/DailyTaskUIPanel.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/text/Text.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CircleOutline.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"
#include "level/screen/ComboCenterShow.h"

namespace tessavel {

namespace {

using engine::Color;

constexpr Color kInk{0.36f, 0.22f, 0.12f, 1};
constexpr Color kCard{0.99f, 0.95f, 0.86f, 1};
constexpr Color kInner{1.0f, 0.985f, 0.94f, 1};
constexpr Color kTab{1.0f, 0.94f, 0.8f, 1};
constexpr Color kTabSelected{0.98f, 0.76f, 0.2f, 1};
constexpr Color kTrough{0.43f, 0.33f, 0.25f, 1};
constexpr Color kBrownOutline{0.5f, 0.28f, 0.05f, 1};
constexpr int kTitleKey = 4020000;
constexpr const char* kCommonAtlas = "SpriteAtlas/Common";

// Touches are ignored unless asked for, so decoration laid over a button does not take its
// presses. A node that should catch touches passes true or switches it on afterwards.
engine::Image* Fill(engine::RectTransform* rt, Color colour, bool raycast = false) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

// The keeper belongs to the panel's root and is shared by all its images. Without a sprite the
// image stays a plain rectangle in the given colour. The ribbons pass false for aspect so that the
// picture stretches to the title's full size.
engine::Image* Kept(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, Color colour = Color::white(),
                    bool aspect = true) {
    engine::Image* image = Fill(rt, colour);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    image->SetPreserveAspect(aspect);
    return image;
}

// Needs no keeper, as the sprite comes from the atlas manager. A sprite that is not found leaves a
// white rectangle, so a wrong name shows up at once on screen.
engine::Image* AtlasImage(engine::RectTransform* rt, const char* atlas, const char* sprite) {
    engine::Image* image = Fill(rt, Color::white());
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(atlas, sprite)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// A nine-slice card: the 190 pixel borders keep their shape while the middle stretches. A larger
// cornerScale gives smaller corners: where sprite and canvas share their pixels per unit, 190 /
// 3.6 draws corners of about 53 units and the tabs' 190 / 5 draws 38. Without the sprite it is a
// flat rectangle of the same colour.
engine::Image* Plate(engine::RectTransform* rt, SpriteKeeper* keeper, Color colour, bool raycast = false,
                     float cornerScale = 3.6f) {
    engine::Image* image = Fill(rt, colour, raycast);
    const engine::Vector4 border{190.0f, 190.0f, 190.0f, 190.0f};
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/Common/Panel_Bg", border)) {
        image->SetSprite(s);
        image->SetType(engine::Image::Type::Sliced);
        image->SetPixelsPerUnitMultiplier(cornerScale);
    }
    return image;
}

// Text may run past its node sideways instead of wrapping, so a long translation or a big number
// stays on one line. The node's size then matters for alignment, not as a limit on the width.
engine::Text* Label(engine::RectTransform* rt, int size, Color colour,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(anchor);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    return text;
}

// A key of 0 sets none, which is how the tabs' day labels are made: they stay without a key until
// one is set through the returned component. Callers that need the plain Text use Label instead.
LocalizationText* Keyed(engine::RectTransform* rt, int size, Color colour, int key) {
    Label(rt, size, colour);
    auto* text = rt->gameObject()->AddComponent<LocalizationText>();
    if (key) text->SetKey(key);
    return text;
}

// Goes on a node that already has its text; each call below follows the Label or Keyed for the
// same node. The y distance is negated, so 3 becomes the offset (3, -3).
CircleOutline* Outlined(engine::RectTransform* rt, Color colour, float distance = 3) {
    auto* outline = rt->gameObject()->AddComponent<CircleOutline>();
    outline->SetEffectColor(colour);
    outline->SetEffectDistance({distance, -distance});
    return outline;
}

// Built switched off, so it does not play along with the panel's opening. The returned transform
// is the burst's own node, so activating that node's object is enough to show it.
engine::RectTransform* Burst(const char* name, engine::Transform* parent, Color colour) {
    engine::UIParticleSystem* burst = MakeComboBurst(name, parent, colour, 18, 240, 14);
    burst->gameObject()->SetActive(false);
    return static_cast<engine::RectTransform*>(burst->transform());
}

// ---- The board ------------------------------------------------------------------------------------

DailyTaskDayBtn* BuildTab(engine::Transform* parent, SpriteKeeper* keeper, int index, float x) {
    // One day's tab holds all its looks at once, as sibling nodes that are switched on and off. As
    // built, the normal look and the lock are on, while the selected look, the tick and the red
    // point are off.
    const std::string name = "DayBtn" + std::to_string(index);
    auto* root = RectNode(name.c_str(), parent, {136, 150}, {x, 0});
    auto* tab = root->gameObject()->AddComponent<DailyTaskDayBtn>();
    tab->_btn = root->gameObject()->AddComponent<engine::Button>();
    // Fully transparent, yet a touch target: it gives the button one fixed press area whichever
    // look is showing, since the plates on top ignore touches.
    tab->_btn->SetTargetGraphic(Fill(root, {1, 1, 1, 0}, true));
    auto* normal = StretchedRectNode("Normal", root);
    Plate(normal, keeper, kTab, false, 5.0f);
    tab->_normalDayText = Keyed(RectNode("Text", normal, {130, 60}, {0, 20}), 34, kInk, 0);
    tab->_normalTransform = normal->gameObject();
    // Larger than the tab and raised by 10, so it stands out mostly at the top: its upper edge is
    // at 98 against the tab's 75, its lower one at -78 against -75.
    auto* selected = RectNode("Select", root, {146, 176}, {0, 10});
    Plate(selected, keeper, kTabSelected, false, 5.0f);
    auto* selectedText = RectNode("Text", selected, {140, 60}, {0, 30});
    tab->_selectDayText = Keyed(selectedText, 38, Color::white(), 0);
    Outlined(selectedText, kBrownOutline);
    tab->_selectTransform = selected->gameObject();
    selected->gameObject()->SetActive(false);
    auto* done = RectNode("Done", root, {64, 64}, {40, -53});
    AtlasImage(done, DailyTaskUIPanel::kAtlas, "task_done");
    tab->_completStateTransform = done;
    done->gameObject()->SetActive(false);
    // Takes the same spot as the tick, so the two are meant as alternatives: showing one calls for
    // hiding the other.
    auto* lock = RectNode("Lock", root, {80, 80}, {40, -53});
    tab->_lockRootTransform = lock;
    // Its centre sits near the upper right corner, so the disc reaches 8 units past the tab's side
    // and 11 past its top.
    auto* red = RectNode("RedPoint", root, {48, 48}, {52, 62});
    Kept(red, keeper, "Sprites/HelpGame/Disc", {0.9f, 0.2f, 0.2f, 1});
    tab->_redPointText = Label(StretchedRectNode("Count", red), 30, Color::white());
    tab->_redPointTransform = red->gameObject();
    red->gameObject()->SetActive(false);
    return tab;
}

DailyTaskProgressItem* BuildChest(engine::Transform* parent, int index, float x) {
    const std::string name = "Chest" + std::to_string(index);
    auto* root = RectNode(name.c_str(), parent, {110, 110}, {x, 10});
    auto* chest = root->gameObject()->AddComponent<DailyTaskProgressItem>();
    chest->_btn = root->gameObject()->AddComponent<engine::Button>();
    chest->_btn->SetTargetGraphic(Fill(root, {1, 1, 1, 0}, true));
    // The first two chests share the coin box; from index 2 on each has its own picture, numbered
    // from 1: index 2 gives "task_box_01" and index 4 gives "task_box_03".
    const std::string boxSprite = index < 2 ? "task_box_coin" : "task_box_0" + std::to_string(index - 1);
    auto* normal = StretchedRectNode("Normal", root);
    AtlasImage(StretchedRectNode("Box", normal), DailyTaskUIPanel::kAtlas, boxSprite.c_str());
    chest->_normalTransform = normal->gameObject();
    // Only coin chests get a count label. For the others _normalCountText stays empty, so code
    // that writes it has to check first.
    if (index < 2) {
        auto* count = RectNode("CoinCount", normal, {110, 44}, {0, -40});
        chest->_normalCountText = Label(count, 32, Color::white());
        Outlined(count, kBrownOutline, 2);
    }
    auto* complete = StretchedRectNode("Complete", root);
    // The reached look is the same box at 55 percent opacity with a tick over its lower right
    // corner. It starts off, as the normal look is the one built switched on.
    engine::Image* opened = AtlasImage(StretchedRectNode("Box", complete), DailyTaskUIPanel::kAtlas, boxSprite.c_str());
    opened->SetColor({1, 1, 1, 0.55f});
    AtlasImage(RectNode("Tick", complete, {60, 60}, {30, -30}), DailyTaskUIPanel::kAtlas, "task_done");
    chest->_completeTransform = complete->gameObject();
    complete->gameObject()->SetActive(false);
    // The state change: the unreached look under one node, the reached one under the other.
    auto* change = StretchedRectNode("StateChange", root);
    auto* changeRoot = StretchedRectNode("root_getprocessreward", change);
    StretchedRectNode("IconView_02", changeRoot);
    StretchedRectNode("head_selected_01", changeRoot);
    chest->_stateChangeRootTransform = change;
    change->gameObject()->SetActive(false);
    chest->_particle = Burst("Particle", root, {1, 0.9f, 0.4f, 1});
    // Hangs on the chest's root and not under a look, so the stars needed stay readable in both
    // states.
    auto* star = RectNode("StarCount", root, {100, 44}, {0, -84});
    AtlasImage(RectNode("Star", star, {40, 40}, {-26, 0}), DailyTaskUIPanel::kAtlas, "task_star");
    chest->_starCountText = Label(RectNode("Text", star, {60, 44}, {18, 0}), 32, kInk);
    return chest;
}

// Later children draw over earlier ones, so the order of the blocks below matters: dim, particles,
// coin bar, card, tabs and last the reward box root. Moving a block changes what covers what.
engine::GameObject* BuildBoard(engine::Transform* parent) {
    auto* root = StretchedRectNode(DailyTaskUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<DailyTaskUIPanel>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    // Asked for ahead of the first AtlasImage, as the tabs, chests, star and clock below take
    // their sprites from this atlas.
    SpriteAtlasDataManager::Instance().LoadSpriteAtlas(DailyTaskUIPanel::kAtlas);

    // Covers the whole screen and takes touches, so a press beside the card does not reach what
    // lies under the panel.
    Fill(StretchedRectNode("Dim", root), {0.05f, 0.04f, 0.12f, 0.78f}, true);
    auto* particles = RectNode("TopParticles", root, {1080, 300}, {0, -150}, {0.5f, 1});
    MakeComboBurst("Sparkles", particles, {1, 0.95f, 0.6f, 1}, 14, 200, 10);
    panel->_topParticles = particles->gameObject();
    particles->gameObject()->SetActive(false);

    // The coin bar above the card.
    auto* top = RectNode("TopBar", root, {1080, 160}, {0, -80}, {0.5f, 1});
    // The coin bar is optional: without its template the rest of the board is still built and
    // _coinBarScript stays empty.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(RectNode("CoinBar", top, {300, 90}, {0, -10}), false))
            panel->_coinBarScript = go->GetComponent<CoinBar>();

    // The card, its frame and title.
    auto* card = RectNode("Card", root, {1020, 1780}, {0, -40});
    panel->_bgImage = Plate(StretchedRectNode("Bg", card), keeper, kCard, true);
    auto* front = RectNode("Front", card, {980, 1740});
    // Its colour has an alpha of 0, so nothing shows until another colour is set through
    // _bgFrontImage.
    panel->_bgFrontImage = Plate(front, keeper, {1, 1, 1, 0}, false);
    auto* title = RectNode("Title", card, {640, 150}, {0, 820});
    Kept(StretchedRectNode("Ribbon", title), keeper, "Sprites/Game/Ribbon", Color::white(), false);
    auto* titleText = RectNode("TitleText", title, {560, 100}, {0, 10});
    Keyed(titleText, 60, Color::white(), kTitleKey);
    Outlined(titleText, kBrownOutline);
    auto* close = RectNode("CloseBtn", card, {110, 110}, {455, 830});
    panel->_closeBtn = close->gameObject()->AddComponent<engine::Button>();
    engine::Image* closeImage = Kept(close, keeper, "Sprites/Common/Close");
    // Kept makes images that ignore touches; without this line the close button would have no area
    // to press.
    closeImage->SetRaycastTarget(true);
    panel->_closeBtn->SetTargetGraphic(closeImage);
    panel->_closeBtnCanvasGroup = close->gameObject()->AddComponent<engine::CanvasGroup>();

    // The star bar: the counter on the left, the trough with its fill and the five chests.
    auto* bar = RectNode("TopProgressBg", card, {960, 230}, {0, 545});
    Plate(bar, keeper, kInner);
    panel->_topProgressBgCanvasGroup = bar->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* counter = RectNode("StarCounter", bar, {120, 120}, {-400, 20});
    AtlasImage(counter, DailyTaskUIPanel::kAtlas, "task_star");
    panel->_startTargetTransform = counter;
    auto* count = RectNode("Count", counter, {120, 60}, {0, -2});
    panel->_complteTaskCountText = Label(count, 40, Color::white());
    Outlined(count, kBrownOutline);
    // Its centre is 70 right of the bar's, so it spans from -330 to 470. That leaves 10 units to
    // the counter, whose right edge is at -340, and keeps the end inside the bar's half width of
    // 480.
    auto* trough = RectNode("Trough", bar, {800, 36}, {70, 20});
    engine::Image* troughImage = Fill(trough, kTrough);
    if (engine::Sprite* s = keeper->Keep("Sprites/Common/TaskBar_Bg")) troughImage->SetSprite(s);
    troughImage->SetType(engine::Image::Type::Sliced);
    panel->_topProgressBg = trough;
    auto* fill = RectNode("Fill", trough, {48, 36}, {0, 0}, {0, 0.5f});
    // Anchor and pivot both lie on the left edge, so a change of width moves only the right end.
    // With a centred pivot the fill would grow to both sides and leave the trough.
    fill->SetPivot({0, 0.5f});
    engine::Image* fillImage = Fill(fill, Color::white());
    if (engine::Sprite* s = keeper->Keep("Sprites/Common/TaskBar_Fill")) fillImage->SetSprite(s);
    panel->_topProgress = fill;
    for (int i = 0; i < DailyTaskUIPanel::kMilestones; ++i) {
        // Turns a fill width into a place on the trough, which is 800 wide and measured from its
        // centre: an end width of 400 gives x = 0. So the fill's end reaches a chest's centre
        // exactly at that milestone's width. Changing the trough's width means changing the -400
        // as well.
        const float x = -400.0f + DailyTaskUIPanel::kProgress[size_t(i)].endWidth;
        panel->_dailyTaskProgressItems.push_back(BuildChest(trough, i, x));
    }

    // The tip line and the countdown with its clock.
    auto* tip = RectNode("Tip", card, {900, 60}, {0, 390});
    panel->_tipText = Label(tip, 36, kInk);
    panel->_tipCanvasGroup = tip->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* time = RectNode("Countdown", card, {420, 60}, {20, 700});
    auto* clock = RectNode("Clock", time, {56, 56}, {-170, 0});
    AtlasImage(clock, DailyTaskUIPanel::kAtlas, "task_clock");
    auto* hand = RectNode("Hand", clock, {6, 20}, {0, 6});
    // The pivot sits 2 units above the hand's lower end, so turning the node swings it around its
    // foot like a clock hand instead of spinning it about its middle.
    hand->SetPivot({0.5f, 0.1f});
    Fill(hand, {0.25f, 0.2f, 0.2f, 1});
    panel->_timePointer = hand;
    panel->_cutdownText = Label(RectNode("Text", time, {320, 60}, {30, 0}), 34, kInk, engine::TextAnchor::MiddleLeft);

    // The five rows.
    auto* rows = RectNode("Rows", card, {980, 940}, {0, -115});
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(DailyTaskItem::kTemplateKey)) {
        for (int i = 0; i < DailyTaskUIPanel::kRows; ++i) {
            engine::GameObject* go = tpl->Instantiate(rows, false);
            if (!go) continue;
            go->SetName("DailyTaskItem" + std::to_string(i));
            go->transform()->SetLocalPosition(DailyTaskUIPanel::kRowSlots[size_t(i)]);
            panel->_dailyTaskItems.push_back(go->GetComponent<DailyTaskItem>());
        }
        // The handle is needed only for making the rows, so it is given back after the last one.
        engine::AssetStore::Instance().Release(tpl);
    }
    // A loop of its own, after all the rows, so that each burst is a later sibling and draws over
    // every row. Burst i uses the same slot as row i, so the two lists have to keep the same
    // order.
    for (int i = 0; i < DailyTaskUIPanel::kRows; ++i) {
        const std::string name = "Unlock" + std::to_string(i);
        auto* effect = Burst(name.c_str(), rows, {1, 0.95f, 0.55f, 1});
        effect->SetLocalPosition(DailyTaskUIPanel::kRowSlots[size_t(i)]);
        panel->_dailyTaskUnlockTransform.push_back(effect);
    }

    // The tab bar; its rest is 832 below the screen's centre, in the card's foot.
    auto* tabs = RectNode("TabBtnsBg", root, {1000, 190}, {0, -832});
    Plate(tabs, keeper, {0.95f, 0.83f, 0.62f, 1});
    panel->_tabBtnsBg = tabs;
    // Tabs stand 142 apart and are 136 wide, which leaves gaps of 6: index 0 is at -426, index 3
    // at 0 and index 6 at 426. The list's position is the day's index, counted from 0.
    for (int i = 0; i < DailyTaskUIPanel::kDays; ++i)
        panel->_tabBtns.push_back(BuildTab(tabs, keeper, i, -426.0f + 142.0f * float(i)));

    // A node without size at the screen's centre. As the last child, it puts whatever is placed
    // under it over the card and the tabs.
    auto* boxes = RectNode("RewardBoxRoot", root, {0, 0});
    panel->_rewardBoxRoot = boxes;
    return root->gameObject();
}

// ---- The star -------------------------------------------------------------------------------------

engine::GameObject* BuildStarPanel(engine::Transform* parent) {
    // There is no dim here and the star ignores touches, so this panel leaves the screen below it
    // usable while the star is shown. Neither opening nor closing has a style of its own, and the
    // icon stays hidden until it is switched on.
    auto* root = StretchedRectNode(DailyTaskGetStarUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<DailyTaskGetStarUIPanel>();
    panel->ShowUIStyle = UIStyle::None;
    panel->HideUIStyle = UIStyle::None;
    auto* star = RectNode("Icon", root, {96, 96});
    AtlasImage(star, DailyTaskUIPanel::kAtlas, "task_star");
    star->gameObject()->SetActive(false);
    panel->_icon = star;
    return root->gameObject();
}

// ---- The coin milestone ---------------------------------------------------------------------------

engine::GameObject* BuildSingleAward(engine::Transform* parent) {
    auto* root = StretchedRectNode(DailyTaskSingleAwardUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<DailyTaskSingleAwardUIPanel>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::None;
    panel->HideUIStyle = UIStyle::Fade;
    auto* dim = StretchedRectNode("FadeBg", root);
    Fill(dim, {0.04f, 0.03f, 0.1f, 0.85f}, true);
    // The group is on the dim alone, so the background can fade without taking the award and the
    // coin bar with it.
    panel->_fadeBg = dim->gameObject()->AddComponent<engine::CanvasGroup>();

    auto* top = RectNode("TopBar", root, {1080, 160}, {0, -80}, {0.5f, 1});
    // Kept in a variable of its own because the coin effect below aims at it. The target therefore
    // exists even when the bar's template does not load.
    auto* coinBarRoot = RectNode("CoinBar", top, {300, 90}, {0, -10});
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinBarRoot, false)) {
            panel->_coinBarScript = go->GetComponent<CoinBar>();
            panel->_coinBar = go->GetComponent<engine::CanvasGroup>();
        }

    // Everything about the award hangs under this node and can be moved or scaled as one. Title,
    // count, text and button also have a CanvasGroup each, so they can appear one after another.
    auto* center = RectNode("Center", root, {900, 900}, {0, -150});
    panel->_centerTransform = center;
    auto* title = RectNode("Title", center, {640, 150}, {0, 360});
    panel->_titleCanvasGroup = title->gameObject()->AddComponent<engine::CanvasGroup>();
    Kept(StretchedRectNode("Ribbon", title), keeper, "Sprites/Game/Ribbon", Color::white(), false);
    auto* titleText = RectNode("TitleText", title, {560, 100}, {0, 10});
    Keyed(titleText, 56, Color::white(), 2000010);
    Outlined(titleText, kBrownOutline);

    // Light and particles are created before the icon and so lie behind it. Both start switched
    // off.
    auto* light = RectNode("RotateLight", center, {100, 100}, {0, 60});
    Kept(light, keeper, "Sprites/HelpGame/Glow", {1, 0.92f, 0.5f, 0.8f});
    panel->_itemRotateLight = light;
    light->gameObject()->SetActive(false);
    engine::UIParticleSystem* sparkles = MakeComboBurst("Particle", center, {1, 0.9f, 0.4f, 1}, 20, 260, 14);
    sparkles->transform()->SetLocalPosition({0, 60, 0});
    panel->_itemParticle = sparkles->gameObject();
    sparkles->gameObject()->SetActive(false);
    auto* icon = RectNode("Icon", center, {200, 200}, {0, 80});
    AtlasImage(icon, kCommonAtlas, "Coin");
    panel->_itemIcon = icon;
    auto* countNode = RectNode("Count", center, {320, 130}, {0, -85});
    panel->_itemCountText = Label(countNode, 80, {1, 0.86f, 0.3f, 1});
    Outlined(countNode, kBrownOutline, 4);
    panel->_itemCountGroup = countNode->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* content = RectNode("Content", center, {820, 80}, {0, -180});
    panel->_content = Label(content, 40, Color::white());
    panel->_contentGroup = content->gameObject()->AddComponent<engine::CanvasGroup>();

    auto* btnGroup = RectNode("BtnGroup", center, {400, 136}, {0, -330});
    btnGroup->gameObject()->AddComponent<engine::CanvasGroup>();
    // The panel gets the group's node, not the button alone, so that the CanvasGroup on it acts on
    // the button's image and text together.
    panel->_btnGroup = btnGroup;
    auto* claim = StretchedRectNode("ClaimBtn", btnGroup);
    engine::Image* claimImage = Fill(claim, Color::white(), true);
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(kCommonAtlas, "cm_btn_green"))
        claimImage->SetSprite(s);
    claimImage->SetType(engine::Image::Type::Sliced);
    panel->_claimBtn = claim->gameObject()->AddComponent<engine::Button>();
    panel->_claimBtn->SetTargetGraphic(claimImage);
    auto* claimText = StretchedRectNode("Text", claim);
    Keyed(claimText, 54, Color::white(), 4000004);
    Outlined(claimText, {0.12f, 0.42f, 0.14f, 1});

    // The coins fly from the icon to the coin bar.
    auto* flying = RectNode("FlyCoin", root, {96, 96});
    AtlasImage(flying, kCommonAtlas, "Coin");
    flying->gameObject()->SetActive(false);
    auto* effect = RectNode("CoinEffect", root, {0, 0})->gameObject()->AddComponent<CoinEffect>();
    effect->mCoin = flying->gameObject();
    effect->StartTransform = icon;
    effect->TargetTransform = coinBarRoot;
    effect->EndScale = 0.8f;
    panel->_coinEffect = effect;
    return root->gameObject();
}

}  // namespace

void RegisterDailyTaskBoardTemplates(engine::AssetStore& store) {
    auto& registry = engine::ComponentRegistry::Instance();
    // One name stands for all five types, as they are registered together; this keeps a second
    // call from registering them twice. A new component type belongs inside this block.
    if (!registry.Find("DailyTaskUIPanel")) {
        registry.Register<DailyTaskUIPanel>("DailyTaskUIPanel");
        registry.Register<DailyTaskGetStarUIPanel>("DailyTaskGetStarUIPanel");
        registry.Register<DailyTaskSingleAwardUIPanel>("DailyTaskSingleAwardUIPanel");
        registry.Register<DailyTaskDayBtn>("DailyTaskDayBtn");
        registry.Register<DailyTaskProgressItem>("DailyTaskProgressItem");
    }
    const std::string prefix(UIManager::kTemplatePrefix);
    // Only the builder functions are handed over, and this happens on every call, so each store
    // passed in gets all three. The names join the UI manager's prefix with the panel's own
    // kPanelName, which the builder also gives to the root node.
    store.RegisterTemplate(prefix + DailyTaskUIPanel::kPanelName, BuildBoard);
    store.RegisterTemplate(prefix + DailyTaskGetStarUIPanel::kPanelName, BuildStarPanel);
    store.RegisterTemplate(prefix + DailyTaskSingleAwardUIPanel::kPanelName, BuildSingleAward);
}

}  // namespace tessavel
