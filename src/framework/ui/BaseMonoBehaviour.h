#pragma once
// The base of the game's components: click and toggle listeners that play the common click sound,
// long-press and touch callbacks on buttons, delayed callbacks owned by the component (cancelled
// when it is destroyed) and asset keys released when it is destroyed.
//
// A subclass that overrides OnDestroy must call BaseMonoBehaviour::OnDestroy, after clearing its
// own callbacks.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle keeps a Ref to it
#include "base/data/CollectionCaches.h"

namespace tessavel {

class BaseMonoBehaviour : public engine::Behaviour {
public:
    static constexpr const char* kClickSound = "SoundCommon/Click";

    bool IsDestroyed() const { return _isDestroyed; }

    // Each call adds one more listener; every listener plays the click sound, then its callback.
    // Listeners end with this component.
    void AddButtonClick(engine::Button* btn, std::function<void()> callback);
    void AddToggleClick(engine::Toggle* toggle, std::function<void(bool)> callback);
    // Removes every listener code added to the button's click event.
    void RemoveButtonClick(engine::Button* btn);
    void PlayClickSound();

    // The button must carry a ButtonClick (RegisterLongPress) or a ButtonClickEvent (the others);
    // without it the call is logged as an error and does nothing.
    void RegisterLongPress(engine::Button* btn, std::function<void()> callback, float longPressTime);
    void RegisterEventLongPress(engine::Button* btn, std::function<void()> callback, float longPressTime);
    void RegisterEventTouchDown(engine::Button* btn, std::function<void()> callback);
    void RegisterEventTouchUp(engine::Button* btn, std::function<void()> callback);

    // A routine on this component; stopping the handle drops the callback.
    engine::RoutineHandle DelayToDo(float delay, std::function<void()> callback);
    engine::Routine WaitContinue(float time, std::function<void()> callback);
    // Delayed tasks owned by this component: cancelled when it is destroyed.
    void DelayTimeToDo(float delay, std::function<void()> callback);
    void DelayFrameToDo(int frameCount, std::function<void()> callback);
    void DoNextFrame(std::function<void()> callback);

    // Remembers a key to release on destroy; after destroy it is released at once.
    void AddNeedUnloadPath(const std::string& path);
    virtual void OnUnloadLoadRes();

protected:
    void OnDestroy() override;

private:
    ListCache::List<std::string> unloadPathList;
    bool _isDestroyed = false;
};

}  // namespace tessavel
