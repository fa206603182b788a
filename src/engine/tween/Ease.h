#pragma once
// Easing curves: each maps a tween's time fraction t in [0, 1] to a value fraction (0 at t 0, 1 at
// t 1, possibly outside [0, 1] in between for Back and Elastic).
//
// Parameters shared by the curves that take one:
//   Back     overshoot: how far past the end it swings (1.70158 ≈ 10 %).
//   Elastic  overshoot is the amplitude (values below 1 count as 1); period is the length of one
//            oscillation as a fraction of the tween (0 means 0.3, or 0.45 for InOutElastic).
//   Flash    overshoot is the number of flashes, rounded down, at least 1: the value swings
//            start→end→start… in 2n − 1 strokes and always ends on the end value. Flash spaces the
//            strokes evenly, InFlash bunches them towards the end, OutFlash towards the start,
//            InOutFlash towards both ends. With the default overshoot there is a single stroke,
//            so InFlash accelerates like InQuad and OutFlash decelerates like OutQuad.
// A tween with no ease set uses Tween::kDefaultEase (OutQuad); a sequence's own timeline is linear.
#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

struct EaseCurve {
    static constexpr float kDefaultOvershoot = 1.70158f;

    // The eased fraction at time fraction t (clamped to [0, 1]). Unset evaluates as OutQuad.
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                          float period = 0.0f);
    // "OutBack" → Ease::OutBack; Unset for an unknown name.
    static Ease FromName(std::string_view name);
};

// An ease through keyed points: (time, value) keys with their slopes, joined by cubic Hermite
// pieces, as an animation curve is. Keys are kept in time order; before the first key the curve
// holds the first value and after the last the last one. A key made from a point alone is flat
// there (slopes 0), so the curve eases into and out of every key:
//
//   tween.SetEase(engine::EaseKeys{{0, 0}, {0.6f, 1.1f}, {0.8f, 0.95f}, {1, 1}});  // overshoot, settle
class EaseKeys {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inSlope = 0.0f;
        float outSlope = 0.0f;
    };

    EaseKeys() = default;
    EaseKeys(std::initializer_list<Key> keys);
    explicit EaseKeys(std::vector<Key> keys);

    // The value at time t (NaN reads as the start). With no key, t itself (linear).
    float Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
