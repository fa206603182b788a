/*
 * Pins the scalar, vector, quaternion, matrix, rectangle and color math to values worked out by
 * hand, so a change in rounding, clamping, axis order or edge handling shows up as a wrong number.
 * Several tests run a local table of cases through related functions, with a trace or message
 * naming the failing row; the rest are single checks. The tests share no state, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Checks component by component, so a failure tells which axis is off while the message shows both
// whole vectors. The tolerance is absolute, so it does not grow with the size of the inputs.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, tol) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, tol) << a << " vs " << b;
}

TEST(Mathf, ClampingAndLerps) {
    // The third number plays two parts: the weight for both lerps and the value to locate for
    // InverseLerp. For {10, 0, 0.25} the lerp gives 10 - 10 * 0.25 = 7.5, while the inverse gives
    // (0.25 - 10) / (0 - 10) = 0.975. The {3, 3} row fixes the inverse of an empty range at 0,
    // where plain division would divide by zero.
    struct Case {
        float a, b, t, lerp, unclamped, inverse;
    };
    // inverse is InverseLerp(a, b, t)
    const Case cases[] = {
        {0, 10, 0.5f, 5, 5, 0.05f},         {0, 10, -1, 0, -10, 0},   {0, 10, 2, 10, 20, 0.2f},
        {10, 0, 0.25f, 7.5f, 7.5f, 0.975f}, {-4, 4, 1, 4, 4, 0.625f}, {3, 3, 0.5f, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.t), c.inverse);
    }
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-2.5f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3.0f).y, 4.0f);
    ExpectNear(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -1.0f), {0, 0, 0});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), {3, 6, 9});
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    // The byte lerp drops the fraction: alpha is 255 * 0.5 = 127.5 and comes out as 127.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f), (Color32{100, 50, 25, 127}));
}

TEST(Mathf, RoundingRepeatAndAngles) {
    struct Case {
        float v, round, repeat3, pingPong2, deltaAngleFrom0;
    };
    // The negative rows require flooring, not truncation: Repeat(-0.5, 3) is -0.5 + 3 = 2.5.
    // PingPong has a period of twice its length, so 2.5 with length 2 folds back to 4 - 2.5 = 1.5.
    // DeltaAngle takes the short way round, so 190 becomes 190 - 360 = -170.
    const Case cases[] = {
        {2.5f, 2, 2.5f, 1.5f, 2.5f}, {3.5f, 4, 0.5f, 0.5f, 3.5f}, {-0.5f, -0, 2.5f, 0.5f, -0.5f},
        {190, 190, 1, 2, -170},      {-190, -190, 2, 2, 170},     {720, 720, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_FLOAT_EQ(Mathf::Round(c.v), c.round) << "halves go to even";
        EXPECT_NEAR(Mathf::Repeat(c.v, 3), c.repeat3, 1e-4f);
        EXPECT_NEAR(Mathf::PingPong(c.v, 2), c.pingPong2, 1e-4f);
        EXPECT_NEAR(Mathf::DeltaAngle(0, c.v), c.deltaAngleFrom0, 1e-4f);
    }
    // The short way from 350 to 10 is +20, so halfway is 350 + 10 = 360; the result is not wrapped
    // to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(-2.5f), -3);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::NextPowerOfTwo(100), 128);
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
}

TEST(Mathf, Approximately) {
    struct Case {
        float a, b;
        bool same;
    };
    // min() is the smallest positive normal float, not the most negative one. The table needs a
    // tolerance that grows with the operands (a gap of 0.5 passes at 1e6, 0.0001 fails at 1) yet
    // still accepts a tiny gap beside zero.
    const float tiny = std::numeric_limits<float>::min();
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.0001f, false},    {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.0f, tiny * 4, true},    {0.0f, 1e-6f, false},
        {-3.0f, -3.0f, true},       {0.1f + 0.2f, 0.3f, true}, {1.0f, -1.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.same) << c.a << " ~ " << c.b;
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
    float v = 0.0f, velocity = 0.0f;
    float previous = v;
    for (int i = 0; i < 200; ++i) {
        // The velocity is passed by reference and carries over from step to step, so it must
        // outlive the loop body. The bounds below have no slack: one step past 10, or one step
        // backwards, ends the test.
        v = Mathf::SmoothDamp(v, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(v, 10.0f);
        ASSERT_GE(v, previous);
        previous = v;
    }
    EXPECT_NEAR(v, 10.0f, 0.01f);
    // One step of the closed form: omega = 2 / smoothTime.
    velocity = 0.0f;
    // With omega = 4 and x = 0.4, e is about 0.6703 and temp is -4, so the step lands near 10 - 14
    // * 0.6703 = 0.616 and leaves a velocity near 16 * 0.6703 = 10.73. The velocity has to be
    // zeroed first, since temp leaves out its share.
    float omega = 2.0f / 0.5f, x = omega * 0.1f;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float temp = omega * -10.0f * 0.1f;
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.5f, 0.1f), 10.0f + (-10.0f + temp) * e, 1e-5f);
    EXPECT_NEAR(velocity, -omega * temp * e, 1e-4f);
    // The speed limit caps how far one step goes.
    velocity = 0.0f;
    // At 5 units per second a step of 0.1 may cover at most 0.5, however far the target is.
    float capped = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 0.1f, 5.0f);
    EXPECT_LE(capped, 0.5f + 1e-4f);
    Vector2 vel2;
    Vector2 pos = Vector2::SmoothDamp({0, 0}, {3, -3}, vel2, 0.2f, 0.05f);
    EXPECT_GT(pos.x, 0.0f);
    EXPECT_LT(pos.y, 0.0f);
    EXPECT_FLOAT_EQ(pos.x, -pos.y);
}

TEST(Vector, Operations) {
    Vector3 a{1, 2, 3}, b{-2, 0.5f, 4};
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 11);
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_FLOAT_EQ((Vector3{3, 4, 0}.magnitude()), 5);
    ExpectNear(Vector3{3, 4, 0}.normalized(), {0.6f, 0.8f, 0});
    // A vector this short has no usable direction, so it normalizes to zero instead of being blown
    // up to unit length.
    ExpectNear(Vector3{1e-7f, 0, 0}.normalized(), {0, 0, 0});
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::down()), -90);
    EXPECT_FLOAT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0);
    ExpectNear(Vector3::ClampMagnitude({6, 8, 0}, 5), {3, 4, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
    ExpectNear(Vector3::Scale(a, b), {-2, 1, 12});
    // Vector3 equality is approximate: a gap of 1e-6 counts as equal, one of 1e-3 does not.
    EXPECT_TRUE((Vector3{1, 1, 1} == Vector3{1, 1, 1.000001f}));
    EXPECT_FALSE((Vector3{1, 1, 1} == Vector3{1, 1, 1.001f}));
    Vector2 v2 = Vector3{5, 6, 7};
    EXPECT_EQ(v2, (Vector2{5, 6}));
}

TEST(Quaternion, EulerTurnsAboutZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 in, out;
    };
    // The rows with two or more angles are what pin the order. For {90, 90, 0}, X leaves (1,0,0)
    // alone and Y takes it to (0,0,-1); with Y first, X would then carry it on to (0,1,0).
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
        // Z first: (1,0,0) -> (0,1,0), then X turns it to (0,0,1), then Y to (1,0,0).
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, -90}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler << " " << c.in);
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
        ExpectNear(Matrix4x4::Rotate(Quaternion::Euler(c.euler)).MultiplyVector(c.in), c.out);
    }
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Angles need not come back as given, only as the same turn: {100, 0, 0} reads as {80, 180,
    // 180}. At X = 90 the Y and Z turns share one axis and many answers fit; the {90, 30, 0} row
    // settles on putting it all in Y.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{10, 20, 30}, {10, 20, 30}},     {{-10, -20, -30}, {350, 340, 330}},
        {{0, 450, 0}, {0, 90, 0}},     {{0, 180, 0}, {0, 180, 0}},       {{0, -90, 0}, {0, 270, 0}},
        {{100, 0, 0}, {80, 180, 180}}, {{45, 135, 300}, {45, 135, 300}}, {{0, 0, 360}, {0, 0, 0}},
        {{90, 30, 0}, {90, 30, 0}},    {{270, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in);
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, 2e-2f);
        EXPECT_EQ(Quaternion::Euler(e), Quaternion::Euler(c.in)) << "the same turn";
        // The range is half open, so a full turn must read as 0 and never as 360.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
}

TEST(Quaternion, Operations) {
    Quaternion a = Quaternion::Euler(0, 0, 30), b = Quaternion::Euler(0, 0, 90);
    EXPECT_NEAR(Quaternion::Angle(a, b), 60, 1e-3f);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 0, 60));
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b) << "clamped";
    // The angle runs on past b: 30 + 2 * 60 = 150.
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 0, 150));
    EXPECT_EQ(Quaternion::Lerp(a, b, 1.0f), b);
    EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity());
    EXPECT_EQ(Quaternion::AngleAxis(90, {0, 0, 2}), Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(Quaternion::AngleAxis(90, {0, 0, 0}), Quaternion::identity());
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 15), Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 100), b);
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 3, 0}) * Vector3{1, 0, 0}, {0, 1, 0});
    // Opposite vectors have a zero cross product, so it yields no axis; the check asks only that
    // the vector ends up reversed, whichever axis is used.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3{1, 0, 0}, {-1, 0, 0});
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
    ExpectNear(Quaternion::LookRotation({0, 0, -1}, {0, 1, 0}) * Vector3::up(), {0, 1, 0});
    EXPECT_EQ(Quaternion(0, 0, 0, 1), Quaternion(0, 0, 0, -1)) << "q and -q are the same turn";
}

TEST(Matrix4x4, TRSInverseAndDecomposition) {
    Quaternion r = Quaternion::Euler(20, 40, 60);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, r, {2, 3, 4});
    Vector3 p{0.5f, -1, 2};
    // Scale applies first, then rotation, then translation: p scaled by {2, 3, 4} is {1, -3, 8}.
    ExpectNear(m.MultiplyPoint3x4(p), Vector3{1, 2, 3} + r * Vector3{1, -3, 8});
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    EXPECT_TRUE((m * m.inverse()).isIdentity());
    EXPECT_EQ(m, Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(r) * Matrix4x4::Scale({2, 3, 4}));
    ExpectNear(m.GetPosition(), {1, 2, 3});
    ExpectNear(m.lossyScale(), {2, 3, 4});
    EXPECT_EQ(m.rotation(), r);
    ExpectNear(m.MultiplyVector({1, 0, 0}), r * Vector3{2, 0, 0});
    // Axis lengths alone are positive, so a mirrored matrix must get its minus sign back some
    // other way.
    ExpectNear(Matrix4x4::TRS({}, Quaternion::identity(), {-1, 1, 1}).lossyScale(), {-1, 1, 1});
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4{}) << "singular gives zeros";
    EXPECT_EQ(m.transpose().transpose(), m);
    ExpectNear(Matrix4x4::Ortho(0, 100, 0, 50, -1, 1).MultiplyPoint({100, 50, 0}), {1, 1, 0});
}

TEST(Rect, EdgesContainsAndOverlaps) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40);
    EXPECT_EQ(r.center(), (Vector2{25, 40}));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30})) << "max edge exclusive";
    // A negative size puts the origin at the far corner: xMin is 40 - 30 = 10, giving the same
    // area as r.
    Rect flipped(40, 60, -30, -40);
    EXPECT_EQ(flipped.xMin(), 10);
    EXPECT_TRUE(flipped.Contains({15, 25}));
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    // Both conversions clamp: a y of 2.0 counts as 1, giving 20 + 40 = 60, and below, a y of 0
    // lies under the rectangle and gives 0.
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 2.0f}), (Vector2{25, 60}));
    EXPECT_EQ(Rect::PointToNormalized(r, {25, 0}), (Vector2{0.5f, 0}));

    engine::Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3{3, 0, 0});
    ExpectNear(b.min(), {-1, -1, -1});
    ExpectNear(b.max(), {3, 1, 1});
    EXPECT_TRUE(b.Contains({3, 1, 1}));
    // Bounds include their faces, unlike Rect's max edge: this box spans 3 to 5 in x and only
    // touches b at 3.
    EXPECT_TRUE(b.Intersects(engine::Bounds({4, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(engine::Bounds({5, 0, 0}, {2, 2, 2})));
}

TEST(Color, BytesAndFloats) {
    struct Case {
        Color c;
        Color32 bytes;
    };
    // Conversion clamps to 0..1 and then rounds to nearest: 0.5 * 255 = 127.5 gives 128, 0.25 *
    // 255 = 63.75 gives 64.
    const Case cases[] = {
        {{1, 1, 1, 1}, {255, 255, 255, 255}},
        {{0.5f, 0.25f, 0, 0}, {128, 64, 0, 0}},
        {{2, -1, 0.999f, 0.001f}, {255, 0, 255, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Color32(c.c), c.bytes) << c.c;
    EXPECT_EQ(Color(Color32{255, 0, 51, 102}), (Color{1, 0, 0.2f, 0.4f}));
    EXPECT_NEAR(Color(0.2f, 0.4f, 0.6f).grayscale(), 0.299f * 0.2f + 0.587f * 0.4f + 0.114f * 0.6f, 1e-6f);
    EXPECT_EQ(Color::white() * Color(0.5f, 0.5f, 0.5f, 0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::red().WithAlpha(0.3f).a, 0.3f);
}

}  // namespace
