/*
 * Builds the node trees of the calendar's day card, month panel, deck panel and home button, and
 * registers the builders so that other code can create them. The card and panel builders collect
 * the nodes that change at run time in a views struct, then add the controlling component and hand
 * it the struct; the home button gets its two nodes directly. Creation order matters throughout:
 * among overlapping siblings it sets what lies on top, and in the month panel it is also the order
 * of the rows. Nodes that depend on state start hidden or at zero alpha.
 */
#include "daily/calendar/CalendarContent.h"

#include <string>

#include "daily/calendar/DailyCarousel.h"
#include "daily/calendar/DailyDayItem.h"
#include "daily/calendar/DailyRefreshUIPanel.h"
#include "daily/calendar/DailyUIPanel.h"
#include "daily/calendar/FunctionBtnDaily.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

namespace {
using templateparts::Fill;
using templateparts::Plain;
using templateparts::Localized;
using templateparts::ButtonOn;

using engine::Color;
using engine::Vector2;

const Color kInk{0.36f, 0.22f, 0.13f, 1};
const Color kWhite{1, 1, 1, 1};

// Raycast is off by default so that decoration laid over a button does not catch its touches; the
// pictures that serve as button faces pass true. The sprite goes through the root's keeper, so the
// keeper must be added before the first picture.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key, bool raycast = false) {
    auto* image = Fill(rt, kWhite, raycast);
    image->SetSprite(keeper->Keep(key));
    return image;
}
// Adds a new CanvasGroup on each call, so use it once per node. The group's alpha fades the whole
// subtree without touching the colours of its images and texts.
engine::CanvasGroup* Group(engine::RectTransform* rt, float alpha = 1) {
    auto* group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

// ---- The card ------------------------------------------------------------------------------------

engine::GameObject* BuildCard(engine::Transform* parent) {
    // The root is 960 wide and the visible part 860, which leaves 50 free on each side. The
    // visible part is a separate node, so it can be switched off while the root keeps its size.
    auto* root = RectNode("DailyDayItem", parent, {960, 1400}, {0, 0}, {0, 0.5f});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    DailyDayViews v;
    v.canvasGroup = Group(root);
    auto* visible = RectNode("Root", root, {860, 1300});
    v.visibleRoot = visible->gameObject();
    v.bgImage = Picture(StretchedRectNode("Bg", visible), keeper, "Daily/CardFrame");

    // The layers share one 780 square and stack in the order made: plain under-colour, day
    // picture, dark sheet, future cover, white polaroid sheet. The polaroid starts at alpha 0; at
    // 1 it would cover the picture completely.
    auto* frame = RectNode("PictureFrame", visible, {780, 780}, {0, 200});
    Fill(StretchedRectNode("Under", frame), {0.86f, 0.82f, 0.76f, 1});
    v.bg = StretchedRectNode("Picture", frame)->gameObject()->AddComponent<engine::RawImage>();
    v.bg->SetRaycastTarget(false);
    auto* dark = StretchedRectNode("Dark", frame);
    Fill(dark, {0.2f, 0.18f, 0.16f, 1});
    v.bgDark = Group(dark);
    auto* cover = StretchedRectNode("FutureCover", frame);
    Fill(cover, {0.05f, 0.05f, 0.08f, 0.45f});
    v.futureCover = cover->gameObject();
    auto* polaroid = StretchedRectNode("Polaroid", frame);
    Fill(polaroid, kWhite);
    v.polaroid = Group(polaroid, 0);

    auto* fade = RectNode("Fade", visible, {860, 1300});
    v.fadeTransform = fade;
    v.fadeCanvasGroup = Group(fade);
    // The three captions take the same 760 by 90 place, so two showing at once would print over
    // each other. FutureDayText is switched off at the end of this builder.
    v.dayText = Localized(RectNode("DayText", fade, {760, 90}, {0, -270}), 60, kInk);
    v.futureDayText = Localized(RectNode("FutureDayText", fade, {760, 90}, {0, -270}), 52, kInk);
    v.tipText = Localized(RectNode("TipText", fade, {760, 90}, {0, -270}), 56, kInk);
    // The finish text and the combo text share one rect and one group, so a single alpha fades
    // whichever is in use.
    auto* finishDay = RectNode("FinishDay", fade, {760, 60}, {0, -345});
    v.finishDayCanvasGroup = Group(finishDay);
    v.finishDayText = Localized(RectNode("FinishDayText", finishDay, {760, 60}), 36, kInk);
    v.comboProgressText = Localized(RectNode("ComboProgressText", finishDay, {760, 60}), 38, {0.55f, 0.42f, 0.3f, 1});

    // This bar overlaps the FinishDay line: it spans y -382 to -338, the line -375 to -315. The
    // two are alternatives, and the bar starts hidden.
    auto* progress = RectNode("Progress", fade, {520, 44}, {0, -360});
    v.progressBg = progress->gameObject();
    v.progressCanvasGroup = Group(progress);
    Picture(StretchedRectNode("Back", progress), keeper, "Daily/BarBack");
    v.progress = Picture(StretchedRectNode("Fill", progress), keeper, "Daily/BarFill");
    // A filled image reveals the sprite from one side by its fill amount, so the bar's rounded
    // ends are not squeezed as they would be by resizing the node.
    v.progress->SetType(engine::Image::Type::Filled);
    v.progress->SetFillMethod(engine::Image::FillMethod::Horizontal);
    v.progressText = Plain(RectNode("Text", progress, {200, 60}, {330, 0}), 34, kInk);

    // One button carries two faces. RvState leaves the play picture visible, while GoldState lays
    // its own face over the same 460 by 150 area and starts hidden. In the gold face the leading
    // text is centred at -120 and 170 wide, so it ends at -35, just where the 70-wide coin begins.
    auto* start = RectNode("StartBtn", fade, {460, 150}, {0, -490});
    v.startBtn = ButtonOn(start, Picture(start, keeper, "Daily/PlayButton", true));
    auto* rv = RectNode("RvState", start, {460, 150});
    v.startRvState = rv->gameObject();
    auto* ad = RectNode("AdImage", rv, {80, 80}, {-150, 4});
    Picture(ad, keeper, "Daily/Video");
    v.adImage = ad->gameObject();
    v.btnText = Localized(RectNode("BtnText", rv, {300, 100}, {20, 4}), 54, kWhite);
    auto* gold = RectNode("GoldState", start, {460, 150});
    v.startGoldState = gold->gameObject();
    Picture(StretchedRectNode("GoldFace", gold), keeper, "Daily/GoldButton");
    v.startGoldPreText = Localized(RectNode("PreText", gold, {170, 100}, {-120, 4}), 44, kWhite);
    Picture(RectNode("Coin", gold, {70, 70}, {0, 4}), keeper, "Sprites/Common/Coin");
    v.startGoldCostText = Plain(RectNode("CostText", gold, {120, 100}, {90, 4}), 48, kWhite);
    v.startGoldAfterText = Localized(RectNode("AfterText", gold, {170, 100}, {170, 4}), 44, kWhite);

    // Sits at the same height as the start button, y -490, so the two are not meant to show
    // together; this one starts hidden.
    auto* save = RectNode("DownloadBtn", fade, {300, 120}, {0, -490});
    v.downloadBtn = ButtonOn(save, Picture(save, keeper, "Daily/SaveButton", true));
    v.downloadCanvasGroup = Group(save);
    Picture(RectNode("Icon", save, {80, 80}), keeper, "Daily/Save");

    // The stamp hangs from Root and not from Fade, so it keeps its own alpha when the card's texts
    // and buttons fade. Its normal and combo variants fill the same rect, each under its own
    // switchable node.
    auto* stamp = RectNode("FinishBg", visible, {230, 230}, {290, 520});
    stamp->SetLocalEulerAngles({0, 0, -12});
    v.finishBg = stamp->gameObject();
    auto* normal = StretchedRectNode("FinishNormalBg", stamp);
    v.finishNormalBg = normal->gameObject();
    Picture(StretchedRectNode("Stamp", normal), keeper, "Finish/Stamp");
    v.finishNormalTotalCount = Plain(RectNode("TotalCount", normal, {160, 72}, {0, -30}), 44, {0.85f, 0.27f, 0.24f, 1});
    auto* combo = StretchedRectNode("FinishComboBg", stamp);
    v.finishComboBg = combo->gameObject();
    auto* comboStamp = StretchedRectNode("Stamp", combo);
    Picture(comboStamp, keeper, "Finish/Stamp")->SetColor({1, 0.85f, 0.35f, 1});
    // The mask cuts the shine strip at the stamp's bounds. The strip is 300 long and tilted by 20
    // degrees, about 280 high, and would otherwise stick out of the 230-high stamp.
    comboStamp->gameObject()->AddComponent<engine::RectMask2D>();
    auto* shine = RectNode("Shine", comboStamp, {50, 300}, {-160, 0});
    shine->SetLocalEulerAngles({0, 0, 20});
    Fill(shine, {1, 1, 1, 0.55f});
    v.shine = shine;
    v.finishComboTotalCount = Plain(RectNode("TotalCount", combo, {160, 72}, {0, -30}), 44, {0.6f, 0.35f, 0.05f, 1});
    auto* crown = RectNode("ComboCount", combo, {90, 90}, {0, 120});
    Picture(crown, keeper, "Finish/Star");
    v.comboCountCanvasGroup = Group(crown);

    auto* badges = RectNode("Activity", visible, {300, 90}, {-250, 540});
    v.activity = badges->gameObject();
    // Here root is the output that receives the badge's object, not the card's root outside. The
    // image pointer is optional: Christmas passes null because its picture is not kept in the
    // views.
    auto badge = [&](const char* name, float x, Color c, engine::GameObject*& root, engine::Image** image) {
        auto* rt = RectNode(name, badges, {80, 80}, {x, 0});
        auto* img = Picture(rt, keeper, "Daily/Round");
        img->SetColor(c);
        root = rt->gameObject();
        if (image) *image = img;
    };
    badge("Wabao", -100, {0.55f, 0.36f, 0.8f, 1}, v.wabao, &v.wabaoImage);
    badge("NewMerge", 0, {0.3f, 0.65f, 0.9f, 1}, v.newMerge, &v.newMergeImage);
    badge("Christmas", 100, {0.85f, 0.25f, 0.25f, 1}, v.christmas, nullptr);
    // This loop reads the views back, so it must stay below the code that fills them; a button or
    // text not yet made would be a null dereference here.
    for (engine::GameObject* go : {v.activity, v.wabao, v.newMerge, v.christmas, v.finishBg, v.progressBg,
                                   v.startGoldState, v.downloadBtn->gameObject(), v.futureDayText->gameObject(),
                                   v.finishDayText->gameObject()})
        go->SetActive(false);

    // Assign comes after the last write to v, so the item receives a complete set of views, with
    // the state-dependent nodes already off.
    auto* item = root->gameObject()->AddComponent<DailyDayItem>();
    item->Assign(v);
    return root->gameObject();
}

// ---- The panel -----------------------------------------------------------------------------------

engine::LayoutElement* Rows(engine::RectTransform* rt, float height, float flexible = -1) {
    // Minimum and preferred height are equal, so a row holds its height when space is tight. The
    // default of -1 asks for no share of spare height; the carousel's row passes 1 and takes it.
    auto* e = rt->gameObject()->AddComponent<engine::LayoutElement>();
    e->SetMinHeight(height);
    e->SetPreferredHeight(height);
    e->SetFlexibleHeight(flexible);
    return e;
}
void OutOfLayout(engine::RectTransform* rt) {
    // Without this the panel's vertical group would treat the node as one more row, moving it and
    // pushing the others down.
    rt->gameObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
}

// ---- The month's progress bar ------------------------------------------------------------------------

void TuneMarkSparks(engine::ParticleSettings& s) {
    // A single burst: 60 sparks a second for 0.4 seconds gives about 24, and the last of them is
    // gone roughly one second after the start. With playOnAwake off, the burst waits until it is
    // played.
    s.loop = false;
    s.playOnAwake = false;
    s.duration = 0.4f;
    s.rate = 60;
    s.lifetime = 0.6f;
    s.speed = 260;
    s.speedRandom = 80;
    s.size = 22;
    s.endSize = 0.2f;
}

// If the atlas has no such sprite, the image keeps its plain white fill and building goes on.
// Preserved aspect keeps icons of different shapes undistorted in the same square.
engine::Image* AtlasIcon(engine::RectTransform* rt, const char* atlas, const char* sprite) {
    auto* image = Fill(rt, kWhite);
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(atlas, sprite)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// The row under the carousel: on the left the month picture's button (new rules) or the count's
// plate (old rules) with the counted number, then the bar with its four marks; the reward tip and
// the gift box's place stand outside the panel's column.
void BuildProgress(engine::RectTransform* root, engine::RectTransform* row, SpriteKeeper* keeper, DailyProgressViews& v) {
    // Both are measured from the row's centre. The 130-wide picture button centred at -465 ends at
    // -400, 5 short of the bar's left edge at -395; the 901-wide bar then ends at 506, inside the
    // row's half width of 540.
    constexpr float kLeftSlot = -465;
    constexpr float kBarLeft = -395;

    // The button and the plate share the left slot and neither is hidden here, so the code that
    // receives the views must choose between them.
    auto* picture = RectNode("PictureBtn", row, {130, 130}, {kLeftSlot, 10});
    v.pictureButton = ButtonOn(picture, Picture(picture, keeper, "Daily/MonthPictureBtn", true));
    auto* plate = RectNode("ValueBg", row, {120, 120}, {kLeftSlot, 10});
    Picture(plate, keeper, "Daily/Round")->SetColor({0.98f, 0.86f, 0.55f, 1});
    v.valueBg = plate->gameObject();
    // The counted number on a pill at the slot's top right corner.
    auto* value = RectNode("Value", row, {96, 48}, {kLeftSlot + 40, 72});
    // The pill hangs from the row, not from the button or the plate, so the number stays visible
    // whichever of those two is switched off.
    Picture(value, keeper, "Daily/ValuePill");
    v.value = Plain(RectNode("Text", value, {96, 48}), 34, kWhite);
    v.value->SetText("0");

    auto* barRoot = RectNode("Bar", row, {901, 44}, {kBarLeft, 10}, {0.5f, 0.5f});
    // With the pivot on the left, the x given above is the bar's left edge and not its middle.
    barRoot->SetPivot({0, 0.5f});
    Picture(StretchedRectNode("Back", barRoot), keeper, "Daily/ProgressBack");
    // The fill starts 0 wide and is anchored and pivoted at the bar's left end, so setting its
    // width makes it grow to the right. The marks below are also measured from that end, so their
    // positions and the fill's width share one scale.
    auto* fill = RectNode("Fill", barRoot, {0, 32}, {0, 0}, {0, 0.5f});
    fill->SetPivot({0, 0.5f});
    Picture(fill, keeper, "Daily/ProgressFill");
    v.bar = fill;

    auto* light = RectNode("SaoLight", barRoot, {120, 120}, {0, 0}, {0, 0.5f});
    auto* sweep = light->gameObject()->AddComponent<engine::SkeletonGraphic>();
    sweep->SetRaycastTarget(false);
    SetSkeletonFromStore(sweep, "Daily/SaoLightSkeleton");
    light->gameObject()->SetActive(false);
    v.light = light;

    for (int i = 0; i < calendar::kMarkCount; ++i) {
        // A mark is centred on its span: one from 200 to 260 would stand at 230 from the bar's
        // left end.
        const auto [from, to] = calendar::kProgressSpans[size_t(i)];
        const std::string name = "Mark" + std::to_string(i);
        auto* mark = RectNode(name.c_str(), barRoot, {100, 100}, {(from + to) / 2, 0}, {0, 0.5f});
        DailyMarkViews& m = v.marks[size_t(i)];
        // The transparent fill takes the touches for the whole 100 by 100 mark, so the button
        // works the same whether the gift or the finished picture is showing.
        m.button = ButtonOn(mark, Fill(mark, {1, 1, 1, 0}, true));
        auto* gift = RectNode("Gift", mark, {96, 96});
        Picture(gift, keeper, "Daily/MarkGift");
        m.gift = gift->gameObject();
        auto* done = RectNode("Complete", mark, {96, 96});
        Picture(done, keeper, "Daily/MarkDone");
        done->gameObject()->SetActive(false);
        m.completeState = done->gameObject();
        m.indexText = Plain(RectNode("Index", mark, {100, 44}, {0, -70}), 32, kInk);
    }

    engine::GameObject* sparks =
        BuildParticleEffect("Particle", row, TuneMarkSparks, {1, 0.9f, 0.4f, 1}, {1, 0.6f, 0.2f, 0});
    sparks->SetActive(false);
    // The cast is unchecked, so BuildParticleEffect has to return a node whose transform is a
    // RectTransform. The effect hangs from the row, not from a mark, so one burst can be moved to
    // any of them.
    v.particle = static_cast<engine::RectTransform*>(sparks->transform());

    auto* box = RectNode("RewardBoxRoot", row, {200, 200}, {0, 10});
    v.rewardBoxRoot = box;

    // The reward tip: a plate with a row per kind of reward, hidden again by its timer.
    auto* tip = RectNode("GiftTip", root, {0, 0});
    // The tip is a point of zero size on the panel's root, free of the column, so it can be placed
    // beside whichever node was touched.
    OutOfLayout(tip);
    v.tip = tip;
    auto* showTime = tip->gameObject()->AddComponent<MergeShowTime>();
    showTime->showTIme = 2.5f;
    v.tipShowTime = showTime;
    // The plate is 130 high and centred at -65, so its top edge lies exactly on the tip's point
    // and it hangs downwards from there.
    auto* tipBg = RectNode("Bg", tip, {460, 130}, {0, -65});
    Picture(tipBg, keeper, "Daily/TipBg");
    v.tipBg = tipBg;
    auto* rows = RectNode("Rows", tipBg, {440, 110});
    // The group places the items but leaves their size alone. Four items of 104 with three gaps of
    // 6 take 434 of the 440 available; when some are hidden, the rest stay centred.
    auto* line = rows->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    line->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    line->SetChildControlWidth(false);
    line->SetChildControlHeight(false);
    line->SetChildForceExpandWidth(false);
    line->SetSpacing(6);
    struct Row {
        const char* atlas;
        const char* sprite;
    };
    // The order here is the index order of rewardItems and rewardCounts: the coin is 0 and the
    // fragment icon is 3. Code that fills the counts must use the same order, or a number lands
    // under the wrong icon.
    const Row icons[calendar::kMarkCount] = {{"SpriteAtlas/Common", "Coin"},
                                            {"SpriteAtlas/Common", "IconProp_3"},
                                            {"SpriteAtlas/Common", "IconProp_1"},
                                            {"SpriteAtlas/Daily", "IconFragments_02"}};
    for (int r = 0; r < calendar::kMarkCount; ++r) {
        const std::string name = "Item" + std::to_string(r);
        auto* item = RectNode(name.c_str(), rows, {104, 104});
        AtlasIcon(RectNode("Icon", item, {70, 70}, {0, 12}), icons[r].atlas, icons[r].sprite);
        engine::Text* count = Plain(RectNode("Count", item, {104, 40}, {0, -34}), 30, kWhite);
        count->gameObject()->AddComponent<CircleOutline>()->SetEffectColor({0.3f, 0.18f, 0.1f, 1});
        v.rewardItems[size_t(r)] = item->gameObject();
        v.rewardCounts[size_t(r)] = count;
    }
    tip->gameObject()->SetActive(false);
}

// The panel is a column, top to bottom: the long screen's extra band, the top filler (no height
// but on a long screen), the title bar, a gap, the carousel taking what is left, the month's
// progress bar, the bottom margin and the long screen's bottom band. The backdrop and the coin bar stand outside it.
engine::GameObject* BuildPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(DailyUIPanel::kPanelName, parent);
    Group(root);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* backdrop = StretchedRectNode("Backdrop", root);
    Picture(backdrop, keeper, "Daily/Backdrop", true);
    OutOfLayout(backdrop);
    // Nodes made directly under root from here on become rows in the order they are created,
    // unless they pass through OutOfLayout. Moving one of these blocks moves the row on screen.
    auto* column = root->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->SetChildForceExpandWidth(true);
    // With forced expansion off, spare height goes to the flexible carousel row alone. In a panel
    // 1920 high with the extra bands hidden, the fixed rows take 300 + 30 + 200 + 20 = 550 and the
    // carousel gets 1370.
    column->SetChildForceExpandHeight(false);
    DailyPanelViews v;

    const Color band{0.93f, 0.86f, 0.74f, 1};
    auto* extraTop = RectNode("ExtraTopFiller", root, {1080, DailyUIPanel::kExtraFillerHeight});
    Fill(extraTop, band);
    Rows(extraTop, DailyUIPanel::kExtraFillerHeight);
    extraTop->gameObject()->SetActive(false);
    v.extraTopFiller = extraTop->gameObject();
    auto* topFiller = RectNode("TopFiller", root, {1080, 0});
    // The views keep the layout element here, not the object, because this row is adjusted by its
    // height; the extra bands are switched on and off as objects instead.
    v.topFiller = Rows(topFiller, 0);

    auto* top = RectNode("Top", root, {1080, 300}, {0, -150}, {0.5f, 1});
    Rows(top, 300);
    Rows(RectNode("Gap", root, {1080, 30}), 30);
    auto* viewport = RectNode("List", root, {1080, 1400});
    Rows(viewport, 0, 1);
    // Invisible but open to raycasts, so a drag that begins in the space between cards still
    // reaches the carousel.
    Fill(viewport, {1, 1, 1, 0}, true);
    // Content starts with no width and has its pivot on the left, so widening it extends it to the
    // right without shifting that edge. The card template is anchored to its parent's left edge as
    // well.
    auto* content = RectNode("Content", viewport, {0, 1400}, {0, 0});
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    v.list = viewport->gameObject()->AddComponent<DailyCarousel>();
    v.list->SetViewport(viewport);
    v.list->SetContent(content);
    auto* progress = RectNode("Progress", root, {1080, 200});
    Rows(progress, 200);
    Rows(RectNode("BottomMargin", root, {1080, 20}), 20);
    auto* extraBottom = RectNode("ExtraBottomFiller", root, {1080, DailyUIPanel::kExtraFillerHeight});
    Fill(extraBottom, band);
    Rows(extraBottom, DailyUIPanel::kExtraFillerHeight);
    extraBottom->gameObject()->SetActive(false);
    v.extraBottomFiller = extraBottom->gameObject();

    // The title parts are children of Top, so the column does not arrange them; their positions
    // count from the centre of the title bar.
    auto* titleBtn = RectNode("MonthPickerBtn", top, {640, 120}, {0, -10});
    v.titleRoot = titleBtn;
    v.monthPicker = ButtonOn(titleBtn, Fill(titleBtn, {1, 1, 1, 0}, true));
    auto* highlight = RectNode("Highlight", titleBtn, {640, 120});
    Picture(highlight, keeper, "Daily/Highlight");
    highlight->gameObject()->SetActive(false);
    v.pickerHighlight = highlight->gameObject();
    v.title = Plain(RectNode("Title", titleBtn, {560, 110}, {-20, 0}), 72, kInk);
    auto* arrow = RectNode("Arrow", titleBtn, {56, 56}, {290, 0});
    Picture(arrow, keeper, "Daily/Arrow");
    v.arrow = arrow;
    auto* close = RectNode("CloseBtn", top, {110, 110}, {-450, 20});
    v.close = ButtonOn(close, Picture(close, keeper, "Sprites/Common/Close", true));
    auto* calendar = RectNode("CalendarBtn", top, {120, 120}, {450, 20});
    v.calendar = ButtonOn(calendar, Picture(calendar, keeper, "Daily/Calendar", true));

    // Starts out of sight: centred 200 above the panel's top edge and 96 high, its lower edge is
    // still 152 above it. The bar has to be moved down to be seen.
    auto* coinRoot = RectNode("CoinBar", root, {320, 96}, {0, 200}, {0.5f, 1});
    OutOfLayout(coinRoot);
    v.coinBarRoot = coinRoot;
    // The coin bar's template is loaded while the panel is being built, so it must be registered
    // by then. If loading or instantiating fails, the panel is still built, with coinBar left
    // unset.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinRoot, false)) v.coinBar = go->GetComponent<CoinBar>();

    BuildProgress(root, progress, keeper, v.progress);

    // BuildProgress above writes into v.progress, so it has to run before Assign hands the views
    // over.
    auto* panel = root->gameObject()->AddComponent<DailyUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    panel->Assign(v);
    return root->gameObject();
}

// ---- The deck panel ------------------------------------------------------------------------------

engine::SkeletonGraphic* Box(const char* name, engine::Transform* parent, const char* skeleton) {
    // The three box layers use the same size and position, so their skeletons line up when drawn
    // over one another. They start inactive and do not take touches.
    auto* rt = RectNode(name, parent, {600, 520});
    auto* graphic = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    graphic->SetRaycastTarget(false);
    SetSkeletonFromStore(graphic, skeleton);
    rt->gameObject()->SetActive(false);
    return graphic;
}

engine::GameObject* BuildRefreshPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(DailyRefreshUIPanel::kPanelName, parent);
    Group(root);
    DailyRefreshViews v;
    auto* bg = StretchedRectNode("Bg", root);
    // The sheet accepts raycasts, so it can hold back touches meant for what lies beneath. Its
    // group starts at 0 and multiplies the colour's alpha: at full group alpha the sheet is 0.35
    // opaque.
    Fill(bg, {0.12f, 0.06f, 0.04f, 0.35f}, true);
    v.bgCanvasGroup = Group(bg, 0);
    auto* head = RectNode("Head", root, {1080, 300}, {0, -150}, {0.5f, 1});
    v.headCanvasGroup = Group(head);
    auto* clip = RectNode("ClipMask", root, {1080, DailyRefreshUIPanel::kRestClipHeight}, {0, -40});
    v.bgClipMask = clip;
    // CardRoot lies beside the clip node and above it, so cards placed here do not move with the
    // box. CardAnimRoot below is inside the box's animated node and does follow it.
    auto* cards = StretchedRectNode("CardRoot", root);
    v.cardRoot = cards;
    auto* anim = RectNode("RootAnim", clip, {600, 520});
    v.rootAnim = anim;
    v.bgSkeleton = Box("BoxBack", anim, "Daily/BoxBackSkeleton");
    // Made between the box's back and its front, so cards held here appear to stand inside the
    // box. At scale 0.45 a card's 860-wide visible part comes out 387 wide, which fits the
    // 600-wide box.
    auto* cardAnim = RectNode("CardAnimRoot", anim, {600, 520}, {0, 40});
    cardAnim->SetLocalScale({0.45f, 0.45f, 1});
    v.cardAnimRoot = cardAnim;
    v.frontSkeleton = Box("BoxFront", anim, "Daily/BoxFrontSkeleton");
    v.centerSkeleton = Box("BoxLid", anim, "Daily/BoxCenterSkeleton");
    // Zero height on the bottom edge, so the bar takes no room until something gives it a size.
    auto* adBar = RectNode("AdBar", root, {1080, 0}, {0, 0}, {0.5f, 0});
    v.adBar = adBar->gameObject();
    auto* panel = root->gameObject()->AddComponent<DailyRefreshUIPanel>();
    panel->Assign(v);
    return root->gameObject();
}

// ---- The home button -----------------------------------------------------------------------------

engine::GameObject* BuildHomeButton(engine::Transform* parent) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnDaily");
    // The calendar page, a light name plate and a round red point, as on the other buttons.
    SpriteKeeper* keeper = DressFunctionBtnFrame(root, "Daily/Calendar");
    // The day number on the calendar page's white sheet.
    auto* day = RectNode("DayText", root, {110, 90}, {0, -6});
    auto* dayText = Plain(day, 50, {0.3f, 0.3f, 0.32f, 1});
    // Anchored to the button's top right corner and moved in by 14 both ways. It starts hidden and
    // is handed to the button component, which decides when it shows.
    auto* still = RectNode("RedPointStatic", root, {30, 30}, {-14, -14}, {1, 1});
    Picture(still, keeper, "Daily/Round")->SetColor({0.8f, 0.45f, 0.4f, 1});
    still->gameObject()->SetActive(false);
    auto* button = root->gameObject()->AddComponent<FunctionBtnDaily>();
    button->AssignDaily(dayText, still->gameObject());
    return root->gameObject();
}

}  // namespace

// Passes the builder functions themselves, not finished nodes. The two panel keys are written out
// here while the builders name their roots from kPanelName, so renaming a panel means changing
// both.
void RegisterDailyCalendarTemplates(engine::AssetStore& store) {
    store.RegisterTemplate("Main/DailyUIPanel", BuildPanel);
    store.RegisterTemplate(DailyDayItem::kTemplate, BuildCard);
    store.RegisterTemplate("Main/DailyRefreshUIPanel", BuildRefreshPanel);
    RegisterDailyPieceTemplates(store);
    RegisterDailyPickerTemplates(store);
    RegisterHomeFeatureButton(store, FunctionType::Daily, BuildHomeButton);
}

}  // namespace tessavel
