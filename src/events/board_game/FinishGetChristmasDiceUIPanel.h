#pragma once
// "FinishGetChristmasDiceUIPanel": the dice just received handed to where the player sees them.
// "+N" pops up beside the target (the home's event button, or the board's dice button with its
// own offset), then up to five dice fly along curves into it, each with a spark, a pulse of the
// event button and a vibration; the opener's callback runs when the first die lands and the panel
// removes itself 0.5 s after the last. A label that would leave the screen beside a target at its
// edge goes to the target's other side. It pays nothing: the dice are counted before it opens.
// Nothing to fly (no dice, no target) runs the callback and removes the panel at once.
#include "engine/core/Rect.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "gameui/rewards/AwardPanels.h"

namespace tessavel {

class FinishGetChristmasDiceUIPanel : public AwardPanelBase {
public:
    static constexpr const char* kPanelName = "FinishGetChristmasDiceUIPanel";
    static constexpr float kDefaultOffsetX = 200.0f;
    static constexpr float kDefaultOffsetY = -50.0f;
    static constexpr float kPopScale = 1.1f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kArrivalAt = 0.4f;
    static constexpr float kArrivalParticleScale = 50.0f;
    static constexpr float kEndScale = 0.3f;
    static constexpr float kRemoveDelay = 0.5f;

    engine::Ref<engine::CanvasGroup> _countCanvasGroup;

    void OnFinishGetChristmasDiceEndPosition(const GetComboStruct& data);
    // The label's offset from the target: the opener's, or the default for (0, 0).
    static engine::Vector2 LabelOffset(engine::Vector2 startOffset);
    // The label's x offset from a target at `targetX`: on the far side when that keeps the label
    // (`halfWidth` each side) inside `bounds` and the offset's own side does not, so a target at
    // the screen's edge still shows its count.
    static float LabelSide(float targetX, float offsetX, float halfWidth, engine::Rect bounds);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Launch();
    engine::Routine StartFly(engine::Vector3 s, engine::Vector3 e, int count);

    GetComboStruct _data;
    engine::Vector3 _targetWorld{0, 0, 0};
    engine::Sequence _labelSequence;
};

}  // namespace tessavel
