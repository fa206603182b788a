/*
 * Simulates particles on the CPU and turns them into canvas quads. Each ParticleSystem registers
 * with AnimationSystem while enabled, and its tick ages the living particles first, then fires
 * bursts and steady emission. UIParticleSystem owns no particles: it finds the emitters under its
 * object, forwards play, stop and clear to them, and marks its mesh dirty so that OnPopulateMesh
 * reads their current particles. Emission state and living particles are separate, so particles
 * can outlast the emission that made them.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

// ----------------------------------------------------------------------------------- ParticleSystem

ParticleSystem::~ParticleSystem() {
    // Repeats the removal done on disable and destroy, so that no pointer to this object stays
    // registered after it is gone. The code relies on Remove accepting an object that was already
    // removed.
    AnimationSystem::Instance().Remove(this);
}

void ParticleSystem::Awake() {
    // Starts this system only; emitters below it decide by their own playOnAwake.
    if (settings_.playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Instance().Add(this, this);
}

void ParticleSystem::OnDisable() {
    AnimationSystem::Instance().Remove(this);
}

void ParticleSystem::OnDestroy() {
    AnimationSystem::Instance().Remove(this);
}

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // Leaves just this system alone; the rest of the tree is still visited. One that has
        // finished emitting but still has particles does restart, and keeps those particles.
        if (p.playing_ && p.emitting_) return;
        p.playing_ = true;
        p.emitting_ = true;
        p.time_ = 0.0f;
        p.emitDebt_ = 0.0f;
        p.cycle_ = 0;
        p.nextBurst_ = 0;
        // AnimationTick walks the bursts with a single advancing index, so they must be in time
        // order.
        std::stable_sort(p.settings_.bursts.begin(), p.settings_.bursts.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        // Particles left in the list still age, because AnimationTick moves them before it looks
        // at playing_.
        p.playing_ = false;
        p.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

float ParticleSystem::Jitter(float amount) {
    // No random number is drawn for a zero amount, so an unused variation does not shift the
    // seeded sequence.
    if (amount <= 0.0f) return 0.0f;
    std::uniform_real_distribution<float> d(-amount, amount);
    return d(random_);
}

void ParticleSystem::Emit(int count) {
    const ParticleSettings& s = settings_;
    // Particles over the limit are dropped, not postponed: with 990 alive and a limit of 1000,
    // Emit(25) adds 10.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < s.maxParticles; ++i) {
        // Half the spread goes to each side: direction 90 with spread 30 gives angles from 75 to
        // 105 degrees.
        float angle = (s.direction + Jitter(s.spread * 0.5f)) * Mathf::Deg2Rad;
        float speed = std::max(0.0f, s.speed + Jitter(s.speedRandom));
        Particle p;
        p.velocity = Vector2(std::cos(angle), std::sin(angle)) * speed;
        // The lower bound keeps the age / lifetime divisions in ColorOf and SizeOf away from zero.
        p.lifetime = std::max(0.01f, s.lifetime + Jitter(s.lifetimeRandom));
        p.size = std::max(0.0f, s.size + Jitter(s.sizeRandom));
        if (s.shapeScale.x > 0.0f || s.shapeScale.y > 0.0f)
            p.position = Vector2(Jitter(s.shapeScale.x * 0.5f), Jitter(s.shapeScale.y * 0.5f));
        particles_.push_back(p);
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(settings_.startColor, settings_.endColor, p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // endSize is a factor, not a size: a particle of size 20 with endSize 0.5 measures 15 at half
    // its life.
    return p.size * Mathf::Lerp(1.0f, settings_.endSize, p.age / p.lifetime);
}

void ParticleSystem::AnimationTick(float dt, float unscaledDt) {
    if (!isActiveAndEnabled()) return;
    const ParticleSettings& s = settings_;
    const float step = s.unscaledTime ? unscaledDt : dt;
    if (step <= 0.0f) return;

    // Runs before emission, so new particles are first shown at age 0 where they started. Velocity
    // changes before position: from rest, gravity -100 and a step of 0.1 give velocity -10 and a
    // move of -1.
    for (auto& p : particles_) {
        p.age += step;
        p.velocity += s.gravity * step;
        p.position += p.velocity * step;
    }
    // Removing the dead first also frees room under maxParticles for this tick's emission.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    // settings() hands out a mutable reference, so the list may have been edited since Play sorted
    // it. After a new sort nextBurst_ no longer matches its old position and is counted again.
    if (!std::is_sorted(settings_.bursts.begin(), settings_.bursts.end(),
                        [](auto& a, auto& b) { return a.time < b.time; })) {
        std::stable_sort(settings_.bursts.begin(), settings_.bursts.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
        // Bursts changed while playing: those already behind this cycle's time stay fired.
        const float cycleLength = s.duration > 0.0f ? s.duration : 1.0f;
        // Uses time_ before this tick's step is added. With time_ 2.3, no delay, cycle_ 2 and a
        // length of 1, inCycle is 0.3, so a burst at 0.1 is passed over and one at 0.5 is still to
        // come.
        const float inCycle = time_ - s.startDelay - static_cast<float>(cycle_) * cycleLength;
        nextBurst_ = 0;
        while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= inCycle) ++nextBurst_;
    }
    time_ += step;
    if (emitting_) {
        const float cycleLength = s.duration > 0.0f ? s.duration : 1.0f;
        // Negative during the start delay, which holds back both bursts and steady emission.
        float t = time_ - s.startDelay;
        // Bounded: a long frame emits at most a few cycles' worth.
        for (int guard = 0; guard < 4 && t >= 0.0f && emitting_; ++guard) {
            float inCycle = t - static_cast<float>(cycle_) * cycleLength;
            // Capped so that a finished cycle fires only its own remaining bursts. With length 1,
            // looping, and t going from 0.9 to 1.2, the first pass fires those up to 1.0 and the
            // second those of the next cycle up to 0.2. A burst timed after the cycle's length
            // does not fire here.
            float upTo = std::min(inCycle, cycleLength);
            while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= upTo)
                Emit(s.bursts[nextBurst_++].count);
            if (inCycle < cycleLength) break;
            // The cycle is over.
            if (!s.loop) {
                emitting_ = false;
                break;
            }
            ++cycle_;
            nextBurst_ = 0;
        }
        if (emitting_ && t >= 0.0f && s.rate > 0.0f) {
            // Counts only the part of the step after the delay: if the delay ended 0.1 s ago and
            // the step is 0.3, 0.1 s is used.
            float emitStep = std::min(step, t);
            // Carries the fraction between ticks, so low rates still emit. At rate 10 and steps of
            // 0.016 the debt grows by 0.16; the seventh tick reaches 1.12, emits one and keeps
            // 0.12.
            emitDebt_ += s.rate * emitStep;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
    }
    // A system that runs out by itself counts as playing until its last particle dies, unlike
    // Stop, which ends it at once.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

// --------------------------------------------------------------------------------- UIParticleSystem

UIParticleSystem::~UIParticleSystem() {
    AnimationSystem::Instance().Remove(this);
}

void UIParticleSystem::OnEnable() {
    Graphic::OnEnable();
    AnimationSystem::Instance().Add(this, this);
}

void UIParticleSystem::OnDisable() {
    AnimationSystem::Instance().Remove(this);
    Graphic::OnDisable();
}

void UIParticleSystem::OnDestroy() {
    AnimationSystem::Instance().Remove(this);
    Graphic::OnDestroy();
}

void UIParticleSystem::SetScale(float s) {
    // The scale is baked into the quads, so a change needs a new mesh.
    scale_ = s;
    SetVerticesDirty();
}

void UIParticleSystem::SetTexture(std::shared_ptr<const ITexture> texture) {
    texture_ = std::move(texture);
    SetMaterialDirty();
}

// Searched anew on each call, so emitters added or removed under the object are picked up without
// registration.
std::vector<ParticleSystem*> UIParticleSystem::Systems() const {
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void UIParticleSystem::Play() {
    // Passes false because the list already covers the whole tree; true would visit nested
    // emitters repeatedly.
    for (auto* p : Systems()) p->Play(false);
}

void UIParticleSystem::Stop() {
    for (auto* p : Systems()) p->Stop(false);
}

void UIParticleSystem::Clear() {
    for (auto* p : Systems()) p->Clear(false);
    SetVerticesDirty();
}

bool UIParticleSystem::isPlaying() const {
    for (auto* p : Systems())
        if (p->isPlaying()) return true;
    return false;
}

// Ignores the time steps, since the emitters advance themselves in their own ticks.
void UIParticleSystem::AnimationTick(float, float) {
    bool any = false;
    for (auto* p : Systems()) any = any || p->particleCount() > 0;
    // One more rebuild after the last particle dies, to clear it from the screen.
    if (any || hadParticles_) SetVerticesDirty();
    hadParticles_ = any;
}

void UIParticleSystem::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Transform* self = transform();
    for (ParticleSystem* sys : Systems()) {
        if (!sys->isActiveAndEnabled()) continue;
        // Only the emitter's position is brought into this graphic's space; its rotation and scale
        // do not affect the particle offsets.
        Vector3 origin3 = self->InverseTransformPoint(sys->transform()->position());
        Vector2 origin(origin3.x, origin3.y);
        for (const Particle& p : sys->particles()) {
            // Scales the offset from the emitter, not the emitter's place. With origin (10, 0),
            // scale 40, position (1, 0.5) and size 0.2, the centre is (50, 20), half is 4 and the
            // quad runs from (46, 16) to (54, 24).
            Vector2 c = origin + p.position * scale_;
            float half = sys->SizeOf(p) * scale_ * 0.5f;
            Color col = sys->ColorOf(p) * color_;
            vh.AddRect(c - Vector2(half, half), c + Vector2(half, half), {0, 0}, {1, 1}, Color32(col));
        }
    }
}

}  // namespace engine
