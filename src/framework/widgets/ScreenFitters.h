#pragma once
// Fitting the interface to notches and rounded tops: the height of the unsafe top band, screen facts
// in 1080-wide design pixels, and eleven fitters that move or resize their object once, at Start.
// They do not follow later changes of orientation or safe area.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace tessavel {

namespace GameTools {
// The unsafe band above the safe area in canvas units: (screen height − (safe height + safe y)) ×
// the root's horizontal scale factor (the horizontal one, as the game has always used). 0 without
// a UIRoot.
float GetSafeAreaTopHeight();
}  // namespace GameTools

class ScreenU {
public:
    static inline const engine::Vector2 BestSize{1080, 2400};
    static inline const engine::Vector2 DesignSize{1080, 1920};

    // Screen height in 1080-wide design pixels (integer arithmetic).
    static int DsHeight();
    static int GetDSValue(int valueReal);
    static int GetDSValue(float valueReal);
    // 0.7 of the top band in design pixels; computed once per process, later safe-area changes
    // are not seen.
    static int GetNotchHeight();
    static int NotchHeight;  // -1 until computed
};

// The size of a rect along the vertical axis, kept on its current anchors.
void SetRectHeight(engine::RectTransform* rect, float height);

class SafeAreaFitter : public engine::Behaviour {
public:
    bool drag = false;    // true: resize; false: move
    float offset = 0.0f;  // screen pixels added to the band
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};

#define TESSAVEL_FITTER(Name)               \
    class Name : public engine::Behaviour { \
    protected:                              \
        void Start() override;              \
    };
TESSAVEL_FITTER(SafeAreaFitAnchorPosition)
TESSAVEL_FITTER(SafeAreaFitBg)
TESSAVEL_FITTER(SafeAreaFitContent)
TESSAVEL_FITTER(SafeAreaFitPosition)
TESSAVEL_FITTER(SafeAreaFitPositionBg)
TESSAVEL_FITTER(SafeAreaFitPositionBgAdd)
TESSAVEL_FITTER(SafeAreaFitPositionBgSub)
TESSAVEL_FITTER(SafeAreaFitTop)
TESSAVEL_FITTER(SafeAreaFitTopLayoutElement)
#undef TESSAVEL_FITTER

class SafeAreaVerticalLayout : public engine::Behaviour {
protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> _layoutGroup;
};

}  // namespace tessavel
