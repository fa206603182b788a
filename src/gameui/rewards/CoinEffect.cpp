/*
 * Clones a coin object and moves the copies with tweens, from coroutines started by the
 * CoinEffectShow methods. Two of the components parent their coins to the target, so positions are
 * first converted into the target's local space and every flight ends at local (0, 0). The
 * coroutine paces spawning and waiting, while landings, vibration and callbacks hang on the tweens
 * and can run after it has ended. They share the sparkle template, which is loaded in Start, so a
 * coin landing before that shows no sparkle. The third component keeps its coins under itself,
 * reuses them between shows and calls back from the coroutine.
 */
#include "gameui/rewards/CoinEffect.h"

#include <string>

#include "gamedata/services/VibrationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gameui/rewards/RewardContent.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace coinfx {

// Of ten coins, the high tier sparkles 0, 1, 3, 5, 7 and 9, six in all; other tiers sparkle coin 0
// alone.
bool Sparkles(int coin, bool highQuality) {
    return coin == 0 || (highQuality && coin % 2 == 1);
}

// Goes through screen space: world to screen, then screen to the rectangle's plane, with the same
// camera for both steps, or null when there is no UI root. Without a rectangle, the world x and y
// come back unconverted.
engine::Vector3 WorldToLocal(engine::Vector3 world, const engine::RectTransform* rect) {
    if (!rect) return {world.x, world.y, 0};
    UIRoot* root = UIRoot::Instance();
    const engine::Camera* camera = root ? root->Camera.get() : nullptr;
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    engine::Vector2 local{0, 0};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local);
    return {local.x, local.y, 0};
}

// Bernstein form: t = 0 gives p0 and t = 1 gives p3, while c1 and c2 pull the curve towards them.
// At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
engine::Vector3 Cubic(float t, engine::Vector3 p0, engine::Vector3 c1, engine::Vector3 c2,
                      engine::Vector3 p3) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + c1 * (3 * t * u * u) + c2 * (3 * t * t * u) + p3 * (t * t * t);
}

}  // namespace coinfx

namespace {

bool HighQuality() {
    return GameDataManager::Instance().QualityType == QualityType::High;
}

// `at` is in the parent's local space. The copy is switched on explicitly, so the source coin may
// itself be kept inactive. Returns null when no copy was made, and the callers skip that coin.
engine::GameObject* CloneCoin(const engine::GameObject* coin, engine::Transform* parent, engine::Vector3 at,
                              float scale) {
    engine::GameObject* go = engine::Instantiate(coin, parent, false);
    if (!go) return nullptr;
    go->SetName(coinfx::kCoinName);
    go->SetActive(true);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale({scale, scale, scale});
    return go;
}

// May return null, for a missing target or one without such a child; users of the result need a
// fallback parent.
engine::Transform* FindAnimRoot(engine::RectTransform* target) {
    return target ? target->Find("AnimRoot") : nullptr;
}

}  // namespace

// ---- Sparkle ----------------------------------------------------------------------------------

void SparkleUser::Start() {
    sparkle_ = engine::AssetStore::Instance().Load<engine::Template>(kGetMergeItemEffectKey);
}

void SparkleUser::OnDestroy() {
    // The handle is cleared after its release, so it is given back once and a later Sparkle call
    // returns early.
    if (sparkle_) {
        engine::AssetStore::Instance().Release(sparkle_);
        sparkle_ = nullptr;
    }
    BaseMonoBehaviour::OnDestroy();
}

void SparkleUser::Sparkle(engine::Transform* parent, engine::Vector3 localPosition) const {
    if (!sparkle_ || !parent) return;
    engine::GameObject* go = sparkle_->Instantiate(parent, false);
    if (!go) return;
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetAsLastSibling();
}

// ---- CoinEffect -------------------------------------------------------------------------------

void CoinEffect::VisitFields(engine::FieldVisitor& v) {
    // _AnimRoot is left out because Start derives it from TargetTransform.
    SparkleUser::VisitFields(v);
    v.Field("mCoin", mCoin);
    v.Field("StartTransform", StartTransform);
    v.Field("TargetTransform", TargetTransform);
    v.Field("EndScale", EndScale);
}

void CoinEffect::Start() {
    SparkleUser::Start();
    _AnimRoot = FindAnimRoot(TargetTransform.get());
}

// The root cached by Start wins, even if TargetTransform is changed later. Without it the current
// target is searched, which covers a target assigned after Start and may still give null. The
// view's own transform serves only when there is no target.
engine::Transform* CoinEffect::AnimRoot() const {
    if (_AnimRoot) return _AnimRoot.get();
    if (TargetTransform) return FindAnimRoot(TargetTransform.get());
    return transform();
}

void CoinEffect::CoinEffectShow(Action startCallback, Action endCallback, float startScale,
                                float disanceScale) {
    StartCoroutine(Burst(std::move(startCallback), std::move(endCallback), startScale, disanceScale));
}

// The callbacks are taken by value so that they live in the coroutine's frame across its waits;
// references to the caller's objects could dangle.
engine::Routine CoinEffect::Burst(Action startCallback, Action endCallback, float startScale,
                                  float disanceScale) {
    engine::RectTransform* target = TargetTransform.get();
    if (!mCoin || !target) {
        // Nothing to fly: the callers still credit and move on.
        if (startCallback) startCallback();
        if (endCallback) endCallback();
        co_return;
    }
    // Fixed once before the first wait, so a source that moves during the burst doesn't split the
    // coins between two origins.
    const engine::Vector3 origin = StartTransform ? coinfx::WorldToLocal(StartTransform->position(), target)
                                                  : coinfx::WorldToLocal(transform()->position(), target);
    // Shared by the coins' chains, which outlive this routine.
    auto coins = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    coins->reserve(coinfx::kBurstCoins);
    for (int i = 0; i < coinfx::kBurstCoins; ++i) {
        if (i > 0) co_await engine::Wait::NextFrame();
        // Checked again after each frame's wait, because the target or the source coin can be
        // destroyed meanwhile and `target` is a plain pointer.
        if (!TargetTransform || !mCoin) co_return;
        engine::GameObject* coin = CloneCoin(mCoin.get(), target, origin, startScale);
        if (!coin) continue;
        coins->push_back(engine::Ref<engine::GameObject>(coin));
        // With a distance scale of 0.5, coin 0 heads for (-44, -80) from the origin.
        const engine::Vector2 off = coinfx::kOffsets[size_t(i)] * disanceScale;
        engine::Tween::DOLocalMove(coin->transform(), {origin.x + off.x, origin.y + off.y, 0},
                                   coinfx::kSpreadSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetLink(coin);
    }
    // Counted from the launch of the last coin and as long as the spread itself, so the coins are
    // at rest before their y is read below. A shorter wait would leave the spread and the flight
    // both writing the position.
    co_await engine::Wait::Seconds(coinfx::kSettleSeconds);
    UiServices::Instance().PlaySound(std::string(kCoinDropSound));

    const bool high = HighQuality();
    engine::Ref<engine::Transform> animRoot(AnimRoot());
    // Counts the copies actually made, which can be fewer than kBurstCoins, so the last index
    // still belongs to a real entry.
    const int count = int(coins->size());
    for (int i = 0; i < count; ++i) {
        engine::GameObject* coin = (*coins)[size_t(i)].get();
        if (!coin) continue;
        engine::Transform* t = coin->transform();
        const float y = t->localPosition().y;
        // The height moves in two legs: 100 units down in 0.1 s, then to 0 in the remaining 0.5 s,
        // matching the 0.6 s of the x move and the scaling. With the origin at y 300 and distance
        // scale 1, coin 0 rests at 140, dips to 40 and ends at 0.
        engine::Sequence rise = engine::Tween::Sequence();
        rise.Append(engine::Tween::DOLocalMoveY(t, y - coinfx::kRise, coinfx::kRiseSeconds)
                        .SetEase(engine::Ease::OutFlash));
        rise.Append(engine::Tween::DOLocalMoveY(t, 0, coinfx::kFlightSeconds - coinfx::kRiseSeconds)
                        .SetEase(engine::Ease::InFlash));
        engine::Ref<engine::GameObject> self(coin);
        engine::Ref<CoinEffect> view(this);
        const bool sparkles = coinfx::Sparkles(i, high);
        // A landed coin is only hidden here; the last chain destroys the whole list. The captured
        // references are tested first, since the coin or the view may be gone by then.
        auto scale = engine::Tween::DOScale(t, EndScale, coinfx::kFlightSeconds)
                         .SetEase(engine::Ease::InFlash)
                         .OnComplete([self, view, animRoot, sparkles] {
                             if (!self) return;
                             self->SetActive(false);
                             if (!sparkles || !view) return;
                             engine::Transform* parent =
                                 animRoot ? animRoot.get() : self->transform()->parent();
                             view->Sparkle(parent, self->transform()->localPosition());
                         });
        // Each chain waits its stagger, then runs x, height and scale together. Coin 0 lands 0.6 s
        // after the chains start; coin 9 waits 0.45 s, lands at 1.05 s and ends the burst at 1.55
        // s.
        engine::Sequence chain = engine::Tween::Sequence();
        chain.AppendInterval(float(i) * coinfx::kCoinStagger);
        chain.Append(
            engine::Tween::DOLocalMoveX(t, 0, coinfx::kFlightSeconds).SetEase(engine::Ease::InFlash));
        chain.Join(rise);
        chain.Join(scale);
        // Comes after the joined moves, thus on landing. Even coins vibrate, five times in a full
        // burst, and coin 0 alone reports the start.
        chain.AppendCallback([i, startCallback] {
            if (i % 2 == 0) VibrationController::Instance().PlayVibration();
            if (i == 0 && startCallback) startCallback();
        });
        // The highest index has the longest stagger, so the others have landed before this
        // cleanup. The list is emptied before the end callback runs.
        if (i == count - 1) {
            chain.AppendInterval(coinfx::kEndHold);
            chain.AppendCallback([coins, endCallback] {
                for (auto& c : *coins)
                    if (c) engine::Destroy(c.get());
                coins->clear();
                if (endCallback) endCallback();
            });
        }
    }
}

// ---- CoinFly ----------------------------------------------------------------------------------

void CoinFly::VisitFields(engine::FieldVisitor& v) {
    SparkleUser::VisitFields(v);
    v.Field("_coin", _coin);
    v.Field("TargetTransform", TargetTransform);
    v.Field("_endScale", _endScale);
}

void CoinFly::Start() {
    SparkleUser::Start();
    // Looked up once; when it is null, the sparkle goes under the coin's own parent instead.
    _AnimRoot = FindAnimRoot(TargetTransform.get());
}

void CoinFly::CoinEffectShow(engine::Vector3 startPosition, Action callback, float startScale,
                             float endScale) {
    _endScale = endScale;
    StartCoroutine(Fly(startPosition, std::move(callback), startScale));
}

engine::Routine CoinFly::Fly(engine::Vector3 startPosition, Action callback, float startScale) {
    // Played before the check below, so the drop is heard even when there is nothing to fly.
    UiServices::Instance().PlaySound(std::string(kCoinDropSound));
    engine::RectTransform* target = TargetTransform.get();
    if (!_coin || !target) {
        if (callback) callback();
        co_return;
    }
    const engine::Vector3 p0 = coinfx::WorldToLocal(startPosition, target);
    // The control points shrink x much faster than y, so a coin sweeps sideways first and then
    // closes in along y. From (600, 400) they are (120, 300) and about (100, 267), and halfway the
    // coin is at (157.5, 262.5).
    const engine::Vector3 c1{p0.x / 5.0f, p0.y * 3.0f / 4.0f, 0};
    const engine::Vector3 c2{p0.x / 6.0f, p0.y * 2.0f / 3.0f, 0};
    const engine::Vector3 p3{0, 0, 0};
    engine::Ref<CoinFly> view(this);
    for (int i = 0; i < coinfx::kFlyCoins; ++i) {
        if (i > 0) co_await engine::Wait::Seconds(coinfx::kCoinStagger);
        if (!TargetTransform || !_coin) co_return;
        engine::GameObject* coin = CloneCoin(_coin.get(), target, p0, startScale);
        if (!coin) continue;
        engine::Ref<engine::GameObject> self(coin);
        const bool last = i == coinfx::kFlyCoins - 1;
        // Drives the curve parameter from 0 to 1. Launches are 0.05 s apart, so the fifth coin
        // starts at about 0.2 s and lands at about 0.7 s.
        engine::Tween::To(
            [self, p0, c1, c2, p3](float t) {
                if (self) self->transform()->SetLocalPosition(coinfx::Cubic(t, p0, c1, c2, p3));
            },
            0.0f, 1.0f, coinfx::kSpreadSeconds)
            .SetLink(coin)
            .OnComplete([self, view, i, last, callback] {
                if (!self) return;
                self->SetActive(false);
                // Without the view only the sparkle is dropped; the event, the vibration and the
                // callback still follow.
                if (view) {
                    engine::Transform* parent =
                        view->_AnimRoot ? view->_AnimRoot.get() : self->transform()->parent();
                    view->Sparkle(parent, self->transform()->localPosition());
                }
                EventManager::Instance().FireNameEvent(EventName::FireCoinEffectSmallBigAnim);
                // With five coins, 0, 2 and 4 vibrate. The `last` test matters only if kFlyCoins
                // becomes even.
                if (i % 2 == 0 || last) VibrationController::Instance().PlayVibration();
                // A landed coin is done with; keeping it hidden would pile coins up under the bar.
                engine::Destroy(self.get());
                if (last && callback) callback();
            });
    }
}

// ---- CoinDiffusion ----------------------------------------------------------------------------

void CoinDiffusion::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("mCoin", mCoin);
}

void CoinDiffusion::MakeCoins() {
    // The coins are made on the first show and reused afterwards; a second call with coins present
    // does nothing.
    if (!_allWidgets.empty() || !mCoin) return;
    for (int i = 0; i < coinfx::kBurstCoins; ++i) {
        engine::GameObject* coin = CloneCoin(mCoin.get(), transform(), {0, 0, 0}, 1.0f);
        if (!coin) continue;
        coin->SetActive(false);
        _allWidgets.emplace_back(coin);
    }
}

void CoinDiffusion::CoinEffectShow(Action callback, float startScale, float disanceScale) {
    MakeCoins();
    // With no coins the routine still waits out both of its delays and then runs the callback.
    StartCoroutine(Spread(std::move(callback), startScale, disanceScale));
}

engine::Routine CoinDiffusion::Spread(Action callback, float startScale, float disanceScale) {
    for (size_t i = 0; i < _allWidgets.size(); ++i) {
        if (i > 0) co_await engine::Wait::NextFrame();
        engine::GameObject* coin = _allWidgets[i].get();
        if (!coin) continue;
        coin->SetActive(true);
        engine::Transform* t = coin->transform();
        // A reused coin may still have a move from an earlier show, which would pull it away from
        // the reset position.
        engine::Tween::Kill(t);
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalScale({startScale, startScale, startScale});
        if (auto* image = coin->GetComponent<engine::Image>()) {
            // The previous fade left alpha at 0 or may still be lowering it, so it is stopped
            // before the coin is made opaque again.
            engine::Tween::Kill(image);
            engine::Color c = image->color();
            c.a = 1.0f;
            image->SetColor(c);
        }
        const engine::Vector2 off = coinfx::kOffsets[i % coinfx::kOffsets.size()] * disanceScale;
        _tweens.push_back(engine::Tween::DOLocalMove(t, {off.x, off.y, 0}, coinfx::kSpreadSeconds)
                              .SetEase(engine::Ease::OutQuad));
    }
    co_await engine::Wait::Seconds(coinfx::kSpreadSeconds);
    for (auto& ref : _allWidgets) {
        engine::GameObject* coin = ref.get();
        if (!coin) continue;
        auto* image = coin->GetComponent<engine::Image>();
        // Without an image there is nothing to fade, so the coin is hidden at once.
        if (!image) {
            coin->SetActive(false);
            continue;
        }
        engine::Ref<engine::GameObject> self(coin);
        _tweens.push_back(engine::Tween::DOFade(image, 0.0f, coinfx::kFadeSeconds).OnComplete([self] {
            if (self) self->SetActive(false);
        }));
    }
    // Finished tweens need no stopping later.
    std::erase_if(_tweens, [](const engine::Tween& t) { return !t.IsActive(); });
    // Lets the fades finish first, so the callback comes about 0.7 s after the last coin set off.
    co_await engine::Wait::Seconds(coinfx::kFadeSeconds);
    if (callback) callback();
}

void CoinDiffusion::OnDestroy() {
    // Stops the moves and fades still kept in the list, so they don't go on running for a view
    // that is going away.
    for (engine::Tween& t : _tweens) t.Kill();
    _tweens.clear();
    BaseMonoBehaviour::OnDestroy();
}

void RegisterCoinEffectComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The three are registered together, so finding the first means all are present and a repeated
    // call changes nothing.
    if (registry.Find("CoinEffect")) return;
    registry.Register<CoinEffect>("CoinEffect");
    registry.Register<CoinFly>("CoinFly");
    registry.Register<CoinDiffusion>("CoinDiffusion");
}

}  // namespace tessavel
