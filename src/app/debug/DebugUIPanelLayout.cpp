// The code-built layout of "Main/DebugUIPanel": a back button over one scroll view of rows, each
// a caption, the fields its button reads and the button itself (or a state text).
#include <initializer_list>

#include "app/debug/DebugUIPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// Total height of a row. Everything in it is made kRowHeight - 20, that is 90 high, because the
// rows' layout groups pad 10 above and 10 below. A change to that padding needs the same change to
// the 20 wherever it is subtracted.
constexpr float kRowHeight = 110;
// The widths of a row add up with its gaps and side padding. A row with two fields takes 330 + 2 *
// 190 + 190 for caption, fields and button, 3 * 12 for gaps and 2 * 20 for padding: 976 in all.
// Widen one of them only after checking that this sum still fits the list.
constexpr float kCaptionWidth = 330;
constexpr float kFieldWidth = 190;
constexpr float kButtonWidth = 190;
constexpr int kFontSize = 34;
const Color kBackdrop{0, 0, 0, 0.6f};
const Color kCard{0.97f, 0.95f, 0.91f, 1};
const Color kInk{0.2f, 0.17f, 0.14f, 1};
const Color kFieldColor{1, 1, 1, 1};
const Color kButtonColor{0.33f, 0.55f, 0.85f, 1};

// Decides three things in MakeField: the placeholder, the content type and the character limit.
enum FieldKind { kInteger, kTextField };

// The kind defaults to kInteger, so an entry such as {"_goldInputField"} is a number field, and
// only free text has to be marked kTextField.
struct FieldSpec {
    const char* name;
    FieldKind kind = kInteger;
};

// One line of the tables below. The initializer_list only refers to its array; for the rows
// written out in a namespace-scope table that array lives as long as the table. A Row copied out
// of a temporary would be left pointing at a dead array, so keep rows in such tables and pass them
// by reference.
struct Row {
    const char* caption;
    // A row without a button is named after its first field in BuildRow, so it must have at least
    // one field; its buttonText is not read.
    const char* button;  // null: a row of fields only
    const char* buttonText;
    std::initializer_list<FieldSpec> fields;
    // Name of the state text shown between the fields and the button; null leaves it out.
    const char* state = nullptr;
};

// Every control of the panel, in the order they are bound; those the panel does not bind come
// where the layout has them.
const Row kRows[] = {
    {"金币", "_goldBtn", "加", {{"_goldInputField"}}},
    {"金币清零", "_goldClearBtn", "清零", {}},
    {"提示", "_hintBtn", "加", {{"_hintInputField"}}},
    {"提示清零", "_hintClearBtn", "清零", {}},
    {"预览", "_monoTypeBtn", "加", {{"_monoTypeInputField"}}},
    {"预览清零", "_monoTypeClearBtn", "清零", {}},
    {"无限预览", "_monoTypeUnlimitBtn", "加", {{"_monoTypeUnlimitInputField"}}},
    {"无限预览清零", "_monoTypeUnlimitClearBtn", "清零", {}},
    {"区域", "_areaBtn", "加", {{"_areaInputField"}}},
    {"区域清零", "_areaClearBtn", "清零", {}},
    {"无限区域", "_areaUnlimitBtn", "加", {{"_areaUnlimitInputField"}}},
    {"无限区域清零", "_areaUnlimitClearBtn", "清零", {}},
    {"选择区域", "_areaSelectBtn", "选择", {{"_areaSelectInputField"}}},
    {"俄罗斯用户", "_changeRussiaStateBtn", "切换", {}, "_russiaState"},
    {"Yandex", "_changeRussiaYandexStateBtn", "切换", {}, "_russiaYandexState"},
    {"Bigo", "_changeRussiaBigoStateBtn", "切换", {}, "_russiaBigoState"},
    {"MyTarget", "_changeRussiaMyTargetStateBtn", "切换", {}, "_russiaMyTargetState"},
    {"激励视频跳过", "_changeRvJumpOverStateBtn", "切换", {}, "_rvJumpOverState"},
    {"测试图 关卡/地址", "_levelBtn", "下载", {{"_levelInputField"}, {"_downloadIpInputField", kTextField}}},
    {"测试图清除", "_levelClearBtn", "清除", {}},
    {"提示次数", "_cueTimesBtn", "设置", {{"_cueTimesInputField"}}},
    {"提示次数重置", "_cueTimesClearBtn", "重置", {}},
    {"边缘优先", "_cueFirstBtn", "开启", {}},
    {"磁铁提示数", "_magnetHintCountBtn", "设置", {{"_magnetHintCountInputField"}}},
    {"磁铁倒计时", "_magnetCutDownBtn", "设置", {{"_magnetCutDownInputField"}}},
    {"装修碎片", "_decorationPieceBtn", "加", {{"_decorationPieceInputField"}}},
    {"装修碎片清零", "_decorationPieceClearBtn", "清零", {}},
    {"剧情跳转", "_decorationJumpBtn", "跳转", {{"_decorationJumpInputField"}}},
    {"完成关卡数", "_completeLevelCountBtn", "设置", {{"_completeLevelCountInputField"}}},
    {"语言", "_changeLanguageBtn", "切换", {}},
    {"完成区域", "_autoComplateAreaBtn", "完成", {}},
    {"完成关卡", "_autoComplateBtn", "完成", {}},
    {"显示连击", "_showDebugComboBtn", "开启", {}},
    {"显示排行刷新", "_showRankRefreshTimeBtn", "开启", {}},
    {"连击数", "_modifyComboBtn", "设置", {{"_comboInputField"}}},
    {"结束排行", "_finishRankBtn", "结束", {}},
    {"排行 青铜", "_rankBronzeBtn", "结束", {}},
    {"排行 白银", "_rankSilverBtn", "结束", {}},
    {"排行 黄金", "_rankGoldBtn", "结束", {}},
    {"排行 至尊", "_rankSupremeBtn", "结束", {}},
    {"跳过引导", "_jumpOverGuideBtn", "跳过", {}},
    {"每日 年/月/日", "_dailyBtn", "完成", {{"_dailyInputField", kTextField}}},
    {"本月完成天数", "_dailyCompleteDayCountBtn", "设置", {{"_dailyCompleteDayCountInputField"}}},
    {"签到 +1天", "_dailySignAddOneDayBtn", "加", {}},
    {"签到 +5天", "_dailySignAddFiveDaysBtn", "加", {}},
    {"签到 +10天", "_dailySignAddTenDaysBtn", "加", {}},
    {"签到清除", "_dailySignClearBtn", "清除", {}},
    {"完成拼图", "_diffusePatternBtn", "完成", {}},
    {"重建任务", "_recreateAllTasksBtn", "重建", {}},
    {"完成全部任务", "_completeAllTasksBtn", "完成", {}},
    {"任务 天/序号", "_singleDayTaskBtn", "完成", {{"_singleDayInputField"}, {"_singleTaskInputField"}}},
    {"完成某天任务", "_singleDayAllTaskBtn", "完成", {{"_singleDayAllTaskInputField"}}},
    {"成就 加星", "_addStarAchievementBtn", "加", {}},
    {"成就清除", "_clearAllAchievementBtn", "清除", {}},
    {"合成箱子", "_mergeBoxCountBtn", "加", {{"_mergeBoxCountInputField"}}},
    {"合成箱子清零", "_mergeBoxCountClearBtn", "清零", {}},
    {"合成物品", "_mergeAddItemBtn", "添加", {{"_mergeAddItemInputField"}}},
    {"合成主题", nullptr, nullptr, {{"_mergeThemeIdInputField"}}},
    {"打开合成活动", "_mergeOpenActivityBtn", "打开", {}},
    {"阶段", "_compAlLLevelCurrStageBtn", "设置", {{"_compAlLLevelCurrStageInputField"}}},
    {"循环序号", "_compAlLLevelLoopIndexBtn", "设置", {{"_compAlLLevelLoopIndexInputField"}}},
    {"隐藏GM", "_hideDebugIcon", "隐藏", {}},
    {"关闭发送日志", "_developerCloseReleaseEvent", "关闭", {}},
    {"打印事件", "_developerPrintEvent", "打印", {}},
    {"检查事件", "_developerCheckEvent", "检查", {}},
    {"测试时间", "_developerTestTime", "开启", {}},
    {"检测主线关卡", "_developerTestMainLevel", "检测", {}},
    {"骰子", "_monopolyAddDiceBtn", "加", {{"_monopolyAddDiceInputField"}}},
    {"骰子清零", "_monopolyClearDiceBtn", "清零", {}},
    {"大富翁金币", "_monopolyAddMoneyBtn", "加", {{"_monopolyAddMoneyInputField"}}},
    {"下次点数", "_monopolyDiceNumBtn", "设置", {{"_monopolyDiceNumInputField"}}},
    {"事件 40", "_monopolyEventMoney40", "触发", {}},
    {"事件 30", "_monopolyEventMoney30", "触发", {}},
    {"事件 20", "_monopolyEventMoney20", "触发", {}},
    {"事件 骰子", "_monopolyEventGetDice", "触发", {}},
    {"事件 后退", "_monopolyEventBack", "触发", {}},
    {"小游戏 切水果", "_monopolyGameShoot", "开始", {}},
    {"小游戏 翻牌", "_monopolyGameCard", "开始", {}},
    {"大富翁等级", "_monopolyLevelBtn", "设置", {{"_monopolyLevelInputField"}}},
    {"打开大富翁", "_monopolyOpenActivityBtn", "打开", {}},
    {"通行证关卡数",
     "_levelPromotionCompleteLevelCountBtn",
     "加",
     {{"_levelPromotionCompleteLevelCountInputField"}}},
    {"通行证测试订单", "_levelPromotionTestOrderBtn", "购买", {}},
    {"主线跳转", "_activityJumpIndexBtn", "跳转", {{"_activityJumpIndexInputField"}}},
    {"打开活动", "_openTargetActivityBtn", "打开", {{"_openTargetActivityInputField"}}},
    {"上一关卡序号", "_activityGetPreIndexLevel", "获取", {}},
    {"魔法棒", "_addMagicWandBtn", "加", {{"_magicWandInputField"}}},
    {"魔法棒清零", "_clearMagicWandBtn", "清零", {}},
    {"找到全部贴纸", "_findCurStepAllTieZhiBtn", "找到", {}},
    {"新合成箱子", "_newMergeBoxCountBtn", "加", {{"_newMergeBoxCountInputField"}}},
    {"新合成箱子清零", "_newMergeBoxCountClearBtn", "清零", {}},
    {"新合成物品", "_newMergeAddItemBtn", "添加", {{"_newMergeAddItemInputField"}}},
    {"重置新合成", "_resetNewMergeBtn", "重置", {}},
    // The desktop store: the payment of every order paid later arrives now.
    {"pending payments", "_storeSettlePendingBtn", "settle now", {}},
};

// Last: the reward shows, type 10 (avatar), 11 (frame) or 13 (gallery picture) and its
// id, granted or previewed.
const Row kRewardShowRows[] = {
    {"获得 类型/ID", "_rewardGrantBtn", "获得", {{"_rewardGrantTypeInputField"}, {"_rewardGrantIdInputField"}}},
    {"预览 类型/ID", "_rewardPreviewBtn", "预览", {{"_rewardPreviewTypeInputField"}, {"_rewardPreviewIdInputField"}}},
};

// Creates a child with a RectTransform and places it. The meaning of size depends on the anchors:
// where they coincide it is the size itself, where they are apart it is added to the span between
// them. So {-20, 0} on anchors {0, 0} to {1, 1} inside a field 190 wide gives a node 170 wide and
// of full height.
engine::RectTransform* Node(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 size, Vector2 position = {0, 0}) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    // The cast holds because the object was created with RectTransform as its transform.
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// Fills the parent exactly: the anchors are at its corners and nothing is added to the span.
engine::RectTransform* Stretched(const char* name, engine::Transform* parent) {
    return Node(name, parent, {0, 0}, {1, 1}, {0, 0});
}

engine::Text* Label(engine::RectTransform* rt, std::string_view text, Color color,
                    engine::TextAnchor anchor) {
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(kFontSize);
    label->SetColor(color);
    label->SetAlignment(anchor);
    // Text takes no pointer hits, so a press on a caption reaches the button or field image behind
    // it.
    label->SetRaycastTarget(false);
    return label;
}

// Pins the width and the row's inner height for a layout group. Minimum and preferred size are
// equal, so the group does not squeeze the node when space is short. It adds a new LayoutElement
// at each call, so call it once per node; MakeField already does so for its own.
engine::LayoutElement* Fixed(engine::RectTransform* rt, float width) {
    auto* element = rt->gameObject()->AddComponent<engine::LayoutElement>();
    element->SetMinWidth(width);
    element->SetPreferredWidth(width);
    element->SetMinHeight(kRowHeight - 20);
    element->SetPreferredHeight(kRowHeight - 20);
    return element;
}

// Sets its size on the rect only and adds no LayoutElement. That is enough for the back button,
// which no layout group arranges; a button put in a row also needs Fixed, or the group has no
// width to give it. The caller registers the button with the panel.
engine::Button* MakeButton(const char* name, engine::Transform* parent, std::string_view caption,
                           float width) {
    auto* rt = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {width, kRowHeight - 20});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(kButtonColor);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The image is the graphic that the button tints for its states, and also the surface that
    // takes the press.
    button->SetTargetGraphic(image);
    Label(Stretched("Text", rt), caption, Color::white(), engine::TextAnchor::MiddleCenter);
    return button;
}

// Builds a field together with its LayoutElement, so callers must not call Fixed on it again. The
// name goes on the node only; the caller has to hand the field to the panel under that name as
// well.
engine::InputField* MakeField(const FieldSpec& spec, engine::Transform* parent) {
    auto* rt = Node(spec.name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {kFieldWidth, kRowHeight - 20});
    Fixed(rt, kFieldWidth);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(kFieldColor);
    // Ten units of inset at the left and right keep the text off the field's edge. The placeholder
    // uses the same rectangle, so typed text appears where the hint stood.
    auto* area = Node("Text", rt, {0, 0}, {1, 1}, {-20, 0});
    auto* text = Label(area, "", kInk, engine::TextAnchor::MiddleLeft);
    // Typed markup is shown as plain characters, so the developer sees exactly what the button's
    // handler will read.
    text->SetSupportRichText(false);
    auto* placeholder =
        Label(Node("Placeholder", rt, {0, 0}, {1, 1}, {-20, 0}), spec.kind == kInteger ? "0" : "…",
              {0.6f, 0.6f, 0.6f, 1}, engine::TextAnchor::MiddleLeft);
    auto* field = rt->gameObject()->AddComponent<engine::InputField>();
    field->SetTargetGraphic(image);
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetContentType(spec.kind == kInteger ? engine::InputField::ContentType::IntegerNumber
                                                : engine::InputField::ContentType::Standard);
    // Eleven characters hold the longest int with its sign, -2147483648. This is no range check:
    // 99999999999 fits too, so the reader of the field must still handle a number too large for
    // int. Text fields get 64.
    field->SetCharacterLimit(spec.kind == kInteger ? 11 : 64);
    return field;
}

}  // namespace

// Stays outside the unnamed namespace because DebugUIPanel names tessavel::DebugUIPanelLayout as a
// friend; moved inside, it would be a different type without that access.
struct DebugUIPanelLayout {
    static engine::RectTransform* RowNode(const char* name, engine::Transform* list) {
        // Anchored to the list's top edge and as wide as the list. The list's vertical group then
        // sets the actual place from the order in which rows are created.
        auto* row = Node(name, list, {0, 1}, {1, 1}, {0, kRowHeight});
        auto* element = row->gameObject()->AddComponent<engine::LayoutElement>();
        element->SetMinHeight(kRowHeight);
        element->SetPreferredHeight(kRowHeight);
        auto* line = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        line->SetSpacing(12);
        // The group takes the children's sizes from their LayoutElements, so the sizes passed to
        // Node do not count here. With expansion off below, spare width stays empty at the right
        // end instead of stretching the controls.
        line->SetChildControlWidth(true);
        line->SetChildControlHeight(true);
        line->SetChildForceExpandWidth(false);
        line->SetChildForceExpandHeight(false);
        line->SetChildAlignment(engine::TextAnchor::MiddleLeft);
        line->SetPadding({20, 20, 10, 10});
        return row;
    }

    // The calendar at the top: its date and time, a button back to its own base, and below them a
    // field that takes a date (yyyy-MM-ddTHH:mm:ss) or a step (+1d, +3h, +10m).
    static void BuildClockRows(DebugUIPanel* panel, engine::Transform* list) {
        // This row takes 330 + 250 + 150 + 190, 36 for gaps and 40 for padding: 996, the widest of
        // the panel together with the row below it. The list must be at least that wide for the
        // texts and buttons to fit.
        auto* row = RowNode("_clockRow", list);
        auto* caption = Node("Caption", row, {0, 0}, {0, 0}, {kCaptionWidth, kRowHeight - 20});
        Fixed(caption, kCaptionWidth);
        Label(caption, "时钟", kInk, engine::TextAnchor::MiddleLeft);
        auto* date = Node("_clockDateState", row, {0, 0}, {0, 0}, {250, kRowHeight - 20});
        Fixed(date, 250);
        // The text starts empty and is registered under its name, through which the panel can find
        // it and fill in the date.
        panel->AddStateText("_clockDateState", Label(date, "", kInk, engine::TextAnchor::MiddleLeft));
        auto* time = Node("_clockTimeState", row, {0, 0}, {0, 0}, {150, kRowHeight - 20});
        Fixed(time, 150);
        panel->AddStateText("_clockTimeState", Label(time, "", kInk, engine::TextAnchor::MiddleLeft));
        auto* clear = MakeButton("Button", row, "恢复", kButtonWidth);
        Fixed(static_cast<engine::RectTransform*>(clear->transform()), kButtonWidth);
        panel->AddControl("_clockClearBtn", clear);

        auto* set = RowNode("_clockBtn", list);
        auto* setCaption = Node("Caption", set, {0, 0}, {0, 0}, {kCaptionWidth, kRowHeight - 20});
        Fixed(setCaption, kCaptionWidth);
        Label(setCaption, "设置时钟", kInk, engine::TextAnchor::MiddleLeft);
        engine::InputField* field = MakeField({"_clockInputField", kTextField}, set);
        // Relies on the LayoutElement that MakeField has added; without it this would dereference
        // null. The new width, 412, is the date's 250, the time's 150 and the gap of 12 between
        // them, so both clock buttons line up. Only the preferred width changes: the minimum stays
        // 190, so this field can shrink when the list is narrow.
        static_cast<engine::RectTransform*>(field->transform())
            ->gameObject()
            ->GetComponent<engine::LayoutElement>()
            ->SetPreferredWidth(412);
        panel->AddControl("_clockInputField", field);
        auto* b = MakeButton("Button", set, "设置", kButtonWidth);
        Fixed(static_cast<engine::RectTransform*>(b->transform()), kButtonWidth);
        panel->AddControl("_clockBtn", b);
    }

    // Builds one table row and registers its controls. The order of creation is the order from
    // left to right: caption, fields, state, button. The layout values repeat those of RowNode,
    // which the clock rows use, so change both together or the columns no longer line up.
    static void BuildRow(DebugUIPanel* panel, engine::Transform* list, const Row& r) {
        // The row's node carries the button's name while the button's own node is just "Button". A
        // search of the hierarchy for "_goldBtn" therefore finds the row; the button itself comes
        // from the panel's map.
        auto* row =
            Node(r.button ? r.button : r.fields.begin()->name, list, {0, 1}, {1, 1}, {0, kRowHeight});
        auto* element = row->gameObject()->AddComponent<engine::LayoutElement>();
        element->SetMinHeight(kRowHeight);
        element->SetPreferredHeight(kRowHeight);
        auto* line = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        line->SetSpacing(12);
        line->SetChildControlWidth(true);
        line->SetChildControlHeight(true);
        line->SetChildForceExpandWidth(false);
        line->SetChildForceExpandHeight(false);
        line->SetChildAlignment(engine::TextAnchor::MiddleLeft);
        line->SetPadding({20, 20, 10, 10});
        auto* caption = Node("Caption", row, {0, 0}, {0, 0}, {kCaptionWidth, kRowHeight - 20});
        Fixed(caption, kCaptionWidth);
        Label(caption, r.caption, kInk, engine::TextAnchor::MiddleLeft);
        // The panel keeps fields in a map by name, so a name must not occur twice across the rows.
        // Buttons have a map of their own and are registered through the other overload.
        for (const FieldSpec& f : r.fields) panel->AddControl(f.name, MakeField(f, row));
        if (r.state) {
            // Shows a red "否" (no) until the panel writes the real state. The 90 units are meant
            // for a very short word.
            auto* state = Node(r.state, row, {0, 0}, {0, 0}, {90, kRowHeight - 20});
            Fixed(state, 90);
            panel->AddStateText(r.state,
                                Label(state, "否", {1, 0, 0, 1}, engine::TextAnchor::MiddleCenter));
        }
        if (r.button) {
            auto* b = MakeButton("Button", row, r.buttonText, kButtonWidth);
            Fixed(static_cast<engine::RectTransform*>(b->transform()), kButtonWidth);
            panel->AddControl(r.button, b);
        }
    }

    // Has the shape a template builder needs: it takes the parent and returns the root of a new
    // panel. Each call builds a full, independent hierarchy.
    static engine::GameObject* Build(engine::Transform* parent) {
        auto* root = Stretched(DebugUIPanel::kPanelName, parent);
        root->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* backdrop = Stretched("FadeBg", root);
        backdrop->gameObject()->AddComponent<engine::Image>()->SetColor(kBackdrop);
        auto* content = Stretched("AnimiNode", root);
        // The card is 40 narrower and 200 lower than its parent and is moved down by 40. With a
        // centred pivot that leaves 20 at each side, 60 below and 140 above, where the back button
        // goes.
        auto* card = Node("Card", content, {0, 0}, {1, 1}, {-40, -200}, {0, -40});
        card->gameObject()->AddComponent<engine::Image>()->SetColor(kCard);
        // The component must exist before any control is made, because the back button and the row
        // builders register their controls with it.
        auto* panel = root->gameObject()->AddComponent<DebugUIPanel>();
        panel->ShowUIStyle = UIStyle::Fade;
        panel->HideUIStyle = UIStyle::Fade;

        auto* back = MakeButton("_btnBack", content, "返回", 200);
        auto* backRect = static_cast<engine::RectTransform*>(back->transform());
        // Anchored to the top left corner instead of the centre MakeButton gives. At 200 by 90
        // around (130, -80) it covers 35 to 125 below the top edge, which clears the card starting
        // at 140.
        backRect->SetAnchorMin({0, 1});
        backRect->SetAnchorMax({0, 1});
        backRect->SetAnchoredPosition({130, -80});
        panel->AddControl("_btnBack", back);

        auto* view = Node("ScrollView", card, {0, 0}, {1, 1}, {-20, -20});
        // Almost invisible, but it gives the scroll view a surface of its own, so a drag that
        // starts in an empty part of a row still scrolls.
        view->gameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
        // Clips the rows that lie outside the view; without it the long list would be drawn over
        // the card's edge and the back button.
        view->gameObject()->AddComponent<engine::RectMask2D>();
        auto* list = Node("Content", view, {0, 1}, {1, 1}, {0, 0});
        // With the pivot at the top, the list grows downwards when its height changes and the
        // first row stays at the upper edge.
        list->SetPivot({0.5f, 1});
        auto* layout = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
        layout->SetChildControlWidth(true);
        layout->SetChildControlHeight(true);
        // Rows stretch to the list's width but keep their own height of 110, with no gap between
        // them.
        layout->SetChildForceExpandWidth(true);
        layout->SetChildForceExpandHeight(false);
        // Sets the list's height to the sum of its rows, which is what the scroll range comes
        // from. The node itself was created with height 0, so without the fitter there would be
        // nothing to scroll.
        list->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetViewport(view);
        scroll->SetContent(list);
        scroll->SetHorizontal(false);
        panel->_scrollRect = scroll;
        panel->_achievementRoot = list;

        // Creation order is display order: the two clock rows take the top 220 units, then come
        // kRows and finally the reward shows. A row added to either table needs no change here,
        // but its button does nothing until the panel binds a handler to that name.
        BuildClockRows(panel, list);
        for (const Row& r : kRows) BuildRow(panel, list, r);
        for (const Row& r : kRewardShowRows) BuildRow(panel, list, r);
        return root->gameObject();
    }
};

void DebugUIPanel::RegisterTemplate(engine::AssetStore& store) {
    // Hands over the function, not a finished panel, so Build must keep its signature of a parent
    // Transform in and a GameObject out.
    store.RegisterTemplate(kTemplateKey, &DebugUIPanelLayout::Build);
}

}  // namespace tessavel
