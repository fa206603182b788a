// The board's level strip, its countdown, the book counter and the pass counters.
#include <algorithm>

#include "board/core/ForceGuideData.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeEndRules.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "events/merge_boards/MergeBoardStripRules.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/ImageWidgets.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

constexpr const char* kBuyBoxPanel = "NewMergeBuyBoxUIPanel";
constexpr const char* kTimerInvoke = "UpdateTime";
constexpr const char* kPictureRoot = "Assets/Textures/Texture/NewMerge/";

// World position to screen pixels through the UI root's camera; without a root a null camera is
// passed.
engine::Vector2 ScreenOf(engine::Vector3 world) {
    UIRoot* root = UIRoot::Instance();
    return engine::RectTransformUtility::WorldToScreenPoint(root ? root->Camera.get() : nullptr, world);
}

// Factor that turns a horizontal pixel distance into canvas units; 1 without a UI root, so the
// distance then stays in pixels.
float CanvasPerPixelX() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->ScaleFactor().x : 1.0f;
}

}  // namespace

// The stored value is clamped before the fill is drawn: 12 on a maxValue of 10 is kept as 10 and
// fills the bar completely. The value is kept even when there is no fill image, and a maxValue of
// 0 shows an empty bar instead of dividing by zero.
void MergeBoardSlider::SetValue(float value) {
    _value = std::clamp(value, 0.0f, maxValue);
    if (fill) fill->SetFillAmount(maxValue > 0 ? _value / maxValue : 0.0f);
}

float MergeBoardPanel::GetSliderProgress() const {
    return GetSliderProgress(Merge().LevelIndex());
}

float MergeBoardPanel::GetSliderProgress(int index) const {
    return mergeboard::SliderValue(_strategy->variant(), index);
}

// Puts the bar straight at the current level's progress; the animated fill belongs to
// SetSliderPosX, which runs when a level is gained.
void MergeBoardPanel::StartStrip() {
    DressStrip();
    if (slider) slider->SetValue(GetSliderProgress());
    ClickWhenFree(_buyBoxBtn.get(), [] { UIManager::Instance().ShowPanelAsync(kBuyBoxPanel); });
    ClickWhenFree(_progressGiftBtn.get(), [] { UIManager::Instance().ShowPanelAsync(kProgressGiftPanel); });
}

void MergeBoardPanel::DressStrip() {
    const int theme = LoopActivityManager::Instance().GetThemeId();
    const std::optional<newmergeend::Dressing> dressing = newmergeend::DressingFor(theme);
    // A theme without a dressing keeps the pictures the strip already has.
    if (!dressing) return;
    auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
    // One keeper on the board's object is reused, so calling this again doesn't stack components.
    if (!keeper) keeper = gameObject()->AddComponent<SpriteKeeper>();
    auto keep = [&](const std::string& relative) { return keeper->Keep(kPictureRoot + relative); };
    for (size_t k = 0; k < levelIcons.size(); ++k) {
        ChangeSprite* icon = levelIcons[k].get();
        if (!icon) continue;
        // Slot 0 holds the picture for a level not reached yet and slot 1 the one for a reached
        // level; UpdateSliderIcon relies on this order. Picture numbers start at 1, so
        // levelIcons[0] asks for number 1.
        icon->SpriteArray.resize(2);
        icon->SetSprite(0, keep(newmergeend::IconSprite(dressing->iconPrefix, int(k) + 1, false)));
        icon->SetSprite(1, keep(newmergeend::IconSprite(dressing->iconPrefix, int(k) + 1, true)));
    }
    if (slider && slider->fill) {
        // The bar's pictures are replaced only when the new one was obtained; otherwise the old
        // one stays.
        if (engine::Sprite* front = keep(dressing->barFront)) slider->fill->SetSprite(front);
        if (auto* back = slider->gameObject()->GetComponent<engine::Image>())
            if (engine::Sprite* s = keep(dressing->barBack)) back->SetSprite(s);
    }
}

// ---- Strip and slider ------------------------------------------------------------------------

float MergeBoardPanel::StripEndX(float preX) const {
    // Finds the x the strip should rest at for the current level. The farm always measures it from
    // the icon's real place on screen and the egg does so only on long screens; the other cases
    // read a fixed table. When measuring isn't possible, preX comes back and the strip stays where
    // it is.
    const mergeboard::Variant variant = _strategy->variant();
    const int L = mergeboard::StripLevel(Merge().LevelIndex(), Merge().GetMaxLevel());
    const bool measured = variant == mergeboard::Variant::Farm ||
                          (variant == mergeboard::Variant::Egg && UIRoot::IsLongScreen());
    if (!measured) return mergeboard::StripTableX(variant, L);
    if (levelIcons.empty() || !contentRect) return preX;
    // The index is capped to the last icon, so a strip with fewer icons than the rule expects aims
    // at its end instead of reading past the list.
    const int index = std::min(mergeboard::StripIconIndex(variant, L), int(levelIcons.size()) - 1);
    ChangeSprite* icon = levelIcons[size_t(index)].get();
    if (!icon) return preX;
    // Signed distance from the icon to the scroll area's origin, in canvas units: origin at 540
    // px, icon at 800 px and a factor of 1.5 give -390. The sign is kept because MeasuredStripX
    // combines it with preX.
    float a = (ScreenOf(contentRect->transform()->position()).x - ScreenOf(icon->transform()->position()).x) *
              CanvasPerPixelX();
    if (variant == mergeboard::Variant::Farm) a /= mergeboard::kFarmMeasureDivisor;
    return mergeboard::MeasuredStripX(variant, preX, a);
}

// Without a new level it only moves the strip, by tween or at once. With one it starts a sequence:
// lock touches, freeze scrolling, fill the bar, then RunNewLevel. The target x is worked out
// before any of this and carried along, so the final move uses the position measured at the start.
void MergeBoardPanel::SetSliderPosX(bool isCreateNew, bool withAnim, bool showProgressGuide) {
    const engine::Vector2 pre = content ? content->anchoredPosition() : engine::Vector2{0, 0};
    const float endX = StripEndX(pre.x);
    if (!isCreateNew) {
        if (!content) return;
        if (withAnim)
            engine::Tween::DOAnchorPos(content.get(), {endX, pre.y}, mergeboard::kStripMoveTime).SetLink(content->gameObject());
        else
            content->SetAnchoredPosition({endX, pre.y});
        return;
    }
    LockTouch(mergeboard::kNewLevelLock);
    // Scrolling stays off until RunNewLevel turns it on again, so each path below has to end in
    // that call.
    if (contentRect) contentRect->SetEnabled(false);
    engine::Ref<MergeBoardPanel> self(this);
    // Holds the board by a reference that is checked when the step runs, since the fill takes time
    // and the board may be gone by then.
    auto next = [self, endX, y = pre.y, showProgressGuide] {
        if (MergeBoardPanel* p = self.get()) p->RunNewLevel(endX, y, showProgressGuide);
    };
    if (!slider) {
        // With no bar to animate, the same total time passes before the next step, so the sequence
        // keeps its rhythm.
        DelayTimeToDo(mergeboard::kSliderFillDelay + mergeboard::kSliderFillTime, next);
        return;
    }
    MergeBoardSlider* bar = slider.get();
    engine::Tween::To([bar] { return bar->value(); }, [bar](float v) { bar->SetValue(v); },
                      GetSliderProgress(), mergeboard::kSliderFillTime)
        .SetDelay(mergeboard::kSliderFillDelay)
        .SetEase(engine::Ease::Linear)
        .OnComplete(next)
        .SetLink(gameObject());
}

// Second stage of a gained level, after the bar has filled. The egg and door go straight on to the
// guides; the farm first opens its new area and continues from that callback.
void MergeBoardPanel::RunNewLevel(float endX, float y, bool showProgressGuide) {
    if (contentRect) contentRect->SetEnabled(true);
    UpdateSliderIcon(true, {});
    if (_strategy->variant() != mergeboard::Variant::Farm) {
        NewLevelGuidesAndStep(endX, y, showProgressGuide);
        return;
    }
    engine::Ref<MergeBoardPanel> self(this);
    UnlockNewArea([self, endX, y, showProgressGuide] {
        MergeBoardPanel* p = self.get();
        if (!p) return;
        p->UpdateKeyShow(true, [self] {
            if (MergeBoardPanel* q = self.get()) q->ShowFirstNewAreaItem();
        });
        // Called right after UpdateKeyShow has been started, not from its callback, so the guides
        // and the strip's move don't wait for the new item's page.
        p->NewLevelGuidesAndStep(endX, y, showProgressGuide);
    });
}

// Announces at most one item: the first on the board that lies in the newest open area, is listed
// in kFarmNewAreaIds and isn't unlocked yet. The return after it keeps several new items from
// opening pages on top of each other; the others are left unannounced here.
void MergeBoardPanel::ShowFirstNewAreaItem() {
    const int area = Merge().HaveUnlockAreaId();
    for (const auto& ref : newMergeItems) {
        MergeItemView* item = ref.get();
        if (!item) continue;
        const int id = item->GetId();
        if (Merge().GetCellData(item->gridID()).AreaId != area) continue;
        if (std::find(std::begin(mergeboard::kFarmNewAreaIds), std::end(mergeboard::kFarmNewAreaIds), id) ==
            std::end(mergeboard::kFarmNewAreaIds))
            continue;
        if (Merge().CheckUnlock(id)) continue;
        ShowGetNewItem(id, item->transform()->position());
        return;
    }
}

// Last stage of a gained level: shows a guide if one is due, hands touches back, and after a delay
// either opens the slider guide or moves the strip to endX.
void MergeBoardPanel::NewLevelGuidesAndStep(float endX, float y, bool showProgressGuide) {
    const mergeboard::Variant variant = _strategy->variant();
    if (!Merge().GuideLittleGoldOver() && HaveItemId(mergeboard::kSmallGoldGuideId)) {
        // Marked as done before the guide opens, so it shows once; later levels take the other
        // branch.
        Merge().SetGuideLittleGoldOver(true);
        // The panel is shown before the event fires, so that it is there when the guide's position
        // is sent.
        UIManager::Instance().ShowPanel(kSingleHandGuide);
        GameForceGuideData data;
        data.ScreenPosition = ScreenOf(GetTargetTypePosition(mergeboard::kSmallGoldGuideId));
        data.Size = {0, 0};
        data.Scale = 0.0f;
        // The farm sends a scale of 0; the egg and door send the scale of their item background,
        // or 0 when that is absent.
        if (variant != mergeboard::Variant::Farm)
            if (_mergeItemsBgContent) data.Scale = _mergeItemsBgContent->localScale().x;
        EventManager::Instance().FireValueEvent(EventName::NewMergeLittleGoldGuide, data);
    } else {
        CheckQipaoGuide();
    }
    // Replaces the long lock set at the start of the sequence: whatever was left of it, 0.1 s
    // remains from here.
    ResetTouch(0.1f);
    if (showProgressGuide && Merge().GuideStep() == mergeboard::kSliderGuideStep)
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    // Owned by the board on every variant: a board closed within the second drops the step.
    engine::Ref<MergeBoardPanel> self(this);
    DelayTimeToDo(mergeboard::kNewLevelStep, [self, endX, y, showProgressGuide] {
        MergeBoardPanel* p = self.get();
        if (!p) return;
        // The guide step is read again because it may have changed during the delay. If the guide
        // opens, the strip isn't moved here.
        if (showProgressGuide && Merge().GuideStep() == mergeboard::kSliderGuideStep) {
            p->ShowGuide(Merge().GuideStep());
        } else if (p->content) {
            engine::Tween::DOAnchorPos(p->content.get(), {endX, y}, mergeboard::kStripMoveTime)
                .SetLink(p->content->gameObject());
        }
    });
    // On a key level the door board may check its unlock. With area 3 the flag waits for the
    // OnEnterNextStep2Core callback, so the check can't come before that step has finished; with
    // other areas it is set at once.
    if (variant == mergeboard::Variant::Door && Merge().checkIsKeyIndex(Merge().LevelIndex())) {
        if (Merge().HaveUnlockAreaId() == 3) {
            OnEnterNextStep2Core([self] {
                if (MergeBoardPanel* p = self.get()) p->_checkDoorUnlock = true;
            });
        } else {
            _checkDoorUnlock = true;
        }
    }
}

// Draws each icon by its place against the current level. With level 3 just gained, icons 0 and 1
// show the reached picture, icon 2 goes to ChangeNewIcon and the rest show the unreached one. The
// callback is passed on only with that new icon; when isNew is false it isn't called. Only one
// index can match, so the callback is moved at most once.
void MergeBoardPanel::UpdateSliderIcon(bool isNew, std::function<void()> callback) {
    const int reached = Merge().LevelIndex();
    for (size_t i = 0; i < levelIcons.size(); ++i) {
        ChangeSprite* icon = levelIcons[i].get();
        if (!icon) continue;
        const int k = int(i);
        // The strip's pictures fill their slots (they are drawn larger than shown).
        if (k >= reached) icon->ChangeImageToIndex(0, false);
        else if (isNew && k == reached - 1) ChangeNewIcon(icon, std::move(callback));
        else icon->ChangeImageToIndex(1, false);
    }
}

// Brings a key icon into view. True means the strip is scrolling and the callback will follow;
// false means nothing moves and the callback isn't called, so the caller has to go on by itself.
bool MergeBoardPanel::ScrollStripToKey(int recentKey, int previousKey, const std::function<void()>& callback) {
    // Keys count from 1, and the recent key wins over the previous one: recentKey 0 with
    // previousKey 4 looks at levelIcons[3].
    const int key = recentKey >= 1 ? recentKey : previousKey;
    if (key < 1 || size_t(key) > levelIcons.size() || !levelIcons[size_t(key - 1)] || !contentRect) return false;
    UIRoot* root = UIRoot::Instance();
    const engine::Camera* camera = root ? root->Camera.get() : nullptr;
    const engine::Vector2 point = ScreenOf(levelIcons[size_t(key - 1)]->transform()->position());
    auto* view = dynamic_cast<engine::RectTransform*>(contentRect->transform());
    // An icon already inside the scroll area needs no move.
    if (!view || engine::RectTransformUtility::RectangleContainsScreenPoint(view, point, camera)) return false;
    // Out of view: the strip runs to its far end, then the caller goes on.
    engine::ScrollRect* strip = contentRect.get();
    engine::Tween::To([strip] { return strip->horizontalNormalizedPosition(); },
                      [strip](float v) { strip->SetHorizontalNormalizedPosition(v); }, 1.0f, 0.3f)
        .OnComplete([callback] {
            if (callback) callback();
        })
        .SetLink(gameObject());
    return true;
}

void MergeBoardPanel::UpdateTipText() {
    if (!_tipText) return;
    const int theme = LoopActivityManager::Instance().GetThemeId();
    const int key = mergeboard::TipKey(_strategy->variant(), Merge().LevelIndex(), Merge().GetMaxLevel(),
                                       mergeboard::DoorShowAreaId(theme, Merge().HaveUnlockAreaId()));
    // A key of 0 or less leaves the present tip in place.
    if (key > 0) _tipText->SetKey(key);
}

// ---- Countdown -------------------------------------------------------------------------------

void MergeBoardPanel::UpdateTime() {
    // One tick of the countdown: the time left is turned into a text and a colour, which go to
    // each of the three labels that exists. While time remains, the hand gets another turn.
    const mergeboard::Variant variant = _strategy->variant();
    const std::int64_t left = LoopActivityManager::Instance().GetEndTime() - LoopActivityManager::NowMs();
    const mergeboard::CountdownShow show = mergeboard::Countdown(variant, left);
    LocalizationManager& texts = LocalizationManager::Instance();
    std::string line;
    switch (show.kind) {
        case mergeboard::CountdownShow::Kind::Ended:
            line = texts.GetLocalizationString(mergeboard::kCountdownOverKey);
            break;
        case mergeboard::CountdownShow::Kind::DaysHours:
            line = LocalizationManager::FormatLocalized(texts.GetLocalizationString(mergeboard::kCountdownDaysKey),
                                                        show.days, show.hours);
            break;
        case mergeboard::CountdownShow::Kind::Clock: line = show.clock; break;
    }
    for (engine::Text* text : {_cutdownText.get(), _giftCutdownText.get(), _progressGiftCutdownText.get()}) {
        if (!text) continue;
        text->SetText(line);
        text->SetColor(show.colour);
    }
    if (show.kind == mergeboard::CountdownShow::Kind::Ended) {
        // Stops the repeating call, as there is nothing left to count.
        CancelInvoke(kTimerInvoke);
        if (_timePointer) {
            // The running turn is killed before the hand is set to zero, or it would go on
            // rotating it away from there.
            engine::Tween::Kill(_timePointer.get());
            _timePointer->SetLocalEulerAngles({0, 0, 0});
        }
        if (_giftBtn) _giftBtn->gameObject()->SetActive(false);
        if (_buyBoxIcon) _buyBoxIcon->SetActive(false);
        if (_buyBoxBtn) _buyBoxBtn->gameObject()->SetActive(false);
        // A purchase panel already open is closed too, because hiding its button only prevents new
        // openings.
        if (UIManager::Instance().CheckPanelIsShow(kBuyBoxPanel)) UIManager::Instance().RemovePanel(kBuyBoxPanel);
        return;
    }
    // The angle is added to the hand's present rotation, so each tick carries on from where the
    // last one ended.
    if (_timePointer)
        engine::Tween::DOLocalRotate(_timePointer.get(), {0, 0, mergeboard::kHandTurn}, mergeboard::kHandTurnTime,
                                     engine::RotateMode::LocalAxisAdd)
            .SetLink(_timePointer->gameObject());
}

// ---- Book and pass counters ------------------------------------------------------------------

void MergeBoardPanel::OnUpdateBookProgress() {
    // Only the found count depends on the variant, with the egg and door leaving some items out;
    // the total after the slash comes from GetIdsCount for all three.
    NewMergeManager& merge = Merge();
    int found = 0;
    switch (_strategy->variant()) {
        case mergeboard::Variant::Farm: found = merge.GetUnlockCount(); break;
        case mergeboard::Variant::Egg: found = merge.GetUnlockCountExcept(4, 0); break;
        case mergeboard::Variant::Door: found = merge.GetUnlockCountExcept(4); break;
    }
    if (_bookProgressText) _bookProgressText->SetText(std::to_string(found) + "/" + std::to_string(merge.GetIdsCount()));
    if (_bookRedPoint) _bookRedPoint->SetActive(merge.CheckHaveReward());
}

void MergeBoardPanel::OnRefreshProgressAwardCount(int valueType) {
    _canGetProgressAwardCount = valueType;
    UpdatePrigressGiftRedPoint();
}

// The number is written only above 0; at 0 the red point is hidden and the text keeps its last
// value.
void MergeBoardPanel::UpdatePrigressGiftRedPoint() {
    if (_progressGiftRedPoint) _progressGiftRedPoint->SetActive(_canGetProgressAwardCount > 0);
    if (_canGetProgressAwardCount > 0 && _progressGiftCanGetAwardCountText)
        _progressGiftCanGetAwardCountText->SetText(std::to_string(_canGetProgressAwardCount));
}

void MergeBoardPanel::OnCheckShowGetProgressAward() {
    // The lists are rebuilt before CheckShowGetProgressAward runs, because that call sets the
    // count back to 0 and this test would then fail. They are cleared first so that old entries
    // don't stay beside the new ones.
    if (Merge().ProgressAwardCount() > 0) {
        _boxFirstList.clear();
        _boxSecondList.clear();
        Merge().GetSortList(_boxFirstList, _boxSecondList);
        UpdateBoxCount(false);
    }
    CheckShowGetProgressAward();
}

void MergeBoardPanel::CheckShowGetProgressAward() {
    if (Merge().ProgressAwardCount() <= 0) return;
    // The count is zeroed before the animation starts, so a second call in the meantime returns
    // early and the same awards aren't played twice.
    Merge().SetProgressAwardCount(0);
    ++_receiveAnimCount;
    PlayReceiveAnim();
}

}  // namespace tessavel
