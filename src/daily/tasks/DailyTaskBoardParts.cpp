/*
 * Drives two widgets of the task board. A day tab gets its index and click handler from SetData,
 * which sets only the name, so SetSelected or UpdateContent must follow to bring the marks, count
 * and padlock into line with DailyTaskManager. A chest switches between its two looks in SetState,
 * either at once or through a timed animation that borrows both looks and hands them back at the
 * end. Neither widget acts on a click itself: it passes the click to the callback its owner
 * stored.
 */
#include "daily/tasks/DailyTaskBoardParts.h"

#include <string>

#include "daily/tasks/DailyTaskManager.h"
#include "engine/tween/Tween.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

bool HighQuality() {
    return GameDataManager::Instance().QualityType == QualityType::High;
}

}  // namespace

// ---- Day tab -------------------------------------------------------------------------------------

void DailyTaskDayBtn::SetData(int dayIndex, std::function<void(int)> callback) {
    _dayIndex = dayIndex;
    _callback = std::move(callback);
    // Index 0 gives key 4020026 and index 5 gives 4020031, while index 6 is Sunday and takes
    // 4020025, the key just below Monday's.
    if (_normalDayText) _normalDayText->SetKey(DayNameKey(dayIndex));
    if (_selectDayText) _selectDayText->SetKey(DayNameKey(dayIndex));
    if (_btn) {
        // The earlier click goes first so that a repeated SetData doesn't stack handlers. The
        // lambda reads _callback and _dayIndex at click time, so it uses the latest values.
        RemoveButtonClick(_btn.get());
        AddButtonClick(_btn.get(), [this] {
            if (_callback) _callback(_dayIndex);
        });
    }
}

void DailyTaskDayBtn::SetSelected(bool isSelected) {
    _isSelected = isSelected;
    UpdateContent();
}

void DailyTaskDayBtn::UpdateContent() {
    Show(_normalTransform.get(), !_isSelected);
    Show(_selectTransform.get(), _isSelected);
    if (_btn) _btn->SetInteractable(!_isSelected);
    DailyTaskManager& tasks = DailyTaskManager::Instance();
    // The manager is asked with days counted from 1, so tab 6 asks about day 7.
    const int day = _dayIndex + 1;
    const bool done = tasks.CheckTaskAllGetAwardWithDay(day);
    const bool come = tasks.CheckDayUnlock(day);
    if (_completStateTransform) _completStateTransform->gameObject()->SetActive(done);
    // A finished day skips the count. The text is written only when n > 0, so a hidden red point
    // may keep an old number.
    const int n = done ? 0 : tasks.GetWaitGetAwardTaskCount(day);
    Show(_redPointTransform.get(), !done && come && n > 0 && !_isSelected);
    if (_redPointText && n > 0) _redPointText->SetText(std::to_string(n));
    if (!come && _lockRootTransform) {
        // This can run on many refreshes while the day is locked, so the padlock already held is
        // passed in and the returned one replaces it.
        _lockAnim = GameTools::GetLockAnim(_lockAnim.get(), _lockRootTransform.get());
        if (_lockAnim) {
            _lockAnim->Init();
            _lockAnim->transform()->SetLocalScale({1, 1, 1});
        }
    } else if (_lockAnim) {
        GameTools::RecycleLockAnim(_lockAnim.get());
        // Clearing the reference keeps OnDestroy from recycling the same padlock a second time.
        _lockAnim = nullptr;
    }
    const engine::Vector3 at = _isSelected ? engine::Vector3{40, -72, 0} : engine::Vector3{40, -53, 0};
    if (_lockRootTransform) _lockRootTransform->SetLocalPosition(at);
    if (_completStateTransform) _completStateTransform->SetLocalPosition(at);
}

void DailyTaskDayBtn::OnDestroy() {
    if (_lockAnim) GameTools::RecycleLockAnim(_lockAnim.get());
    _lockAnim = nullptr;
    _callback = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

// ---- Milestone chest -----------------------------------------------------------------------------

void DailyTaskProgressItem::Awake() {
    // Looks up the two holders the animation scales. If the root or either child is missing, its
    // holder stays null and SetState falls back to the instant swap.
    BaseMonoBehaviour::Awake();
    if (!_stateChangeRootTransform) return;
    if (auto* n = _stateChangeRootTransform->Find("root_getprocessreward/IconView_02"))
        _stateChangeNromalTransform = dynamic_cast<engine::RectTransform*>(n);
    if (auto* c = _stateChangeRootTransform->Find("root_getprocessreward/head_selected_01"))
        _stateChangeCompleteTransform = dynamic_cast<engine::RectTransform*>(c);
}

void DailyTaskProgressItem::Start() {
    BaseMonoBehaviour::Start();
    if (_btn)
        AddButtonClick(_btn.get(), [this] {
            // Read at click time, so SetClickCallback may come before or after Start.
            if (_callback) _callback();
        });
}

void DailyTaskProgressItem::SetNormalText(const std::string& text) {
    if (_normalCountText) _normalCountText->SetText(text);
}

void DailyTaskProgressItem::SetStarCount(int count) {
    if (_starCountText) _starCountText->SetText(std::to_string(count));
}

void DailyTaskProgressItem::SetInteractable(bool enable) {
    if (_btn) _btn->SetInteractable(enable);
}

void DailyTaskProgressItem::SetState(bool completed, bool withAnim) {
    _completed = completed;
    if (!completed) {
        // Going back to unreached leaves the button's interactable state alone; SetInteractable is
        // the way to change it.
        Show(_normalTransform.get(), true);
        Show(_completeTransform.get(), false);
        return;
    }
    if (_btn) _btn->SetInteractable(false);
    // The holders are found through _stateChangeRootTransform in Awake, so testing them also
    // covers the root used below.
    if (!withAnim || !_stateChangeNromalTransform || !_stateChangeCompleteTransform || !_normalTransform ||
        !_completeTransform) {
        Show(_normalTransform.get(), false);
        Show(_completeTransform.get(), true);
        return;
    }
    const bool high = HighQuality();
    if (high && _particle) {
        _particle->gameObject()->SetActive(true);
        _particle->SetLocalScale({0, 0, 0});
        engine::Tween::DOScale(_particle.get(), 100.0f, 0.1f).SetLink(_particle->gameObject());
    }
    Show(_normalTransform.get(), true);
    Show(_completeTransform.get(), true);
    // Each look moves under its own holder and keeps its local placement, so scaling the holder
    // scales the look without touching the look's own scale.
    _normalTransform->transform()->SetParent(_stateChangeNromalTransform.get(), false);
    _completeTransform->transform()->SetParent(_stateChangeCompleteTransform.get(), false);
    Show(_stateChangeRootTransform->gameObject(), true);
    // The unreached look shrinks away as the reached one grows in its place.
    _stateChangeNromalTransform->SetLocalScale({1, 1, 1});
    _stateChangeCompleteTransform->SetLocalScale({0.3f, 0.3f, 1});
    engine::Tween::DOScale(_stateChangeNromalTransform.get(), 0.0f, 0.45f).SetLink(gameObject());
    // The shrink runs from 0 to 0.45 s and the growth from 0.3 to 0.75 s, so they overlap briefly.
    // The cleanup at 0.9 s must stay later than both.
    engine::Tween::DOScale(_stateChangeCompleteTransform.get(), 1.0f, 0.45f)
        .SetDelay(0.3f)
        .SetEase(engine::Ease::OutBack)
        .SetLink(gameObject());
    engine::Ref<DailyTaskProgressItem> self(this);
    DelayTimeToDo(0.9f, [self, high] {
        if (!self || !self->_stateChangeNromalTransform) return;
        self->_stateChangeNromalTransform->gameObject()->SetActive(false);
        if (self->_normalTransform) {
            // Both looks return to the chest before the root is switched off; a reached look left
            // under the root would vanish with it.
            self->_normalTransform->transform()->SetParent(self->transform(), false);
            self->_normalTransform->SetActive(false);
        }
        if (self->_completeTransform) self->_completeTransform->transform()->SetParent(self->transform(), false);
        if (self->_stateChangeRootTransform) self->_stateChangeRootTransform->gameObject()->SetActive(false);
        if (high && self->_particle) {
            engine::Ref<engine::RectTransform> particle = self->_particle;
            engine::Tween::DOScale(particle.get(), 0.0f, 0.1f).OnComplete([particle] {
                if (particle) particle->gameObject()->SetActive(false);
            });
        }
    });
}

}  // namespace tessavel
