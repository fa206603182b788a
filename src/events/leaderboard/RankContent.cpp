// The leaderboard's templates built in code: the home button, "Main/RankOpenUIPanel",
// "Main/RankUIPanel" with its rows, separators and pinned rows, and "Main/RankTipView".
#include "events/leaderboard/RankContent.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "events/leaderboard/FunctionBtnRank.h"
#include "events/leaderboard/RankEnd.h"
#include "events/leaderboard/RankEndView.h"
#include "events/leaderboard/RankOpenUIPanel.h"
#include "events/leaderboard/RankUIPanel.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/giftbox/RewardTips.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

using namespace templateparts;
using engine::Color;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk = rank::Hex(0x3d3a4a);
// The parts of a row are placed from its centre, so this width gives them x from -500 to 500.
// Changing it does not move them: the positions in BuildRowInto are fixed numbers.
constexpr float kRowWidth = 1000;
// Shared by BuildHeader, which takes this height from the screen's top, and BuildList, which
// starts the list root this far down. Using one constant keeps the two edges meeting with no gap
// or overlap.
constexpr float kHeaderHeight = 470;
// The centres of the first and third rows are two pitches apart, and half a row sticks out beyond
// each, which adds one full row size. BuildList and BuildRise both derive their row positions from
// this height.
constexpr float kPodiumHeight = rank::kRowSize + 2 * rank::kPodiumPitch;
// Place 4's row, at the list's top, stands a list pitch below the podium's third place.
constexpr float kListTop = kPodiumHeight + 10 + rank::kPitch - rank::kRowSize;

// Lays a tinted image on the node and gives it the atlas sprite. If the atlas has no such sprite
// the image stays as a plain block of the colour, so a missing picture does not stop the template
// being built. Touches are off by default; a node meant as a button has to pass true.
engine::Image* AtlasImage(engine::RectTransform* rt, const char* atlas, const char* sprite,
                          Color color = kWhite, bool raycast = false) {
    engine::Image* image = Fill(rt, color, raycast);
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(atlas, sprite)) image->SetSprite(s);
    return image;
}

// Returns the image it was given, so it can wrap a fill or atlas call and the result can still be
// stored or chained. Slicing keeps the sprite's borders at their own size while the middle
// stretches, which lets one frame picture serve plates of many sizes.
engine::Image* Sliced(engine::Image* image) {
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

engine::Text* LeftText(engine::RectTransform* rt, int size, Color color) {
    engine::Text* text = Plain(rt, size, color);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    return text;
}

// One alpha on the group fades the node together with its children, so callers can fade a row, a
// button with its label or a strip of badges through a single field.
engine::CanvasGroup* Group(engine::RectTransform* rt) {
    return rt->gameObject()->AddComponent<engine::CanvasGroup>();
}

// The label's node copies the button's sizeDelta, so the button must have a fixed size: on a
// stretched node sizeDelta is only the difference from the parent. The disc is filled with touches
// on because it is the graphic handed to ButtonOn. Without the disc sprite the button is a plain
// square of the face colour and still works.
engine::Button* RoundButton(engine::RectTransform* rt, SpriteKeeper* keeper, Color face, const char* label) {
    engine::Image* disc = Fill(rt, face, true);
    if (engine::Sprite* s = keeper->Keep("Sprites/HelpGame/Disc")) disc->SetSprite(s);
    auto* mark = RectNode("Mark", rt, rt->sizeDelta());
    Plain(mark, 52, kWhite)->SetText(label);
    Outlined(mark, rank::Hex(0x2b2b40), 2);
    return ButtonOn(rt, disc);
}

// ---- A row -----------------------------------------------------------------------------------------

void BuildRowInto(engine::RectTransform* root, RankListItem* item) {
    // Fills a node that already exists, so the list's template (BuildRow) and the rows fixed in
    // the screen (PlaceRow) have the same parts and fields. A change here therefore reaches the
    // podium, the pinned rows and the overlay rows of the rise as well.
    item->_bgCanvasGroup = Group(root);
    // The content slides down a row when the rise passes it, out of its own rectangle: only the
    // shine is clipped to the row.
    auto* clip = StretchedRectNode("Clip", root);
    // The row's visible parts hang under this node, so moving it shifts the whole content while
    // the root keeps its place in the list.
    auto* move = StretchedRectNode("MoveRoot", clip);
    item->_moveRoot = move;
    // Every place stands on a light card; the player's highlight lies over it.
    Sliced(AtlasImage(RectNode("Card", move, {kRowWidth, 138}), rank::kAtlas, "ranking_frame_bg_05"));
    // Siblings draw in the order they are created, so this has to come after the card and before
    // the shine, the texts and the icons.
    auto* bg = RectNode("Bg", move, {kRowWidth, 138});
    item->_bgImage = Sliced(AtlasImage(bg, rank::kAtlas, "ranking_frame_bg_04"));
    auto* shine = StretchedRectNode("Shine", move);
    shine->gameObject()->AddComponent<engine::RectMask2D>();
    // Taller than the card so that the tilt leaves no bare corners: turned by 20 degrees, a 90 by
    // 220 band still covers about 176 units of height at its full width (220 cos 20 - 90 sin 20),
    // against the card's 138. The mask on the parent cuts off the rest.
    auto* band = RectNode("Band", shine, {90, 220});
    Fill(band, {1, 1, 1, 0.35f});
    band->SetLocalEulerAngles({0, 0, -20});
    auto* shineFx = shine->gameObject()->AddComponent<RankShine>();
    shineFx->_band = band;
    // On a stretched node a zero sizeDelta means exactly the parent's size, so the mask's edges
    // are the row's edges.
    shine->SetSizeDelta({0, 0});
    item->_shinyEffectForUgui = shineFx;
    shineFx->Park(1);

    // The badge and the two rank texts share the spot at x = -420 and are all left active here.
    // They would draw over each other, so the code that fills a row has to choose between them.
    item->_rankImage =
        AtlasImage(RectNode("RankImage", move, {116, 116}, {-420, 0}), rank::kAtlas, "ranking_icon_badge_01");
    item->_rankImage->SetPreserveAspect(true);
    // The rank, the name and the combo count each come as a pair of texts in one place: an
    // outlined white one for the player's highlighted row and a plain dark one for the others.
    // Both are built in each row, so a reused row can switch between them without being rebuilt.
    auto* selfRank = RectNode("SelfRankText", move, {130, 80}, {-420, 0});
    item->_selfRankText = Plain(selfRank, 50, kWhite);
    Outlined(selfRank, rank::Hex(0x2f7a36), 3);
    item->_otherRankText =
        Plain(RectNode("OtherRankText", move, {130, 80}, {-420, 0}), 48, rank::Hex(0x6a6f7a));

    // Across the row the parts stay clear of each other: the badge covers -478 to -362, the head's
    // frame -354 to -226, the name -210 to 120, the combo plate 145 to 325 and the award box 355
    // to 475. Widening one means moving its neighbours.
    auto* head = RectNode("Head", move, {108, 108}, {-290, 0});
    item->_headImage = Fill(head, kWhite);
    item->_headFrameImage = Fill(RectNode("HeadFrame", head, {128, 128}), kWhite);

    item->_selfNameText = LeftText(RectNode("SelfNameText", move, {330, 70}, {-45, 0}), 40, kWhite);
    Outlined(static_cast<engine::RectTransform*>(item->_selfNameText->transform()), rank::Hex(0x2f7a36), 2);
    item->_otherNameText = LeftText(RectNode("OtherNameText", move, {330, 70}, {-45, 0}), 40, kInk);

    // The two counts are children of this plate and centred on it, so they follow it if it is
    // moved or hidden.
    auto* combo = RectNode("ComboBg", move, {180, 72}, {235, 0});
    item->_comboBgImage = Sliced(AtlasImage(combo, rank::kAtlas, "ranking_combo_bg", rank::Hex(0xdadce0)));
    auto* selfCombo = RectNode("SelfComboCountText", combo, {170, 64});
    item->_selfComboCountText = Plain(selfCombo, 42, kWhite);
    Outlined(selfCombo, rank::Hex(0x2b2b40), 2);
    item->_otherComboCountText = Plain(RectNode("OtherComboCountText", combo, {170, 64}), 42, kInk);

    // The box and the coin group below occupy the same place at x = 415, as two forms of the
    // award. The box is a button, so its image asks for touches, which AtlasImage leaves off
    // otherwise.
    auto* box = RectNode("AwardBox", move, {120, 120}, {415, 4});
    item->_awardBoxImage = AtlasImage(box, rank::kCommonAtlas, "ranking_icon_box_01", kWhite, true);
    item->_awardBoxImage->SetPreserveAspect(true);
    item->_awardBoxBtn = ButtonOn(box, item->_awardBoxImage.get());
    auto* coins = RectNode("AwardCommon", move, {150, 100}, {415, 0});
    item->_awardCommonRoot = coins;
    AtlasImage(RectNode("Coin", coins, {64, 64}, {-40, 0}), rank::kCommonAtlas, "Coin")
        ->SetPreserveAspect(true);
    // The count starts just right of the coin (which ends at -8), clear of it.
    auto* coinText = RectNode("Text", coins, {84, 60}, {38, 0});
    // The text's 84 units run from -4 to 80 inside the coin group, which is 495 in the row: just
    // inside the row's edge at 500. A longer count has little room to grow.
    item->_awardCommonText = LeftText(coinText, 36, rank::Hex(0xb0701a));

    auto* test = RectNode("TestTimeText", move, {240, 36}, {-45, -52});
    item->_testTimeText = LeftText(test, 22, rank::Hex(0x8a4fd0));
    // Starts hidden, so the line under the name shows only in a row where something activates it.
    test->gameObject()->SetActive(false);
}

// Builder for the list's row template. The component is added before the parts are made because
// BuildRowInto stores each part in its fields.
engine::GameObject* BuildRow(engine::Transform* parent) {
    auto* root = RectNode("RankListItem", parent, {kRowWidth, rank::kRowSize});
    auto* item = root->gameObject()->AddComponent<RankListItem>();
    BuildRowInto(root, item);
    return root->gameObject();
}

// Serves two uses: registered as the template of the list's separators, and called directly by
// BuildList for the two lines in the podium. The drawn line is 80 units narrower than the row,
// which leaves 40 free at each end, while the node itself takes the full kLineSize of height.
engine::GameObject* BuildLine(engine::Transform* parent) {
    auto* root = RectNode("RankListLine", parent, {kRowWidth, rank::kLineSize});
    auto* line = root->gameObject()->AddComponent<RankListLine>();
    line->_lineImage = Fill(RectNode("Line", root, {kRowWidth - 80, 3}), rank::Hex(0xd5d8dd));
    return root->gameObject();
}

engine::GameObject* BuildZone(engine::Transform* parent) {
    auto* root = RectNode("RankListLineZone", parent, {kRowWidth, rank::kZoneSize});
    auto* zone = root->gameObject()->AddComponent<RankListLineZone>();
    zone->_lineLeftImage = Fill(RectNode("LineLeft", root, {250, 4}, {-345, 0}), rank::Hex(0xd5d8dd));
    zone->_lineRightImage = Fill(RectNode("LineRight", root, {250, 4}, {345, 0}), rank::Hex(0xd5d8dd));
    // No text key is passed, unlike the fixed labels elsewhere, so the words have to be set
    // through the component's field.
    zone->_text = Localized(RectNode("Text", root, {380, 46}, {20, 0}), 32, rank::Hex(0x0fac1b));
    zone->_arrowImage =
        AtlasImage(RectNode("Arrow", root, {40, 40}, {-195, 0}), rank::kAtlas, "ranking_icon_arrow");
    return root->gameObject();
}

// ---- The screen ------------------------------------------------------------------------------------

RankListItem* PlaceRow(engine::RectTransform* parent, const char* name, engine::Vector2 at) {
    // Makes a row that is a fixed part of the screen, not one produced from the list's template.
    // The position is that of the row's centre, measured from the parent's centre.
    auto* root = RectNode(name, parent, {kRowWidth, rank::kRowSize}, at);
    auto* item = root->gameObject()->AddComponent<RankListItem>();
    BuildRowInto(root, item);
    return item;
}

// ---- The rise --------------------------------------------------------------------------------------

// The holder's states: at rest; the lift (the row grows and its light strips glow) held until the
// arrival, a flash that settles back.
constexpr const char* kRankUpController = R"({ "name": "RankUp", "layers": [ { "name": "Base", "default": "Idle",
  "states": [
    { "name": "Idle", "duration": 0.1, "loop": true, "changes": [
      { "path": "", "property": "localScale", "keys": [ [0, 1, 1, 1] ] },
      { "path": "Light1", "property": "color", "keys": [ [0, 1, 0.93, 0.62, 0] ] },
      { "path": "Light2", "property": "color", "keys": [ [0, 1, 0.93, 0.62, 0] ] } ] },
    { "name": "ani_rank_current", "duration": 0.5, "next": "Lifted", "changes": [
      { "path": "", "property": "localScale", "keys": [ [0, 1, 1, 1], [0.5, 1.06, 1.06, 1] ] },
      { "path": "Light1", "property": "color", "keys": [ [0, 1, 0.93, 0.62, 0], [0.5, 1, 0.93, 0.62, 0.9] ] },
      { "path": "Light2", "property": "color", "keys": [ [0, 1, 0.93, 0.62, 0], [0.5, 1, 0.93, 0.62, 0.9] ] } ] },
    { "name": "Lifted", "duration": 1, "loop": true, "changes": [
      { "path": "", "property": "localScale", "keys": [ [0, 1.06, 1.06, 1] ] },
      { "path": "Light1", "property": "color", "keys": [ [0, 1, 0.93, 0.62, 0.9], [0.5, 1, 0.97, 0.8, 0.7], [1, 1, 0.93, 0.62, 0.9] ] },
      { "path": "Light2", "property": "color", "keys": [ [0, 1, 0.93, 0.62, 0.9], [0.5, 1, 0.97, 0.8, 0.7], [1, 1, 0.93, 0.62, 0.9] ] } ] },
    { "name": "ani_rank_new", "duration": 0.5, "next": "Idle", "changes": [
      { "path": "", "property": "localScale", "keys": [ [0, 1.06, 1.06, 1], [0.15, 1.14, 1.14, 1], [0.5, 1, 1, 1] ] },
      { "path": "Light1", "property": "color", "keys": [ [0, 1, 0.93, 0.62, 0.9], [0.15, 1, 1, 0.9, 1], [0.5, 1, 0.93, 0.62, 0] ] },
      { "path": "Light2", "property": "color", "keys": [ [0, 1, 0.93, 0.62, 0.9], [0.15, 1, 1, 0.9, 1], [0.5, 1, 0.93, 0.62, 0] ] } ] } ] } ] })";

// Confetti thrown up from the row and falling back; the tablet's spreads wider.
engine::RectTransform* BuildCelebration(const char* name, engine::RectTransform* parent, float spread, int count) {
    auto* node = RectNode(name, parent, {10, 10});
    // One pair of start and end colours for each of the three emitters, so the bursts differ in
    // colour from left to right.
    static constexpr Color kColours[][2] = {{{1, 0.42f, 0.45f, 1}, {1, 0.8f, 0.3f, 1}},
                                            {{0.45f, 0.75f, 1, 1}, {0.5f, 0.95f, 0.55f, 1}},
                                            {{1, 0.85f, 0.3f, 1}, {0.85f, 0.5f, 1, 1}}};
    for (int i = 0; i < 3; ++i) {
        const std::string part = "Burst" + std::to_string(i);
        // The emitters stand at x = -300, 0 and 300, spreading the confetti along the row where a
        // single emitter would throw it from one point.
        auto* emitter = RectNode(part.c_str(), node, {10, 10}, {-300.0f + 300.0f * float(i), 0});
        auto* fx = emitter->gameObject()->AddComponent<engine::ParticleSystem>();
        auto& p = fx->settings();
        p.loop = false;
        p.duration = 1.5f;
        // With no steady rate and no loop, the two bursts below are the only source of particles:
        // one play gives one shower and then ends.
        p.rate = 0;
        // The second burst is half the first in whole numbers. A count of 26 gives 26 and then 13,
        // so 39 from each emitter and 117 in all; 34 gives 34 and 17, so 153.
        p.bursts = {{0.0f, count}, {0.25f, count / 2}};
        p.lifetime = 1.6f;
        p.lifetimeRandom = 0.4f;
        // Speed, gravity and lifetime belong together. A piece thrown straight up at 820 against a
        // gravity of 1300 climbs about 259 units in 0.63 seconds and is back at its starting
        // height after 1.26, inside its 1.6 second life. Shortening the life or weakening the
        // gravity would make pieces vanish before they fall.
        p.speed = 820;
        p.speedRandom = 300;
        p.direction = 90;
        p.spread = spread;
        p.size = 20;
        p.sizeRandom = 7;
        p.endSize = 0.7f;
        p.gravity = {0, -1300};
        p.startColor = kColours[i][0];
        p.endColor = kColours[i][1];
    }
    // The confetti lies over the list, so it must not take touches meant for what is beneath it.
    node->gameObject()->AddComponent<engine::UIParticleSystem>()->SetRaycastTarget(false);
    node->gameObject()->SetActive(false);
    return node;
}

// Builds the parts the rise uses on top of the list: three overlay rows, and a holder with light
// strips, a slot for a row, confetti and an animator. It reads the podium's size and position, so
// the podium must be placed first, and BuildList calls it last so that these parts draw over the
// podium and the list.
void BuildRise(engine::RectTransform* listRoot, engine::RectTransform* podium, RankUIPanel* panel,
               SpriteKeeper* keeper) {
    // The overlay rows laid over the podium's, sliding down in its place while the rise enters it.
    auto* three = RectNode("RankUpThree", listRoot, podium->sizeDelta(), podium->anchoredPosition(), {0.5f, 1});
    // Works out to exactly one podium pitch, so the overlay rows stand at +pitch, 0 and -pitch.
    // This is the same sum as in BuildList; if the two differed, the overlay rows would not cover
    // the podium's.
    float y = kPodiumHeight / 2 - rank::kRowSize / 2;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Over" + std::to_string(i + 1);
        RankListItem* row = PlaceRow(three, name.c_str(), {0, y});
        // Hidden at rest, since an active overlay row would cover the podium row that lies under
        // it.
        row->gameObject()->SetActive(false);
        panel->_rankUpThreeRankListItems[std::size_t(i)] = row;
        y -= rank::kPodiumPitch;
    }

    auto* holder = RectNode("RankUp", listRoot, {kRowWidth, rank::kRowSize});
    panel->_rankUpTransform = holder;
    for (int i = 0; i < 2; ++i) {
        // The animation clips address the strips by the paths "Light1" and "Light2" below the
        // holder, so these names must match the ones in kRankUpController or the glow will not
        // animate.
        const std::string name = "Light" + std::to_string(i + 1);
        // The strips are 1080 wide against the row's 1000, so the light reaches 40 past each end,
        // and at 74 above and below the centre they run along the row's long edges.
        auto* strip = RectNode(name.c_str(), holder, {1080, 46}, {0, i == 0 ? 74.0f : -74.0f});
        // Starts with alpha 0, in the colour of the Idle state's keys, so nothing glows before the
        // animator first runs.
        engine::Image* glow = Fill(strip, {1, 0.93f, 0.62f, 0});
        if (engine::Sprite* s = keeper->Keep("Rank/rise_light")) glow->SetSprite(s);
        glow->SetRaycastTarget(false);
        (i == 0 ? panel->_rankUpLight1 : panel->_rankUpLight2) = strip;
    }
    // Created after the strips and before the confetti, so a row put in it draws over the light
    // and under the falling pieces. It is left empty here.
    auto* itemRoot = RectNode("ItemRoot", holder, {kRowWidth, rank::kRowSize});
    panel->_rankUpItemRootTransform = itemRoot;
    // Both versions are built and stored, and both start inactive; the choice between phone and
    // tablet is left to the code that plays them.
    panel->_rankUpOverParticle = BuildCelebration("RankUpOverParticle", holder, 120, 26);
    panel->_rankUpOverParticlePad = BuildCelebration("RankUpOverParticlePad", holder, 160, 34);
    // The animator sits on the holder because the clips' empty path scales the node itself, and
    // the row in ItemRoot grows with it. A lift takes 0.5 seconds from scale 1 to 1.06 and then
    // loops in "Lifted", a state with no next one, until "ani_rank_new" is played: that peaks at
    // 1.14 after 0.15 seconds and settles at 1 before going back to "Idle".
    auto* animator = holder->gameObject()->AddComponent<engine::Animator>();
    std::string error;
    // If the text above cannot be parsed, the reason is logged and the animator is left without a
    // controller; the rest of the rise is still built and stored in the panel.
    if (auto controller = engine::AnimatorController::FromJson(kRankUpController, &error))
        animator->SetController(controller);
    else
        LogUtility::LogWarning("Rank rise: " + error);
    // Disabled and on an inactive holder, so the code that starts a rise has to turn on both.
    animator->SetEnabled(false);
    panel->_rankUpAnimator = animator;
    holder->gameObject()->SetActive(false);
}

// Anchored to the screen's top and moved down by half its height, 235, so its upper edge meets the
// screen's. Parts inside are measured from the header's centre, which gives them y from -235 to
// 235.
void BuildHeader(engine::RectTransform* root, RankUIPanel* panel, SpriteKeeper* keeper) {
    auto* header = RectNode("CenterRoot", root, {1080, kHeaderHeight}, {0, -kHeaderHeight / 2}, {0.5f, 1});
    panel->_centerRoot = header;
    panel->_topBgImage =
        Sliced(AtlasImage(StretchedRectNode("TopBg", header), rank::kAtlas, "ranking_frame_top_01"));
    panel->_closeBtn =
        RoundButton(RectNode("CloseBtn", header, {92, 92}, {470, 170}), keeper, rank::Hex(0xe2574c), "X");
    panel->_helpBtn =
        RoundButton(RectNode("HelpBtn", header, {92, 92}, {-470, 170}), keeper, rank::Hex(0x3a86d8), "?");
    // The tier bar: the four trophies, the reached ones ticked and the current one glowing.
    auto* bar = RectNode("TierBar", header, {760, 150}, {0, 130});
    // The slots stand 190 apart at x = -285, -95, 95 and 285, which shares the bar's 760 equally.
    // The names and sprite numbers count from 1, the panel's array from 0.
    for (int i = 0; i < 4; ++i) {
        const std::string slotName = "Tier" + std::to_string(i + 1);
        auto* slot = RectNode(slotName.c_str(), bar, {150, 150}, {-285.0f + 190.0f * float(i), 0});
        // The glow and the tick below are given to no field of the panel; only the trophy is. Code
        // that shows them has to reach them through the slot's children, so their names and order
        // should not be changed lightly. The glow is made before the trophy so that it lies behind
        // it.
        auto* glow = RectNode("ani_rank_trophybg", slot, {170, 170});
        Fill(glow, {1, 0.95f, 0.6f, 0.85f})->SetSprite(keeper->Keep("Sprites/HelpGame/Glow"));
        glow->gameObject()->SetActive(false);
        auto* trophy = RectNode("Trophy", slot, {150, 150});
        const std::string sprite = "ranking_icon_trophy_0" + std::to_string(i + 1);
        AtlasImage(trophy, rank::kAtlas, sprite.c_str())->SetPreserveAspect(true);
        // Half scale draws the 150 trophy at 75, which leaves room to enlarge the tier that is
        // current.
        trophy->SetLocalScale({0.5f, 0.5f, 0.5f});
        panel->_topRankLevelTransforms[std::size_t(i)] = trophy;
        auto* tick = RectNode("ImageSelect", slot, {48, 48}, {42, -42});
        AtlasImage(tick, rank::kAtlas, "ranking_icon_tick");
        tick->gameObject()->SetActive(false);
    }
    // The current tier and the run's time.
    auto* guide = RectNode("GuideTop", header, {820, 190}, {0, -105});
    panel->_guideTopTransform = guide;
    panel->_currRankLevelImageBg =
        Sliced(AtlasImage(StretchedRectNode("Plate", guide), rank::kAtlas, "ranking_frame_bg_05"));
    auto* trophy = RectNode("Trophy", guide, {170, 170}, {-310, 0});
    panel->_currRankLevelImage = AtlasImage(trophy, rank::kAtlas, "ranking_icon_trophy_01");
    panel->_currRankLevelImage->SetPreserveAspect(true);
    auto* title = RectNode("Title", guide, {560, 80}, {70, 40});
    panel->_curRankLevelTitleText = Localized(title, 52, rank::Hex(0x5a3a1a));
    auto* clock = RectNode("Clock", guide, {64, 64}, {-150, -44});
    AtlasImage(clock, rank::kAtlas, "ranking_icon_clock");
    auto* hand = RectNode("TimePointer", clock, {8, 26}, {0, 0});
    // The pivot is at the hand's lower end, and that end lies on the clock's centre, so turning
    // the node sweeps it round like a clock hand. With a central pivot it would spin about its own
    // middle.
    hand->SetPivot({0.5f, 0});
    Fill(hand, rank::Hex(0x404040));
    panel->_timePointer = hand;
    auto* countdown = RectNode("CutdownText", guide, {420, 60}, {100, -44});
    panel->_cutdownText = Localized(countdown, 40, rank::kScreenGrey);
    panel->_cutdownText->SetAlignment(engine::TextAnchor::MiddleLeft);
}

// Lays out the part of the screen below the header: the fixed podium, then the scrolling viewport
// with its templates, pinned rows and tip, then the rise. Nodes made later draw over earlier ones,
// so the order of the blocks matters.
void BuildList(engine::RectTransform* root, RankUIPanel* panel, SpriteKeeper* keeper) {
    auto* listRoot = StretchedRectNode("ListRoot", root);
    listRoot->SetOffsetMax({0, -kHeaderHeight});
    panel->_listRoot = listRoot;
    auto* centerBg = StretchedRectNode("CenterBg", listRoot);
    panel->_centerBgImage = Sliced(AtlasImage(centerBg, rank::kAtlas, "ranking_frame_second_01"));

    // The podium's upper edge is 10 below the list root's. The same 10 is part of kListTop, so
    // changing it here alone would break the even step from third place to fourth.
    auto* podium =
        RectNode("Podium", listRoot, {kRowWidth, kPodiumHeight}, {0, -kPodiumHeight / 2 - 10}, {0.5f, 1});
    float y = kPodiumHeight / 2 - rank::kRowSize / 2;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Top" + std::to_string(i + 1);
        panel->_topThreeRankListItems[std::size_t(i)] = PlaceRow(podium, name.c_str(), {0, y});
        // Three rows need two separators. Each is put half a pitch below its row's centre, midway
        // to the next one: at half a pitch above and half a pitch below the podium's middle.
        if (i < 2) {
            engine::GameObject* line = BuildLine(podium);
            static_cast<engine::RectTransform*>(line->transform())
                ->SetAnchoredPosition({0, y - rank::kPodiumPitch / 2});
            panel->_topTwoRankListLines[std::size_t(i)] = line->GetComponent<RankListLine>();
        }
        y -= rank::kPodiumPitch;
    }

    auto* viewport = StretchedRectNode("List", listRoot);
    viewport->SetOffsetMax({0, -kListTop});
    viewport->SetOffsetMin({0, 0});
    // Invisible but open to touches, so a drag that begins in a gap between rows still reaches the
    // scroll view.
    Fill(viewport, {1, 1, 1, 0}, true);
    // Clips the viewport's children, which besides the scrolled rows include the pinned rows and
    // the tip.
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // Holds the rows that scroll. It gets no size here, and the pinned rows are kept out of it so
    // that they stay still while it moves.
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", viewport);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    auto* recycling = viewport->gameObject()->AddComponent<RecyclingList>();
    recycling->direction = RecyclingList::Direction::Vertical;
    panel->_scroller = recycling;
    engine::AssetStore& store = engine::AssetStore::Instance();
    // The three keys are the ones registered at the end of RegisterLeaderboardTemplates, after the
    // panel's own, so this code depends on being run once that function has finished.
    panel->mRankListItem = store.Load<engine::Template>(kRankListItemKey);
    panel->mRankListLine = store.Load<engine::Template>(kRankListLineKey);
    panel->mRankListLineZone = store.Load<engine::Template>(kRankListLineZoneKey);

    // The player's row pinned to the list's top and bottom edges.
    auto* top =
        RectNode("SelfTop", viewport, {kRowWidth, rank::kRowSize}, {0, -rank::kRowSize / 2}, {0.5f, 1});
    panel->_selfTopRankListItem = PlaceRow(top, "SelfTopRankListItem", {0, 0});
    auto* bottom =
        RectNode("SelfBottom", viewport, {kRowWidth, rank::kRowSize}, {0, rank::kRowSize / 2}, {0.5f, 0});
    panel->_selfBottomRankListItem = PlaceRow(bottom, "SelfBottomRankListItem", {0, 0});

    auto* tip = RectNode("RankLineTip", viewport, {600, 96});
    auto* bubble = tip->gameObject()->AddComponent<RankLineTip>();
    bubble->_bgImage = Sliced(AtlasImage(StretchedRectNode("Bg", tip), rank::kAtlas, "ranking_tips_01"));
    auto* tipText = RectNode("Text", tip, {560, 70}, {0, 6});
    bubble->_text = Localized(tipText, 30, kWhite);
    Outlined(tipText, rank::Hex(0x2b2b40), 2);
    tip->gameObject()->SetActive(false);
    panel->_rankLineTip = bubble;

    // An empty node of no size that marks the middle of the visible list, so the panel can read
    // that point from a transform without working it out from the offsets.
    auto* centre = RectNode("ListCenter", viewport, {0, 0});
    panel->_listCenterTransform = centre;
    BuildRise(listRoot, podium, panel, keeper);
}

// The tip is hidden by a scale of zero and stays active, unlike the parts hidden by deactivation,
// so showing it means scaling it up. The layout group centres whatever is put in the background,
// 12 apart; nothing is put there at this stage.
void BuildRewardTip(engine::RectTransform* root, RankUIPanel* panel, SpriteKeeper* keeper) {
    auto* tip = RectNode("RewardBoxContentTip", root, {600, 170});
    tip->SetLocalScale({0, 0, 0});
    auto* bg = RectNode("RewardBg", tip, {600, 170});
    Fill(bg, {0.16f, 0.14f, 0.24f, 0.92f}, false)
        ->SetSprite(keeper->KeepSliced("Sprites/Common/Panel_Bg", {190, 190, 190, 190}));
    auto* layout = bg->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(12);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* component = tip->gameObject()->AddComponent<RewardBoxContentTip>();
    component->rewardBg = bg;
    panel->_rewardBoxContentTip = component;
}

// ---- The end view ----------------------------------------------------------------------------------

RankEndRewardItem* BuildRewardSlot(engine::RectTransform* parent, int i) {
    // Slots stand 200 apart at x = -300, -100, 100 and 300. Each is 190 wide, so neighbours are 10
    // apart and the four reach from -395 to 395 on the 900 plate.
    const std::string name = "RewardSlot" + std::to_string(i);
    auto* root = RectNode(name.c_str(), parent, {190, 230}, {-300.0f + 200.0f * float(i), 10});
    auto* slot = root->gameObject()->AddComponent<RankEndRewardItem>();
    Sliced(AtlasImage(RectNode("Plate", root, {180, 180}, {0, 20}), rank::kAtlas, "ranking_frame_bg_05"));
    auto* icon = RectNode("Icon", root, {120, 120}, {0, 20});
    slot->_rewardIconImage = AtlasImage(icon, rank::kCommonAtlas, "Icon1");
    // The head with its frame lies over the icon in the same place and starts hidden, so a slot
    // shows an ordinary reward until something switches it to the head.
    auto* head = RectNode("HeadBg", root, {140, 140}, {0, 20});
    slot->_headBg = head;
    slot->_headImage = Fill(RectNode("Head", head, {118, 118}), kWhite);
    slot->_headFrameImage = Fill(RectNode("HeadFrame", head, {140, 140}), kWhite);
    head->gameObject()->SetActive(false);
    auto* count = RectNode("CountText", root, {190, 50}, {0, -95});
    slot->countText = Plain(count, 36, rank::Hex(0x5a3a1a));
    return slot;
}

// Adds the view to the end root and fills its fields, keeping the close button in the panel and
// the claim button in the view. The blocks go down the card from its centre: place at 420, tier
// change at 70, tip text at -150, rewards at -380 and the claim button at -630, whose lower edge
// at -695 is still above the card's at -750.
void BuildEndView(engine::RectTransform* end, RankUIPanel* panel, SpriteKeeper* keeper) {
    auto* view = end->gameObject()->AddComponent<RankEndView>();
    panel->_endView = view;
    auto* card = RectNode("Card", end, {1000, 1500}, {0, -40});
    view->_rankEndBgImage =
        Sliced(AtlasImage(StretchedRectNode("Bg", card), rank::kAtlas, "ranking_frame_second_01"));
    panel->_endCloseBtn =
        RoundButton(RectNode("CloseBtn", card, {92, 92}, {450, 700}), keeper, rank::Hex(0xe2574c), "X");

    // The place: a ribbon badge, its number below the podium, the podium's sweep of light.
    auto* place = RectNode("RankBg", card, {900, 420}, {0, 420});
    view->_rankEndRankBg = place;
    view->_rankEndRankBgImage =
        Sliced(AtlasImage(StretchedRectNode("Plate", place), rank::kAtlas, "ranking_frame_bg_05"));
    auto* badge = RectNode("Badge", place, {212, 212}, {0, 20});
    view->_rankEndRankImage = AtlasImage(badge, rank::kAtlas, "ranking_badge_04");
    view->_rankEndRankImage->SetPreserveAspect(true);
    auto* number = RectNode("RankText", place, {240, 160}, {0, -10});
    view->_rankEndRankText = Plain(number, 76, kWhite);
    Outlined(number, rank::Hex(0x6a3a0a), 4);
    // A child of the badge, so the light is cut to the badge's square and passes beneath the
    // number, which is a later sibling of the badge. The 420 long band, turned by 25 degrees,
    // still covers about 351 units at full width, more than the badge's 212.
    auto* flash = StretchedRectNode("Saoguang", badge);
    flash->gameObject()->AddComponent<engine::RectMask2D>();
    auto* flashBand = RectNode("Band", flash, {70, 420});
    Fill(flashBand, {1, 1, 0.9f, 0.55f});
    flashBand->SetLocalEulerAngles({0, 0, -25});
    view->_rankEndRankSaoguang = flash->gameObject()->AddComponent<RankShine>();
    view->_rankEndRankSaoguang->_band = flashBand;
    view->_rankEndRankSaoguang->Park(1);

    // The tier change.
    auto* change = RectNode("TierChange", card, {900, 300}, {0, 70});
    // Left and right are mirror images 220 from the centre with the arrow between them. Each has
    // its own root, so a side's trophy and glow can be moved or scaled together, and the glow is
    // made first to lie behind the trophy.
    auto* left = RectNode("LeftRank", change, {220, 220}, {-220, 20});
    view->_leftRankRoot = left;
    auto* leftGlow = RectNode("Particle", left, {260, 260});
    Fill(leftGlow, {1, 0.95f, 0.6f, 0.8f})->SetSprite(keeper->Keep("Sprites/HelpGame/Glow"));
    view->_leftRankParticle = leftGlow;
    view->_leftRankImage =
        AtlasImage(RectNode("Trophy", left, {200, 200}), rank::kAtlas, "ranking_icon_trophy_01");
    view->_leftRankImage->SetPreserveAspect(true);
    view->_arrowImage =
        AtlasImage(RectNode("Arrow", change, {80, 80}, {0, 20}), rank::kAtlas, "ranking_icon_arrow");
    view->_arrowImage->SetPreserveAspect(true);
    auto* right = RectNode("RightRank", change, {220, 220}, {220, 20});
    view->_rightRankRoot = right;
    auto* rightGlow = RectNode("Particle", right, {260, 260});
    Fill(rightGlow, {1, 0.95f, 0.6f, 0.8f})->SetSprite(keeper->Keep("Sprites/HelpGame/Glow"));
    view->_rightRankParticle = rightGlow;
    view->_rightRankImage =
        AtlasImage(RectNode("Trophy", right, {200, 200}), rank::kAtlas, "ranking_icon_trophy_02");
    view->_rightRankImage->SetPreserveAspect(true);
    auto* tip = RectNode("TipText", card, {880, 130}, {-0.0f, -150});
    view->_rankEndTipText = Plain(tip, 40, kInk);

    // The rewards.
    auto* awards = RectNode("AwardBg", card, {900, 300}, {0, -380});
    view->_rankEndAwardBg = awards;
    view->_rankEndAwardBgImage =
        Sliced(AtlasImage(StretchedRectNode("Plate", awards), rank::kAtlas, "ranking_frame_bg_05"));
    for (int i = 0; i < 4; ++i) view->_rankEndAwardItems[std::size_t(i)] = BuildRewardSlot(awards, i);

    auto* claim = RectNode("ClaimBtn", card, {420, 130}, {0, -630});
    engine::Image* face =
        Sliced(AtlasImage(claim, rank::kAtlas, "ranking_frame_bg_03", rank::Hex(0x4cbb5a), true));
    view->_claimBtn = ButtonOn(claim, face);
    // Covers the button's face, label and shine at once, so the whole button can fade in as one.
    view->_claimCanvasGroup = Group(claim);
    auto* label = RectNode("Text", claim, {400, 110});
    view->_claimText = Localized(label, 50, kWhite, rank::kClaimKey);
    Outlined(label, rank::Hex(0x2f7a36), 3);
    auto* shine = StretchedRectNode("Shine", claim);
    shine->gameObject()->AddComponent<engine::RectMask2D>();
    auto* band = RectNode("Band", shine, {60, 200});
    Fill(band, {1, 1, 1, 0.4f});
    band->SetLocalEulerAngles({0, 0, -20});
    view->_shinyEffectForUgui = shine->gameObject()->AddComponent<RankShine>();
    view->_shinyEffectForUgui->_band = band;
    view->_shinyEffectForUgui->Park(1);

    // The coin bar, above the screen's top until the payout slides it in, and the coins' burst.
    auto* bar = RectNode("CoinBarRoot", end, {300, 90}, {0, 100}, {0.5f, 1});
    view->coinBarRoot = bar;
    // If the coin bar's template is not found, or gives no object, the script field is left as it
    // was and the view is still completed. The empty bar root exists either way, and the coin
    // effect below uses it as its target.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(bar, false)) view->_coinBarScript = go->GetComponent<CoinBar>();
    bar->gameObject()->SetActive(false);
    // This coin is handed to the effect as mCoin and is itself kept inactive, so it does not show
    // in the middle of the screen.
    auto* flying = RectNode("FlyCoin", end, {96, 96});
    AtlasImage(flying, rank::kCommonAtlas, "Coin");
    flying->gameObject()->SetActive(false);
    auto* effect = RectNode("CoinEffect", end, {0, 0})->gameObject()->AddComponent<CoinEffect>();
    effect->mCoin = flying->gameObject();
    effect->TargetTransform = bar;
    effect->EndScale = 0.8f;
    view->_coinEffect = effect;
}

// Assembles the main screen in drawing order: background, list, header, end view and last the
// reward tip, so the tip can appear over the rest. The sprite keeper is added first because the
// builders load their loose sprites through it.
engine::GameObject* BuildRankPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(rank::kRankPanel, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<RankUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    // Takes touches over the whole screen so that they do not reach what lies behind the panel.
    Fill(StretchedRectNode("Bg", root), rank::Hex(0xf4efe6), true);
    BuildList(root, panel, keeper);
    BuildHeader(root, panel, keeper);
    auto* end = StretchedRectNode("EndRoot", root);
    panel->_endRoot = end;
    BuildEndView(end, panel, keeper);
    // Deactivated only after BuildEndView has filled it in, so the ranking shows first and the end
    // view is ready to be switched on.
    end->gameObject()->SetActive(false);
    BuildRewardTip(root, panel, keeper);
    return root->gameObject();
}

// ---- The open panel and the rules --------------------------------------------------------------

engine::GameObject* BuildOpenPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(rank::kOpenPanel, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<RankOpenUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Popup;
    // The dim covers the screen and takes touches, so a tap beside the card does not press
    // something behind the panel.
    Fill(StretchedRectNode("Dim", root), {0.04f, 0.03f, 0.1f, 0.72f}, true);
    auto* card = RectNode("Card", root, {900, 1100}, {0, 20});
    Fill(card, rank::Hex(0xfff6e6))
        ->SetSprite(keeper->KeepSliced("Sprites/Common/Panel_Bg", {190, 190, 190, 190}));
    // SetSprite ends the chain above, so the image is fetched back from the node to set its type.
    // Without slicing, the panel's rounded frame would be stretched along with the 900 by 1100
    // card.
    static_cast<engine::Image*>(card->gameObject()->GetComponent<engine::Image>())
        ->SetType(engine::Image::Type::Sliced);
    auto* ribbon = RectNode("TitleRoot", card, {820, 150}, {0, 520});
    Fill(ribbon, kWhite)->SetSprite(keeper->Keep("Sprites/Game/Ribbon"));
    auto* title = RectNode("Title", ribbon, {680, 100}, {0, 12});
    panel->_titleText = Localized(title, 50, kWhite);
    Outlined(title, rank::Hex(0x7a3d12));
    // Centred on the same point as the cup and made before it, so it shines out from behind.
    auto* glow = RectNode("Glow", card, {760, 760}, {0, 110});
    Fill(glow, {1, 0.92f, 0.55f, 0.8f})->SetSprite(keeper->Keep("Sprites/HelpGame/Glow"));
    auto* cup = RectNode("RankIcon", card, {520, 520}, {0, 110});
    // No sprite is given here: the image is a white block until one is set through the panel's
    // field.
    panel->_rankIconImage = Fill(cup, kWhite);
    panel->_rankIconImage->SetPreserveAspect(true);
    auto* desc = RectNode("Desc", card, {780, 140}, {0, -250});
    Localized(desc, 38, kInk, 4010011)->SetBestFitDisable();
    auto* start = RectNode("StartBtn", card, {460, 130}, {0, -420});
    engine::Image* face = Sliced(AtlasImage(start, rank::kCommonAtlas, "cm_btn_green", kWhite, true));
    panel->_startBtn = ButtonOn(start, face);
    auto* startText = RectNode("Text", start, {420, 100}, {0, 4});
    Localized(startText, 50, kWhite, 1000016);
    Outlined(startText, rank::Hex(0x1f6b2a));
    panel->_closeBtn =
        RoundButton(RectNode("CloseBtn", card, {92, 92}, {410, 510}), keeper, rank::Hex(0xe2574c), "X");
    return root->gameObject();
}

// Builds the rules screen: a title, three steps with arrows between, and a strip of badges. Most
// parts are stored as canvas groups or transforms, so the panel can bring them in one at a time.
// They are all left visible here, so hiding them before such an entrance is the panel's task.
engine::GameObject* BuildTipView(engine::Transform* parent) {
    auto* root = StretchedRectNode(rank::kTipPanel, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<RankTipView>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Popup;
    Fill(StretchedRectNode("Dim", root), {0.04f, 0.03f, 0.1f, 0.72f}, true);
    auto* card = RectNode("Card", root, {940, 1300});
    Sliced(Fill(card, rank::Hex(0xfff6e6)))
        ->SetSprite(keeper->KeepSliced("Sprites/Common/Panel_Bg", {190, 190, 190, 190}));
    auto* tipRoot = RectNode("TipTitle", card, {820, 120}, {0, 560});
    panel->tipTrasnfrom = tipRoot;
    Localized(tipRoot, 52, rank::Hex(0x5a3a1a), 4010010);
    // Three steps down the card: play levels, make combos, climb; arrows between them.
    const char* pictures[3] = {"ranking_tip_step_01", "ranking_tip_step_02", "ranking_tip_step_03"};
    const int texts[3] = {4010014, 4010015, 4010016};
    // Pointers to the panel's own fields, so the loop below can fill step1 to step3 and desc1 to
    // desc3 by index. They are used only while this function runs.
    engine::Ref<engine::CanvasGroup>* steps[3] = {&panel->step1, &panel->step2, &panel->step3};
    engine::Ref<engine::RectTransform>* descs[3] = {&panel->desc1, &panel->desc2, &panel->desc3};
    for (int i = 0; i < 3; ++i) {
        // Gives centres at 330, 30 and -270. An arrow lies 150 below its step, halfway to the
        // next, and its 60 units exactly fill the gap between two pictures: the first ends at 210
        // and the second begins at 150.
        const float y = 330.0f - 300.0f * float(i);
        const std::string name = "Step" + std::to_string(i + 1);
        auto* step = RectNode(name.c_str(), card, {240, 240}, {-260, y});
        AtlasImage(step, rank::kAtlas, pictures[i])->SetPreserveAspect(true);
        *steps[i] = Group(step);
        const std::string descName = "Desc" + std::to_string(i + 1);
        auto* desc = RectNode(descName.c_str(), card, {480, 200}, {140, y});
        Localized(desc, 38, kInk, texts[i])->SetAlignment(engine::TextAnchor::MiddleLeft);
        *descs[i] = desc;
        if (i < 2) {
            const std::string arrowName = "Arrow" + std::to_string(i + 1);
            auto* arrow = RectNode(arrowName.c_str(), card, {60, 60}, {-260, y - 150});
            AtlasImage(arrow, rank::kAtlas, "ranking_icon_arrow", rank::Hex(0x0fac1b));
            // Half a turn from the way the sprite is shown in the list's zone line and in the end
            // view.
            arrow->SetLocalEulerAngles({0, 0, 180});
            (i == 0 ? panel->arrow1 : panel->arrow2) = Group(arrow);
        }
    }
    // The three badges, at x = -200, 0 and 200, share one group on their parent, so the strip
    // fades as a whole. They also share the name "Badge", so a search by name cannot tell them
    // apart.
    auto* podium = RectNode("RankImage", card, {700, 150}, {0, -480});
    panel->rankImage = Group(podium);
    for (int i = 0; i < 3; ++i) {
        const std::string badge = "ranking_icon_badge_0" + std::to_string(i + 1);
        AtlasImage(RectNode("Badge", podium, {130, 130}, {-200.0f + 200.0f * float(i), 0}), rank::kAtlas,
                   badge.c_str())
            ->SetPreserveAspect(true);
    }
    panel->_closeBtn =
        RoundButton(RectNode("CloseBtn", card, {92, 92}, {430, 610}), keeper, rank::Hex(0xe2574c), "X");
    return root->gameObject();
}

}  // namespace

// Ties each builder to the key it is loaded by. The three panels use UIManager's prefix followed
// by the panel's name, and each builder gives its root that same name. The list's row, line and
// zone use keys of their own, which BuildList loads. The home button goes through the shared
// helper, which takes its builder along with the feature type.
void RegisterLeaderboardTemplates(engine::AssetStore& store) {
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + rank::kOpenPanel, BuildOpenPanel);
    store.RegisterTemplate(prefix + rank::kRankPanel, BuildRankPanel);
    store.RegisterTemplate(prefix + rank::kTipPanel, BuildTipView);
    store.RegisterTemplate(kRankListItemKey, BuildRow);
    store.RegisterTemplate(kRankListLineKey, BuildLine);
    store.RegisterTemplate(kRankListLineZoneKey, BuildZone);
    RegisterHomeFeatureButton(store, FunctionType::Rank, BuildFunctionBtnRank);
}

}  // namespace tessavel
