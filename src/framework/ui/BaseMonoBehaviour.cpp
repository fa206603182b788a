/*
 * Wires button and toggle events, delayed callbacks and asset keys to one component, so that its
 * teardown ends them together. Delays take two routes: DelayToDo runs as a coroutine on the
 * component, while the other delay calls go to DelayTaskManager with the component as owner.
 * OnDestroy therefore has to stop both. Asset keys gather in a pooled list that OnUnloadLoadRes
 * empties and OnDestroy hands back.
 */
#include "framework/ui/BaseMonoBehaviour.h"

#include <algorithm>

#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"
#include "framework/TypeName.h"
#include "framework/WaitForSecondsU.h"
#include "framework/ui/ButtonClick.h"
#include "framework/ui/UiServices.h"

namespace tessavel {

void BaseMonoBehaviour::AddButtonClick(engine::Button* btn, std::function<void()> callback) {
    if (!btn) return;
    // The sound plays before the callback, and an empty callback still leaves a button that clicks
    // audibly.
    btn->onClick().AddListener(engine::BindTo(this, [this, callback = std::move(callback)] {
        PlayClickSound();
        if (callback) callback();
    }));
}

void BaseMonoBehaviour::AddToggleClick(engine::Toggle* toggle, std::function<void(bool)> callback) {
    if (!toggle) return;
    toggle->onValueChanged().AddListener(
        engine::BindTo(this, [this, callback = std::move(callback)](bool on) {
            PlayClickSound();
            if (callback) callback(on);
        }));
}

void BaseMonoBehaviour::RemoveButtonClick(engine::Button* btn) {
    // This also drops listeners that other components added to the same button.
    if (btn) btn->onClick().RemoveAllListeners();
}

void BaseMonoBehaviour::PlayClickSound() {
    UiServices::Instance().PlaySound(kClickSound, false);
}

namespace {
// A null button takes the same path as a missing component: one logged error and a null result, on
// which the callers drop the callback.
template <class C>
C* RequireOn(engine::Button* btn, const char* what) {
    C* c = btn ? btn->GetComponent<C>() : nullptr;
    if (!c) LogUtility::LogError(std::string(what) + ": the button has no " + std::string(TypeName<C>()));
    return c;
}
}  // namespace

void BaseMonoBehaviour::RegisterLongPress(engine::Button* btn, std::function<void()> callback,
                                          float longPressTime) {
    if (auto* c = RequireOn<ButtonClick>(btn, "RegisterLongPress"))
        c->SetLongPressAction(std::move(callback), longPressTime);
}

void BaseMonoBehaviour::RegisterEventLongPress(engine::Button* btn, std::function<void()> callback,
                                               float longPressTime) {
    if (auto* c = RequireOn<ButtonClickEvent>(btn, "RegisterEventLongPress"))
        c->SetLongPressAction(std::move(callback), longPressTime);
}

void BaseMonoBehaviour::RegisterEventTouchDown(engine::Button* btn, std::function<void()> callback) {
    if (auto* c = RequireOn<ButtonClickEvent>(btn, "RegisterEventTouchDown"))
        c->SetTouchDownAction(std::move(callback));
}

void BaseMonoBehaviour::RegisterEventTouchUp(engine::Button* btn, std::function<void()> callback) {
    if (auto* c = RequireOn<ButtonClickEvent>(btn, "RegisterEventTouchUp"))
        c->SetTouchUpAction(std::move(callback));
}

engine::RoutineHandle BaseMonoBehaviour::DelayToDo(float delay, std::function<void()> callback) {
    return StartCoroutine(WaitContinue(delay, std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by the time it resumes.
engine::Routine BaseMonoBehaviour::WaitContinue(float time, std::function<void()> callback) {
    co_await *WaitForSecondsU::GetWaitByTime(time);
    if (callback) callback();
}

void BaseMonoBehaviour::DelayTimeToDo(float delay, std::function<void()> callback) {
    // Passing this as the owner is what lets CancelAll(this) in OnDestroy find the task.
    DelayTaskManager::Instance().DelayToDo(delay, std::move(callback), this);
}

void BaseMonoBehaviour::DelayFrameToDo(int frameCount, std::function<void()> callback) {
    DelayTaskManager::Instance().DelayFrameToDo(frameCount, std::move(callback), this);
}

void BaseMonoBehaviour::DoNextFrame(std::function<void()> callback) {
    DelayTaskManager::Instance().DoNextFrame(std::move(callback), this);
}

void BaseMonoBehaviour::AddNeedUnloadPath(const std::string& path) {
    if (path.empty()) return;
    if (_isDestroyed) {
        // The list went back to the pool with the destroy; borrowing it again would never return it.
        UiServices::Instance().UnloadAsset(path);
        return;
    }
    if (!unloadPathList) unloadPathList = ListCache::GetFreeStringList(512);
    // Adding "a" twice before a release stores it once, so it gets one UnloadAsset call.
    if (std::find(unloadPathList->begin(), unloadPathList->end(), path) != unloadPathList->end()) return;
    unloadPathList->push_back(path);
}

void BaseMonoBehaviour::OnUnloadLoadRes() {
    if (!unloadPathList) return;
    for (const std::string& key : *unloadPathList) UiServices::Instance().UnloadAsset(key);
    // The emptied list stays with the component, so a second call releases nothing and later keys
    // reuse it.
    unloadPathList->clear();
}

void BaseMonoBehaviour::OnDestroy() {
    DelayTaskManager::Instance().CancelAll(this);
    // Set before the keys are released, so a path added from here on is unloaded at once instead
    // of growing the list while OnUnloadLoadRes walks it.
    _isDestroyed = true;
    StopAllCoroutines();
    // Must come before the recycling below, since it reads the keys from the list.
    OnUnloadLoadRes();
    if (unloadPathList) ListCache::RecycleStringList(std::move(unloadPathList));
    unloadPathList.reset();
}

}  // namespace tessavel
