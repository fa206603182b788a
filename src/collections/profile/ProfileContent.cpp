// "Main/ModifyUserInfoUIPanel": a cream card over a dimmed screen, with the title and close button,
// the avatar in its frame, the nickname field with its pencil and hint, the two tabs with the
// highlight behind the active one, the grid with its scroll track, and the save button.
// "ModifyUserInfo/AvatorListBarView": a row of three cells, each a plate with the avatar or the
// frame, the orange selection rim behind it, the in-use tick, the lock covers, the new-item badge
// and the countdown strip. "Main/SaveUserInfoConfirmUIPanel": the question with save and quit.
#include "collections/profile/ProfileContent.h"

#include <algorithm>
#include <memory>
#include <string>

#include "collections/profile/AvatorAndFrameList.h"
#include "collections/profile/ModifyUserInfoUIPanel.h"
#include "collections/profile/ProfileRules.h"
#include "collections/profile/SaveUserInfoConfirmUIPanel.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/RecyclingList.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

namespace {
using templateparts::Fill;

using engine::Color;
using engine::Vector2;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCard{0.99f, 0.96f, 0.9f, 1};
constexpr Color kInk{0.33f, 0.24f, 0.17f, 1};
constexpr Color kHint{0.55f, 0.5f, 0.45f, 1};
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kGreen{0.33f, 0.7f, 0.36f, 1};
constexpr Color kOrange{0.93f, 0.5f, 0.1f, 1};
constexpr Color kRed{0.92f, 0.25f, 0.22f, 1};
constexpr Color kVeil{0.15f, 0.12f, 0.1f, 0.45f};
// Three cells 320 apart leave gaps of 20 between them and take 940 of the row's 960. A wider cell
// needs new offsets in BuildRow as well.
constexpr float kCellWidth = 300, kCellHeight = 360;

std::string AtlasSprite(const char* name) {
    return std::string("Assets/ResourcesAssets/Textures/Atlas/ModifyUserInfo/") + name;
}

// Shows the sprite for a key, tinted with the given colour. When the key yields no sprite the node
// stays a plain coloured rectangle, which still takes taps if asked to.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key,
                       Color color = kWhite, bool raycast = false) {
    auto* image = Fill(rt, color, raycast);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}
// Holds the nine-sliced copy of the rounded pill the fields, badges and the scroll track show.
class SlicedPill final : public engine::Behaviour {
public:
    // The images only hold a bare pointer to this copy, so it is owned here, on the same object as
    // the keeper, and lives as long as that object.
    std::shared_ptr<engine::Sprite> sprite;
};

// The pill cut through its round ends, so a pill of any length keeps half-round ends; the ends are
// scaled down to half the pill's shorter side.
engine::Image* Pill(engine::RectTransform* rt, SpriteKeeper* keeper, Color color, bool raycast = false) {
    auto* image = Fill(rt, color, raycast);
    engine::Sprite* picture = keeper->Keep("Sprites/HelpGame/Pill");
    if (!picture) return image;
    // One cut copy serves all the pills that share a keeper: the first call makes it and later
    // calls find it on the holder.
    auto* holder = keeper->gameObject()->GetComponent<SlicedPill>();
    if (!holder) holder = keeper->gameObject()->AddComponent<SlicedPill>();
    const engine::Rect r = picture->rect();
    // Used as the border on all four sides. A picture of 100 by 60 gives 30, so the top and bottom
    // borders meet in the middle and each end keeps its full half circle.
    const float end = std::min(r.width, r.height) / 2;
    if (!holder->sprite)
        holder->sprite = engine::Sprite::Create(picture->sharedTexture(), r, picture->normalizedPivot(),
                                                picture->pixelsPerUnit(), {end, end, end, end});
    // Without a cut copy the whole picture is stretched over the node, so long pills get drawn-out
    // ends instead of none at all.
    if (!holder->sprite) {
        image->SetSprite(picture);
        return image;
    }
    image->SetSprite(holder->sprite.get());
    image->SetType(engine::Image::Type::Sliced);
    // This is the node's real size only when it has a fixed size. A stretched node can give zero
    // here, and the scaling below would be skipped, so pills are put on nodes with a size of their
    // own.
    const engine::Vector2 size = rt->sizeDelta();
    const float shorter = std::min(size.x, size.y);
    // The multiplier divides the drawn border. With an end of 32, a pill 50 high gets 64 / 50 =
    // 1.28, so its ends are drawn at 25, half its height. A pill at least 64 high keeps the ends
    // at their own size.
    if (shorter > 0 && shorter < 2 * end) image->SetPixelsPerUnitMultiplier(2 * end / shorter);
    return image;
}
engine::Text* Label(engine::RectTransform* rt, int size, Color color, int key = 0,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(anchor);
    // The text lets taps through, so they reach the button or field behind it.
    text->SetRaycastTarget(false);
    // Key 0 means the text is not localized: the node gets no LocalizationText, and whoever asked
    // for the label fills it in.
    if (key) rt->gameObject()->AddComponent<LocalizationText>()->SetKey(key);
    return text;
}
// The pill takes the taps and is the button's target graphic, while the caption lies stretched
// over it and ignores them. Since the pill reads the node's size, the size has to be final when
// the node is made.
engine::Button* TextButton(const char* name, engine::Transform* parent, SpriteKeeper* keeper, Vector2 size,
                           Vector2 position, Color color, int key) {
    auto* rt = RectNode(name, parent, size, position);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(Pill(rt, keeper, color, true));
    Label(StretchedRectNode("Text", rt), 48, kWhite, key);
    return button;
}
engine::Button* IconButton(const char* name, engine::Transform* parent, SpriteKeeper* keeper,
                           const std::string& key, Vector2 size, Vector2 position) {
    auto* rt = RectNode(name, parent, size, position);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(Picture(rt, keeper, key, kWhite, true));
    return button;
}
// Built hidden, so it shows only after the owner finds something new. Without a caption pointer it
// is a bare dot, as on the tabs; the grid cells ask for the text and keep it.
engine::GameObject* RedPoint(engine::Transform* parent, SpriteKeeper* keeper, Vector2 size, Vector2 position,
                             engine::Text** caption = nullptr) {
    auto* rt = RectNode("RedPoint", parent, size, position);
    Pill(rt, keeper, kRed);
    if (caption) *caption = Label(StretchedRectNode("Text", rt), 28, kWhite);
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// ---- The grid's row ----------------------------------------------------------------------------

AvatorListCellView* BuildCell(engine::RectTransform* row, SpriteKeeper* keeper, const char* name, float x) {
    auto* cell = RectNode(name, row, {kCellWidth, kCellHeight}, {x, 0});
    auto* view = cell->gameObject()->AddComponent<AvatorListCellView>();
    view->_canvasGroup = cell->gameObject()->AddComponent<engine::CanvasGroup>();
    // The whole cell takes the tap.
    view->_btn = cell->gameObject()->AddComponent<engine::Button>();
    // An alpha of 0 keeps this image unseen, yet it still takes taps over the full 300 by 360.
    view->_btn->SetTargetGraphic(Fill(cell, {1, 1, 1, 0}, true));

    // Nodes made later are drawn over earlier ones. The rim therefore comes before the plate it
    // surrounds, and the covers, the tick and the badge come after the pictures they lie on.
    auto* select = RectNode("Select", cell, {276, 276});
    Picture(select, keeper, "Sprites/HelpGame/Disc", kOrange);
    view->_selectRectTransform = select;

    auto* bg = RectNode("HeadBg", cell, {270, 310}, {0, -7});
    view->_headBg = bg;
    auto* plate = StretchedRectNode("FrameBg", bg);
    view->_headFrameBgImage = Fill(plate, kWhite);
    view->_headFrameBgImage->SetType(engine::Image::Type::Sliced);
    auto* disc = RectNode("Disc", bg, {250, 250});
    Picture(disc, keeper, "Sprites/HelpGame/Disc", {1, 0.95f, 0.86f, 1});
    view->_headImage = Picture(RectNode("Head", bg, {220, 220}), keeper, "Head/head_0");
    auto* frame = RectNode("Frame", bg, {240, 240});
    view->_headFrameMask = frame->gameObject()->AddComponent<engine::Mask>();
    view->_headFrameImage = Picture(frame, keeper, "Head/headFrame_1000");
    // A Mask cuts the node's children to the shape of its picture. It is built switched off, and
    // the reference in the view lets it be switched on when needed.
    view->_headFrameMask->SetEnabled(false);

    // Over the ring of a locked frame; the avatar's cover below adds the padlock.
    auto* frameCover = RectNode("FrameCover", bg, {244, 244});
    Picture(frameCover, keeper, "Sprites/HelpGame/Disc", kVeil);
    // The two covers have separate references so that the view can show either without the other.
    // Only the avatar's cover carries the lock picture.
    view->_headFrameCoverTransform = frameCover;
    auto* headCover = RectNode("HeadCover", bg, {220, 220});
    Picture(headCover, keeper, "Sprites/HelpGame/Disc", kVeil);
    Picture(RectNode("Lock", headCover, {96, 96}), keeper, AtlasSprite("head_lock"));
    view->_headCoverTransform = headCover;

    auto* inUse = RectNode("InUse", cell, {64, 64}, {110, 140});
    Picture(inUse, keeper, "Sprites/HelpGame/Disc", kGreen);
    Label(StretchedRectNode("Tick", inUse), 44, kWhite)->SetText("\u2713");
    view->_inUseTransform = inUse;

    engine::Text* caption = nullptr;
    // The caption is handed back through the local pointer because the view keeps it in a Ref and
    // the function fills a plain pointer.
    view->_redPoint = RedPoint(cell, keeper, {130, 48}, {-90, 150}, &caption);
    view->_redPointText = caption;

    // At -216 with a height of 50 the strip spans -241 to -191, below the cell's lower edge at
    // -180. It lies outside the cell's tap area and needs a row tall enough to hold it.
    auto* time = RectNode("Time", cell, {270, 50}, {0, -216});
    Pill(time, keeper, {1, 1, 1, 0.9f});
    view->_timeIcon = Picture(RectNode("Icon", time, {40, 40}, {-100, 0}), keeper, AtlasSprite("head_time"));
    view->_timeText = Label(RectNode("Text", time, {200, 46}, {20, 0}), 32, kHint);
    view->_timeRoot = time;
    time->gameObject()->SetActive(false);
    return view;
}

engine::GameObject* BuildRow(engine::Transform* parent) {
    auto* row = RectNode("AvatorListBarView", parent, {960, profile::kRowHeight});
    // One keeper on the row serves all three cells, so they also share a single cut pill.
    auto* keeper = row->gameObject()->AddComponent<SpriteKeeper>();
    auto* bar = row->gameObject()->AddComponent<AvatorListBarView>();
    // The cells are stored from left to right, so an index into this list is also the column.
    bar->_avatorListCellView.push_back(BuildCell(row, keeper, "Cell0", -320));
    bar->_avatorListCellView.push_back(BuildCell(row, keeper, "Cell1", 0));
    bar->_avatorListCellView.push_back(BuildCell(row, keeper, "Cell2", 320));
    return row->gameObject();
}

// ---- The panel ---------------------------------------------------------------------------------

engine::InputField* BuildField(engine::RectTransform* card, SpriteKeeper* keeper,
                               engine::Text** placeholder) {
    auto* rt = RectNode("NickName", card, {620, 110}, {-40, 440});
    // The pill must take taps because it is the field's target graphic; both text nodes on top of
    // it let them through.
    auto* back = Pill(rt, keeper, kWhite, true);
    auto* text = Label(RectNode("Text", rt, {560, 90}), 52, kInk, 0, engine::TextAnchor::MiddleCenter);
    // A nickname is free text, so anything that looks like a markup tag is shown as typed and not
    // interpreted.
    text->SetSupportRichText(false);
    *placeholder =
        Label(RectNode("Placeholder", rt, {560, 90}), 44, kHint, 0, engine::TextAnchor::MiddleCenter);
    auto* field = rt->gameObject()->AddComponent<engine::InputField>();
    field->SetTargetGraphic(back);
    // The field writes into this text node and shows the placeholder while it is empty. Both nodes
    // have to exist by now, which is why the component is added after them.
    field->SetTextComponent(text);
    field->SetPlaceholder(*placeholder);
    field->SetCharacterLimit(profile::kMaxNicknameLength);
    return field;
}

// Builds the editor's node tree and fills the public references that ModifyUserInfoUIPanel works
// with. The panel tests most of them for null before use, so a part that is left unwired here
// tends to go missing quietly rather than fail.
engine::GameObject* BuildPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(profile::kPanelName, parent);
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<ModifyUserInfoUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;

    // Made before the content, so it lies behind the card. Its button is the one
    // ModifyUserInfoUIPanel treats as a request to close.
    auto* bg = StretchedRectNode("Bg", root);
    panel->_bg = bg->gameObject()->AddComponent<engine::Button>();
    panel->_bg->SetTargetGraphic(Fill(bg, kDim, true));
    auto* content = StretchedRectNode("AnimiNode", root);
    auto* card = RectNode("Card", content, {1000, 1820});
    Fill(card, kCard, true);  // taps on the card do not reach the background

    Label(RectNode("Title", card, {600, 110}, {0, 840}), 64, kInk, profile::kTitleKey);
    panel->_btnClose = IconButton("CloseBtn", card, keeper, "Sprites/Common/Close", {100, 100}, {430, 840});

    auto* preview = RectNode("Preview", card, {240, 240}, {0, 650});
    Picture(RectNode("Disc", preview, {230, 230}), keeper, "Sprites/HelpGame/Disc", {1, 0.95f, 0.86f, 1});
    panel->_headImage = Picture(RectNode("Head", preview, {220, 220}), keeper, "Head/head_0");
    panel->_headFrameImage = Picture(StretchedRectNode("Frame", preview), keeper, "Head/headFrame_1000");

    engine::Text* placeholder = nullptr;
    panel->_nickNameInputField = BuildField(card, keeper, &placeholder);
    panel->_placeholderText = placeholder;
    panel->_modifyNickNameBtn =
        IconButton("EditBtn", card, keeper, AtlasSprite("head_pencil"), {100, 100}, {350, 440});
    // The guide hand is aimed at the pencil button. The cast holds because the button sits on a
    // node that RectNode made.
    panel->_guideTarget = static_cast<engine::RectTransform*>(panel->_modifyNickNameBtn->transform());
    auto* tip = RectNode("InputTip", card, {700, 50}, {0, 360});
    Label(tip, 34, kHint, profile::kInputTipKey);
    // Left visible here; the panel's Start hides it, and it then shows only while the name is
    // being edited.
    panel->_inputTip = tip->gameObject();

    auto* tabs = RectNode("Tabs", card, {760, 120}, {0, 270});
    // Made before the tabs, so it lies behind their captions. It starts on the avatar tab at -170
    // with the size MoveCursor would give it there: 300 + 27 by 100 + 34.
    auto* cursor = RectNode("Cursor", tabs, {327, 134}, {-170, 0});
    Pill(cursor, keeper, {1, 0.87f, 0.6f, 1});
    panel->_cursorTransform = cursor;
    // Builds one tab and writes its button, caption and dot straight into the panel's references,
    // so both tabs are sure to be built alike.
    auto tab = [&](const char* name, float x, int key, engine::Ref<engine::Button>& btn,
                   engine::Ref<engine::Text>& text, engine::Ref<engine::GameObject>& red) {
        auto* rt = RectNode(name, tabs, {300, 100}, {x, 0});
        btn = rt->gameObject()->AddComponent<engine::Button>();
        // Transparent, so the highlight behind the tab shows through while the whole tab still
        // takes the tap.
        btn->SetTargetGraphic(Fill(rt, {1, 1, 1, 0}, true));
        text = Label(StretchedRectNode("Text", rt), 50, kInk, key);
        red = RedPoint(rt, keeper, {36, 36}, {140, 42});
    };
    tab("AvatorBtn", -170, profile::kAvatarTabKey, panel->_avatorBtn, panel->_avatorText,
        panel->_avatorRedPoint);
    tab("FrameBtn", 170, profile::kFrameTabKey, panel->_frameBtn, panel->_frameText, panel->_frameRedPoint);

    auto* viewport = RectNode("List", card, {960, 880}, {0, -240});
    // An unseen image that takes the touch where there is no cell, so a drag that begins in a gap
    // between cells still scrolls the list.
    Fill(viewport, {1, 1, 1, 0}, true);
    // Cuts off the rows that reach past the edges of the viewport while scrolling.
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    auto* listContent = engine::GameObject::CreateWith<engine::RectTransform>("Content", viewport);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(static_cast<engine::RectTransform*>(listContent->transform()));
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    // The scroll view, the recycling list and the grid logic all sit on the viewport object, and
    // the grid reaches the list through _scroller.
    auto* list = viewport->gameObject()->AddComponent<RecyclingList>();
    list->direction = RecyclingList::Direction::Vertical;
    auto* grid = viewport->gameObject()->AddComponent<AvatorAndFrameList>();
    grid->_scroller = list;
    // Looked up by name while the panel is being built, so the row template has to be registered
    // by then.
    grid->mAvatorListBarView = engine::AssetStore::Instance().Load<engine::Template>(profile::kRowTemplate);
    // A child of the viewport, so it is clipped with it: at 472 with a width of 10 it ends at 477,
    // just inside the edge at 480. It does not scroll, because it is a sibling of the content and
    // not part of it.
    auto* track = RectNode("ScrollBar", viewport, {10, 840}, {472, 0});
    Pill(track, keeper, {0.9f, 0.85f, 0.77f, 1});
    auto* thumb = RectNode("Thumb", track, {10, 200});
    Pill(thumb, keeper, {0.78f, 0.62f, 0.45f, 1});
    grid->_scrollThumb = thumb;
    // The panel needs the track itself, because SetTabIndex brings it to the front again after
    // each tab change.
    panel->_scrollBarTransform = track;

    panel->_btnConfirm =
        TextButton("ConfirmBtn", card, keeper, {420, 130}, {0, -790}, kGreen, profile::kSaveKey);
    return root->gameObject();
}

// Builds the question that CheckModify(true) opens when there are changes. Its three buttons go
// into the references of SaveUserInfoConfirmUIPanel, and the answer returns to the editor as a
// single bool for save or not.
engine::GameObject* BuildConfirm(engine::Transform* parent) {
    auto* root = StretchedRectNode(profile::kConfirmPanelName, parent);
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<SaveUserInfoConfirmUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    // Stops taps from reaching the editor below. Unlike the editor's background it gets no button
    // here, so the choice is left to the three buttons on the card.
    Fill(StretchedRectNode("FadeBg", root), kDim, true);
    auto* content = StretchedRectNode("AnimiNode", root);
    auto* card = RectNode("Card", content, {880, 560});
    Fill(card, kCard, true);
    Label(RectNode("Content", card, {760, 220}, {0, 80}), 50, kInk, profile::kConfirmQuestionKey);
    panel->_closeBtn = IconButton("CloseBtn", card, keeper, "Sprites/Common/Close", {90, 90}, {380, 220});
    panel->_quitBtn =
        TextButton("QuitBtn", card, keeper, {340, 130}, {-200, -170}, kOrange, profile::kQuitKey);
    panel->_saveBtn = TextButton("SaveBtn", card, keeper, {340, 130}, {200, -170}, kGreen, profile::kSaveKey);
    return root->gameObject();
}

}  // namespace

// Makes the three layouts available by name, and has to run before an editor is built, since
// BuildPanel loads the row. The row is stored under its bare name because BuildPanel asks for it
// that way.
void RegisterProfileTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(profile::kRowTemplate, BuildRow);
    // The panels carry the UI manager's prefix in front of the same names that the editor passes
    // to ShowPanelAsync and RemovePanel, so a name must be changed in its constant and not here.
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + profile::kPanelName, BuildPanel);
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + profile::kConfirmPanelName,
                           BuildConfirm);
}

}  // namespace tessavel
