// The dig event's calendar popups built in code: "Main/WaBaoNoticeUIPanel", "Main/WaBaoOpenUIPanel",
// "Main/WaBaoEndUIPanel", and the summer theme's header "Assets/Prefabs/WabaoThemeHeader_10003".
// The themed pictures are set by the panels at their start.
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "events/dig/WaBaoCalendarRules.h"
#include "events/dig/WaBaoEventPanels.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

namespace {

using engine::Color;
using templateparts::Fill;
using templateparts::Localized;

// Plain shapes shared by the buttons, dials and marks below; each use gives its own tint through
// Fill.
constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kPill = "Sprites/HelpGame/Pill";
constexpr Color kInk{0.25f, 0.25f, 0.25f, 1};

// Adds an outline to a localized label. WaBaoEventInfoPanel::Start looks for that Outline on the
// tip text to recolour it for the theme, so the tip has to be built through here. Only the end
// popup's start button passes a key; the other labels are left for later code to write.
LocalizationText* Caption(engine::RectTransform* rt, int size, Color colour, int key = 0) {
    LocalizationText* text = Localized(rt, size, colour, key);
    auto* outline = rt->gameObject()->AddComponent<engine::Outline>();
    outline->SetEffectColor({0, 0, 0, 0.8f});
    outline->SetEffectDistance({2, -2});
    return text;
}

// One image serves as both the visible face and the graphic handed to ButtonOn, so the tint and
// the button stay on the same node.
engine::Button* PillButton(engine::RectTransform* rt, SpriteKeeper* keeper, Color colour) {
    engine::Image* image = Fill(rt, colour, true);
    image->SetSprite(keeper->Keep(kPill));
    return templateparts::ButtonOn(rt, image);
}

// The hand beside a countdown: a small dial whose hand ticks round.
engine::Transform* Pointer(engine::RectTransform* parent, SpriteKeeper* keeper, engine::Vector2 at) {
    engine::RectTransform* dial = RectNode("TimeDial", parent, {52, 52}, at);
    Fill(dial, {1, 1, 1, 0.95f})->SetSprite(keeper->Keep(kDisc));
    engine::RectTransform* hand = RectNode("TimePointer", dial, {40, 40});
    Fill(RectNode("Hand", hand, {6, 18}, {0, 8}), {0.75f, 0.1f, 0.1f, 1});
    // Returns the square node around the bar, not the bar itself. The bar sits 8 above that node's
    // middle, so turning the node swings it round the dial like a clock hand; TurnPointer and
    // ResetPointer rotate exactly this node.
    return hand;
}

engine::Button* CloseButton(engine::RectTransform* card, SpriteKeeper* keeper, engine::Vector2 at,
                            engine::Ref<engine::CanvasGroup>& group) {
    engine::RectTransform* close = RectNode("CloseBtn", card, {96, 96}, at);
    engine::Image* closeImage = Fill(close, {0.86f, 0.3f, 0.3f, 1}, true);
    closeImage->SetSprite(keeper->Keep(kDisc));
    templateparts::Plain(RectNode("X", close, {96, 96}), 52, Color::white())->SetText("\u2715");
    // The group sits on the button's root, so the disc and its cross fade together. It is written
    // straight into the panel's field through `group`, where FadeCloseButtonIn picks it up.
    group = close->gameObject()->AddComponent<engine::CanvasGroup>();
    return templateparts::ButtonOn(close, closeImage);
}

// The three titles, hidden until the theme shows one.
void Titles(WaBaoThemedPopup* panel, engine::RectTransform* card, float y) {
    for (int i = 0; i < 3; ++i) {
        const std::string n = "TitleBg_" + std::to_string(10000 + i);
        engine::RectTransform* title = RectNode(n.c_str(), card, {820, 230}, {0, y});
        engine::Image* image = Fill(title, Color::white());
        // The pictures differ by theme but share this 820 × 230 box, so the aspect is kept rather
        // than stretched.
        image->SetPreserveAspect(true);
        title->gameObject()->SetActive(false);
        // The slot number is what DressTitle compares with the look's titleIndex, so slot 0 must
        // stay the node named for 10000, slot 1 for 10001 and slot 2 for 10002.
        panel->_titleBgImage[std::size_t(i)] = image;
    }
}

// Builds the three rewards in a fixed order: picture, frame, head. The same index reaches
// WaBaoManager::CheckGetReward in UpdateRewardState, so reordering the slots would put the won
// marks on the wrong rewards.
void RewardSlots(WaBaoEventInfoPanel* panel, engine::RectTransform* card, SpriteKeeper* keeper) {
    engine::RectTransform* row = RectNode("Rewards", card, {780, 240}, {0, -160});
    const float xs[3] = {-250, 0, 250};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Reward_" + std::to_string(i);
        engine::RectTransform* slot = RectNode(name.c_str(), row, {210, 210}, {xs[i], 0});
        engine::Image* back = Fill(slot, {1, 1, 1, 0.92f}, true);
        back->SetSprite(keeper->Keep(kDisc));
        engine::Button* button = templateparts::ButtonOn(slot, back);
        // The group covers the whole slot, so the 0.7 alpha of a won reward dims its disc, its art
        // and its mark alike.
        panel->_rewardCanvasGroup[std::size_t(i)] = slot->gameObject()->AddComponent<engine::CanvasGroup>();
        if (i == 0) {
            engine::RectTransform* frame = RectNode("PictureFrame", slot, {176, 176});
            Fill(frame, {0.95f, 0.85f, 0.55f, 1});
            engine::RectTransform* picture = RectNode("Picture", frame, {164, 164});
            // A RawImage, because ShowPicture hands over a texture and not a sprite like the other
            // two rewards.
            panel->_firstRewardImage = picture->gameObject()->AddComponent<engine::RawImage>();
            panel->_firstRewardBtn = button;
        } else if (i == 1) {
            // Plate, piece and frame are created from back to front, and later siblings draw over
            // earlier ones. The plate and piece begin white so that the colours Start gets from
            // FrameColours show unaltered on the discs.
            panel->_secondRewardBgImage = Fill(RectNode("FrameBg", slot, {150, 150}), Color::white());
            panel->_secondRewardBgImage->SetSprite(keeper->Keep(kDisc));
            panel->_secondFramePieceImage = Fill(RectNode("FramePiece", slot, {110, 110}), Color::white());
            panel->_secondFramePieceImage->SetSprite(keeper->Keep(kDisc));
            panel->_secondRewardImage = Fill(RectNode("Frame", slot, {180, 180}), Color::white());
            panel->_secondRewardImage->SetPreserveAspect(true);
            panel->_secondRewardBtn = button;
        } else {
            panel->_thirdRewardImage = Fill(RectNode("Head", slot, {170, 170}), Color::white());
            panel->_thirdRewardImage->SetPreserveAspect(true);
            panel->_thirdRewardBtn = button;
        }
        // The won mark: a green disc with a tick.
        engine::RectTransform* mark = RectNode("GetOver", slot, {70, 70}, {70, -70});
        Fill(mark, {0.27f, 0.7f, 0.32f, 1})->SetSprite(keeper->Keep(kDisc));
        templateparts::Plain(RectNode("Tick", mark, {70, 70}), 44, Color::white())->SetText("\u2713");
        // Hidden until UpdateRewardState finds the reward won. Being the slot's last child, the
        // mark lies over the reward's art.
        mark->gameObject()->SetActive(false);
        panel->_rewardGetOver[std::size_t(i)] = mark;
    }
}

// Builds the card shared by the notice and the open popup, with `Panel` deciding which component
// drives it. The two layouts differ only in their countdown and the preview button.
template <class Panel>
engine::GameObject* BuildInfoPanel(engine::Transform* parent, const char* name) {
    engine::RectTransform* root = StretchedRectNode(name, parent);
    engine::GameObject* go = root->gameObject();
    // One keeper on the popup's root is handed to the helpers below that need the disc.
    auto* keeper = go->AddComponent<SpriteKeeper>();
    Fill(StretchedRectNode("Dim", root), {0, 0, 0, 0.6f}, true);
    engine::RectTransform* card = RectNode("Card", root, {900, 1320}, {0, -20});
    // Both pictures start as plain white rectangles; Start puts the theme's sprites on them, and
    // white leaves those colours unchanged. The border is 40 larger each way, so it shows 20 past
    // each edge of the card.
    engine::Image* bgImage = Fill(RectNode("Bg", card, {900, 1320}), Color::white());
    engine::Image* borderImage = Fill(RectNode("Border", card, {940, 1360}), Color::white());
    auto* panel = go->AddComponent<Panel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->_bgImage = bgImage;
    panel->_borderImage = borderImage;
    Titles(panel, card, 560);
    auto* top = RectNode("TopTip", card, {760, 90}, {0, 396});
    panel->_topTipText = Caption(top, 34, Color::white());
    // Start turns this on only for a look with a negative titleIndex, the one that uses the
    // separate header.
    top->gameObject()->SetActive(false);
    panel->_tipText = Caption(RectNode("Tip", card, {760, 200}, {0, 120}), 40, Color::white());
    RewardSlots(panel, card, keeper);
    // This has to be `if constexpr`: the branch not taken is discarded when the template is
    // instantiated, so the arrays of the open popup need not exist in the notice's class.
    if constexpr (std::is_same_v<Panel, WaBaoOpenUIPanel>) {
        // The first theme's countdown stands alone in dark ink; the others sit on their strips.
        for (int i = 0; i < 3; ++i) {
            const std::string n = "Countdown_" + std::to_string(10000 + i);
            engine::RectTransform* plate = RectNode(n.c_str(), card, {460, 96}, {0, 300});
            if (i > 0) {
                // Strips exist for the second and third theme only, hence the shift by one: theme
                // 10001 is strip 0 and 10002 is strip 1. ChooseCountdown applies the same shift
                // when it shows them.
                panel->_cutdownBgImages[std::size_t(i - 1)] = Fill(plate, Color::white());
                // Hiding the plate hides its label and dial as well, because both are its
                // children.
                plate->gameObject()->SetActive(false);
            }
            engine::RectTransform* label = RectNode("Text", plate, {300, 70}, {40, 0});
            panel->_cutdownTexts[std::size_t(i)] = Localized(label, 40, i == 0 ? kInk : Color::white());
            // Text and pointer share an index, so ChooseCountdown can take over the pair for a
            // theme together.
            panel->_timePointers[std::size_t(i)] = Pointer(plate, keeper, {-170, 0});
        }
        engine::RectTransform* preview = RectNode("PreviewBtn", card, {70, 70}, {330, -60});
        engine::Image* disc = Fill(preview, {0.2f, 0.5f, 0.9f, 1}, true);
        disc->SetSprite(keeper->Keep(kDisc));
        templateparts::Plain(RectNode("I", preview, {70, 70}), 44, Color::white())->SetText("?");
        panel->_previewBtn = templateparts::ButtonOn(preview, disc);
    } else {
        // The card's art carries the countdown's strip.
        engine::RectTransform* plate = RectNode("Countdown", card, {420, 90}, {0, 300});
        panel->_cutdownText = Caption(RectNode("Text", plate, {300, 70}, {40, 0}), 40, Color::white());
        panel->_timePointer = Pointer(plate, keeper, {-160, 0});
    }
    // Made after the rest of the card, so the button draws on top of anything it overlaps.
    panel->_closeBtn = CloseButton(card, keeper, {410, 620}, panel->_closeBtnCanvasGroup);
    return go;
}

// RegisterTemplate takes a builder that receives just the parent, so this and BuildOpen fix the
// panel type and node name for BuildInfoPanel.
engine::GameObject* BuildNotice(engine::Transform* parent) {
    return BuildInfoPanel<WaBaoNoticeUIPanel>(parent, WaBaoNoticeUIPanel::kPanelName);
}

engine::GameObject* BuildOpen(engine::Transform* parent) {
    return BuildInfoPanel<WaBaoOpenUIPanel>(parent, WaBaoOpenUIPanel::kPanelName);
}

// A layout of its own: it has no rewards, border or running countdown, but shares the titles and
// the close button with the other popups. It leaves the theme's pictures, the book and the message
// to WaBaoEndUIPanel.
engine::GameObject* BuildEnd(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(WaBaoEndUIPanel::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    Fill(StretchedRectNode("Dim", root), {0, 0, 0, 0.6f}, true);
    engine::RectTransform* card = RectNode("Card", root, {900, 1320}, {0, -20});
    engine::Image* bgImage = Fill(RectNode("Bg", card, {900, 1320}), Color::white());
    auto* panel = go->AddComponent<WaBaoEndUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->_bgImage = bgImage;
    Titles(panel, card, 560);
    for (int i = 0; i < 2; ++i) {
        // Named from 10001 because the first theme has no strip here: entry 0 belongs to
        // titleIndex 1 and entry 1 to titleIndex 2.
        const std::string n = "CutdownBg_" + std::to_string(10001 + i);
        engine::RectTransform* strip = RectNode(n.c_str(), card, {460, 96}, {0, 400});
        panel->_cutdownBgImage[std::size_t(i)] = Fill(strip, Color::white());
        strip->gameObject()->SetActive(false);
    }
    // A shade under the message, so it reads on any card; the theme's plate lies over it.
    engine::Image* shade = Fill(RectNode("MessageShade", card, {780, 320}, {0, -160}), {0.08f, 0.06f, 0.14f, 0.6f});
    // The slice borders and the Sliced type work together: the 30-wide corners keep their shape
    // while the middle stretches to 780 × 320. With a plain type the rounded ends would be pulled
    // out of shape.
    shade->SetSprite(keeper->KeepSliced(kPill, {30, 30, 30, 30}));
    shade->SetType(engine::Image::Type::Sliced);
    for (int i = 0; i < 3; ++i) {
        const std::string n = "TipBg_" + std::to_string(10001 + i);
        engine::RectTransform* plate = RectNode(n.c_str(), card, {800, 330}, {0, -160});
        // Unlike the strips above, these are matched with the look's messageBgIndex directly, with
        // no shift.
        panel->_tipBgImage[std::size_t(i)] = Fill(plate, Color::white());
        plate->gameObject()->SetActive(false);
    }
    engine::RectTransform* book = RectNode("Book", card, {560, 382}, {0, 200});
    panel->_bookImage = Fill(book, Color::white());
    panel->_bookImage->SetPreserveAspect(true);
    // Created after the shade and the plates, so the message draws over whichever of them is
    // showing.
    panel->_tipText = Caption(RectNode("Tip", card, {700, 260}, {0, -160}), 42, Color::white());
    engine::RectTransform* start = RectNode("StartBtn", card, {440, 124}, {0, -500});
    panel->_startBtn = PillButton(start, keeper, {0.3f, 0.72f, 0.3f, 1});
    // Starts with the summary wording; OnWaBaoEndShowState replaces it when the popup offers a
    // last chance.
    panel->_startText = Caption(RectNode("Text", start, {400, 100}), 48, Color::white(), wabao::kSummaryButtonKey);
    panel->_closeBtn = CloseButton(card, keeper, {410, 620}, panel->_closeBtnCanvasGroup);
    return go;
}

// The summer header: its title plate and the countdown with its hand on a sand-coloured strip.
engine::GameObject* BuildSummerHeader(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("WabaoThemeHeader_10003", parent, {900, 420}, {0, 520});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // DressTitle searches the instantiated header for this component and takes the countdown label
    // and pointer from its fields. Without it the popup would keep using the countdown of its own
    // layout.
    auto* header = root->gameObject()->AddComponent<LoopActivityThemeHeader>();
    engine::RectTransform* title = RectNode("TitleBg", root, {820, 230}, {0, 40});
    header->titleBgImage = Fill(title, Color::white());
    header->titleBgImage->SetPreserveAspect(true);
    // The header serves a single theme, so it loads its own art here instead of waiting for a
    // panel to dress it.
    header->titleBgImage->SetSprite(keeper->Keep(wabao::EventArtKey(10003, "summer_header_01")));
    engine::RectTransform* plate = RectNode("CountdownBg", root, {460, 96}, {0, -220});
    header->cutdownBgImage = Fill(plate, Color::white());
    header->cutdownBgImage->SetSprite(keeper->Keep(wabao::EventArtKey(10003, "summer_header_02")));
    header->cutdownText = Caption(RectNode("Text", plate, {300, 70}, {40, 0}), 40, Color::white());
    header->timePointer = Pointer(plate, keeper, {-170, 0});
    return root->gameObject();
}

}  // namespace

void RegisterWaBaoEventPanelTemplates(engine::AssetStore& store) {
    // Registers the panel classes and the header component before the templates that add them to
    // their nodes.
    RegisterWaBaoEventPanelComponents();
    store.RegisterTemplate(std::string("Main/") + WaBaoNoticeUIPanel::kPanelName, &BuildNotice);
    store.RegisterTemplate(std::string("Main/") + WaBaoOpenUIPanel::kPanelName, &BuildOpen);
    store.RegisterTemplate(std::string("Main/") + WaBaoEndUIPanel::kPanelName, &BuildEnd);
    // DressTitle loads the header by this same constant, so the key must be changed in one place
    // only.
    store.RegisterTemplate(wabao::kSummerHeaderKey, &BuildSummerHeader);
}

}  // namespace tessavel
