#pragma once
// Opening and closing effects of panels. A panel names a show and a hide style in its template;
// on its first enter UIEffectFactory adds one effect component per style to the panel's object.
// The effects animate two optional children of the panel: "FadeBg" (the dimming backdrop, faded
// through its CanvasGroup, or its Image on the way out) and "AnimiNode" (the dialog's content).
//
// Every effect sets the panel's IsAnim while it runs and clears it just before onComplete. An
// effect whose node is missing completes within the call. Effects that run sequences kill them,
// without completing, when their component is destroyed, so a destroyed panel never hears its
// onComplete.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace tessavel {

class UIPanel;

enum class UIStyle {
    None = 0,
    Fade = 1,
    Popup = 2,
    RightIn = 3,
    Scale = 4,
    ScaleForAreaComplete = 5,
    DailyScale = 6
};

class IUIEffect {
public:
    virtual ~IUIEffect() = default;
    virtual void Show(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) = 0;
    virtual void Hide(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) = 0;
};

// Names of the children the effects look for.
struct UIEffectNodes {
    static constexpr const char* kFadeBg = "FadeBg";
    static constexpr const char* kAnimiNode = "AnimiNode";
};

class UIEffectBase : public engine::Behaviour, public IUIEffect {
protected:
    // Sets IsAnim back and calls onComplete; does nothing once the panel is gone.
    static void Finish(UIPanel* basePanel, const std::function<void()>& onComplete);
    static std::function<void()> Finisher(UIPanel* basePanel, std::function<void()> onComplete);
    static void Begin(UIPanel* basePanel);
    engine::Transform* Content() const;
    // The content, or null with the effect finished at once when the panel has none.
    engine::Transform* ContentOrFinish(UIPanel* basePanel, const std::function<void()>& onComplete) const;
    engine::Transform* Backdrop() const;
    // The backdrop's group alpha from `from` to 1 (or 0 when `toZero`) over `duration` after `delay`.
    void FadeBackdropGroup(float from, float to, float duration, float delay) const;
    // The backdrop's image alpha to 0 over `duration`.
    void FadeBackdropImageOut(float duration) const;
    // Kills every sequence first, then lets go of them.
    template <class... S>
    static void KillAll(S&... sequences) {
        (sequences.Kill(), ...);
        ((sequences = nullptr), ...);
    }
};

// An effect with one sequence each way, killed with the component.
class UIEffectOpenClose : public UIEffectBase {
protected:
    void OnDestroy() override;

    engine::Sequence _openSequence;
    engine::Sequence _closeSequence;
};

class UIEffectNone : public UIEffectBase {
public:
    void Show(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
    void Hide(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
};

// No style selects it; it completes at once both ways.
class UIEffectZoom : public UIEffectBase {
public:
    void Show(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
    void Hide(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
};

// The group alpha of the panel's own object, 0 to 1 (and back) in 0.5 s, exponential out.
class UIEffectFade : public UIEffectBase {
public:
    static constexpr float kDuration = 0.5f;
    void Show(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
    void Hide(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
};

// The content (or the whole panel without one) rises one screen height into place in 0.3 s after
// 0.1 s, and falls back out in 0.3 s.
class UIEffectPopup : public UIEffectBase {
public:
    static constexpr float kMoveTime = 0.3f;
    static constexpr float kDelay = 0.1f;
    void Show(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
    void Hide(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;

protected:
    void Awake() override;

private:
    engine::Transform* Moved() const;
    float ScreenDrop() const;
    float _startY = 0.0f;  // the moved node's resting place, taken before any effect moves it
};

// The content grows from 0.2 past 1.1 × the target scale and settles on it.
class UIEffectScale : public UIEffectOpenClose {
public:
    void Show(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
    void Hide(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
};

// The content spins twice while growing from 0.2 to 1.4 and settles at 1.2 (the area-complete
// reward dialogs are shown larger than other dialogs).
class UIEffectScaleForAreaComplete : public UIEffectBase {
public:
    static constexpr float kEndScale = 1.2f;
    void Show(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
    void Hide(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;

protected:
    void OnDestroy() override;

private:
    engine::Sequence _openSequence;
    engine::Sequence _openSubSequence;
    engine::Sequence _closeSequence;
};

// A small bounce to 1.05 both ways; on the way out the content fades.
class UIEffectDailyScale : public UIEffectOpenClose {
public:
    void Show(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
    void Hide(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) override;
};

class UIEffectFactory {
public:
    // Adds a new effect component for the style to the panel's object (None for unknown styles
    // and RightIn).
    static IUIEffect* GetUIEffect(UIPanel* basePanel, UIStyle id);
};

}  // namespace tessavel
