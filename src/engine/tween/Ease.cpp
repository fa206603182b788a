/*
 * Turns a normalised time into an eased progress value, either through a named formula or through
 * a curve built from keys. EaseCurve::Evaluate clamps the time and picks the formula, handing the
 * bounce and flash families to the helpers above it, while the elastic cases take their amplitude
 * and phase from ElasticShape. EaseCurve::FromName supplies the enum value from text. EaseKeys is
 * independent of those formulas: its constructor sorts the keys once, and its Evaluate relies on
 * that order to search them and interpolate. Nothing here keeps state between evaluations.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of equal curvature, each shifted to its own centre and raised so that neighbours
// meet at 1. n1 is d1 squared, so the first piece reaches exactly 1 at t = 1/d1; the second spans
// 0.5/d1 either side of its centre, which adds 0.25 to its floor of 0.75. Changing one constant
// alone opens a jump between pieces.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
}

// Amplitude and phase shift of the elastic curves for a given period.
std::pair<float, float> ElasticShape(float amplitude, float period) {
    // asin needs an argument of at most 1, so smaller amplitudes are raised to 1 with a
    // quarter-period shift, the same shift the general formula gives at exactly 1. The shift makes
    // amplitude times the sine of the phase equal 1, which is what lets the elastic curves meet
    // their end values.
    if (amplitude < 1.0f) return {1.0f, period / 4.0f};
    return {amplitude, period / (2.0f * kPi) * std::asin(1.0f / amplitude)};
}

// Zigzag between 0 and 1 with the whole part of overshoot as the number of peaks. An overshoot of
// 3 gives 5 strokes, up on even k and down on odd k, so the odd total makes the curve end at 1.
// With Ease::Flash at t = 0.3, u is 1.5, k is 1 and the result is 0.5.
float Flash(Ease ease, float t, float overshoot) {
    int flashes = static_cast<int>(std::floor(overshoot));
    if (flashes < 1) flashes = 1;
    const int strokes = 2 * flashes - 1;
    // The eased variants warp only the time, so the strokes change in duration but not in height.
    float w = t;
    switch (ease) {
        case Ease::InFlash:
            w = t * t;
            break;
        case Ease::OutFlash:
            w = 1.0f - (1.0f - t) * (1.0f - t);
            break;
        case Ease::InOutFlash:
            w = InOutQuad(t);
            break;
        default:
            break;
    }
    float u = w * static_cast<float>(strokes);
    int k = static_cast<int>(std::floor(u));
    // At w = 1 the end point counts as the finish of the last stroke: with 5 strokes u is 5, k is
    // held at 4 and frac becomes 1.
    if (k >= strokes) k = strokes - 1;
    float frac = u - static_cast<float>(k);
    return k % 2 == 0 ? frac : 1.0f - frac;
}

}  // namespace

// The meaning of overshoot depends on the family: pull-back strength for Back, amplitude for
// Elastic, peak count for Flash; the others ignore it. Only Elastic reads period. Input time is
// clamped but the result is not, since Back and Elastic leave the 0..1 range on purpose.
float EaseCurve::Evaluate(Ease ease, float t, float overshoot, float period) {
    if (!(t > 0.0f)) t = 0.0f;  // also catches NaN
    // The Circ cases depend on this bound, as a time above 1 would put a negative number under
    // their square roots.
    if (t > 1.0f) t = 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        // An unset ease plays as OutQuad, which is therefore also what an unknown name from
        // FromName gives.
        case Ease::Unset:
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0, so the end point is
            // returned exactly. The other Expo cases do the same at their ends.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack: {
            const float s = overshoot;
            // Negative while t is below s / (s + 1): with s = 1 and t = 0.25 it gives -0.03125.
            return (s + 1.0f) * t * t * t - s * t * t;
        }
        case Ease::OutBack: {
            const float s = overshoot, u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            const float s = overshoot * 1.525f;
            if (t < 0.5f) return (4.0f * t * t * ((s + 1.0f) * 2.0f * t - s)) / 2.0f;
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            // The decaying wave has not quite died out at its far end, so both ends are returned
            // exactly.
            if (t == 0.0f || t == 1.0f) return t;
            const float p = period > 0.0f ? period : 0.3f;
            auto [a, s] = ElasticShape(overshoot, p);
            const float u = t - 1.0f;
            return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * kPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const float p = period > 0.0f ? period : 0.3f;
            auto [a, s] = ElasticShape(overshoot, p);
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const float p = period > 0.0f ? period : 0.45f;
            auto [a, s] = ElasticShape(overshoot, p);
            // Time is remapped to -1..1 so that the growing and decaying halves meet at u = 0,
            // where both give 0.5.
            const float u = 2.0f * t - 1.0f;
            const float wave = std::sin((u - s) * 2.0f * kPi / p);
            if (u < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * u) * wave;
            return 0.5f * a * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return Flash(ease, t, overshoot);
    }
    return t;
}

// Exact, case-sensitive match by linear search. The array length is written out, so it must grow
// with the table.
Ease EaseCurve::FromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Ease>, 35> kNames{{
        {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
        {"Flash", Ease::Flash},
        {"InFlash", Ease::InFlash},
        {"OutFlash", Ease::OutFlash},
        {"InOutFlash", Ease::InOutFlash},
    }};
    for (const auto& [n, e] : kNames)
        if (n == name) return e;
    return Ease::Unset;
}

EaseKeys::EaseKeys(std::initializer_list<Key> keys) : EaseKeys(std::vector<Key>(keys)) {}

EaseKeys::EaseKeys(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep the order they were given in. Such a pair forms a step:
    // times just before it blend towards the first key, and the shared time itself starts from the
    // last.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float EaseKeys::Evaluate(float t) const {
    // Without keys the time passes through unchanged and unclamped.
    if (keys_.empty()) return t;
    if (!(t > keys_.front().time)) return keys_.front().value;  // also catches NaN
    if (t >= keys_.back().time) return keys_.back().value;
    // The piece holding t: the first key after it and the one before.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    // The two range checks above leave t strictly between the first and last times, so next is
    // neither begin nor end and both dereferences are valid.
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (!(span > 0.0f)) return b.value;
    const float u = (t - a.time) / span;
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // Cubic Hermite blend. Slopes are in value per unit of time, so they are multiplied by span to
    // match u. From value 0 at time 0 to value 10 at time 2 with flat slopes, t = 0.5 gives u =
    // 0.25, h01 = 0.15625 and a result of 1.5625.
    return h00 * a.value + h10 * span * a.outSlope + h01 * b.value + h11 * span * b.inSlope;
}

}  // namespace engine
