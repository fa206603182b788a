/*
 * Checks the ease curves against formulas written here in double precision. A table pairs each
 * ease with its name and reference function, and one parameterised test runs over it, comparing
 * inner samples, both end points and the lookup by name, so a new row is covered by all three. The
 * plain tests after it pass explicit overshoot and period arguments, then times outside 0 to 1 and
 * names that are not known.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseCurve;

constexpr double kPi = 3.14159265358979323846;
// The overshoot in the Back formulas and the amplitude in the Elastic ones.
constexpr double kS = 1.70158;

// Reference formulas written out independently of the implementation, in double precision.
double OutBounceRef(double t) {
    // Four parabolas that meet at 1. As 2.75 squared is 7.5625, the first reaches 1 at t = 1 /
    // 2.75; the second has its low point 0.75 at 1.5 / 2.75 and so starts at 0.25 + 0.75 = 1.
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
// Phase shift that makes the sine -1 / kS at t = 0, so that OutElastic starts at kS * (-1 / kS) +
// 1 = 0. asin needs an argument of at most 1, hence an amplitude of at least 1.
double ElasticShift(double p) {
    return p / (2 * kPi) * std::asin(1 / kS);
}

struct EaseCase {
    Ease ease;
    // Passed to FromName and used as the test's name suffix, so it must be the spelling the lookup
    // accepts and unique in the table.
    const char* name;
    std::function<double(double)> formula;
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<EaseCase> kCases = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, "InOutSine", [](double t) { return 0.5 * (1 - std::cos(kPi * t)); }},
    {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
    {Ease::OutQuad, "OutQuad", [](double t) { return t * (2 - t); }},
    {Ease::InOutQuad, "InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
    {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
    {Ease::OutCubic, "OutCubic", [](double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }},
    {Ease::InOutCubic, "InOutCubic",
     [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
    {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(t - 1, 4); }},
    {Ease::InOutQuart, "InOutQuart",
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4); }},
    {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, "OutQuint", [](double t) { return 1 + std::pow(t - 1, 5); }},
    {Ease::InOutQuint, "InOutQuint",
     [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 + 16 * std::pow(t - 1, 5); }},
    {Ease::InExpo, "InExpo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
    {Ease::OutExpo, "OutExpo", [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo, "InOutExpo",
     [](double t) {
         // Pinned because the formula slightly misses the ends: at t = 0 it gives 0.5 * 2^-10,
         // about 0.0005.
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? 0.5 * std::pow(2, 20 * t - 10) : 1 - 0.5 * std::pow(2, 10 - 20 * t);
     }},
    {Ease::InCirc, "InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt((2 - t) * t); }},
    {Ease::InOutCirc, "InOutCirc",
     [](double t) {
         return t < 0.5 ? 0.5 * (1 - std::sqrt(1 - 4 * t * t))
                        : 0.5 * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
     }},
    {Ease::InBack, "InBack", [](double t) { return t * t * ((kS + 1) * t - kS); }},
    {Ease::OutBack, "OutBack", [](double t) { return (t - 1) * (t - 1) * ((kS + 1) * (t - 1) + kS) + 1; }},
    {Ease::InOutBack, "InOutBack",
     [](double t) {
         const double s = kS * 1.525;
         double u = 2 * t;
         if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
         // Moves the second half from 1..2 to -1..0. Both branches give 0.5 at t = 0.5, so the
         // curve has no step there.
         u -= 2;
         return 0.5 * (u * u * ((s + 1) * u + s) + 2);
     }},
    {Ease::InElastic, "InElastic",
     [](double t) {
         if (t == 0 || t == 1) return t;
         const double p = 0.3;
         return -(kS * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - ElasticShift(p)) * 2 * kPi / p));
     }},
    {Ease::OutElastic, "OutElastic",
     [](double t) {
         if (t == 0 || t == 1) return t;
         const double p = 0.3;
         return kS * std::pow(2, -10 * t) * std::sin((t - ElasticShift(p)) * 2 * kPi / p) + 1;
     }},
    {Ease::InOutElastic, "InOutElastic",
     [](double t) {
         if (t == 0 || t == 1) return t;
         // u runs from -1 to 1, so the growing and the fading half meet at u = 0, where w is -1 /
         // kS and both give 0.5.
         const double p = 0.45, u = 2 * t - 1;
         const double w = std::sin((u - ElasticShift(p)) * 2 * kPi / p);
         return u < 0 ? -0.5 * kS * std::pow(2, 10 * u) * w : 0.5 * kS * std::pow(2, -10 * u) * w + 1;
     }},
    {Ease::InBounce, "InBounce", [](double t) { return 1 - OutBounceRef(1 - t); }},
    {Ease::OutBounce, "OutBounce", OutBounceRef},
    {Ease::InOutBounce, "InOutBounce",
     [](double t) {
         return t < 0.5 ? 0.5 * (1 - OutBounceRef(1 - 2 * t)) : 0.5 * (1 + OutBounceRef(2 * t - 1));
     }},
    // With the default overshoot a flash is a single stroke: the time warp alone.
    {Ease::Flash, "Flash", [](double t) { return t; }},
    {Ease::InFlash, "InFlash", [](double t) { return t * t; }},
    {Ease::OutFlash, "OutFlash", [](double t) { return t * (2 - t); }},
    {Ease::InOutFlash, "InOutFlash", [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesFormulaAndEndsExactly) {
    const EaseCase& c = GetParam();
    // Inner points only, with a tolerance that absorbs float against double arithmetic; the ends
    // are held to a tighter comparison below.
    for (double t : {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9}) {
        EXPECT_NEAR(EaseCurve::Evaluate(c.ease, static_cast<float>(t)), c.formula(t), 2e-5) << "t = " << t;
    }
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(EaseCurve::FromName(c.name), c.ease);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, ParametersShapeTheCurves) {
    // Overshoot 0 turns Back into a plain cubic.
    EXPECT_NEAR(EaseCurve::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // A larger overshoot dips further below the start.
    EXPECT_LT(EaseCurve::Evaluate(Ease::InBack, 0.3f, 3.0f), EaseCurve::Evaluate(Ease::InBack, 0.3f));
    // Three flashes: there, back, there, back, there — five strokes.
    EXPECT_NEAR(EaseCurve::Evaluate(Ease::Flash, 0.2f, 3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(EaseCurve::Evaluate(Ease::Flash, 0.4f, 3.0f), 0.0f, 1e-5f);
    // Five strokes of 0.2 each put t = 0.5 in the middle of the third, which rises again.
    EXPECT_NEAR(EaseCurve::Evaluate(Ease::Flash, 0.5f, 3.0f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(Ease::Flash, 1.0f, 4.0f), 1.0f);
    // A longer elastic period swings fewer times: the first crossing of 1 comes later.
    EXPECT_GT(EaseCurve::Evaluate(Ease::OutElastic, 0.1f, 1.0f, 0.3f), 1.0f);
    // With amplitude 1 the shift is a quarter of the period. For 0.3 the sine crosses zero at
    // 0.075, so at t = 0.1 the curve is above 1; for 0.9 the crossing at 0.225 is still ahead.
    EXPECT_LT(EaseCurve::Evaluate(Ease::OutElastic, 0.1f, 1.0f, 0.9f), 1.0f);
}

TEST(Ease, OutOfRangeTimeIsClampedAndUnknownNamesAreUnset) {
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(Ease::OutBack, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(Ease::OutBack, 2.0f), 1.0f);
    // NaN counts as the start of the curve.
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(Ease::InQuad, std::nanf("")), 0.0f);
    // The lookup is case-sensitive: "OutBack" is known, "outback" is not.
    EXPECT_EQ(EaseCurve::FromName("outback"), Ease::Unset);
    EXPECT_FLOAT_EQ(EaseCurve::Evaluate(Ease::Unset, 0.5f), 0.75f);  // the default curve, OutQuad
}

}  // namespace
