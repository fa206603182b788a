// "Main/MyPuzzleUIPanel": a warm page under a title band (close on the left, the edit button on the
// right, the edit band with its cancel over it in edit mode), the four tabs with their red points
// and the orange cursor under the chosen one, the list, the empty notes over it, and the action area
// at the bottom: the next-level button (the level's colour, number and piece award), the
// get-collections button, the create button with its ticket price, the confirm-delete button; each
// of the first three with its shine. "Main/DeleteLevelConfigmUIPanel": a card over a dark veil with
// the question, delete and cancel. "Home/FunctionBtn/0": the shared button base with the drawn icon.
#include "collections/mypuzzle/MyPuzzleContent.h"

#include <string>

#include "collections/CollectionsContent.h"
#include "collections/mypuzzle/FunctionBtnMyPuzzle.h"
#include "collections/mypuzzle/MyPuzzleRules.h"
#include "collections/mypuzzle/MyPuzzleUIPanel.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShineSweep.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/HomeFeatureButtons.h"
#include "progression/lists/LevelListBarView.h"

namespace tessavel {

namespace {
using templateparts::Fill;
using templateparts::Plain;
using templateparts::Localized;
using templateparts::Outlined;
using templateparts::ButtonOn;

using engine::Color;

constexpr Color kInk{0.36f, 0.22f, 0.13f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPage{0.97f, 0.93f, 0.86f, 1};
constexpr Color kBand{0.93f, 0.84f, 0.7f, 1};
constexpr Color kTabBand{1, 0.97f, 0.92f, 1};
constexpr Color kCursor{0xeb / 255.0f, 0x7a / 255.0f, 0, 1};
// Heights of the title band, the tab row and the action area. The list takes what is left: with
// its gap of 10 under the tabs, 1920 - 220 - 120 - 10 - 260 = 1310 units on the design canvas.
constexpr float kTop = 220, kTabs = 120, kBottom = 260;
// Four tabs of 270 fill the canvas width of 1080 exactly; a fifth tab would need a narrower value
// and new centres.
constexpr float kTabWidth = 270;

// When the keeper has no sprite for the key, the image stays a plain rectangle in the given
// colour, so the node keeps its size and its taps.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key,
                       Color color = kWhite, bool raycast = false) {
    auto* image = Fill(rt, color, raycast);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    return image;
}
// Sliced, so the corners of the button art keep their shape when it is stretched to widths from
// 200 to 994. Without the sprite a white rectangle remains.
engine::Image* AtlasPicture(engine::RectTransform* rt, const char* sprite, bool raycast) {
    auto* image = Fill(rt, kWhite, raycast);
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Common", sprite)) {
        image->SetSprite(s);
        image->SetType(engine::Image::Type::Sliced);
    }
    return image;
}
// Covers the whole parent and takes no raycasts; otherwise it would swallow the taps meant for the
// button beneath it.
engine::ShineSweep* Shine(engine::RectTransform* parent) {
    auto* rt = StretchedRectNode("Shine", parent);
    auto* shine = rt->gameObject()->AddComponent<engine::ShineSweep>();
    shine->SetRaycastTarget(false);
    shine->SetColor({1, 1, 1, 0.8f});
    shine->SetLocation(1.0f);
    return shine;
}
// A green, yellow or coloured wide button with its centred word.
engine::RectTransform* WideButton(const char* name, engine::RectTransform* parent, const char* sprite,
                                  engine::Button** button, float width = 640) {
    auto* rt = RectNode(name, parent, {width, 150});
    *button = ButtonOn(rt, AtlasPicture(rt, sprite, true));
    return rt;
}

// Builds one tab and hands its parts to MyPuzzleTabBtn. The label gets no text key here and the
// red point starts hidden, so both wait for later code to set them.
MyPuzzleTabBtn* BuildTab(engine::RectTransform* tabs, SpriteKeeper* keeper, int index) {
    const std::string name = "Tab" + std::to_string(index);
    // The centres step by one tab width from -405: index 0 is at -405, 1 at -135, 2 at 135 and 3
    // at 405.
    auto* rt = RectNode(name.c_str(), tabs, {kTabWidth, kTabs}, {-405 + kTabWidth * index, 0});
    auto* tab = rt->gameObject()->AddComponent<MyPuzzleTabBtn>();
    // Fully transparent but open to raycasts: it gives the tab a tap area of its full size without
    // drawing anything.
    tab->_tabBtn = ButtonOn(rt, Fill(rt, {1, 1, 1, 0}, true));
    auto* label = RectNode("Text", rt, {kTabWidth - 10, 90});
    tab->_text = Localized(label, MyPuzzleTabBtn::kFontSize, MyPuzzleTabBtn::Colour());
    // A long word shrinks to the tab rather than being cut.
    if (auto* text = label->gameObject()->GetComponent<engine::Text>()) {
        text->SetResizeTextForBestFit(true);
        text->SetResizeTextMinSize(28);
    }
    // Sits near the tab's upper right corner: x is 270 / 2 - 30 = 105 from the centre, so the
    // 34-wide dot ends at 122, inside the edge at 135.
    auto* red = RectNode("RedPoint", rt, {34, 34}, {kTabWidth / 2 - 30, 32});
    Picture(red, keeper, "Sprites/HelpGame/Disc", {0.92f, 0.2f, 0.2f, 1});
    red->gameObject()->SetActive(false);
    tab->_redPoint = red->gameObject();
    return tab;
}

// Returns the note for switching it on and off, and its text through the out-parameter for filling
// in the words. Notes start hidden and share one place, so no more than one should be shown at a
// time.
engine::RectTransform* EmptyNote(const char* name, engine::RectTransform* parent, LocalizationText** text) {
    auto* note = RectNode(name, parent, {900, 260}, {0, 120});
    auto* label = RectNode("Text", note, {900, 200});
    *text = Localized(label, 46, {0.55f, 0.42f, 0.3f, 1});
    note->gameObject()->SetActive(false);
    return note;
}

// Builds the whole tree and fills the public fields of MyPuzzleUIPanel, which finds its parts
// through them. Parts added later lie over earlier ones, so the order of the blocks matters.
engine::GameObject* BuildPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(mypuzzle::kPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // Takes raycasts over the full screen, so taps that miss a control do not fall through to what
    // lies behind the panel.
    Fill(StretchedRectNode("Backdrop", root), kPage, true);
    auto* panel = root->gameObject()->AddComponent<MyPuzzleUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;

    // The title band.
    auto* top = RectNode("Top", root, {1080, kTop}, {0, -kTop / 2}, {0.5f, 1});
    top->SetAnchorMin({0, 1});
    top->SetAnchorMax({1, 1});
    // With the anchors spread over the parent's width, the size is an addition to that width: 0
    // makes the band as wide as the panel, while the 1080 given at creation would make it 1080
    // wider. The height stays 220, as both anchors are at the top edge.
    top->SetSizeDelta({0, kTop});
    Fill(top, kBand);
    Localized(RectNode("Title", top, {640, 110}, {0, -10}), 68, kInk, mypuzzle::kTitleKey);
    auto* close = RectNode("CloseBtn", top, {96, 96}, {-450, -10});
    panel->_closeBtn = ButtonOn(close, Picture(close, keeper, "Sprites/Common/Close", kWhite, true));
    auto* rightTop = RectNode("RightTop", top, {220, 100}, {400, -10});
    panel->_rightTopNode = rightTop->gameObject();
    auto* deleteBtn = RectNode("DeleteBtn", rightTop, {200, 90});
    panel->_deleteBtn = ButtonOn(deleteBtn, AtlasPicture(deleteBtn, "cm_btn_yellow", true));
    auto* deleteText = RectNode("Text", deleteBtn, {190, 80});
    Localized(deleteText, 40, kWhite, mypuzzle::kDeleteConfirmKey);
    Outlined(deleteText, {0.6f, 0.36f, 0.05f, 1}, 2);
    // Starts hidden; the panel gets both the button and its RightTop node, so it can switch
    // either.
    deleteBtn->gameObject()->SetActive(false);
    // Added after the close and edit buttons and open to raycasts, so while it is shown it hides
    // them and blocks their taps. Its own cancel button is then the only control in the band.
    auto* cover = StretchedRectNode("DeleteCover", top);
    Fill(cover, {0.98f, 0.86f, 0.84f, 1}, true);
    Localized(RectNode("Title", cover, {640, 110}, {0, -10}), 60, kInk, mypuzzle::kDeleteConfirmKey);
    auto* cancel = RectNode("CancelBtn", cover, {220, 90}, {400, -10});
    panel->_cancelDelBtn = ButtonOn(cancel, AtlasPicture(cancel, "cm_btn_ash", true));
    auto* cancelText = RectNode("Text", cancel, {200, 80});
    Localized(cancelText, 40, kWhite, mypuzzle::kCancelKey);
    cover->gameObject()->SetActive(false);
    panel->_topDeleteCoverNode = cover->gameObject();

    // The tabs and the cursor.
    auto* tabs = RectNode("Tabs", root, {1080, kTabs}, {0, -kTop - kTabs / 2}, {0.5f, 1});
    Fill(tabs, kTabBand);
    for (int i = 0; i < 4; ++i) panel->_tabButtons[i] = BuildTab(tabs, keeper, i);
    // Starts under tab 0, with the same x of -405. Its y of -60 + 5 = -55 puts the 10-high bar
    // flush with the bottom of the tab row. Moving it to another tab means giving it that tab's x.
    auto* cursor = RectNode("Cursor", tabs, {kTabWidth, 10}, {-405, -kTabs / 2 + 5});
    Fill(cursor, kCursor);
    panel->_cursor = cursor;

    // The list.
    auto* viewport = RectNode("List", root, {0, 0});
    viewport->SetAnchorMin({0, 0});
    viewport->SetAnchorMax({1, 1});
    // The offsets are insets from the panel's edges, so the list grows and shrinks with the screen
    // height while the bands keep theirs: 260 from the bottom and 350 from the top.
    viewport->SetOffsetMin({0, kBottom});
    viewport->SetOffsetMax({0, -(kTop + kTabs + 10)});
    // Invisible, but it lets a drag that starts in a gap between rows still scroll the list.
    Fill(viewport, {1, 1, 1, 0}, true);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", viewport);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    // The cast holds because the node was created with a RectTransform just above.
    scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    auto* recycling = viewport->gameObject()->AddComponent<RecyclingList>();
    recycling->direction = RecyclingList::Direction::Vertical;
    recycling->padding = {20, 40};
    auto* list = viewport->gameObject()->AddComponent<MyPuzzleList>();
    list->_scroller = recycling;
    // Both row templates are looked up while the panel is being built, so they have to be
    // registered by then. With one missing, MyPuzzleList::GetCellView returns no row for the tabs
    // that use it.
    list->levelListBarView =
        engine::AssetStore::Instance().Load<engine::Template>(LevelListBarView::kTemplateKey);
    list->collectionsGetListCellView =
        engine::AssetStore::Instance().Load<engine::Template>(kCollectionsGetListCellTemplate);
    panel->_myPuzzleList = list;

    // The empty notes, over the list's middle.
    auto* notes = RectNode("Notes", root, {1080, 600}, {0, 100});
    // One variable serves all three notes, so each text has to be stored before the next EmptyNote
    // call overwrites it.
    LocalizationText* text = nullptr;
    panel->_noCollections = EmptyNote("NoCollections", notes, &text)->gameObject();
    panel->_noCollectionsText = text;
    panel->_noPhotoss = EmptyNote("NoPhotos", notes, &text)->gameObject();
    panel->_noPhotosText = text;
    panel->_noGallery = EmptyNote("NoGallery", notes, &text)->gameObject();
    panel->_noGalleryText = text;

    // The action area.
    auto* bottom = RectNode("Bottom", root, {1080, kBottom}, {0, kBottom / 2}, {0.5f, 0});
    // Stretched like the title band, but along the bottom edge.
    bottom->SetAnchorMin({0, 0});
    bottom->SetAnchorMax({1, 0});
    bottom->SetSizeDelta({0, kBottom});
    Fill(bottom, kBand);

    // The level, collection and create roots all fill the action area, and their buttons share its
    // centre. Only the level button starts active; the others are hidden, and showing two at once
    // would stack them.
    auto* levelRoot = RectNode("LevelBtnRoot", bottom, {1080, kBottom});
    // Reused by each WideButton call below, so it is copied into its panel field straight after
    // the call.
    engine::Button* button = nullptr;
    auto* levelBtn = WideButton("LevelBtn", levelRoot, "cm_btn_special_g", &button, 994);
    panel->_levelBtn = button;
    panel->_levelBtnImage = levelBtn->gameObject()->GetComponent<engine::Image>();
    panel->_levelBtnTransform = levelBtn;
    // Three labels lie on the same spot and differ in outline: dark green, purple and dark red, to
    // go with the button's colour. Just the first is active at the start, and whoever changes the
    // colour has to switch the label with it.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "LevelText" + std::to_string(i);
        auto* label = RectNode(name.c_str(), levelBtn, {600, 110}, {-40, 4});
        panel->_levelText[i] = Plain(label, 58, kWhite);
        Outlined(label, i == 0 ? Color{0.12f, 0.42f, 0.14f, 1}
                               : (i == 1 ? Color{0.4f, 0.16f, 0.55f, 1} : Color{0.6f, 0.1f, 0.1f, 1}));
        label->gameObject()->SetActive(i == 0);
    }
    // The label above spans -340 to 260 and the award 260 to 460, so they meet without
    // overlapping, and both fit in the button's half width of 497.
    auto* award = RectNode("PieceAward", levelBtn, {200, 90}, {360, 0});
    Picture(RectNode("Piece", award, {70, 70}, {-50, 0}), keeper, "Sprites/Common/Piece")
        ->SetPreserveAspect(true);
    auto* awardText = RectNode("Text", award, {120, 80}, {40, 0});
    panel->_levelPieceAwardText = Plain(awardText, 46, kWhite);
    Outlined(awardText, {0.3f, 0.1f, 0.35f, 1}, 2);
    award->gameObject()->SetActive(false);
    panel->_levelPieceAward = award->gameObject();
    // Added after the label and the award, so the shine passes over them too.
    panel->_saoguangShinyEffectForUgui = Shine(levelBtn);

    auto* collectionsRoot = RectNode("CollectionBtnRoot", bottom, {1080, kBottom});
    auto* getCollections = WideButton("GetCollectionBtn", collectionsRoot, "cm_btn_green", &button);
    panel->_getCollectionBtn = button;
    auto* getText = RectNode("Text", getCollections, {600, 110});
    Localized(getText, 54, kWhite, 4100001);
    Outlined(getText, {0.12f, 0.42f, 0.14f, 1});
    panel->_saoguangCollectionsShinyEffectForUgui = Shine(getCollections);
    // The button itself is hidden and its root stays active, so it is the button that has to be
    // switched on.
    getCollections->gameObject()->SetActive(false);

    auto* createRoot = RectNode("CreateBtnRoot", bottom, {1080, kBottom});
    auto* create = WideButton("CreateBtn", createRoot, "cm_btn_green", &button);
    panel->_createLevelBtn = button;
    // The word takes -270 to 90, the coin 118 to 182 and the price box 170 to 310, all within the
    // button's half width of 320.
    auto* createText = RectNode("Text", create, {360, 110}, {-90, 4});
    Localized(createText, 54, kWhite, mypuzzle::kCreateKey);
    // A longer translation shrinks instead of running into the coin.
    createText->gameObject()->GetComponent<engine::Text>()->SetResizeTextForBestFit(true);
    Outlined(createText, {0.12f, 0.42f, 0.14f, 1});
    auto* gold = RectNode("Gold", create, {64, 64}, {150, 0});
    Picture(gold, keeper, "Sprites/Common/Coin")->SetPreserveAspect(true);
    panel->_createLevelGoldIcon = gold->gameObject();
    auto* price = RectNode("Cost", create, {140, 80}, {240, 0});
    // Taken from the rule constant, so the price shown follows kTicketCost when that changes.
    Plain(price, 46, kWhite)->SetText(std::to_string(mypuzzle::kTicketCost));
    Outlined(price, {0.6f, 0.36f, 0.05f, 1}, 2);
    panel->_createLevelGoldText = price->gameObject();
    panel->_saoguangPhotoShinyEffectForUgui = Shine(create);
    create->gameObject()->SetActive(false);

    // Sits directly in the action area, on the same centre as the three buttons above, and so
    // starts hidden as well.
    auto* confirm = RectNode("ConfirmDeleteBtn", bottom, {640, 150});
    panel->_confirmDeleteBtn = ButtonOn(confirm, AtlasPicture(confirm, "cm_btn_special_r", true));
    auto* confirmText = RectNode("Text (Legacy)", confirm, {600, 110});
    // The text component is kept, as this wording is only the starting one and the panel needs to
    // reach it to change it.
    panel->_confirmDeleteText = Localized(confirmText, 54, kWhite, mypuzzle::kDeleteNoneKey);
    Outlined(confirmText, {0xaa / 255.0f, 0x1d / 255.0f, 0x2e / 255.0f, 1});
    confirm->gameObject()->SetActive(false);
    return root->gameObject();
}

// Only builds and wires the parts: close, cancel and confirm go to separate fields, and what each
// does is left to DeleteLevelConfigmUIPanel.
engine::GameObject* BuildDeletePanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(mypuzzle::kDeletePanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<DeleteLevelConfigmUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Popup;
    // The veil takes raycasts, so the library behind cannot be tapped while the question is open.
    Fill(StretchedRectNode("Bg", root), {0.04f, 0.03f, 0.1f, 0.7f}, true);
    auto* card = RectNode("AnimiNode", root, {880, 560});
    Picture(card, keeper, "Sprites/Common/Panel_Bg", kWhite, true);
    auto* question = RectNode("Question", card, {760, 240}, {0, 90});
    Localized(question, 50, kInk, mypuzzle::kDeleteQuestionKey);
    // The 90-wide button reaches 435 and 275 from the card's centre, 5 inside the card's edges at
    // 440 and 280.
    auto* close = RectNode("CloseBtn", card, {90, 90}, {390, 230});
    panel->_closeBtn = ButtonOn(close, Picture(close, keeper, "Sprites/Common/Close", kWhite, true));
    // Cancel and confirm mirror each other at 190 either side of the middle, which leaves a gap of
    // 40 between two buttons 340 wide.
    auto* cancel = RectNode("CancelBtn", card, {340, 130}, {-190, -170});
    panel->_cancelBtn = ButtonOn(cancel, AtlasPicture(cancel, "cm_btn_ash", true));
    Localized(RectNode("Text", cancel, {320, 110}), 50, kWhite, mypuzzle::kCancelKey);
    auto* confirm = RectNode("ConfirmBtn", card, {340, 130}, {190, -170});
    panel->_confirmBtn = ButtonOn(confirm, AtlasPicture(confirm, "cm_btn_special_r", true));
    auto* confirmText = RectNode("Text", confirm, {320, 110});
    Localized(confirmText, 50, kWhite, mypuzzle::kDeleteConfirmKey);
    Outlined(confirmText, {0xaa / 255.0f, 0x1d / 255.0f, 0x2e / 255.0f, 1});
    return root->gameObject();
}

engine::GameObject* BuildHomeButton(engine::Transform* parent) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnMyPuzzle");
    DressFunctionBtnFrame(root, "Sprites/Home/MyPuzzleIcon");
    // Added last, when the frame and its icon are already in place for the component to find.
    root->gameObject()->AddComponent<FunctionBtnMyPuzzle>();
    return root->gameObject();
}

}  // namespace

// Hands over the builder functions without calling them. The two panels are stored under the UI
// manager's prefix plus the panel name, the same names used to show them, so a renamed constant
// changes both sides together. The home button is registered by its function type.
void RegisterMyPuzzleTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + mypuzzle::kPanelName, BuildPanel);
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + mypuzzle::kDeletePanelName,
                           BuildDeletePanel);
    RegisterHomeFeatureButton(store, FunctionType::MyPuzzle, BuildHomeButton);
}

}  // namespace tessavel
