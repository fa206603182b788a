/*
 * Binds one task record to a prebuilt node tree and animates the changes. BuildDailyTaskItem makes
 * the tree and fills Parts, and SetData then derives every look from the record, the day index and
 * its flags. Claims, coin gains and the animations start from that bound state; GetAward and the
 * coin run come back through SetData once the record has changed. The row keeps a bare pointer to
 * the record, so whoever binds it must keep the record alive and in place. The count last shown,
 * _pregressValue, tells a real gain from an event that does not concern this row.
 */
#include "daily/tasks/DailyTaskItem.h"

#include <algorithm>
#include <string>

#include "daily/tasks/DailyTaskManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/StringFormat.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Shared by the bar and the count, so both arrive at the same moment.
constexpr float kProgressSeconds = 0.8f;
// The pause between the end of the run and the rebinding that shows the finished look.
constexpr float kSetAfterSeconds = 0.13f;
constexpr const char* kFinishSound = "SoundCommon/FinishGetCoin";

// Both overloads skip an empty reference, so a row with only some of its parts can still be bound.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
void Show(const engine::Ref<engine::RectTransform>& rt, bool shown) {
    if (rt) rt->gameObject()->SetActive(shown);
}

}  // namespace

// Kinds whose wording changes with the number have three keys: one for 1, one for 2 to 4 and one
// for everything else, 0 included. A login target of 3 gives 4020010, a target of 7 gives 4020011.
// SetData takes the result 0 as "no sentence".
int DailyTaskItem::SentenceKey(int taskType, int target) {
    auto byTarget = [target](int one, int few, int many) { return target == 1 ? one : target <= 4 && target >= 2 ? few : many; };
    switch (static_cast<TaskType>(taskType)) {
        case TaskType::LoginCount: return byTarget(4020009, 4020010, 4020011);
        case TaskType::CompleteLevelCount: return 4020012;
        case TaskType::GetPiecesCount: return 4020013;
        case TaskType::CompleteDailyLevelCount: return byTarget(4020014, 4020015, 4020016);
        case TaskType::TotalComboCount: return 4020017;
        case TaskType::ComplteHelpChapterCount: return byTarget(4020018, 4020019, 4020020);
        case TaskType::DecorationCount: {
            // A count ending in 1 reads in the general plural, like those ending in 5 to 9 and 0.
            const int rest = ((target % 10) + 10) % 10;
            // Only the last digit decides here, unlike byTarget: 22 and 12 both leave 2 and give
            // 4020021, while 21 leaves 1 and gives 4020022.
            return rest >= 2 && rest <= 4 ? 4020021 : 4020022;
        }
        case TaskType::GetCoinCount: return 4020023;
        case TaskType::UseCoinCount: return 4020024;
        default: return 0;
    }
}

// With 3 of 10, 3 x 369 / 10 is cut to 110 and the width is 147; 10 of 10 gives the full 406. The
// product is taken in 64 bits because a large coin count times 369 would overflow an int. The
// first line also keeps a target of 0 out of the division.
int DailyTaskItem::BarWidth(int count, int target) {
    if (count <= 0 || target <= 0) return 0;
    return ProgressMinLength + static_cast<int>(static_cast<long long>(count) * (ProgressMaxLength - ProgressMinLength) /
                                                target);
}

// Stays true after the claim, so "waiting for the claim" has to be tested as finished and not
// claimed. Both tests are false on an unbound row.
bool DailyTaskItem::Finished() const {
    return _taskShowData && _taskShowData->Count >= _taskShowData->TargetCount;
}

bool DailyTaskItem::Claimed() const {
    return _taskShowData && _taskShowData->HaveReceiveAward;
}

void DailyTaskItem::Start() {
    // The handler can be attached once for the row's whole life: GetAward reads the record bound
    // at the time of the click.
    if (_parts.claimBtn) AddButtonClick(_parts.claimBtn.get(), [this] { GetAward(); });
    if (_parts.darkBtn)
        AddButtonClick(_parts.darkBtn.get(), [this] {
            // The lock sits under the dark cover, so its own active flag is not enough; the whole
            // chain above it must be active too.
            if (_lockAnim && _parts.lockTransform && _parts.lockTransform->gameObject()->activeInHierarchy())
                _lockAnim->PlayClickAnim();
        });
}

// Tied to enabling rather than to Start, so a hidden row does not react to coin gains or automatic
// claims. OnDisable must name the same pairs of event and handler, or a registration would stay
// behind.
void DailyTaskItem::OnEnable() {
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::UpdateGetCoinTaskProgress, this, &DailyTaskItem::OnUpdateGetCoinTaskProgress);
    events.RegisterEvent(EventName::DailyTaskAutoGetAward, this, &DailyTaskItem::OnDailyTaskAutoGetAward);
}

void DailyTaskItem::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateGetCoinTaskProgress, this, &DailyTaskItem::OnUpdateGetCoinTaskProgress);
    events.UnRegisterEvent(EventName::DailyTaskAutoGetAward, this, &DailyTaskItem::OnDailyTaskAutoGetAward);
}

void DailyTaskItem::OnDestroy() {
    // The lock animation is borrowed from GameTools, so it is handed back before the row goes.
    ShowLock(false);
    BaseMonoBehaviour::OnDestroy();
}

// May be called again at any time: each part is set from the record and not from its former state.
// dayIndex counts from 0 for Monday. Passing null unbinds the row and leaves its look as it was.
void DailyTaskItem::SetData(TaskShowData* task, int dayIndex, bool canShowCompelteDark, bool canShowCliamAnim,
                            bool showRealWaitClaim, bool ignoreDarkCover) {
    // Only the pointer is kept. GetAward writes the claimed flag through it, and a later gain is
    // noticed because the record changes behind it.
    _taskShowData = task;
    _dayIndex = dayIndex;
    if (!task) return;
    const bool finished = Finished();
    const bool claimed = Claimed();
    const bool waiting = finished && !claimed;
    DailyTaskManager& manager = DailyTaskManager::Instance();
    const int today = manager.GetTodayDayIndex();
    // CheckCanShowStar counts days from 1, hence the + 1. A day can have come and still be closed,
    // because CreateTask opens only the days before today.
    const bool unlocked = manager.CheckCanShowStar(dayIndex + 1);
    const bool future = dayIndex > today;

    Show(_parts.normalBg, !finished);
    Show(_parts.completeBg, finished);
    if (_parts.claimBtn) _parts.claimBtn->SetInteractable(waiting);

    // Icon names count from 1, so kind 0 uses task_icon_dec_1.
    if (_parts.iconImage)
        _parts.iconImage->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(
            kIconAtlas, "task_icon_dec_" + std::to_string(task->TaskType + 1)));

    const int key = SentenceKey(task->TaskType, task->TargetCount);
    // Key 0 skips the lookup and leaves the sentence empty.
    const std::string sentence =
        key ? Format(LocalizationManager::Instance().GetLocalizationString(key), task->TargetCount) : std::string();
    // All three looks get the sentence, so switching between them needs no further text update.
    for (const auto& text : {_parts.waitGetAwardContentText, _parts.inProgressContentText, _parts.completeContentText})
        if (text) text->SetText(sentence, true);

    if (_parts.darkTransform) {
        // Three reasons bring the cover: a day still to come, a day not yet opened, and a claimed
        // task if the caller wants those dimmed. ignoreDarkCover overrules them all, but not the
        // lock below.
        const bool dark = !ignoreDarkCover && (future || (claimed && canShowCompelteDark) || !unlocked);
        Show(_parts.darkTransform, dark);
        // GetAward and PlayEndAnim leave the alpha at 0 or partway, so a cover shown by binding
        // has to be made opaque again.
        if (dark && _parts.darkCanvasGroup) _parts.darkCanvasGroup->SetAlpha(1.0f);
    }

    // A finished, unclaimed task has two looks, and showRealWaitClaim picks one of them; after the
    // claim both are hidden.
    Show(_parts.waitGetAwardTransform, waiting && showRealWaitClaim);
    Show(_parts.overProgressTransform, waiting && !showRealWaitClaim);

    // A task can be finished before its day comes, since progress is counted for the whole week;
    // the pulse waits for the day.
    if (canShowCliamAnim && waiting && !future)
        PlayWaitClaimAnim();
    else
        StopWaitClaimAnim();

    Show(_parts.inProgressTransform, !finished);
    const std::string countText = Format("{0}/{1}", task->Count, task->TargetCount);
    if (!finished) {
        // Casting after BarWidth keeps whole widths, the same values DoProgressAnim runs towards.
        SetBar(static_cast<float>(BarWidth(task->Count, task->TargetCount)));
        if (_parts.inProgressProgressText) _parts.inProgressProgressText->SetText(countText, false);
    } else {
        for (const auto& text : {_parts.overProgressProgressText, _parts.waitGetAwardProgressText})
            if (text) text->SetText(countText, false);
    }

    Show(_parts.completeTransform, claimed);
    // Marks the count as already shown, so OnUpdateGetCoinTaskProgress runs only for gains made
    // after this binding.
    _pregressValue = task->Count;
    // The star and the done stamp share the right end of the row; one needs an unclaimed task and
    // the other a claimed one, so they do not overlap.
    Show(_parts.starTransform, unlocked && !future && !claimed);
    Show(_parts.completeStateTransform, !future && claimed);
    ShowLock(future || !unlocked);
}

// Changes the width alone. The fill's pivot is on its left edge, so it grows to the right.
void DailyTaskItem::SetBar(float width) {
    if (!_parts.inProgressProgressTransform) return;
    Vector2 size = _parts.inProgressProgressTransform->sizeDelta();
    size.x = width;
    _parts.inProgressProgressTransform->SetSizeDelta(size);
}

void DailyTaskItem::ShowLock(bool shown) {
    // A row without a place for the lock takes the same path as hiding, so an animation it still
    // holds is returned. Clearing the reference keeps it from being returned twice.
    if (!shown || !_parts.lockTransform) {
        if (_lockAnim) GameTools::RecycleLockAnim(_lockAnim.get());
        _lockAnim = nullptr;
        return;
    }
    // The animation held so far is passed along. Scale and position are set each time because the
    // object is shared through GameTools and may come with other values.
    _lockAnim = GameTools::GetLockAnim(_lockAnim.get(), _parts.lockTransform.get());
    if (!_lockAnim) return;
    _lockAnim->Init();
    _lockAnim->transform()->SetLocalScale({1, 1, 1});
    _lockAnim->transform()->SetLocalPosition({5, 15, 0});
}

// Reached from the claim button and from the automatic claim event. The guard makes a second call
// do nothing, so one claim sends one CompleteTask event.
void DailyTaskItem::GetAward() {
    if (!_taskShowData || !Finished() || Claimed()) return;
    StopWaitClaimAnim();
    // Must come before SetData, which would otherwise bind the task as still waiting and leave the
    // claim button active.
    _taskShowData->HaveReceiveAward = true;
    SetData(_taskShowData, _dayIndex, false, true, true, false);
    // Sets the starting point for PlayEndAnim: the stamp is active but has no size, and the cover
    // is transparent. Without this the stamp would already be at full size when its animation
    // starts.
    if (_parts.completeStateTransform) _parts.completeStateTransform->SetLocalScale({0, 0, 1});
    if (_parts.darkCanvasGroup) _parts.darkCanvasGroup->SetAlpha(0.0f);
    // Taken by value, so the delayed event needs neither the row nor the record.
    const int id = _taskShowData->TaskId;
    DoNextFrame([id] { EventManager::Instance().FireValueEvent(EventName::CompleteTask, id); });
}

// Moves the finished background and the content under the animated root, so that scaling one node
// pulses them together. The root's active flag doubles as "already running": a repeated call
// neither moves the parts again nor restarts the loop.
void DailyTaskItem::PlayWaitClaimAnim() {
    if (_parts.claimAnimRoot && !_parts.claimAnimRoot->gameObject()->activeSelf()) {
        if (_parts.animContentRoot) {
            if (_parts.completeBg) _parts.completeBg->transform()->SetParent(_parts.animContentRoot.get(), false);
            if (_parts.contentTransform) _parts.contentTransform->SetParent(_parts.animContentRoot.get(), false);
        }
        _parts.claimAnimRoot->gameObject()->SetActive(true);
        _claimLoop.Kill();
        _parts.claimAnimRoot->SetLocalScale({1, 1, 1});
        // Half a second up to 1.04 and half a second back, without end; StopWaitClaimAnim has to
        // kill it.
        _claimLoop = engine::Tween::DOScale(_parts.claimAnimRoot.get(), 1.04f, 0.5f)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetEase(engine::Ease::InOutSine);
    }
    Show(_parts.progressOverTransForm, false);
}

// Undoes PlayWaitClaimAnim and does nothing when the pulse is not running, so SetData can call it
// on each binding.
void DailyTaskItem::StopWaitClaimAnim() {
    if (!_parts.claimAnimRoot || !_parts.claimAnimRoot->gameObject()->activeSelf()) return;
    _claimLoop.Kill();
    engine::Transform* row = transform();
    // Back under the row, below the claim button and the cover.
    if (_parts.completeBg) {
        _parts.completeBg->transform()->SetParent(row, false);
        // Sibling order is the drawing order. Index 1 is right above Bg, which pushes ClaimAnim to
        // 2.
        _parts.completeBg->transform()->SetSiblingIndex(1);
        _parts.completeBg->transform()->SetLocalScale({1, 1, 1});
    }
    if (_parts.contentTransform) {
        _parts.contentTransform->SetParent(row, false);
        // With ClaimAnim at 2 the content lands at 3, which restores the template's order: Bg,
        // CompleteBg, ClaimAnim, Content, ClaimBtn, Dark. The background must be back first, or
        // this index would be one too low.
        _parts.contentTransform->SetSiblingIndex(_parts.claimAnimRoot->GetSiblingIndex() + 1);
        _parts.contentTransform->SetLocalScale({1, 1, 1});
    }
    _parts.claimAnimRoot->SetLocalScale({1, 1, 1});
    _parts.claimAnimRoot->gameObject()->SetActive(false);
}

// Starts the pulse late, after a progress run has had its glow. The glow is put out even when the
// task does not qualify.
void DailyTaskItem::CheckShowClaimAnim() {
    if (Finished() && !Claimed() && _dayIndex <= DailyTaskManager::Instance().GetTodayDayIndex()) PlayWaitClaimAnim();
    Show(_parts.progressOverTransForm, false);
}

// Continues from what GetAward prepared. The stamp grows from its current scale, whereas the cover
// is reset to transparent here. The cover is switched on by hand because GetAward binds without
// dimming claimed tasks.
void DailyTaskItem::PlayEndAnim(float delayTime) {
    if (_parts.completeStateTransform)
        engine::Tween::DOScale(_parts.completeStateTransform.get(), 1.0f, 0.4f).SetDelay(delayTime);
    if (_parts.darkTransform && _parts.darkCanvasGroup) {
        _parts.darkTransform->gameObject()->SetActive(true);
        _parts.darkCanvasGroup->SetAlpha(0.0f);
        engine::Tween::DOFade(_parts.darkCanvasGroup.get(), 1.0f, 0.4f).SetDelay(delayTime);
    }
}

// Makes the row small and its plain background clear at once, then waits frameCount frames and a
// further delayTime before growing it. Different values from row to row give a staggered entrance.
void DailyTaskItem::PlayFadeInAnim(int frameCount, float delayTime) {
    if (_parts.bgCanvasGroup) _parts.bgCanvasGroup->SetAlpha(0.0f);
    transform()->SetLocalScale({0.5f, 0.5f, 1});
    engine::Ref<DailyTaskItem> self(this);
    DelayFrameToDo(frameCount, [self, delayTime] {
        // The row may be gone when the frames have passed, so the reference is tested before use.
        if (!self) return;
        if (self->_parts.bgCanvasGroup)
            engine::Tween::DOFade(self->_parts.bgCanvasGroup.get(), 1.0f, 0.2f).SetDelay(delayTime);
        engine::Tween::DOScale(self->transform(), 1.0f, 0.2f).SetDelay(delayTime);
    });
}

// Plays the opening of a day on a row bound while it was closed. It changes only the look; the
// opened day itself is recorded by DailyTaskManager::SetCanShowStar.
void DailyTaskItem::ForceCanShowStar() {
    ShowLock(false);
    if (_parts.darkCanvasGroup) {
        engine::Ref<engine::RectTransform> dark = _parts.darkTransform;
        // The cover is switched off only after the fade, since an active cover would go on taking
        // the clicks meant for the claim button even when transparent.
        engine::Tween::DOFade(_parts.darkCanvasGroup.get(), 0.0f, 0.2f).SetDelay(0.5f).OnComplete([dark] {
            if (dark) dark->gameObject()->SetActive(false);
        });
    }
    if (_parts.starTransform) {
        _parts.starTransform->gameObject()->SetActive(true);
        _parts.starTransform->SetLocalScale({0, 0, 1});
        engine::Tween::DOScale(_parts.starTransform.get(), 1.0f, 0.2f).SetDelay(0.5f);
    }
}

// Moves _pregressValue along with the text, so a run that is cut short leaves the count that was
// really on screen.
void DailyTaskItem::ShowCount(int count) {
    _pregressValue = count;
    if (_parts.inProgressProgressText && _taskShowData)
        _parts.inProgressProgressText->SetText(Format("{0}/{1}", count, _taskShowData->TargetCount), false);
}

// Runs bar and count from what is shown now to endValue. From 5 to 8 of 10 the bar goes from 221
// to 332. A new run replaces the old one midway and continues from there without a jump. The
// callback comes last, after the glow and the sound, and is skipped if the row is gone.
void DailyTaskItem::DoProgressAnim(int endValue, std::function<void()> callback) {
    if (!_taskShowData) return;
    const int target = _taskShowData->TargetCount;
    engine::Ref<DailyTaskItem> self(this);
    _barTween.Kill();
    _countTween.Kill();
    const float from = _parts.inProgressProgressTransform ? _parts.inProgressProgressTransform->sizeDelta().x : 0.0f;
    const float to = static_cast<float>(BarWidth(endValue, target));
    // The link ties the tween to the row's object, and the callbacks test the reference as well.
    _barTween = engine::Tween::To([self](float w) { if (self) self->SetBar(w); }, from, to, kProgressSeconds)
                    .SetLink(gameObject());
    _countTween = engine::Tween::To([self] { return self ? self->_pregressValue : 0; },
                                    [self](int v) { if (self) self->ShowCount(v); }, endValue, kProgressSeconds)
                      .SetLink(gameObject())
                      .OnComplete([self, callback = std::move(callback)] {
                          if (!self) return;
                          Show(self->_parts.progressOverTransForm, true);
                          UiServices::Instance().PlaySound(kFinishSound);
                          if (callback) callback();
                      });
}

// The manager raises the count before it fires this event, so the record already holds the new
// value while _pregressValue still holds the old one. Rows of other kinds, and rows whose count
// has not grown, ignore it.
void DailyTaskItem::OnUpdateGetCoinTaskProgress(const EventObject&) {
    if (!_taskShowData || _taskShowData->TaskType != int(TaskType::GetCoinCount)) return;
    if (_taskShowData->Count <= _pregressValue) return;
    engine::Ref<DailyTaskItem> self(this);
    DoProgressAnim(_taskShowData->Count, [self] {
        if (!self || !self->Finished()) return;
        self->DelayTimeToDo(kSetAfterSeconds, [self] {
            if (!self) return;
            // Binds the finished look with the pulse held back; CheckShowClaimAnim starts it a
            // second later, so the glow is seen first.
            self->SetData(self->_taskShowData, self->_dayIndex, true, false, true, false);
            self->DelayTimeToDo(1.0f, [self] {
                if (self) self->CheckShowClaimAnim();
            });
        });
    });
}

// Each enabled row hears the event and only the one with this id reacts. GetAward still refuses an
// unfinished or claimed task.
void DailyTaskItem::OnDailyTaskAutoGetAward(const int& id) {
    if (_taskShowData && _taskShowData->TaskId == id) GetAward();
}

// Holds until the next SetData, which sets the button by the task's state again.
void DailyTaskItem::ForbidTouch() {
    if (_parts.claimBtn) _parts.claimBtn->SetInteractable(false);
}

engine::Vector3 DailyTaskItem::GetStarPosition() const {
    return _parts.starTransform ? _parts.starTransform->position() : Vector3{0, 0, 0};
}

void DailyTaskItem::HideStar() {
    Show(_parts.starTransform, false);
}

// ---- The template --------------------------------------------------------------------------------

namespace {

const Color kInk{0.36f, 0.24f, 0.15f, 1};
const Color kDoneInk{0.20f, 0.42f, 0.16f, 1};

engine::Image* Picture(engine::RectTransform* rt, Color color, engine::Sprite* sprite = nullptr) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    if (sprite) image->SetSprite(sprite);
    // Pictures must not catch touches, or they would take them from the buttons of the row.
    image->SetRaycastTarget(false);
    return image;
}

LocalizationText* Words(engine::RectTransform* rt, int size, Color color, engine::TextAnchor anchor) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    return rt->gameObject()->AddComponent<LocalizationText>();
}

// Creation order is sibling order, so later nodes lie above earlier ones; StopWaitClaimAnim
// depends on it for the first nodes. The looks that start switched off here are turned on by
// SetData or the animations.
engine::GameObject* BuildDailyTaskItem(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("DailyTaskItem", parent, {960, DailyTaskItem::kRowHeight});
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* item = go->AddComponent<DailyTaskItem>();
    DailyTaskItem::Parts& p = item->parts();

    engine::RectTransform* bg = StretchedRectNode("Bg", root);
    p.bgCanvasGroup = bg->gameObject()->AddComponent<engine::CanvasGroup>();
    p.normalBg = Picture(StretchedRectNode("NormalBg", bg), Color::white(), keeper->Keep("Sprites/Common/TaskRow"))
                     ->gameObject();
    p.completeBg = Picture(StretchedRectNode("CompleteBg", root), Color::white(),
                           keeper->Keep("Sprites/Common/TaskRowDone"))
                       ->gameObject();

    p.claimAnimRoot = StretchedRectNode("ClaimAnim", root);
    Picture(RectNode("Glow", p.claimAnimRoot.get(), {640, 240}), {1, 0.93f, 0.55f, 0.7f},
            keeper->Keep("Sprites/HelpGame/Glow"));
    p.animContentRoot = StretchedRectNode("AnimContent", p.claimAnimRoot.get());
    // Inactive means "no pulse running" to PlayWaitClaimAnim, so the root has to start that way.
    p.claimAnimRoot->gameObject()->SetActive(false);

    engine::RectTransform* content = StretchedRectNode("Content", root);
    p.contentTransform = content;
    p.iconImage = Picture(RectNode("Icon", content, {120, 120}, {90, 0}, {0, 0.5f}), Color::white());

    // The three looks share the sentence's place at the left of the bar.
    auto sentence = [&](const char* name, Color ink, engine::Ref<engine::GameObject>& look,
                        engine::Ref<LocalizationText>& text) {
        engine::RectTransform* node = StretchedRectNode(name, content);
        look = node->gameObject();
        text = Words(RectNode("Text", node, {560, 60}, {460, 38}, {0, 0.5f}), 38, ink, engine::TextAnchor::MiddleLeft);
    };
    sentence("WaitGetAward", kDoneInk, p.waitGetAwardTransform, p.waitGetAwardContentText);
    sentence("InProgress", kInk, p.inProgressTransform, p.inProgressContentText);
    sentence("Complete", kDoneInk, p.completeTransform, p.completeContentText);

    auto bar = [&](engine::Transform* parent, const char* name) {
        engine::RectTransform* back = RectNode(name, parent, {DailyTaskItem::ProgressMaxLength, 40}, {383, -30}, {0, 0.5f});
        Picture(back, Color::white(), keeper->Keep("Sprites/Common/TaskBar_Bg"));
        return back;
    };
    engine::RectTransform* progress = bar(p.inProgressTransform->transform(), "Progress");
    engine::RectTransform* fill = RectNode("Fill", progress, {0, 40}, {0, 0}, {0, 0.5f});
    // Pivot and anchor on the left edge make a change of width extend the bar to the right only.
    fill->SetPivot({0, 0.5f});
    Picture(fill, Color::white(), keeper->Keep("Sprites/Common/TaskBar_Fill"));
    p.inProgressProgressTransform = fill;
    p.inProgressProgressText =
        Words(StretchedRectNode("Count", progress), 28, Color::white(), engine::TextAnchor::MiddleCenter);

    // The waiting look keeps the full bar under its sentence.
    engine::RectTransform* waitingBar = bar(p.waitGetAwardTransform->transform(), "Progress");
    Picture(StretchedRectNode("Fill", waitingBar), Color::white(), keeper->Keep("Sprites/Common/TaskBar_Fill"));
    p.waitGetAwardProgressText =
        Words(StretchedRectNode("Count", waitingBar), 28, Color::white(), engine::TextAnchor::MiddleCenter);

    engine::RectTransform* over = StretchedRectNode("OverProgress", content);
    p.overProgressTransform = over->gameObject();
    engine::RectTransform* full = bar(over, "Progress");
    Picture(StretchedRectNode("Fill", full), Color::white(), keeper->Keep("Sprites/Common/TaskBar_Fill"));
    p.overProgressProgressText =
        Words(StretchedRectNode("Count", full), 28, Color::white(), engine::TextAnchor::MiddleCenter);
    over->gameObject()->SetActive(false);

    engine::RectTransform* glow = RectNode("ProgressOver", content, {480, 110}, {590, -30}, {0, 0.5f});
    Picture(glow, {1, 1, 0.7f, 0.8f}, keeper->Keep("Sprites/HelpGame/Glow"));
    p.progressOverTransForm = glow->gameObject();
    glow->gameObject()->SetActive(false);

    p.starTransform = RectNode("Star", content, {100, 100}, {-90, 0}, {1, 0.5f});
    Picture(p.starTransform.get(), Color::white(), keeper->Keep("Sprites/Common/Star"));
    p.completeStateTransform = RectNode("CompleteState", content, {150, 70}, {-100, 0}, {1, 0.5f});
    Picture(p.completeStateTransform.get(), Color::white(), keeper->Keep("Sprites/Common/Button_Green"));
    p.completeStateTransform->SetLocalEulerAngles({0, 0, 12});

    engine::RectTransform* claim = StretchedRectNode("ClaimBtn", root);
    auto* touch = claim->gameObject()->AddComponent<engine::Image>();
    // Fully transparent, yet it is the graphic that gives the button an area to touch across the
    // whole row.
    touch->SetColor({1, 1, 1, 0});
    p.claimBtn = claim->gameObject()->AddComponent<engine::Button>();
    p.claimBtn->SetTargetGraphic(touch);

    // Built last so that it lies over the claim button: a covered row answers with the lock's
    // click animation instead of a claim.
    engine::RectTransform* dark = StretchedRectNode("Dark", root);
    auto* shade = dark->gameObject()->AddComponent<engine::Image>();
    shade->SetColor({0.12f, 0.09f, 0.07f, 0.45f});
    shade->SetSprite(keeper->Keep("Sprites/Common/TaskRow"));
    p.darkTransform = dark;
    p.darkCanvasGroup = dark->gameObject()->AddComponent<engine::CanvasGroup>();
    p.darkBtn = dark->gameObject()->AddComponent<engine::Button>();
    p.darkBtn->SetTargetGraphic(shade);
    // A child of the cover, so the lock disappears together with it.
    p.lockTransform = RectNode("Lock", dark, {90, 90}, {-90, 0}, {1, 0.5f});
    dark->gameObject()->SetActive(false);
    return go;
}

}  // namespace

void DailyTaskItem::RegisterTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(kTemplateKey, BuildDailyTaskItem);
}

}  // namespace tessavel
