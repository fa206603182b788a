// The particle templates. Their look is ours to choose; what callers rely on is that each
// is a UI particle system with its emitter on the root (so the diffuse scale reaches it) and that
// none plays before it is asked to.
#include "board/core/PieceParticles.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

namespace {

// Builds the frame the templates share and lets `tune` fill in what differs. `tune` is a plain
// function pointer, so the lambdas passed in can't capture anything: their numbers have to be
// written inside them.
engine::GameObject* MakeParticle(const char* name, engine::Transform* parent, engine::Color start,
                                 engine::Color end, void (*tune)(engine::ParticleSettings&)) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    // Both anchors sit at the parent's centre, so the size delta is the full size of the rect, 100
    // by 100, whatever the parent measures.
    rt->SetSizeDelta({100, 100});
    auto* ui = go->AddComponent<engine::UIParticleSystem>();
    // A particle drawn over a piece must not take the touch meant for what lies under it.
    ui->SetRaycastTarget(false);
    auto* emitter = go->AddComponent<engine::ParticleSystem>();
    // A reference, so these writes and those of `tune` change the emitter itself.
    engine::ParticleSettings& s = emitter->settings();
    s.playOnAwake = false;
    s.loop = false;
    s.startColor = start;
    s.endColor = end;
    // Runs after the shared values, so a template can override them, the colours and the awake
    // flag included.
    tune(s);
    return go;
}

engine::GameObject* BuildStar(engine::Transform* parent) {
    return MakeParticle("PieceParticleStar", parent, {1, 0.95f, 0.6f, 1}, {1, 1, 1, 0},
                        [](engine::ParticleSettings& s) {
                            s.duration = 0.6f;
                            // Longer than the emission time of 0.6, so particles can still be
                            // showing when the duration has run out.
                            s.lifetime = 0.7f;
                            s.lifetimeRandom = 0.2f;
                            s.speed = 90;
                            s.speedRandom = 40;
                            s.size = 14;
                            s.sizeRandom = 6;
                            s.endSize = 0.2f;
                            // With no steady rate, the burst at time zero is all this template
                            // emits.
                            s.rate = 0;
                            s.bursts = {{0.0f, 14}};
                        });
}

engine::GameObject* BuildLight(engine::Transform* parent) {
    return MakeParticle("PieceParticleLight", parent, {1, 1, 1, 0.8f}, {1, 1, 1, 0},
                        [](engine::ParticleSettings& s) {
                            s.duration = 0.4f;
                            s.lifetime = 0.4f;
                            s.speed = 20;
                            s.size = 60;
                            s.endSize = 1.6f;
                            s.rate = 0;
                            s.bursts = {{0.0f, 3}};
                        });
}

engine::GameObject* BuildClick(engine::Transform* parent) {
    return MakeParticle("UIParticlePieceClick", parent, {1, 1, 1, 0.7f}, {1, 1, 1, 0},
                        [](engine::ParticleSettings& s) {
                            s.duration = 0.5f;
                            s.lifetime = 0.5f;
                            // Without speed the single particle stays where it starts; only its
                            // size and colour change.
                            s.speed = 0;
                            s.size = 10;
                            s.endSize = 8;
                            s.rate = 0;
                            s.bursts = {{0.0f, 1}};
                        });
}

engine::GameObject* BuildCompleteStar(engine::Transform* parent) {
    return MakeParticle("PieceCompleteStar", parent, {1, 0.9f, 0.45f, 1}, {1, 1, 1, 0},
                        [](engine::ParticleSettings& s) {
                            s.duration = 0.8f;
                            s.lifetime = 0.8f;
                            s.lifetimeRandom = 0.15f;
                            s.speed = 40;
                            s.speedRandom = 25;
                            s.size = 22;
                            s.sizeRandom = 8;
                            s.endSize = 0.3f;
                            s.rate = 0;
                            s.bursts = {{0.0f, 6}};
                        });
}

}  // namespace

// Passes the builders on without calling them here. Object names and pool names are separate and
// need not agree: the click template's object is UIParticlePieceClick, while its pool is
// PieceClickParticle.
void RegisterPieceParticleTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(kPieceParticleStarKey), BuildStar);
    store.RegisterTemplate(std::string(kPieceParticleLightKey), BuildLight);
    store.RegisterTemplate(std::string(kPieceClickParticleKey), BuildClick);
    store.RegisterTemplate(std::string(kPieceCompleteStarKey), BuildCompleteStar);
}

}  // namespace tessavel
