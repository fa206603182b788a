#pragma once
// Small components of the decoration screens: the chapter progress bar, a breathing or one-shot
// scale pulse, the marker that names a skeleton's rest animation, and a top bar stretched to the
// canvas width.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"

namespace tessavel {

class HelpGameData;

// The chapter progress bar: the bar's width is bought over total decorations of `fillWidth`, with
// the text "bought/total". A chapter without decorations reads as done: a full bar, "1/1".
class HGProgressUI : public engine::Behaviour {
public:
    static constexpr const char* kFillSound = "MainScene/Area_Progress_Bar_fill";

    engine::Ref<engine::RectTransform> progress;
    engine::Ref<LocalizationText> rateText;
    float fillWidth = 580.0f;
    float duration = 0.5f;
    int curSceneId = -1;  // negative: the current chapter

    // The current chapter, animated from the bar's width when asked and the bar grows.
    void refreshProgress(bool needAnimation);
    // Any chapter: the current one as far as it is bought, another one empty.
    void ShowSceneProgress(int sceneId);
    void RefreshProgressText(int sceneId);
    // The bar's width for `decorationCount` of the current chapter's decorations.
    float getProgressFillLength(int decorationCount) const;
    // Just below the bar's growing end, in world space.
    engine::Vector3 GetCurrentPorgressPoint() const;
    engine::Vector3 GetNextPorgressPoint() const;
    void Reset();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    static HelpGameData* Progress();
    static bool IsCurrent(int sceneId);
    static int Total(int sceneId);
    static int Done();
    float FillFor(int sceneId) const;
    void SetWidth(float width);
    float Width() const;
};

// A scale pulse from `minScale` to `maxScale` over `duration`: once (then back to the scale the
// object had) or, with `isLoop`, up and down for as long as the component stays enabled.
class HGScaleAnimation : public engine::Behaviour {
public:
    engine::Vector3 originalScale{1, 1, 1};
    float minScale = 0.9f;
    float maxScale = 1.0f;
    float duration = 0.6666667f;
    bool isLoop = false;

    engine::Routine LoopScaleAnimation();
    engine::Routine ScaleAnimation();
    engine::Routine ScaleAnimation(float startScale, float endScale, float animDuration);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override { StopAllCoroutines(); }

private:
    void SetUniformScale(float s);
};

// Names the rest animation of the skeleton on its object.
class HGSpineName : public engine::Behaviour {
public:
    std::string spineName;
    const std::string& GetSpineName() const { return spineName; }
    void VisitFields(engine::FieldVisitor& v) override { v.Field("spineName", spineName); }
};

// Stretches its rectangle to the full canvas width when it starts.
class HGTopHubFit : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace tessavel
