/*
 * Reuses and replays the board's effects. `EffectPool` keeps idle copies and makes a new one when
 * none is left; `AutoKillPooled` counts frame time on a copy and returns it to its pool, or just
 * hides it when it has none. The two free functions start an object's particles or skeleton over.
 */
#include "events/merge_boards/MergeBoardEffects.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"

namespace tessavel {

engine::GameObject* EffectPool::Get() {
    while (!_free.empty()) {
        engine::Ref<engine::GameObject> copy = _free.back();
        _free.pop_back();
        // Copies destroyed while idle are dropped here.
        if (copy) {
            copy->SetActive(true);
            return copy.get();
        }
    }
    engine::GameObject* original = prefab.get();
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(original, original->transform()->parent());
    copy->SetActive(true);
    return copy;
}

void EffectPool::Recycle(engine::GameObject* copy) {
    if (!copy) return;
    copy->SetActive(false);
    // Duplicates are not filtered, so a copy must be given back once per `Get`.
    _free.emplace_back(copy);
}

void AutoKillPooled::Update() {
    _elapsed += engine::Time::deltaTime();
    // The limit is read each frame: cut to 0.5 after 0.6 s, it ends on the next update.
    if (_elapsed < ChangeTime) return;
    _elapsed = 0.0f;
    if (_pool)
        _pool->Recycle(gameObject());
    else
        gameObject()->SetActive(false);
}

void RestartParticles(engine::GameObject* go) {
    if (!go) return;
    // `false` skips inactive objects, so switch the effect on first.
    for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        ps->Stop(false);
        ps->Play(false);
    }
}

void PlaySkeleton(engine::GameObject* go, const char* name, bool loop, bool hideAfter) {
    auto* skeleton = go ? go->GetComponent<engine::SkeletonGraphic>() : nullptr;
    if (!skeleton || !skeleton->skeletonData()) return;
    auto entry = skeleton->AnimationState().SetAnimation(0, name, loop);
    if (!entry || !hideAfter || loop) return;
    engine::Ref<engine::GameObject> held(go);
    entry->Complete = [held](engine::TrackEntry&) {
        if (engine::GameObject* g = held.get()) g->SetActive(false);
    };
}

}  // namespace tessavel
