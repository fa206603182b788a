/*
 * Plays keyframed states on a transform tree, one current state and time per controller layer.
 * Enabling the component or giving it a controller resets the layers to their default states, and
 * enabling also registers it with the AnimationSystem, which then calls AnimationTick. A tick
 * first lets a pending trigger change the state, then advances the time, follows the chain of next
 * states and writes the curves to their targets. States and triggers are looked up by a hash of
 * their name, so the string overloads and the hash overloads meet in the same code. Entering a
 * state applies its pose at once, without waiting for a tick.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Builds the lookup table for the reflected CRC-32 at compile time: each entry is the result of
// pushing one byte value through eight shift steps.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

}  // namespace

// Standard CRC-32 of the bytes, returned as a signed int, so many hashes are negative: "123456789"
// gives 0xCBF43926, which is -873187034. Case matters, since the bytes are hashed as they are.
int Animator::StringToHash(std::string_view name) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) crc = kCrcTable[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// Accepts either the bare state name or the layer name, a dot and the state name.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

// Remove ignores an object that is not registered, so the calls in OnDisable, OnDestroy and here
// may follow one another. During a tick it only blanks the entry, which keeps the system's loop
// valid.
Animator::~Animator() {
    AnimationSystem::Instance().Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetToDefaults();
}

// Enabling restarts the animation: current states, times and pending triggers from before are
// dropped.
void Animator::OnEnable() {
    ResetToDefaults();
    AnimationSystem::Instance().Add(this, this);
}

void Animator::OnDisable() {
    AnimationSystem::Instance().Remove(this);
}

void Animator::OnDestroy() {
    AnimationSystem::Instance().Remove(this);
}

void Animator::ResetToDefaults() {
    triggers_.clear();
    layers_.clear();
    if (!controller_) return;
    // The layer list must have its full size before Enter runs, because Enter ignores an index
    // beyond it. From here on, index i means the same layer in layers_ and in the controller.
    layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        const auto& layer = controller_->layers[i];
        Enter(i, layer.Find(layer.defaultState), 0.0f);
    }
}

// A trigger is either pending or not; setting it twice before it is used still causes one
// transition. It stays pending until a transition takes it, ResetTrigger clears it or the animator
// is reset.
void Animator::SetTrigger(int nameHash) {
    if (std::find(triggers_.begin(), triggers_.end(), nameHash) == triggers_.end())
        triggers_.push_back(nameHash);
}

void Animator::ResetTrigger(int nameHash) {
    std::erase(triggers_, nameHash);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), StringToHash(name)) != triggers_.end();
}

// Layers are searched in order, so a state found in several of them resolves to the lowest index.
int Animator::LayerOf(int hash) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].Find(hash)) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, int hash) const {
    return controller_ && layer >= 0 && layer < layerCount() &&
           controller_->layers[static_cast<size_t>(layer)].Find(hash);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_) {
        Debug::LogWarning("Animator " + name() + ": no controller to play \"" + std::string(stateName) +
                          "\"");
        return;
    }
    int hash = StringToHash(stateName);
    // Checks first so that the warning can give the name instead of a bare hash. A negative layer
    // means search them all; an explicit layer is not replaced by another that has the state.
    if ((layer < 0 ? LayerOf(hash) : (HasState(layer, hash) ? layer : -1)) < 0) {
        Debug::LogWarning("Animator " + name() + ": no state \"" + std::string(stateName) + "\"");
        return;
    }
    Play(hash, layer, normalizedTime);
}

void Animator::Play(int hash, int layer, float normalizedTime) {
    if (layer < 0) layer = LayerOf(hash);
    if (!HasState(layer, hash)) {
        Debug::LogWarning("Animator " + name() + ": no state with hash " + std::to_string(hash));
        return;
    }
    const AnimatorStateData* s = controller_->layers[static_cast<size_t>(layer)].Find(hash);
    // Turns the fraction into seconds: 0.5 on a 2 second state starts at 1 second. Zero, negative,
    // infinite and NaN values start at the beginning. Values above 1 are kept, and ApplyState
    // wraps or clamps them.
    float t = std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime * s->duration : 0.0f;
    Enter(static_cast<size_t>(layer), s, t);
}

void Animator::Enter(size_t layer, const AnimatorStateData* state, float time) {
    if (layer >= layers_.size()) return;
    layers_[layer] = {state, time};
    if (state) ApplyState(layers_[layer]);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount()) return info;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    if (!ls.state) return info;
    info.shortNameHash = ls.state->nameHash;
    info.fullPathHash =
        StringToHash(controller_->layers[static_cast<size_t>(layer)].name + "." + ls.state->name);
    info.length = ls.state->duration;
    // The time is not wrapped, so the whole part counts finished passes: a looping 2 second state
    // at 5 seconds reports 2.5. A state without duration reports 1, which also avoids a division
    // by zero.
    info.normalizedTime = ls.state->duration > 0.0f ? ls.time / ls.state->duration : 1.0f;
    info.speed = ls.state->speed;
    info.loop = ls.state->loop;
    return info;
}

// The order of the transitions decides, not the order in which triggers were set. The first match
// uses up its trigger, so layers later in the same tick no longer see it.
bool Animator::TakeTrigger(const std::vector<AnimatorTransition>& transitions, size_t layer) {
    for (const auto& t : transitions) {
        auto it = std::find(triggers_.begin(), triggers_.end(), StringToHash(t.trigger));
        if (it == triggers_.end()) continue;
        triggers_.erase(it);
        Enter(layer, controller_->layers[layer].Find(t.to), 0.0f);
        return true;
    }
    return false;
}

void Animator::AnimationTick(float dt, float) {
    if (!controller_ || !isActiveAndEnabled()) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const auto& layerData = controller_->layers[i];
        LayerState& ls = layers_[i];
        if (!ls.state) continue;
        // The state's own transitions go before the any-state ones, and a layer takes at most one
        // of them per tick. Since ls refers to the layer's slot, the lines below already work on
        // the state just entered.
        if (!TakeTrigger(ls.state->transitions, i)) TakeTrigger(layerData.anyState, i);
        // dt is the scaled frame time; the unscaled one is ignored, so animators stop when game
        // time stops.
        ls.time += dt * speed_ * ls.state->speed;
        // With a negative speed the state runs backwards and then holds its first frame.
        if (ls.time < 0.0f) ls.time = 0.0f;
        // A state without loop that names a next one hands over its leftover time (bounded, so
        // a chain of empty states cannot spin).
        for (int hops = 0;
             hops < 8 && !ls.state->loop && !ls.state->next.empty() && ls.time >= ls.state->duration;
             ++hops) {
            // A 0.5 second state that has reached 0.6 starts the next one at 0.1, so a chain keeps
            // its timing at low frame rates.
            float left = ls.time - ls.state->duration;
            ls.state = layerData.Find(ls.state->next);
            ls.time = left;
        }
        ApplyState(ls);
        if (!isActiveAndEnabled()) return;  // a key may have switched the object off
    }
}

void Animator::ApplyState(const LayerState& ls) {
    const AnimatorStateData& s = *ls.state;
    // Only this local copy is wrapped or clamped: a looping 2 second state at 5 seconds samples at
    // 1, and one without loop holds its end at 2.
    float t = ls.time;
    if (s.loop && s.duration > 0.0f)
        t = std::fmod(t, s.duration);
    else if (t > s.duration)
        t = s.duration;
    for (const auto& curve : s.curves) {
        // Paths are relative to the animator's object, and an empty one means that object itself.
        // The target is looked up on each call, so children may be added or removed during play; a
        // missing one is skipped. Curves run in order, so a later one wins on the same property.
        Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
        if (!target) continue;
        Vector4 v = curve.Evaluate(t);
        switch (curve.property) {
            case AnimatedProperty::LocalPosition:
                target->SetLocalPosition({v.x, v.y, v.z});
                break;
            case AnimatedProperty::LocalScale:
                target->SetLocalScale({v.x, v.y, v.z});
                break;
            case AnimatedProperty::LocalEulerAngles:
                target->SetLocalEulerAngles({v.x, v.y, v.z});
                break;
            case AnimatedProperty::Alpha:
                if (auto* g = target->gameObject()->GetComponent<CanvasGroup>()) g->SetAlpha(v.x);
                break;
            case AnimatedProperty::Color:
                if (auto* g = target->gameObject()->GetComponent<Graphic>())
                    g->SetColor(Color(v.x, v.y, v.z, v.w));
                break;
            case AnimatedProperty::Active:
                // The curve is read as a switch with its threshold at 0.5. Turning off the
                // animator's own object runs OnDisable inside this call, which is why
                // AnimationTick checks again before it goes on to the next layer.
                target->gameObject()->SetActive(v.x > 0.5f);
                break;
        }
    }
}

}  // namespace engine
