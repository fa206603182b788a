// The coin burst, the coin flight and the coin spread under stepped frames: coin counts and frames,
// callback times against the drop sound, sparkles by quality tier, side-by-side bursts, landed
// coins destroyed, and the spread's coins made once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "framework/EventName.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/RewardTestSupport.h"

namespace tessavel::testing {
namespace {

constexpr float kFlightTolerance = 0.021f;  // two frames
constexpr const char* kSparkle = "ani_getmergeitem";

// Fixture with one effect wired to a start, a target and a coin to copy. The flight and spread
// fixtures below derive from it and reuse these objects, so a change to the layout reaches all
// three.
class CoinEffectTest : public RewardTest {
protected:
    CoinEffectTest() {
        target = MakeRect("Target", canvasRect, {100, 100});
        target->SetAnchoredPosition({-300, 800});
        // A child of the target, beside the coins. Sparkles are counted under this node and coins
        // directly under the target, so the two counts do not mix.
        animRoot = MakeRect("AnimRoot", target, {0, 0});
        start = MakeRect("Start", canvasRect, {200, 100});
        start->SetAnchoredPosition({200, -400});
        coin = MakeRect("Coin", canvasRect, {60, 60});
        coin->gameObject()->AddComponent<engine::Image>();
        // The coin that gets copied is hidden and sits under the canvas, not the target, so
        // Coins() does not include it.
        coin->gameObject()->SetActive(false);
        auto* effectObject = engine::GameObject::CreateWith<engine::RectTransform>("Effect", canvasRect);
        effect = effectObject->AddComponent<CoinEffect>();
        // The fields are filled before the first Step, because Start runs in that step.
        effect->mCoin = coin->gameObject();
        effect->StartTransform = start;
        effect->TargetTransform = target;
        effect->EndScale = 0.5f;
        Step();  // Start: the sparkle template loads
    }
    engine::RectTransform* MakeRect(const char* name, engine::Transform* parent, engine::Vector2 size) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        auto* rect = static_cast<engine::RectTransform*>(go->transform());
        rect->SetSizeDelta(size);
        return rect;
    }
    int Coins() const { return Named(target, coinfx::kCoinName); }
    // Lists the coins in child order, so index 0 is the first one made. Hidden coins that have
    // landed are included, and a Ref tests false once its coin is destroyed, which lets tests tell
    // landed from gone.
    std::vector<engine::Ref<engine::GameObject>> CoinRefs() const {
        std::vector<engine::Ref<engine::GameObject>> out;
        for (int i = 0; i < target->childCount(); ++i)
            if (target->GetChild(i)->gameObject()->name() == coinfx::kCoinName)
                out.emplace_back(target->GetChild(i)->gameObject());
        return out;
    }
    // Time of the k-th drop sound, or -1 when it has not played that often. Callers check for a
    // value of at least 0 before measuring from it. It uses find, so asking does not add an entry.
    double SoundAt(size_t k = 0) const {
        auto it = soundTimes.find("SoundGame/CoinDrop");
        return it == soundTimes.end() || it->second.size() <= k ? -1.0 : it->second[k];
    }

    engine::RectTransform* target = nullptr;
    engine::RectTransform* animRoot = nullptr;
    engine::RectTransform* start = nullptr;
    engine::RectTransform* coin = nullptr;
    CoinEffect* effect = nullptr;
};

TEST_F(CoinEffectTest, TenCoinsOnePerFrameFromTheOriginThenTheCallbacksOnTime) {
    std::vector<double> starts, ends;
    // Stays -1 until the start callback runs. The callback then counts the coins that are hidden
    // but not yet destroyed, which are the landed ones.
    int landedAtStart = -1;
    // Captured by reference and filled further down, once the ten coins exist. The start callback
    // comes well after that, so it sees the full list.
    std::vector<engine::Ref<engine::GameObject>> refs;
    effect->CoinEffectShow(
        [&] {
            starts.push_back(now);
            landedAtStart = 0;
            for (auto& r : refs)
                if (r && !r->activeSelf()) ++landedAtStart;
        },
        [&] { ends.push_back(now); }, 1.5f, 2.0f);
    // The first coin comes with the call, at the origin in the target's space.
    ASSERT_EQ(Coins(), 1);
    // Coins are children of the target, so the start's world position is converted to the target's
    // space before it is compared.
    const engine::Vector3 origin = target->InverseTransformPoint(start->position());
    const engine::Vector3 first = CoinRefs()[0]->transform()->localPosition();
    EXPECT_NEAR(first.x, origin.x, 0.5f);
    EXPECT_NEAR(first.y, origin.y, 0.5f);
    EXPECT_NEAR(CoinRefs()[0]->transform()->localScale().x, 1.5f, 1e-4f);
    // One coin came with the call and each step adds one more, so nine steps make ten. The extra
    // step after the loop would reveal an eleventh.
    for (int expected = 2; expected <= 10; ++expected) {
        Step();
        ASSERT_EQ(Coins(), expected);
    }
    Step();
    EXPECT_EQ(Coins(), 10) << "never more than ten coins";
    refs = CoinRefs();
    // Spread out to the offsets times the distance scale, before the flights begin.
    Advance(0.45f);
    // Offsets are taken from the origin and multiplied by the last argument, 2.0: coin 4 should
    // rest at origin + 2 * kOffsets[4].
    const engine::Vector3 spread = refs[4]->transform()->localPosition();
    EXPECT_NEAR(spread.x, origin.x + coinfx::kOffsets[4].x * 2.0f, 0.5f);
    EXPECT_NEAR(spread.y, origin.y + coinfx::kOffsets[4].y * 2.0f, 0.5f);

    ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }));
    ASSERT_GE(SoundAt(), 0.0);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0] - SoundAt(), 0.6, kFlightTolerance);
    EXPECT_EQ(landedAtStart, 1) << "the start callback comes before a second coin lands";
    // The first landing is at 0.6 s. With 0.05 s between landings the tenth comes at 0.6 + 9 *
    // 0.05 = 1.05 s, and the end callback half a second after that.
    EXPECT_NEAR(ends[0] - SoundAt(), 1.55, kFlightTolerance);
    EXPECT_EQ(Coins(), 0);
    // Another second of frames, to catch a callback or sound that is repeated.
    Advance(1.0f);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(soundTimes["SoundGame/CoinDrop"].size(), 1u);
}

TEST_F(CoinEffectTest, CoinsLandOnTheTargetsCentreAtTheEndScale) {
    bool started = false;
    std::vector<engine::Ref<engine::GameObject>> refs;
    effect->CoinEffectShow([&] { started = true; }, {}, 1.0f, 1.0f);
    // Coins appear one per frame, so the list is taken only after enough frames for the tenth.
    Advance(0.1f);
    refs = CoinRefs();
    ASSERT_EQ(refs.size(), 10u);
    ASSERT_TRUE(StepUntil([&] { return started; }));
    engine::Transform* t = refs[0]->transform();
    // A landed coin is hidden at once but destroyed later, which is why its final position and
    // scale can still be read in the start callback's frame. Local (0, 0) is the target's centre,
    // and 0.5 is the EndScale set in the fixture.
    EXPECT_FALSE(refs[0]->activeSelf());
    EXPECT_NEAR(t->localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(t->localScale().x, 0.5f, 1e-4f);
    EXPECT_TRUE(refs[1]->activeSelf()) << "the second coin lands 0.05 s later";
}

TEST_F(CoinEffectTest, SparklesOnTheFirstCoinOnLowAndOnTheOddOnesTooOnHigh) {
    struct Case {
        QualityType quality;
        std::set<int> sparkling;
    };
    // Indices of the coins that sparkle on landing. High keeps coin 0 and adds the odd ones, six
    // in total.
    const std::vector<Case> cases{{QualityType::Low, {0}}, {QualityType::High, {0, 1, 3, 5, 7, 9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality == QualityType::High ? "high" : "low");
        GameDataManager::Instance().QualityType = c.quality;
        bool ended = false;
        effect->CoinEffectShow(
            {}, [&] { ended = true; }, 1.0f, 1.0f);
        Advance(0.1f);
        std::vector<engine::Ref<engine::GameObject>> refs = CoinRefs();
        ASSERT_EQ(refs.size(), 10u);
        std::vector<bool> landed(10, false);
        std::set<int> sparkling;
        // Baseline for the loop. A coin is credited with a sparkle when it turns hidden in the
        // same frame in which the sparkle count rises. This works because landings are 0.05 s
        // apart, so no two coins share a frame.
        int sparkles = Named(animRoot, kSparkle);
        // The clock limit ends the loop if the end callback does not come; the assertion after it
        // then reports the failure.
        while (!ended && now < 30.0) {
            Step();
            const int nowSparkles = Named(animRoot, kSparkle);
            for (int i = 0; i < 10; ++i) {
                // Skips coins already recorded, destroyed or still in flight, so each coin is
                // judged only in the frame it lands.
                if (landed[size_t(i)] || !refs[size_t(i)] || refs[size_t(i)]->activeSelf()) continue;
                landed[size_t(i)] = true;
                if (nowSparkles > sparkles) sparkling.insert(i);
            }
            sparkles = nowSparkles;
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(sparkling, c.sparkling);
        // Leftover sparkles would raise the next case's baseline and, by vanishing during its
        // burst, hide new ones.
        Advance(1.5f);  // the sparkles go
    }
}

TEST_F(CoinEffectTest, WithoutCallbacksTheBurstStillCompletes) {
    effect->CoinEffectShow({}, {}, 1.0f, 1.0f);
    Advance(0.1f);
    EXPECT_EQ(Coins(), 10);
    Advance(3.0f);
    EXPECT_EQ(Coins(), 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CoinEffectTest, TwoBurstsOnOneViewRunSideBySideWithTheirOwnCoins) {
    std::vector<double> startsA, endsA, startsB, endsB;
    effect->CoinEffectShow([&] { startsA.push_back(now); }, [&] { endsA.push_back(now); }, 1.0f, 1.0f);
    // Three frames separate the two calls, which is the 0.03 s expected below between both the
    // start and the end callbacks.
    Step();
    Step();
    Step();
    effect->CoinEffectShow([&] { startsB.push_back(now); }, [&] { endsB.push_back(now); }, 1.0f, 1.0f);
    int most = 0;
    while ((endsA.empty() || endsB.empty()) && now < 30.0) {
        Step();
        // Both bursts put their coins under the same target, so Coins() counts them together. A
        // peak of 20 shows that the limit of ten applies to a burst and not to the view.
        most = std::max(most, Coins());
        // The first burst's end leaves the second's coins flying.
        if (!endsA.empty() && endsB.empty()) {
            EXPECT_GT(Coins(), 0);
        }
    }
    EXPECT_EQ(most, 20);
    ASSERT_EQ(startsA.size(), 1u);
    ASSERT_EQ(startsB.size(), 1u);
    ASSERT_EQ(endsA.size(), 1u);
    ASSERT_EQ(endsB.size(), 1u);
    EXPECT_NEAR(startsB[0] - startsA[0], 0.03, kFlightTolerance);
    EXPECT_NEAR(endsB[0] - endsA[0], 0.03, kFlightTolerance);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(CoinEffectTest, SetStartTransformMovesTheOrigin) {
    engine::RectTransform* other = MakeRect("Other", canvasRect, {10, 10});
    other->SetAnchoredPosition({-250, 100});
    effect->SetStartTransform(other);
    // The first coin is made inside this call, so the new origin has to be in use without a frame
    // in between.
    effect->CoinEffectShow({}, {}, 1.0f, 1.0f);
    const engine::Vector3 origin = target->InverseTransformPoint(other->position());
    ASSERT_EQ(Coins(), 1);
    EXPECT_NEAR(CoinRefs()[0]->transform()->localPosition().x, origin.x, 0.5f);
    EXPECT_NEAR(CoinRefs()[0]->transform()->localPosition().y, origin.y, 0.5f);
}

TEST_F(CoinEffectTest, TheSparkleTemplateIsHeldFromStartToDestroy) {
    auto& store = engine::AssetStore::Instance();
    const std::string key(kGetMergeItemEffectKey);
    // Other holders may share the template, so the test checks that the count falls by exactly
    // one, not that it reaches zero.
    const int held = store.RefCount(key);
    ASSERT_GE(held, 1);
    engine::DestroyImmediate(effect->gameObject());
    EXPECT_EQ(store.RefCount(key), held - 1);
}

// ---- CoinFly ------------------------------------------------------------------------------------

class CoinFlyTest : public CoinEffectTest {
protected:
    // Adds the flight component to the inherited scene. As above, its fields are set before the
    // step that starts it.
    CoinFlyTest() {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Fly", canvasRect);
        fly = go->AddComponent<CoinFly>();
        fly->_coin = coin->gameObject();
        fly->TargetTransform = target;
        Step();
        Count(EventName::FireCoinEffectSmallBigAnim);
    }
    CoinFly* fly = nullptr;
};

TEST_F(CoinFlyTest, FiveCoinsPulseTheBarFiveTimesAlongTheCurveAndNoneIsLeft) {
    std::vector<double> done;
    const engine::Vector3 startWorld = start->position();
    fly->CoinEffectShow(
        startWorld, [&] { done.push_back(now); }, 1.2f, 0.4f);
    const engine::Vector3 p0 = target->InverseTransformPoint(startWorld);
    ASSERT_EQ(Coins(), 1);
    // Kept as a Ref because coins are destroyed on landing; the check after the wait makes sure
    // this one is still in flight.
    engine::Ref<engine::GameObject> first = CoinRefs()[0];
    EXPECT_NEAR(first->transform()->localScale().x, 1.2f, 1e-4f);
    // Midway (by the default ease's progress) the coin is on the cubic through the two control points.
    Advance(0.25f);
    ASSERT_TRUE(first);
    // Eased progress at half the flight time: 1 - 0.5 * 0.5 = 0.75, so the coin is already three
    // quarters along the curve.
    const float e = 1.0f - (1.0f - 0.5f) * (1.0f - 0.5f);
    // The curve ends at the target's own origin, so the control points are plain fractions of the
    // start. A start at (500, -1200) gives (100, -900) and (83.3, -800).
    const engine::Vector3 expected = coinfx::Cubic(e, {p0.x, p0.y, 0}, {p0.x / 5, p0.y * 3 / 4, 0},
                                                   {p0.x / 6, p0.y * 2 / 3, 0}, {0, 0, 0});
    EXPECT_NEAR(first->transform()->localPosition().x, expected.x, 2.0f);
    EXPECT_NEAR(first->transform()->localPosition().y, expected.y, 2.0f);
    ASSERT_TRUE(StepUntil([&] { return !done.empty(); }));
    const std::vector<double>& pulses = fired[std::string(EventName::FireCoinEffectSmallBigAnim)];
    ASSERT_EQ(pulses.size(), 5u);
    EXPECT_NEAR(done[0] - pulses.back(), 0.0, 1e-9) << "the callback comes with the last landing";
    for (size_t i = 1; i < pulses.size(); ++i) EXPECT_NEAR(pulses[i] - pulses[i - 1], 0.05, kFlightTolerance);
    // The last coin is removed by the frame after its landing, so one step is needed before none
    // can be expected.
    Step();
    EXPECT_EQ(Coins(), 0) << "landed coins are destroyed, not left hidden";
    EXPECT_EQ(soundTimes["SoundGame/CoinDrop"].size(), 1u);
    EXPECT_EQ(Named(animRoot, kSparkle), 5);
    Advance(1.0f);
    EXPECT_EQ(done.size(), 1u);
}

// ---- CoinDiffusion ------------------------------------------------------------------------------

class CoinDiffusionTest : public CoinEffectTest {
protected:
    // The spread gets neither start nor target: its coins become children of its own object and
    // fan out around it.
    CoinDiffusionTest() {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Spread", canvasRect);
        spread = go->AddComponent<CoinDiffusion>();
        spread->mCoin = coin->gameObject();
    }
    CoinDiffusion* spread = nullptr;
};

TEST_F(CoinDiffusionTest, EachRunSpreadsFadesAndCallsBackWithTheSameTenCoins) {
    // Addresses from the first run. The second run must show the same objects, which proves that
    // the coins are reused and not made again.
    std::vector<engine::GameObject*> firstRun;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::vector<double> done;
        const double began = now;
        spread->CoinEffectShow([&] { done.push_back(now); }, 0.7f, 1.5f);
        // The ten coins are there as soon as the call returns, unlike the burst, which adds one
        // per frame.
        ASSERT_EQ(spread->coins().size(), 10u);
        ASSERT_EQ(Named(spread->transform(), coinfx::kCoinName), 10);
        if (run == 0)
            for (auto& c : spread->coins()) firstRun.push_back(c.get());
        else
            for (size_t i = 0; i < 10; ++i) EXPECT_EQ(spread->coins()[i].get(), firstRun[i]);
        engine::GameObject* c0 = spread->coins()[0].get();
        EXPECT_TRUE(c0->activeSelf());
        EXPECT_NEAR(c0->GetComponent<engine::Image>()->color().a, 1.0f, 1e-4f) << "shown opaque again";
        EXPECT_NEAR(c0->transform()->localScale().x, 0.7f, 1e-4f);
        // Just short of the fade, which begins at nine frames plus 0.5 s. By then the coins have
        // reached their offsets times the 1.5 passed in.
        Advance(0.58f);
        const engine::Vector3 p = spread->coins()[3]->transform()->localPosition();
        EXPECT_NEAR(p.x, coinfx::kOffsets[3].x * 1.5f, 0.5f);
        EXPECT_NEAR(p.y, coinfx::kOffsets[3].y * 1.5f, 0.5f);
        ASSERT_TRUE(StepUntil([&] { return !done.empty(); }));
        // Nine frames of spreading, 0.5 s, then 0.2 s of fading.
        EXPECT_NEAR(done[0] - began, 9 * kDt + 0.7, kFlightTolerance);
        // Hidden and not destroyed, so that the next run can show them again.
        for (auto& c : spread->coins()) EXPECT_FALSE(c->activeSelf());
        Advance(0.5f);
        EXPECT_EQ(done.size(), 1u);
    }
}

}  // namespace
}  // namespace tessavel::testing
