/*
 * Checks the framework's small helpers: random numbers, weighted choice, list comparison, Bezier
 * curves, text parsing, resource path variants, yearly date windows and a few UI calls. Pure
 * helpers are called directly, many through tables of cases. Tests that draw random numbers assert
 * either a property that must hold for each draw or a set or ratio over enough draws. Path
 * variants live in static state, so that test resets it before and after. The UI tests use a
 * fixture that owns a frame stepper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/BezierU.h"
#include "framework/GlobalFunc.h"
#include "framework/PathU.h"
#include "framework/RandomU.h"
#include "framework/StrU.h"
#include "framework/Utils.h"

namespace {

using namespace tessavel;
using engine::Vector3;

TEST(RandomUTest, InclusiveRangesHitBothEndsAndNothingElse) {
    RandomU::Seed(7);
    std::set<int> seen;
    // The single argument is itself a possible result, so randomInt(3) has four outcomes. With 400
    // draws, missing one of them by chance is practically impossible.
    for (int i = 0; i < 400; ++i) seen.insert(RandomU::randomInt(3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomU::randomInt(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        double p = RandomU::randomPercent();
        EXPECT_GE(p, 0.0);
        // The upper end is open here, unlike the integer ranges above.
        EXPECT_LT(p, 1.0);
    }
}

TEST(RandomUTest, SeededShuffleIsRepeatableAndAPermutation) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    RandomU::Shuffle(a, 42);
    RandomU::Shuffle(b, 42);
    EXPECT_EQ(a, b);
    // Comparing the sorted copy with 1 to 8 shows that the shuffle neither lost nor repeated a
    // value.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(RandomUTest, IndexPermutationReachesOnlySomeOrders) {
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 300; ++i) {
        auto r = RandomU::GetIndexRandomNum(0, 3);
        std::vector<int> s = r;
        std::sort(s.begin(), s.end());
        ASSERT_EQ(s, (std::vector<int>{0, 1, 2}));
        orders.insert(r);
    }
    // Three indices have six orders, but 300 draws must show exactly two of them. Callers can't
    // treat the result as an even shuffle.
    EXPECT_EQ(orders.size(), 2u);
    // With the bounds reversed, the length is still the distance, 5 - 2 = 3, and the entries stay
    // 0.
    EXPECT_EQ(RandomU::GetIndexRandomNum(5, 2), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(RandomU::GetIndexRandomNum(4, 4).empty());
}

TEST(GlobalFuncTest, WeightedChoice) {
    RandomU::Seed(1);
    // An entry is {value, weight}. A zero weight is never drawn next to a positive one, yet a lone
    // zero-weight entry is still returned. An empty vector gives 0, and with negative weights only
    // the first entry comes back.
    struct Case {
        std::vector<SerializeVector2> entries;
        std::set<int> allowed;
    } cases[] = {
        {{{7, 0}, {8, 5}}, {8}},
        {{}, {0}},
        {{{7, 0}}, {7}},
        {{{1, 1}, {2, 1}, {3, 0}}, {1, 2}},
        {{{4, -3}, {5, -1}}, {4}},
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 100; ++i) seen.insert(GlobalFunc::RandomWithWeight(c.entries));
        EXPECT_EQ(seen, c.allowed);
    }
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[GlobalFunc::RandomWithWeight(std::vector<SerializeVector2>{{1, 1}, {2, 3}})];
    // Weights 1 and 3 give value 2 a share of 3 / 4. Over 4000 draws the standard deviation is
    // about 0.007, so the 0.05 margin doesn't fail by chance.
    EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.05);
    // The span overload throws on empty input, where the vector overload in the table returns 0.
    EXPECT_THROW(GlobalFunc::RandomWithWeight(std::span<const SerializeVector2>()), std::invalid_argument);
}

TEST(GlobalFuncTest, ChanceAndScatter) {
    RandomU::Seed(3);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(GlobalFunc::GetRangeRes(0.0f));
        EXPECT_FALSE(GlobalFunc::GetRangeRes(-1.0f));
        EXPECT_TRUE(GlobalFunc::GetRangeRes(1.0f));
    }
    // The list starts with one element to show that the call appends: 1 + 4 = 5. The loop below
    // begins at index 1 because (9, 9) was not generated.
    std::vector<engine::Vector2> offsets{{9, 9}};
    GlobalFunc::GenerateRandomDirsDownHalf(offsets, 4);
    ASSERT_EQ(offsets.size(), 5u);
    for (size_t i = 1; i < offsets.size(); ++i) {
        EXPECT_LE(offsets[i].y, 0.0f);
        // Sides alternate: the first, third and so on of the new offsets have x at or below 0, the
        // others strictly above it.
        EXPECT_EQ(offsets[i].x <= 0.0f, (i - 1) % 2 == 0) << i;
    }
}

TEST(GlobalFuncTest, ListComparisons) {
    // Order is ignored, but repeats count: two 2s don't match two 1s.
    EXPECT_TRUE(GlobalFunc::ListEquals({1, 2, 2}, {2, 1, 2}));
    EXPECT_FALSE(GlobalFunc::ListEquals({1, 2, 2}, {1, 1, 2}));
    EXPECT_FALSE(GlobalFunc::ListEquals({1}, {1, 1}));
    // IsSubList takes matched items out of its second argument, even when the answer is false.
    // Here the first 1 uses up the only 1, the second finds none, and {2} is left. A caller that
    // still needs its list must pass a copy.
    std::vector<int> raws{1, 2};
    EXPECT_FALSE(GlobalFunc::IsSubList(std::vector<int>{1, 1}, raws));
    EXPECT_EQ(raws, std::vector<int>{2});
    std::vector<int> more{3, 1, 3};
    EXPECT_TRUE(GlobalFunc::IsSubList(std::vector<int>{3, 3}, more));
    EXPECT_EQ(more, std::vector<int>{1});
    EXPECT_FALSE(GlobalFunc::SubList(more, 9));
}

TEST(GlobalFuncTest, BezierPathsLeaveOutTheStart) {
    Vector3 s{0, 0, 0}, c{2, 4, 0}, e{4, 0, 0};
    auto path = GlobalFunc::Bezier2Path(s, c, e, 4);
    ASSERT_EQ(path.size(), 4u);
    // Four steps give the points at t = 1/4, 2/4, 3/4 and 1. A caller that needs the start point
    // has to add it.
    const float ts[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        Vector3 expect = GlobalFunc::Bezier2(s, c, e, ts[i]);
        EXPECT_FLOAT_EQ(path[i].x, expect.x);
        EXPECT_FLOAT_EQ(path[i].y, expect.y);
    }
    EXPECT_FLOAT_EQ(path[1].y, 2.0f);  // (1-t)^2*0 + 2t(1-t)*4 + t^2*0 at t = 0.5
    EXPECT_FLOAT_EQ(path.back().x, 4.0f);
    auto cubic = GlobalFunc::Bezier3Path(s, {0, 3, 0}, {4, 3, 0}, e, 2);
    // Two steps put the first point at t = 0.5: 3 * 0.25 * 0.5 * 3 + 3 * 0.5 * 0.25 * 3 = 2.25.
    EXPECT_FLOAT_EQ(cubic[0].y, 2.25f);
    // This function takes three points and gives the quadratic value, the same 2.0 as path[1].
    EXPECT_FLOAT_EQ(BezierU::CalculateCubicBezierPoint(0.5f, s, c, e).y, 2.0f);
    EXPECT_FLOAT_EQ(BezierU::CalculateLinePoint(1.0f, s, e, 4.0f).x, 1.0f);
}

TEST(StrUTest, Numbers) {
    // The second argument of GetInt is the fallback. Surrounding spaces and one sign are accepted;
    // a number too big for int falls back instead of wrapping.
    struct IntCase {
        const char* text;
        int value;
    } ints[] = {{"42", 42}, {" -7 ", -7}, {"+3", 3}, {"", -1}, {"1.5", -1}, {"x", -1}, {"99999999999", -1}, {"+-1", -1}};
    for (auto c : ints) EXPECT_EQ(StrU::GetInt(c.text, -1), c.value) << "'" << c.text << "'";
    // The decimal mark is a point, so "1,5" falls back, as do the words inf and nan, which
    // standard parsers would accept.
    struct FloatCase {
        const char* text;
        float value;
    } floats[] = {{"1.5", 1.5f}, {" -2.25 ", -2.25f}, {".5", 0.5f}, {"1e3", 1000.0f}, {"+4", 4.0f},
                  {"1,5", -1.0f}, {"inf", -1.0f}, {"nan", -1.0f}, {"", -1.0f}, {"abc", -1.0f}};
    for (auto c : floats) EXPECT_FLOAT_EQ(StrU::GetFloat(c.text, -1.0f), c.value) << "'" << c.text << "'";
}

TEST(StrUTest, SplitsKeepEmptyPieces) {
    auto ints = StrU::Split_Str2IntVec("1&&x&3", "&", 0);
    EXPECT_EQ(*ints, (std::vector<int>{1, 0, 0, 3}));
    // The list comes with at least 512 places reserved. Recycling it moves ownership away, so ints
    // must not be read afterwards.
    EXPECT_GE(ints->capacity(), 512u);
    ListCache::RecycleIntList(std::move(ints));
    // Empty text counts as one empty piece, so the result has one element, not none.
    EXPECT_EQ(*StrU::Split_Str2IntVec("", "|", 0), std::vector<int>{0});
    // The unreadable piece x becomes 0, not the 9 passed as the last argument.
    EXPECT_EQ(*StrU::Split_Str2FloatVec("0.5_x_2", "_", 9.0f), (std::vector<float>{0.5f, 0.0f, 2.0f}));
    EXPECT_EQ(*StrU::Split_Str2StrVec("a|b||", "|", ""), (std::vector<std::string>{"a", "b", "", ""}));
    EXPECT_EQ(*StrU::Split_Str2StrVec("a<>b", "<>", ""), (std::vector<std::string>{"a", "b"}));
}

TEST(PathUTest, VariantChosenOncePerKey) {
    PathU::ResetForTests();
    bool low = true;
    // The query holds a reference to the local flag, so changing low later changes its answer.
    PathU::SetLowQualityQuery([&low] { return low; });
    const std::string key = "Assets/Res/Effects/Particle/UI/HelpScene/HGFullScreenFlashParticle";
    EXPECT_EQ(PathU::GetResPath(key), "Assets/Res/Effects/Particle/UI/HelpScene_low/HGFullScreenFlashParticle");
    EXPECT_EQ(QVEffectPath::HG_FullScreenFlashParticle(), QVEffectPath::HG_FullScreenFlashParticle_low);
    low = false;
    // The first lookup fixed this key's variant, so it stays low after the flag changes. The next
    // key is first asked for now and gets the high one.
    EXPECT_EQ(PathU::GetResPath(key), "Assets/Res/Effects/Particle/UI/HelpScene_low/HGFullScreenFlashParticle");
    EXPECT_EQ(PathU::GetResPath("Assets/Res/Effects/Spine/UI/MainScene/GiftBoxSpine6"),
              "Assets/Res/Effects/Spine/UI/MainScene_high/GiftBoxSpine6");
    EXPECT_EQ(PathU::GetResPath("Assets/Res/Other/Thing"), "Assets/Res/Other/Thing");
    // Unlike GetResPath, this accessor follows the flag at each call.
    EXPECT_EQ(QVEffectPath::HG_FullScreenFlashParticle(), QVEffectPath::HG_FullScreenFlashParticle_high);
    PathU::ResetForTests();
}

TEST(UtilsTest, YearlyDateWindow) {
    // The window covers the start date and the given number of days after it, to the end of the
    // last day: 20 December plus 20 days ends on 9 January at midnight. January dates are
    // therefore measured from the previous year's start, except in January 1970, which is out.
    struct Case {
        DateTime time;
        int month, day, days;
        bool in;
    } cases[] = {
        {DateTime(2026, 1, 5, 18, 0), 12, 20, 20, true},
        {DateTime(2026, 1, 10), 12, 20, 20, false},
        {DateTime(2026, 1, 9, 23, 59), 12, 20, 20, true},
        {DateTime(2026, 12, 20), 12, 20, 0, true},
        {DateTime(2026, 12, 19), 12, 20, 20, false},
        {DateTime(2027, 3, 1), 2, 29, 1, true},  // a 29 February start in a common year
        {DateTime(1970, 1, 5), 12, 20, 20, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::InDateTimeInterval(c.time, c.month, c.day, c.days), c.in) << c.time.ToString();
}

TEST(UtilsTest, Collections) {
    std::vector<int> a{1, 2};
    // Repeats within the added range are dropped too: 3 goes in once, after the existing items.
    Utils::AddRangeDistinct(a, std::vector<int>{2, 3, 3, 4});
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(Utils::Contains({4, 5}, 5));
    EXPECT_FALSE(Utils::Contains({}, 5));
}

class UtilsUiTest : public ::testing::Test {
protected:
    engine::testing::FrameStepper frames;
};

TEST_F(UtilsUiTest, PivotMoveKeepsTheRectangleInPlace) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("r");
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    ASSERT_NE(rt, nullptr);
    rt->SetSizeDelta({100, 40});
    rt->SetLocalPosition({10, 20, 0});
    Utils::SetPivot(rt, 0.0f, 1.0f);
    // The pivot starts in the centre. Moving it to the left top corner shifts the position by (0 -
    // 0.5) * 100 = -50 and (1 - 0.5) * 40 = 20, so the rectangle still spans x from -40 to 60 and
    // y from 0 to 40.
    EXPECT_FLOAT_EQ(rt->localPosition().x, 10 - 50);
    EXPECT_FLOAT_EQ(rt->localPosition().y, 20 + 20);
    Utils::SetSizeDeltaX(rt, 7);
    Utils::SetAnchorPosY(rt, 3);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 7);
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 40);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 3);
    Utils::SetPivot(nullptr, 0, 0);
    // The first call adds the component and the second must find the same one.
    EXPECT_EQ(Utils::AddOrGetComponent<engine::Image>(go), Utils::AddOrGetComponent<engine::Image>(go));
    EXPECT_EQ(Utils::AddOrGetComponent<engine::Image>(nullptr), nullptr);
}

TEST_F(UtilsUiTest, SetTextTurnsEscapedBreaksIntoLineBreaks) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("t");
    auto* text = go->AddComponent<engine::Text>();
    // The literal holds a backslash followed by the letter n, two characters each time, and each
    // pair must become one line break.
    Utils::SetText(text, "a\\nb\\n");
    EXPECT_EQ(text->text(), "a\nb\n");
    Utils::SetText(text, "");
    EXPECT_EQ(text->text(), "");
    Utils::SetText(nullptr, "x");
}

}  // namespace
