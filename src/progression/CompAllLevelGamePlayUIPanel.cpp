/*
 * Runs the board of a stage run: a paged list with one page per stage, where the title, progress
 * bar, award row and picture follow the page in view. Start builds the pages through
 * LoadCompItems, then CheckBackToComp celebrates the level won last and hands over to
 * CheckCanGetAward, which pays a full stage and goes on to NextStage or BackToPath. The picture
 * work rests on two shared ids: _firstLevelId names the picture to stand, _fadeLevelId one still
 * to be faded in, and 0 there means no fade is pending. Delayed steps put up the kIgnoreTouch
 * panel first and take it down in their callbacks.
 */
#include "progression/CompAllLevelGamePlayUIPanel.h"

#include <algorithm>
#include <cmath>

#include "board/core/ForceGuideData.h"
#include "board/tray/TrayScreen.h"
#include "engine/render/BorrowTexture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "framework/widgets/ScreenFitters.h"
#include "base/rewards/RewardConfig.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "level/finish/PanelFeed.h"
#include "persistence/FileConfig.h"
#include "progression/ActivityManager.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/StageBoardServices.h"

namespace tessavel {

namespace compboard {

// The track is split evenly between the stages, with x measured from its middle. A track of 300
// with 3 stages gives segments of 100 centred at -100, 0 and 100. A negative pageIndex, meaning no
// page yet, counts as page 0. With one stage or none the segment stays unshown, which also keeps a
// zero count out of the division.
Segment PageIndicator(float trackWidth, int stages, int pageIndex) {
    Segment s;
    if (stages <= 1) return s;
    s.shown = true;
    s.width = trackWidth / float(stages);
    s.x = s.width * float(std::max(pageIndex, 0)) - trackWidth * 0.5f + s.width * 0.5f;
    return s;
}

// The stage's own awards take the first cells and at most one event item follows in the next free
// cell; the dig event wins when both run. Two awards with four cells and both events current give
// three entries, the last a kMagicWand of 12, and spacing 20. When the awards already fill the
// cells, the event item is not shown. Counts other than 2 and 3 leave spacing at its default.
AwardRow AwardCells(const std::vector<ItemData>& awards, bool digCurrent, bool mergeCurrent, int cells) {
    AwardRow row;
    bool eventUsed = false;
    for (int i = 0; i < cells; ++i) {
        if (i < int(awards.size())) {
            row.shown.push_back(awards[size_t(i)]);
        } else if (!eventUsed && digCurrent) {
            row.shown.push_back(ItemData{CompAwardItem::kMagicWand, 12, 0});
            eventUsed = true;
        } else if (!eventUsed && mergeCurrent) {
            row.shown.push_back(ItemData{CompAwardItem::kMergeBox, 12, 0});
            eventUsed = true;
        } else {
            break;
        }
    }
    if (row.shown.size() == 2) row.spacing = 75.0f;
    if (row.shown.size() == 3) row.spacing = 20.0f;
    return row;
}

// Builds the string that ShowGetSingleAward parses: id_count pairs joined by "|". Items 1 x 50 and
// 3 x 2 become "1_50|3_2", and a current dig event adds its id with "_12". The event choice and
// the amount of 12 must agree with AwardCells, or the row would show something other than what is
// paid. No cell limit applies here.
std::string AwardText(const std::vector<ItemData>& awards, bool digCurrent, bool mergeCurrent) {
    std::string text;
    for (const ItemData& a : awards) {
        if (!text.empty()) text += "|";
        text += std::to_string(a.itemId) + "_" + std::to_string(a.itemNum);
    }
    if (digCurrent)
        text += "|" + std::to_string(CompAwardItem::kMagicWand) + "_12";
    else if (mergeCurrent)
        text += "|" + std::to_string(CompAwardItem::kMergeBox) + "_12";
    return text;
}

// The width grows in a straight line: kLevels complete gives the full kProgressWidth, and zero or
// a negative count gives 0. There is no upper clamp, so callers pass at most kLevels.
float ProgressWidth(int complete) {
    return complete <= 0 ? 0.0f : float(complete) / float(kLevels) * kProgressWidth;
}

std::string ProgressLabel(int complete) {
    return std::to_string(std::max(complete, 0)) + "/9";
}

// Any stage but the current one counts as full. On the current stage a win that still waits for
// its celebration is held back: 5 complete with a pending level id shows 4, so that
// CheckBackToComp can run the bar from 4 to 5.
int ShownCompleteCount(int stage, int currStage, int completeCount, int lastCompleteLevelId) {
    if (stage != currStage) return kLevels;
    return lastCompleteLevelId > 0 ? std::max(completeCount - 1, 0) : completeCount;
}

}  // namespace compboard

namespace {

const SeamOwner kStageBoardSeams([] { StageBoardServices::Instance(); });

CompAllLevelGamePlayManager& Mode() {
    return CompAllLevelGamePlayManager::Instance();
}

// Stages count from 1, while the list counts from 0. An unknown stage or one without levels gives
// 0, which the picture code takes as no picture to show.
int FirstIdOfStage(int stage) {
    const auto& stages = Mode().GetAllLevels();
    if (stage < 1 || stage > int(stages.size()) || stages[size_t(stage - 1)].empty()) return 0;
    return stages[size_t(stage - 1)].front();
}

}  // namespace

void CompAllLevelGamePlayUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_btnLeft", _btnLeft);
    v.Field("_btnRight", _btnRight);
    v.Field("_topLayoutElement", _topLayoutElement);
    v.Field("_bottomLayoutElement", _bottomLayoutElement);
    v.Field("_topSpineAnim", _topSpineAnim);
    v.Field("_topSpineKey", _topSpineKey);
    v.Field("_firstImage", _firstImage);
    v.Field("_bgImage", _bgImage);
    v.Field("_FirstFadeImage", _FirstFadeImage);
    v.Field("_bgForFadeImage", _bgForFadeImage);
    v.Field("_stateText", _stateText);
    v.Field("_progressText", _progressText);
    v.Field("_awardHorizontalLayoutGroup", _awardHorizontalLayoutGroup);
    // Each cell is visited as a field of its own, _awardItems_0 and up, so the size of the array
    // fixes both the names and how many cells UpdateStateShow can fill.
    for (size_t i = 0; i < _awardItems.size(); ++i)
        v.Field("_awardItems_" + std::to_string(i), _awardItems[i]);
    v.Field("_progressRectTransfrom", _progressRectTransfrom);
    v.Field("_sliderBg", _sliderBg);
    v.Field("_slider", _slider);
    v.Field("_rewardBoxRoot", _rewardBoxRoot);
    v.Field("_scrollRectAuto", _scrollRectAuto);
    v.Field("_scrollGridLayoutGroup", _scrollGridLayoutGroup);
    v.Field("_compItem", _compItem);
}

// Turns the screen's pixel width into the root's units; without a root the scale is 1. The grid
// cell and every new page take this same width, so one page fills one step of the list.
float CompAllLevelGamePlayUIPanel::ScreenWidth() const {
    float scale = 1.0f;
    if (UIRoot* root = UIRoot::Instance()) scale = root->ScaleFactor().x;
    return scale * float(engine::Screen::width());
}

// The panel stays up until something removes it, so a path that shows it before a delay must reach
// RemoveIgnoreTouch in every branch of its callback.
void CompAllLevelGamePlayUIPanel::ShowIgnoreTouch() {
    UIManager::Instance().ShowPanel(kIgnoreTouch, {}, false);
}

void CompAllLevelGamePlayUIPanel::RemoveIgnoreTouch() {
    UIManager::Instance().RemovePanel(kIgnoreTouch, {}, false);
}

void CompAllLevelGamePlayUIPanel::Awake() {
    UIPanel::Awake();
    // The award shows its picture from the start; the opening of a fresh run plays "active" again.
    if (_topSpineAnim && !_topSpineKey.empty() && SetSkeletonFromStore(_topSpineAnim.get(), _topSpineKey))
        _topSpineAnim->AnimationState().SetAnimation(0, "active", false);
    // The page item is only a copy source for LoadCompItems, which switches each copy on; left
    // active it would stand in the list as an extra page.
    if (_compItem) _compItem->SetActive(false);
}

// Paired with OnDisable, so a disabled panel does not react to pictures that finish loading.
void CompAllLevelGamePlayUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::TextureLoadSuccess, this,
                                           &CompAllLevelGamePlayUIPanel::OnTextureLoadSuccess);
}

void CompAllLevelGamePlayUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::TextureLoadSuccess, this,
                                             &CompAllLevelGamePlayUIPanel::OnTextureLoadSuccess);
    UIPanel::OnDisable();
}

// The order matters here: the grid width and the list callback are set before pages exist,
// CheckLevels runs before LoadCompItems reads the stage list, and the celebration comes last.
// Setting _started lets Update begin its touch and hint work.
void CompAllLevelGamePlayUIPanel::Start() {
    UIPanel::Start();
    _started = true;
    const bool longScreen = UIRoot::IsLongScreen();
    if (engine::LayoutElement* top = _topLayoutElement.get())
        top->SetPreferredHeight(longScreen && GameTools::GetSafeAreaTopHeight() == 0 ? 90.0f : 0.0f);
    if (engine::LayoutElement* bottom = _bottomLayoutElement.get()) {
        // The zero-width test avoids a division by zero. Only a long screen at least twice as high
        // as wide gets the 200 space: 1080 x 2400 gives about 2.22 and qualifies. Other screens
        // keep the height the layout already has.
        const float ratio = engine::Screen::width() > 0
                                ? float(engine::Screen::height()) / float(engine::Screen::width())
                                : 0.0f;
        if (longScreen && ratio >= 2.0f) bottom->SetPreferredHeight(200.0f);
    }
    if (engine::Button* b = _closeBtn.get()) AddButtonClick(b, [this] { ClosePanel(); });
    if (engine::Button* b = _btnLeft.get())
        AddButtonClick(b, [this] {
            // SetPage counts pages from 1, while OnValueChanged reports them from 0. The left
            // button jumps straight to the first stage and the right one to the last, not by a
            // single page.
            if (_scrollRectAuto) _scrollRectAuto->SetPage(1, true);
        });
    if (engine::Button* b = _btnRight.get())
        AddButtonClick(b, [this] {
            if (_scrollRectAuto) _scrollRectAuto->SetPage(int(_compItemList.size()), true);
        });
    if (ScrollRect_AutoAdsorption_Inertia* list = _scrollRectAuto.get())
        list->OnValueChanged = [this](int index) { ScrollRect_Auto_onValueChanged(index); };
    if (engine::GridLayoutGroup* grid = _scrollGridLayoutGroup.get()) {
        engine::Vector2 cell = grid->cellSize();
        grid->SetCellSize({ScreenWidth(), cell.y});
    }
    Mode().CheckLevels();
    LoadCompItems(true);
    // Steps 0 and 1 are still to be shown; 2 means the guide is done, which is also what IdleHint
    // waits for.
    if (Mode().GuideStep() <= 1) ShowGuide(Mode().GuideStep());
    if (_rewardBoxRoot) {
        // The reward box the gift box flies in: a hidden copy source under its root.
        auto* box = engine::GameObject::CreateWith<engine::RectTransform>("MergeBox4");
        box->transform()->SetParent(_rewardBoxRoot.get(), false);
        box->transform()->SetLocalScale({0.45f, 0.45f, 1});
        auto* spine = box->AddComponent<engine::SkeletonGraphic>();
        SetSkeletonFromStore(spine, "Assets/MergeResources/Prefabs/Animations/MergeBox4");
        box->SetActive(false);
        _boxOpenSkeleton = box;
    }
    // This must follow LoadCompItems: it clears the last completed level id, which the page
    // animation and ShownCompleteCount read while the board is first filled.
    CheckBackToComp();
}

// Brings the page list up to the number of stages, on opening (init) and again when a stage is
// added. Existing pages are kept and only missing ones are appended: with 3 pages and 4 stages one
// copy is made, for GetAllLevels()[3]. On opening it goes to the last page; later it returns to
// the page that was in view, and NextStage moves on from there.
void CompAllLevelGamePlayUIPanel::LoadCompItems(bool init) {
    CompAllLevelGamePlayManager& mode = Mode();
    // Read before the list is reset, so that the page in view can be restored afterwards.
    const int remembered = _pageIndex;
    const int stages = int(mode.GetAllLevels().size());
    _firstLevelId = FirstIdOfStage(mode.CurrStage());
    // Marks the new stage's picture as waiting to be faded in. UpdateImage does nothing while this
    // is set, and the fade itself starts from NextStage or, if the picture arrives later, from
    // OnTextureLoadSuccess.
    if (!init) _fadeLevelId = _firstLevelId;
    engine::Transform* content =
        _scrollRectAuto && _scrollRectAuto->content() ? _scrollRectAuto->content() : nullptr;
    while (int(_compItemList.size()) < stages && _compItem && content) {
        engine::GameObject* go = engine::Instantiate(_compItem.get(), content, false);
        if (!go) break;
        go->SetActive(true);
        go->SetName("CompItem_" + std::to_string(_compItemList.size() + 1));
        auto* page = go->GetComponent<CompItem>();
        // A copy without the page component is of no use. Leaving the loop matters as much as
        // destroying it: the list would not grow, so the loop condition would stay true.
        if (!page) {
            engine::Destroy(go);
            break;
        }
        page->SetLevelIds(mode.GetAllLevels()[_compItemList.size()]);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) {
            engine::Vector2 size = rect->sizeDelta();
            rect->SetSizeDelta({ScreenWidth(), size.y});
        }
        _compItemList.push_back(page);
    }
    if (ScrollRect_AutoAdsorption_Inertia* list = _scrollRectAuto.get()) {
        list->Reset();
        list->UpdateTotalPage();
    }
    CompItem* last = LastPage();
    if (init) {
        if (_scrollRectAuto) _scrollRectAuto->SetPage(int(_compItemList.size()), true);
        // With a win to celebrate the page goes straight to idle, since CheckBackToComp soon plays
        // the polaroid animation on it; otherwise the award and the page play their opening.
        if (mode.LastCompleteLevelId() > 0) {
            if (last) last->PlayIdleAnim();
        } else {
            if (engine::SkeletonGraphic* top = _topSpineAnim.get(); top && top->skeletonData()) {
                // The engine's tracks start at their beginning; the first 1/6 s is the rest pose.
                top->AnimationState().SetAnimation(0, "active", false);
            }
            if (last) last->PlayInAnim();
        }
    } else {
        if (_scrollRectAuto) _scrollRectAuto->SetPage(remembered + 1, true);
        if (last) last->PlayIdleAnim();
    }
    const int currStage = mode.CurrStage();
    if (engine::RectTransform* track = _sliderBg.get()) {
        track->gameObject()->SetActive(currStage > 1);
        if (currStage > 1 && _slider) {
            const float width = track->sizeDelta().x / float(currStage);
            _slider->SetSizeDelta({width, _slider->sizeDelta().y});
            UpdateSliderPosition(false);
        }
    }
    // The paged list reports the page it settles on; a list that is already on it says nothing.
    if (_pageIndex < 0 && !_compItemList.empty())
        ScrollRect_Auto_onValueChanged(int(_compItemList.size()) - 1);
}

// Takes a page index counted from 0; a repeated report of the same page is dropped, so the fade
// and the slide do not start over.
void CompAllLevelGamePlayUIPanel::ScrollRect_Auto_onValueChanged(int index) {
    if (index == _pageIndex) return;
    // An index of -1 means no page was reported yet. The first report therefore fills the board
    // without a fade and keeps both arrow buttons hidden. From then on, with 3 stages, page 1
    // shows both buttons and page 2 only the left one.
    const bool fade = _pageIndex != -1;
    _pageIndex = index;
    const int currStage = Mode().CurrStage();
    if (_sliderBg && _slider && currStage > 0) {
        const float width = _sliderBg->sizeDelta().x / float(currStage);
        _slider->SetSizeDelta({width, _slider->sizeDelta().y});
    }
    UpdateSliderPosition(true);
    UpdateStateShow(index + 1, fade);
    const int stages = int(_compItemList.size());
    if (engine::Button* left = _btnLeft.get()) left->gameObject()->SetActive(fade && index > 0);
    if (engine::Button* right = _btnRight.get()) right->gameObject()->SetActive(fade && index < stages - 1);
}

void CompAllLevelGamePlayUIPanel::UpdateSliderPosition(bool withAnim) {
    engine::RectTransform* track = _sliderBg.get();
    engine::RectTransform* segment = _slider.get();
    if (!track || !segment) return;
    const compboard::Segment s =
        compboard::PageIndicator(track->sizeDelta().x, Mode().CurrStage(), _pageIndex);
    engine::Vector3 p = segment->localPosition();
    // Ends a slide still running from an earlier page change, which would otherwise keep pulling
    // the segment to its old place. It is found because each slide names the segment as its
    // target.
    engine::Tween::Kill(segment);
    if (withAnim)
        engine::Tween::DOLocalMoveX(segment, s.x, 0.2f).SetTarget(segment);
    else
        segment->SetLocalPosition({s.x, p.y, p.z});
}

// Refills everything that depends on the stage in view; stage counts from 1. Pass fadeImage when
// the player moved to another page. NextStage passes false, because LoadCompItems has already set
// both picture ids.
void CompAllLevelGamePlayUIPanel::UpdateStateShow(int stage, bool fadeImage) {
    CompAllLevelGamePlayManager& mode = Mode();
    ReleasePicture(_texture2D, _firstImage.get(), _bgImage.get());
    UpdateImage();
    if (LocalizationText* title = _stateText.get())
        title->SetText(GameTools::GetFormatStr(kTitleKey, stage), false);
    UpdateProgress(compboard::ShownCompleteCount(stage, mode.CurrStage(), mode.GetCompleteLevelCount(),
                                                 mode.LastCompleteLevelId()),
                   false, {});
    const StageBoardServices& events = StageBoardServices::Instance();
    const compboard::AwardRow row =
        compboard::AwardCells(mode.GetAwardsWithStage(stage), events.dig().DigEventCurrent(),
                              events.loopMerge().MergeEventCurrent(), int(_awardItems.size()));
    for (size_t i = 0; i < _awardItems.size(); ++i) {
        CompAwardItem* cell = _awardItems[i].get();
        if (!cell) continue;
        const bool shown = i < row.shown.size();
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        cell->SetItemData(row.shown[i]);
        // Stages other than the current one have been paid, so their cells are ticked at once,
        // without the animation that GetAward uses.
        cell->SetGeted(stage != mode.CurrStage(), false);
    }
    // A negative spacing means the row has no value of its own, and the group keeps what it has.
    if (row.spacing >= 0)
        if (engine::HorizontalLayoutGroup* group = _awardHorizontalLayoutGroup.get())
            group->SetSpacing(row.spacing);
    if (fadeImage) {
        // Both ids move to the stage now in view. If its picture is not at hand, _fadeLevelId
        // stays set and OnTextureLoadSuccess starts the fade once it arrives.
        _firstLevelId = _fadeLevelId = FirstIdOfStage(stage);
        if (_fadeLevelId > 0 && TextureLoadManager::Instance().CheckDownloadTexture(_fadeLevelId, true))
            DoFadeAnim();
    }
}

// Sets the bar to n levels. The label and the callback come at the end of the animation, or at
// once when there is none: without withAnim, without a bar, or for n of zero or less. The callback
// thus runs on those paths too, and CheckBackToComp relies on that to give touch back.
void CompAllLevelGamePlayUIPanel::UpdateProgress(int n, bool withAnim, std::function<void()> callback) {
    engine::RectTransform* fill = _progressRectTransfrom.get();
    LocalizationText* text = _progressText.get();
    const float width = compboard::ProgressWidth(n);
    auto finish = [text, n, callback] {
        if (text) text->SetText(compboard::ProgressLabel(n), false);
        if (callback) callback();
    };
    // Two animations must not write the same width, so an earlier one is stopped even when the new
    // value is set directly.
    if (fill) engine::Tween::Kill(fill);
    if (n <= 0 || !withAnim || !fill) {
        if (fill) fill->SetSizeDelta({width, fill->sizeDelta().y});
        finish();
        return;
    }
    engine::Tween::To([fill] { return fill->sizeDelta().x; },
                      [fill](float w) {
                          fill->SetSizeDelta({w, fill->sizeDelta().y});
                      },
                      width, 0.5f)
        .OnComplete(std::move(finish))
        .SetTarget(fill);
}

void CompAllLevelGamePlayUIPanel::ReleasePicture(LevelPictureSlot& slot, engine::RawImage* a,
                                                 engine::RawImage* b) {
    // The images only borrow the texture: they must not draw it once the manager may free it.
    if (a) a->SetTexture(nullptr);
    if (b) b->SetTexture(nullptr);
    slot.Release({});
}

// Shows the standing picture unless a fade is pending or no level is known. The card gets its
// texture from the slot first, because the background then borrows that same texture from the
// card.
void CompAllLevelGamePlayUIPanel::UpdateImage() {
    if (_fadeLevelId >= 1 || _firstLevelId <= 0) return;
    _texture2D.Update(_firstLevelId, false, {_firstImage.get(), nullptr, nullptr});
    if (_bgImage && _firstImage) _bgImage->SetTexture(engine::BorrowTexture(_firstImage->texture()));
}

// Fades the picture of _fadeLevelId in over the standing one, on a second pair of images. It may
// be called again while a fade runs: the old animations are stopped and the fade slot is released
// before it is filled anew.
void CompAllLevelGamePlayUIPanel::DoFadeAnim() {
    engine::RawImage* card = _FirstFadeImage.get();
    engine::RawImage* bg = _bgForFadeImage.get();
    if (!card || !bg || _fadeLevelId <= 0) return;
    for (engine::RawImage* image : {card, bg}) {
        image->gameObject()->SetActive(true);
        engine::Tween::Kill(image);
    }
    ReleasePicture(_texture2DFade, card, bg);
    _texture2DFade.Update(_fadeLevelId, false, {card, nullptr, nullptr});
    bg->SetTexture(engine::BorrowTexture(card->texture()));
    for (engine::RawImage* image : {card, bg}) {
        // Only the alpha goes to 0; the tint set on the image is kept.
        engine::Color c = image->color();
        image->SetColor({c.r, c.g, c.b, 0});
    }
    engine::Tween::DOFade(card, 1.0f, 0.5f).SetTarget(card);
    engine::Tween::DOFade(bg, 1.0f, 0.5f)
        .OnComplete([this, card, bg] {
            // The standing pair takes over while the faded pair still covers it, and only then is
            // that pair released and hidden. The id must be cleared before UpdateImage, which
            // returns early while a fade is pending. One handler on the background is enough, as
            // both fades last 0.5 s.
            ReleasePicture(_texture2D, _firstImage.get(), _bgImage.get());
            _fadeLevelId = 0;
            UpdateImage();
            ReleasePicture(_texture2DFade, card, bg);
            card->gameObject()->SetActive(false);
            bg->gameObject()->SetActive(false);
        })
        .SetTarget(bg);
}

// The event carries the path of the loaded picture; any other payload is ignored. A waiting fade
// is checked first, so a new stage's picture fades in instead of being set directly.
void CompAllLevelGamePlayUIPanel::OnTextureLoadSuccess(const EventObject& data) {
    const auto* path = std::any_cast<std::string>(&data);
    if (!path) return;
    if (_fadeLevelId > 0 && LevelPictureSlot::IsLittlePicture(_fadeLevelId, *path))
        DoFadeAnim();
    else if (_firstLevelId > 0 && LevelPictureSlot::IsLittlePicture(_firstLevelId, *path))
        UpdateImage();
}

void CompAllLevelGamePlayUIPanel::CheckBackToComp() {
    CompAllLevelGamePlayManager& mode = Mode();
    const int levelId = mode.LastCompleteLevelId();
    // The id is taken and cleared before anything plays, so a win is celebrated once, and later
    // refills of the current stage count it in full.
    mode.SetLastCompleteLevelId(0);
    if (levelId < 1) {
        CheckCanGetAward();
        return;
    }
    ShowIgnoreTouch();
    // The steps are chained by callbacks: delay, polaroid on the last page, bar, then touch back
    // and the award check. After the ninth win the bar goes from 8 to 9 before CheckCanGetAward
    // finds the stage complete. Without a page the chain goes on directly, so the touch panel is
    // still removed.
    DelayTimeToDo(kCelebrateDelay, [this, levelId] {
        auto afterPolaroid = [this] {
            UpdateProgress(Mode().GetCompleteLevelCount(), true, [this] {
                RemoveIgnoreTouch();
                _guideLeftTime = kGuideStart;
                CheckCanGetAward();
            });
        };
        if (CompItem* last = LastPage())
            last->ShowPolariodAnim(levelId, afterPolaroid);
        else
            afterPolaroid();
    });
}

// Call it only after EnterNextState succeeded and with the touch panel up, since the delayed part
// takes that panel down. The new page is added and scrolled to first; title, awards and progress
// change after the delay.
void CompAllLevelGamePlayUIPanel::NextStage() {
    _guideLeftTime = kGuideStart;
    LoadCompItems(false);
    if (_scrollRectAuto) _scrollRectAuto->SetPage(int(_compItemList.size()), false);
    DelayTimeToDo(kNextStageDelay, [this] {
        RemoveIgnoreTouch();
        UpdateStateShow(Mode().CurrStage(), false);
        if (_fadeLevelId > 0 && TextureLoadManager::Instance().CheckDownloadTexture(_fadeLevelId, true))
            DoFadeAnim();
    });
}

// Leaves the mode for the normal levels. SyncStartIndex runs at once, while the run's data is
// still there; ClearData waits for the callback of the new content panel, next to the removal of
// this board.
void CompAllLevelGamePlayUIPanel::BackToPath() {
    Mode().SyncStartIndex();
    RemoveIgnoreTouch();
    UIManager::Instance().ShowPanelAsync(
        kNewContentPanel, {}, true, {},
        [] {
            UIManager::Instance().RemovePanel(kPanelName, {}, true);
            EventManager::Instance().FireValueEvent(EventName::UpdateHelpGameVisibleState, true);
            Mode().ClearData();
            EventManager::Instance().PostNameEvent(EventName::StateToNormalLevelBtnChangeAnim);
        },
        [](UIPanel*) {
            EventManager::Instance().FireValueEvent(EventName::CompNewContnetProgressState, false);
        });
}

// Decides what follows a stage, by two questions. Is the award paid? If not, the stage must be
// complete, and the rest runs after the gift box. Is ActivityManager's CheckAllOver true? Then the
// run goes on with a new stage, otherwise it returns to the path. If EnterNextState refuses, the
// board stays as it is and touch comes back.
void CompAllLevelGamePlayUIPanel::CheckCanGetAward() {
    CompAllLevelGamePlayManager& mode = Mode();
    if (!mode.HaveGetStepAward()) {
        if (!mode.CheckCurStageAllOver()) return;
        ShowIgnoreTouch();
        GetAward([this] {
            if (ActivityManager::Instance().CheckAllOver()) {
                if (Mode().EnterNextState())
                    NextStage();
                else
                    RemoveIgnoreTouch();
            } else {
                BackToPath();
            }
        });
        return;
    }
    // Paid earlier, and the follow-up did not run to its end.
    if (!ActivityManager::Instance().CheckAllOver()) {
        BackToPath();
    } else if (mode.EnterNextState()) {
        // NextStage expects the touch panel to be up; on this path no GetAward has shown it.
        ShowIgnoreTouch();
        NextStage();
    }
}

void CompAllLevelGamePlayUIPanel::GetAward(std::function<void()> callback) {
    CompAllLevelGamePlayManager& mode = Mode();
    // Asks for the coming levels' pictures now, so they can load while the award plays.
    mode.CheckDownloadNextLevelsTexture();
    const StageBoardServices& events = StageBoardServices::Instance();
    const std::string text = compboard::AwardText(mode.GetAwards(), events.dig().DigEventCurrent(),
                                                  events.loopMerge().MergeEventCurrent());
    ShowGetSingleAward(text, [this, callback = std::move(callback)] {
        // Hidden cells are skipped, so only the awards on show play their tick.
        for (const auto& cell : _awardItems)
            if (cell && cell->gameObject()->activeSelf()) cell->SetGeted(true, true);
        // Set when paid already; set again for a gift box that could not pay.
        Mode().SetHaveGetStepAward(true);
        ShowIgnoreTouch();
        DelayTimeToDo(kFollowUpDelay, callback);
    });
}

// Opens the gift box for an award string in the format of AwardText. The callback belongs to the
// panel and carries the follow-up of GetAward; the payment itself goes through StageAwardGrant.
void CompAllLevelGamePlayUIPanel::ShowGetSingleAward(const std::string& award,
                                                     std::function<void()> callback) {
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(award);
    engine::GameObject* copy = nullptr;
    if (engine::GameObject* source = _boxOpenSkeleton.get()) {
        copy = engine::Instantiate(source, source->transform()->parent(), false);
        if (copy) copy->SetActive(true);
    }
    // The panel opens later, when the copy may be gone, so it is held through a Ref and not as a
    // bare pointer. It is null when there was no source box.
    engine::Ref<engine::GameObject> copyRef(copy);
    UIManager::Instance().ShowPanelAsync(
        kGiftBoxPanel, {}, true, {}, std::move(callback), [copyRef, rewards](UIPanel* p) {
            auto* box = dynamic_cast<FlyRewardGiftBoxAndOpen*>(p);
            if (!box) return;
            box->SetFrameColor(engine::Color::white(), engine::Color::white());
            // The award is marked paid in the payment that pays it, not when its panel closes: a
            // kill at any moment pays it once.
            box->ShowRewardLayer(false, false, copyRef.get(), rewards, &CompAllLevelGamePlayUIPanel::StageAwardGrant);
            box->SetTitle(LocalizationManager::Instance().GetLocalizationString(kAwardTitleKey), false);
        });
    // Lifts the touch panel that CheckCanGetAward put up, so the player can use the gift box; the
    // callback in GetAward puts it back for the follow-up.
    RemoveIgnoreTouch();
}

// The flag must be set before the snapshot is taken. In the other order the record stored with the
// payment would still say unpaid, and the next opening could pay the stage again.
void CompAllLevelGamePlayUIPanel::StageAwardGrant(PaidRecords& paid) {
    CompAllLevelGamePlayManager& mode = Mode();
    mode.SetHaveGetStepAward(true);
    paid.Add(mode.SnapshotForPayment());
}

// Step 0 points at the award, and its callback raises the step and calls this again with 1. Step 1
// points at the first cell of the last page and raises the step to 2 before showing, so it does
// not come back. Any higher step does nothing.
void CompAllLevelGamePlayUIPanel::ShowGuide(int guideStep) {
    CompAllLevelGamePlayManager& mode = Mode();
    if (guideStep == 0) {
        ShowIgnoreTouch();
        DelayTimeToDo(0.2f, [this] {
            UIManager::Instance().ShowPanelAsync(
                kHandGuidePanel, {}, true, {},
                [this] {
                    Mode().SetGuideStep(Mode().GuideStep() + 1);
                    ShowIgnoreTouch();
                    // The board can be destroyed within the 0.3 s, so the call goes through a Ref.
                    // The touch panel is removed outside that test and does not stay behind when
                    // the board is gone.
                    engine::Ref<CompAllLevelGamePlayUIPanel> self(this);
                    engine::Tween::DelayedCall(0.3f, [self] {
                        UIManager::Instance().RemovePanel(kIgnoreTouch, {}, false);
                        if (self) self->ShowGuide(Mode().GuideStep());
                    });
                },
                [this](UIPanel*) {
                    RemoveIgnoreTouch();
                    GameForceGuideData data;
                    if (_topSpineAnim) data.ScreenPosition = tray::ScreenOf(_topSpineAnim->transform());
                    EventManager::Instance().FireValueEvent(EventName::CompAwardGuide, data);
                });
        });
    } else if (guideStep == 1) {
        mode.SetGuideStep(mode.GuideStep() + 1);
        UIManager::Instance().ShowPanel(kHandGuidePanel, {}, true);
        if (CompItem* last = LastPage())
            EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePosition,
                                                    last->GetFirstItemPosition());
    }
}

// The hint countdown runs only in frames without a touch; lifting the finger also resets the drag,
// so the next one starts fresh.
void CompAllLevelGamePlayUIPanel::Update() {
    UIPanel::Update();
    if (!_started) return;
    if (GameTools::HaveTouch()) {
        DragShake();
        return;
    }
    isDragging = false;
    dragState = 0;
    IdleHint(engine::Time::deltaTime());
}

// Makes the pages sway when a drag starts or turns round. Positions 0.50, 0.52, 0.55, 0.53 on
// successive frames give: stored only, PlayInAnim(false), nothing, PlayInAnim(true). A touch
// outside the list only resets the drag and the hint time.
void CompAllLevelGamePlayUIPanel::DragShake() {
    ScrollRect_AutoAdsorption_Inertia* list = _scrollRectAuto.get();
    auto* rect = list ? dynamic_cast<engine::RectTransform*>(list->transform()) : nullptr;
    const engine::Vector2 pointer = engine::Input::GetTouch(0).position;
    if (!rect ||
        !engine::RectTransformUtility::RectangleContainsScreenPoint(rect, pointer, tray::UiCamera())) {
        isDragging = false;
        dragState = 0;
        _guideLeftTime = kGuideAfterTouch;
        return;
    }
    const float position = list->horizontalNormalizedPosition();
    // The first frame has no earlier position to compare with, so it only stores one.
    if (!isDragging) {
        isDragging = true;
        lastHorizontalPos = position;
        return;
    }
    if (position > lastHorizontalPos && dragState != 1) {
        dragState = 1;
        for (CompItem* page : _compItemList) page->PlayInAnim(false);
    } else if (position < lastHorizontalPos && dragState != -1) {
        dragState = -1;
        for (CompItem* page : _compItemList) page->PlayInAnim(true);
    }
    lastHorizontalPos = position;
    _guideLeftTime = kGuideAfterTouch;
}

// Counts down to a hand pointing at a suggested cell. A time of zero or less means switched off,
// until a touch, a celebration or a new stage sets it again.
void CompAllLevelGamePlayUIPanel::IdleHint(float dt) {
    if (Mode().GuideStep() < 2 || _guideLeftTime <= 0) return;
    _guideLeftTime -= dt;
    if (_guideLeftTime > 0) return;
    CompItem* last = LastPage();
    if (!last) return;
    const engine::Vector3 cell = last->GetSuggestItemPosition();
    // A position at the origin stands for no cell to suggest; the squared length is compared with
    // a tiny value, since floats need not be exactly 0. Without a cell, or with another panel in
    // front, the wait starts over.
    const bool some = cell.x * cell.x + cell.y * cell.y + cell.z * cell.z >= 1e-10f;
    if (some && UIManager::Instance().CheckIsMainSinglePanel(kPanelName)) {
        UIManager::Instance().ShowPanel(kHandGuidePanel, {}, true);
        EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePosition, cell);
        Invoke(
            "WaitRemoveSingleHandlGuide",
            [] { UIManager::Instance().RemovePanel(kHandGuidePanel, {}, true); }, kHintShown);
        _guideLeftTime = kGuideAfterHint;
    } else {
        _guideLeftTime = kGuideAfterTouch;
    }
}

// Shared by the close button and the back key. Unlike BackToPath it leaves the run's data alone,
// so the run can be continued.
void CompAllLevelGamePlayUIPanel::ClosePanel() {
    EventManager::Instance().FireValueEvent(EventName::UpdateHelpGameVisibleState, true);
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void CompAllLevelGamePlayUIPanel::DoKeyBack(int64_t) {
    ClosePanel();
}

void CompAllLevelGamePlayUIPanel::OnDestroy() {
    // The list's callback holds a pointer to this panel, so it is cut before the fields it uses
    // are torn down.
    if (ScrollRect_AutoAdsorption_Inertia* list = _scrollRectAuto.get()) list->OnValueChanged = nullptr;
    ReleasePicture(_texture2D, _firstImage.get(), _bgImage.get());
    ReleasePicture(_texture2DFade, _FirstFadeImage.get(), _bgForFadeImage.get());
    _compItemList.clear();
    SpriteAtlasDataManager::Instance().UnLoadSpriteAtlas(kAtlas);
    EventManager::Instance().PostNameEvent(EventName::BackToMain);
    UIPanel::OnDestroy();
}

void RegisterCompAllLevelGamePlayUIPanel() {
    RegisterCompBoardComponents();
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // The Find test keeps the panel from being registered twice when this is called again.
    if (!r.Find("CompAllLevelGamePlayUIPanel"))
        r.Register<CompAllLevelGamePlayUIPanel>("CompAllLevelGamePlayUIPanel");
}

}  // namespace tessavel
