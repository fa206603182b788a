#pragma once
// The two short celebrations the home screen opens when it comes back from levels: the combo
// points won for the leaderboard event and the pieces won for the decorations. Each shows "+N",
// flies up to five icons to the counter that receives them and removes itself; the caller's
// callback, run once when the first icon arrives, is where the home updates its counters. Neither
// pays anything: the amounts are stored before the panel opens.
#include <functional>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

namespace award {
inline constexpr int kMaxIcons = 5;
inline constexpr float kIconStagger = 0.05f;
inline constexpr float kFlightSeconds = 0.5f;
inline constexpr float kLabelHold = 0.5f;
inline constexpr float kLabelFadeSeconds = 0.5f;
inline constexpr const char* kIconName = "AwardIcon";

// How many icons fly for a count: none for nothing won, at most five.
int IconCount(int count);
// The delay before the combo label fades: one stagger per flying icon.
float LabelFadeDelay(int count);
// The control points of the two panels' flight curves from s to e.
std::pair<engine::Vector3, engine::Vector3> ComboControls(engine::Vector3 s, engine::Vector3 e);
std::pair<engine::Vector3, engine::Vector3> PiecesControls(engine::Vector3 s, engine::Vector3 e);
}  // namespace award

struct GetComboStruct {
    std::function<void()> Callback;
    engine::Ref<engine::RectTransform> Target;
    int Count = 0;
    engine::Vector2 StartOffset{0, 0};  // the label's offset from the target; (0, 0): the panel's own
};

struct GetPiecesStruct {
    engine::Vector3 StartPosition{0, 0, 0};  // world position of the count label
    std::function<void()> Callback;
    engine::Ref<engine::RectTransform> Target;
    int Count = 0;
};

// What both panels share: the arrival effect, the icon copies and the once-only callback.
class AwardPanelBase : public UIPanel {
public:
    engine::Ref<engine::RectTransform> _centerRoot;
    engine::Ref<engine::RectTransform> _icon;
    engine::Ref<engine::Text> _countText;

    bool callbackRun() const { return _callbackRun; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

    void LoadArrivalEffect();
    engine::GameObject* Arrival(engine::Transform* parent, engine::Vector3 localPosition) const;
    engine::GameObject* CopyIcon(engine::Vector3 at) const;
    void RunCallbackOnce();
    // Removes this panel through the UI manager, after `delay` seconds when positive.
    void RemoveSelf(float delay);
    // Nothing to fly: the callback and the removal at once, so the panel never stays up.
    void FinishEmpty();

    std::function<void()> _callback;
    std::shared_ptr<engine::Template> _arrival;

private:
    bool _callbackRun = false;
};

class FinishGetComboUIPanel : public AwardPanelBase {
public:
    static constexpr float kArrivalParticleScale = 50.0f;
    static constexpr float kArrivalAt = 0.4f;
    static constexpr float kEndScale = 0.3f;
    static constexpr float kRemoveDelay = 0.5f;

    engine::Ref<engine::CanvasGroup> _countCanvasGroup;

    void OnStart(const GetComboStruct& data);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FadeLabelAndFly();
    engine::Routine Flight(engine::Vector3 s, engine::Vector3 e, int n);

    GetComboStruct _data;
    engine::Sequence _labelSequence;
};

class FinishGetPiecesUIPanel : public AwardPanelBase {
public:
    static constexpr float kScaleDelay = 0.1f;
    static constexpr float kScaleSeconds = 0.4f;
    static constexpr float kEndScale = 0.1f;
    static constexpr float kTrailHold = 0.5f;
    static constexpr float kRemoveDelay = 1.0f;

    engine::Ref<engine::GameObject> _particle;
    engine::Ref<engine::GameObject> _rotateLight;

    void OnStart(const GetPiecesStruct& data);
    // The first icon's trail, while it flies.
    engine::GameObject* trail() const { return _trail.get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HideAndFly();
    engine::Routine Flight(engine::Vector3 s, engine::Vector3 e, int n);
    void Land(engine::GameObject* copy, bool first);

    GetPiecesStruct _data;
    engine::Sequence _labelSequence;
    engine::AssetHandle<engine::Template> _trailHandle;
    engine::Ref<engine::GameObject> _trail;
};

void RegisterAwardPanelComponents();

}  // namespace tessavel
