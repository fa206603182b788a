#pragma once
// The coin effects of paying panels. CoinEffect springs ten coins out of a source rectangle and
// flies them into the target's centre; the start callback (where callers credit the coin bar)
// runs when the first coin lands, the end callback once every coin is gone. CoinFly flies five
// coins along one curve into the target, pulsing the coin bar's icon per landing; CoinDiffusion
// spreads ten reused coins around its own object and fades them there.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

namespace coinfx {

inline constexpr int kBurstCoins = 10;
inline constexpr int kFlyCoins = 5;
inline constexpr float kSpreadSeconds = 0.5f;
inline constexpr float kSettleSeconds = 0.5f;
inline constexpr float kCoinStagger = 0.05f;
inline constexpr float kFlightSeconds = 0.6f;
inline constexpr float kRise = 100.0f;
inline constexpr float kRiseSeconds = 0.1f;
inline constexpr float kEndHold = 0.5f;
inline constexpr float kFadeSeconds = 0.2f;
inline constexpr const char* kCoinName = "FlyCoin";

// Where each coin of a burst or a spread heads, before the distance scale.
inline constexpr std::array<engine::Vector2, kBurstCoins> kOffsets{{{-88, -160},
                                                                    {-62, -149},
                                                                    {21, -71},
                                                                    {-148, 34},
                                                                    {31, 188},
                                                                    {185, 42},
                                                                    {105, -140},
                                                                    {-174, -87},
                                                                    {115, -164},
                                                                    {73, -38}}};

// Coin i sparkles on landing: the first always, the odd ones too on a high-tier device.
bool Sparkles(int coin, bool highQuality);
// A world point as a point of `rect`'s local space, through the UI camera; z 0.
engine::Vector3 WorldToLocal(engine::Vector3 world, const engine::RectTransform* rect);
// The cubic curve through p0, c1, c2, p3.
engine::Vector3 Cubic(float t, engine::Vector3 p0, engine::Vector3 c1, engine::Vector3 c2,
                      engine::Vector3 p3);

}  // namespace coinfx

// What a view holds of the landing sparkle: loaded when it starts, released when it goes.
class SparkleUser : public BaseMonoBehaviour {
protected:
    void Start() override;
    void OnDestroy() override;
    // A sparkle under `parent` at `localPosition`, scale 1, drawn above its siblings.
    void Sparkle(engine::Transform* parent, engine::Vector3 localPosition) const;
    bool sparkleLoaded() const { return sparkle_ != nullptr; }

private:
    std::shared_ptr<engine::Template> sparkle_;
};

class CoinEffect : public SparkleUser {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::GameObject> mCoin;
    engine::Ref<engine::RectTransform> StartTransform;
    engine::Ref<engine::RectTransform> TargetTransform;
    float EndScale = 1.0f;

    // Starts one burst from the current origin and returns at once; bursts on one view run side by
    // side, each with its own coins.
    void CoinEffectShow(Action startCallback, Action endCallback, float startScale, float disanceScale);
    void SetStartTransform(engine::RectTransform* start) { StartTransform = start; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    engine::Routine Burst(Action startCallback, Action endCallback, float startScale, float disanceScale);
    engine::Transform* AnimRoot() const;

    engine::Ref<engine::Transform> _AnimRoot;
};

class CoinFly : public SparkleUser {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::GameObject> _coin;
    engine::Ref<engine::RectTransform> TargetTransform;

    // Five coins from `startPosition` (world) into the target's centre; the callback runs when the
    // last one lands. The end scale is kept for the callers' sake; coins keep their start scale.
    void CoinEffectShow(engine::Vector3 startPosition, Action callback, float startScale, float endScale);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    engine::Routine Fly(engine::Vector3 startPosition, Action callback, float startScale);

    engine::Ref<engine::Transform> _AnimRoot;
    float _endScale = 1.0f;
};

class CoinDiffusion : public BaseMonoBehaviour {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::GameObject> mCoin;

    void CoinEffectShow(Action callback, float startScale, float disanceScale);
    const std::vector<engine::Ref<engine::GameObject>>& coins() const { return _allWidgets; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    engine::Routine Spread(Action callback, float startScale, float disanceScale);
    void MakeCoins();

    std::vector<engine::Ref<engine::GameObject>> _allWidgets;
    std::vector<engine::Tween> _tweens;
};

void RegisterCoinEffectComponents();

}  // namespace tessavel
