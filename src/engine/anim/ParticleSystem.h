#pragma once
// Particle emitters and the UI graphic that draws them inside a canvas.
//
// A ParticleSystem emits 2D particles in its own object's space: a steady rate and timed bursts,
// each particle with a lifetime, a speed in a cone of directions, a size and a colour that change
// over its life, and gravity. A UIParticleSystem on a node draws every ParticleSystem under it
// (its own object included) as quads in the canvas, scaled by scale().
//
//   auto* fx = node->AddComponent<engine::UIParticleSystem>();
//   fx->SetScale(40.0f);
//   fx->Play();     // every emitter under the node
//
// A system with playOnAwake starts when it wakes, so set it up on an inactive object (or call Play
// after changing its settings).
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 0;
};

struct ParticleSettings {
    float duration = 1.0f;  // one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float lifetime = 1.0f;
    float lifetimeRandom = 0.0f;  // ± seconds
    float speed = 100.0f;         // units per second
    float speedRandom = 0.0f;
    float size = 20.0f;
    float sizeRandom = 0.0f;
    float endSize = 1.0f;  // size at the end of a life, as a factor of the start size
    Color startColor = Color::white();
    Color endColor = Color::white();
    Vector2 gravity;     // units per second squared
    float rate = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    float direction = 90.0f;  // degrees, 0 along +x, 90 up
    float spread = 360.0f;    // width of the cone of directions, degrees
    int maxParticles = 1000;
    bool unscaledTime = false;
    // The emission area: particles start anywhere in a box of this size centred on the emitter (in
    // its space, before the UI scale); zero emits from the emitter's point. z is not used.
    Vector3 shapeScale;
};

struct Particle {
    Vector2 position;  // in the emitter's space
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Behaviour, public IAnimated {
public:
    ~ParticleSystem() override;

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }
    void SetRandomSeed(uint32_t seed) { random_.seed(seed); }

    // Starts emitting from the start of a cycle (a playing system keeps going). withChildren: the
    // systems under this object too.
    void Play(bool withChildren = true);
    // Ends emission; the particles alive live out their lives unless told to clear.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Playing or with particles left.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle at its age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void AnimationTick(float deltaTime, float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <class Fn>
    void ForTree(bool withChildren, Fn fn);
    float Jitter(float amount);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::mt19937 random_{1u};
    float time_ = 0.0f;  // since Play, delay included
    float emitDebt_ = 0.0f;
    int cycle_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

class UIParticleSystem : public Graphic, public IAnimated {
public:
    ~UIParticleSystem() override;

    // Multiplies the emitters' positions and sizes in the canvas.
    float scale() const { return scale_; }
    void SetScale(float s);
    void SetTexture(std::shared_ptr<const ITexture> texture);
    const ITexture* mainTexture() const override { return texture_.get(); }

    void Play();
    void Stop();
    void Clear();
    bool isPlaying() const;
    std::vector<ParticleSystem*> Systems() const;

    void AnimationTick(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const ITexture> texture_;
    float scale_ = 1.0f;
    bool hadParticles_ = false;
};

}  // namespace engine
