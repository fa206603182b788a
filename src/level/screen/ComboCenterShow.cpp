/*
 * Plays the centre effect of a combo count and builds the two templates it comes in. PlayAnim
 * turns the count into one of five slots, loops that slot's skeleton animation and leaves just
 * that slot's particles active. The animation names arrive in Awake, so before it PlayAnim lights
 * particles only. The new variant stays in the centre and vanishes at once; the old one stands at
 * both screen edges and slides out before its group turns transparent.
 */
#include "level/screen/ComboCenterShow.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/screen/ComboRules.h"

namespace tessavel {

// Without a UIRoot instance the struct's defaults stand: 1080 units wide and both scales 1.
CenterShowScreen CenterShowScreen::Current() {
    CenterShowScreen s;
    s.longScreen = UIRoot::IsLongScreen();
    if (UIRoot* root = UIRoot::Instance()) {
        const engine::Vector2 factor = root->ScaleFactor();
        // Pixels times the canvas factor give canvas units: 2160 pixels at a factor of 0.5 make
        // 1080.
        s.width = factor.x * float(engine::Screen::width());
        s.scaleY = factor.y;
        s.maxScale = root->MaxScale;
    }
    return s;
}

// ---- Shared -------------------------------------------------------------------------------------

void ComboCenterShow::Awake() {
    BaseMonoBehaviour::Awake();
    _spineAnimNameArray = ComboRules::CenterAnimations();
}

// Only the transparency changes. The node stays active, so a running animation goes on unseen.
void ComboCenterShow::SetShow(bool visible) {
    if (_canvasGroup) _canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
}

// The lower clamp matters too: 0 or a negative count plays slot 0, and 7 plays slot 4, so the
// result can index any array of kSlots entries.
int ComboCenterShow::SlotOf(int value) { return std::clamp(value, 1, kSlots) - 1; }

namespace {
// A skeleton that is not valid yet is initialised first, and its animation state is touched only
// if that worked. Track 0 is reused, so the new loop takes the place of the previous count's.
void PlayLoop(engine::SkeletonGraphic* spine, const std::string& name) {
    if (!spine) return;
    if (!spine->IsValid()) spine->Initialize(false);
    if (spine->IsValid()) spine->AnimationState().SetAnimation(0, name, true);
}

// The node must be active before its effect is played. Switching it off cuts the burst of an
// earlier count short.
void Restart(engine::UIParticleSystem* particle, bool on) {
    if (!particle) return;
    particle->gameObject()->SetActive(on);
    if (on) GameTools::PlayParticleAnim(particle->transform());
}
}  // namespace

// ---- New ----------------------------------------------------------------------------------------

void NewComboCenterShow::PlayAnim(int value) {
    const int k = SlotOf(value);
    // The name list has its own length, so the slot is checked against it as well; the particles
    // below do not depend on it.
    if (k < int(_spineAnimNameArray.size())) PlayLoop(_spineAnim.get(), _spineAnimNameArray[k]);
    for (int i = 0; i < kSlots; ++i) Restart(_particles[i].get(), i == k);
}

void NewComboCenterShow::HideSpineAndParticles() {
    if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
}

// ---- Old ----------------------------------------------------------------------------------------

void OldComboCenterShow::PlayAnim(int value) {
    // Read again at each count, so a changed screen size takes effect with the next one. With
    // useCurrentScreen off, the values already in screen are used.
    if (useCurrentScreen) screen = CenterShowScreen::Current();
    const int k = SlotOf(value);
    // Positions are measured from the centre: a width of 1080 puts the halves at -540 and 540.
    const float half = screen.width / 2;
    if (k < int(_spineAnimNameArray.size())) {
        PlayLoop(_LeftSpineAnim.get(), _spineAnimNameArray[k]);
        PlayLoop(_rightSpineAnim.get(), _spineAnimNameArray[k]);
    }
    if (auto* left = _LeftSpineAnim.get()) {
        // Both halves take their x scale from the left one. Negating the right one's own scale
        // would flip it back on every second count.
        const engine::Vector3 s = left->transform()->localScale();
        left->transform()->SetLocalScale({s.x, screen.scaleY + 1, s.z});
        // Also brings the half back to the edge after HideSpineAndParticles has moved it out.
        left->transform()->SetLocalPosition({-half, 0, 0});
        // The right half mirrors the left one.
        if (auto* right = _rightSpineAnim.get()) {
            right->transform()->SetLocalScale({-s.x, screen.scaleY + 1, s.z});
            right->transform()->SetLocalPosition({half, 0, 0});
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        engine::UIParticleSystem* l = _leftParticles[i].get();
        engine::UIParticleSystem* r = _rightParticles[i].get();
        const bool on = i == k;
        for (auto [p, x] : {std::pair{l, -half}, std::pair{r, half}}) {
            if (!p) continue;
            p->gameObject()->SetActive(on);
            if (!on) continue;
            // A long screen needs the effect enlarged: a maxScale of 1.2 gives 120. Elsewhere the
            // effect keeps the scale it has.
            if (screen.longScreen) p->SetScale(screen.maxScale * 100);
            GameTools::PlayParticleAnim(p->transform());
            p->transform()->SetLocalPosition({x, 0, 0});
        }
    }
}

// Each half slides from half a screen width off the centre to a full width, for example from -540
// to -1080, which carries it past the edge.
void OldComboCenterShow::HideSpineAndParticles() {
    if (useCurrentScreen) screen = CenterShowScreen::Current();
    const float w = screen.width;
    if (auto* left = _LeftSpineAnim.get()) engine::Tween::DOLocalMove(left->transform(), {-w, 0, 0}, kLeaveSeconds);
    if (auto* right = _rightSpineAnim.get()) engine::Tween::DOLocalMove(right->transform(), {w, 0, 0}, kLeaveSeconds);
    for (int i = 0; i < kSlots; ++i) {
        engine::UIParticleSystem* l = _leftParticles[i].get();
        // PlayAnim switches both sides of a slot together, so the left effect's state tells
        // whether the pair is lit.
        if (!l || !l->gameObject()->activeSelf()) continue;
        engine::Tween::DOLocalMove(l->transform(), {-w, 0, 0}, kLeaveSeconds);
        if (auto* r = _rightParticles[i].get()) engine::Tween::DOLocalMove(r->transform(), {w, 0, 0}, kLeaveSeconds);
    }
    // The group stays opaque until the slide is over, otherwise the slide would not be seen. The
    // Ref lets the delayed call find out that the show has been destroyed meanwhile.
    engine::Ref<OldComboCenterShow> self(this);
    DelayTimeToDo(kLeaveSeconds, [self] {
        if (self && self->_canvasGroup) self->_canvasGroup->SetAlpha(0.0f);
    });
}

// ---- Templates ----------------------------------------------------------------------------------

engine::UIParticleSystem* MakeComboBurst(const char* name, engine::Transform* parent, engine::Color color,
                                         int count, float speed, float size) {
    engine::RectTransform* rt = RectNode(name, parent, {100, 100});
    engine::GameObject* go = rt->gameObject();
    // Switched off before the components are added, so nothing plays until a count lights the
    // node.
    go->SetActive(false);
    auto* ui = go->AddComponent<engine::UIParticleSystem>();
    ui->SetRaycastTarget(false);
    auto* emitter = go->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = emitter->settings();
    s.playOnAwake = false;
    s.loop = false;
    s.duration = 0.6f;
    s.lifetime = 0.7f;
    s.lifetimeRandom = 0.2f;
    s.speed = speed;
    s.speedRandom = speed * 0.4f;
    s.size = size;
    s.sizeRandom = size * 0.3f;
    s.endSize = 0.2f;
    // No steady emission: the single burst at time 0 releases all the sparks together.
    s.rate = 0;
    s.bursts = {{0.0f, count}};
    s.startColor = color;
    // Same colour with alpha 0, so the sparks fade out without changing hue.
    s.endColor = engine::Color(color.r, color.g, color.b, 0);
    return ui;
}

namespace {
constexpr const char* kSkeleton = "Game/ComboCenterShow";

// The glow of each slot: the count's colours from green (1) to magenta (5 and more).
constexpr engine::Color kSlotColors[ComboCenterShow::kSlots] = {
    {0.35f, 0.95f, 0.45f, 1}, {0.45f, 0.6f, 1, 1}, {0.75f, 0.4f, 1, 1}, {1, 0.6f, 0.25f, 1}, {1, 0.35f, 0.85f, 1}};

// The skeleton is decoration and takes no raycasts, so touches pass through to what lies beneath.
engine::SkeletonGraphic* Skeleton(const char* name, engine::Transform* parent, engine::Vector2 size) {
    engine::RectTransform* rt = RectNode(name, parent, size);
    auto* spine = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    spine->SetRaycastTarget(false);
    SetSkeletonFromStore(spine, kSkeleton);
    return spine;
}

template <size_t N>
void Particles(std::array<engine::Ref<engine::UIParticleSystem>, N>& into, engine::Transform* parent, const char* side) {
    for (size_t i = 0; i < N; ++i) {
        // Index 0 with side "Left" gives "LeftParticle1"; the new variant passes an empty side and
        // gets "Particle1".
        const std::string name = std::string(side) + "Particle" + std::to_string(i + 1);
        // Higher slots throw more sparks: 10, 14, 18, 22 and 26. N must not exceed kSlots, the
        // length of the colour table.
        into[i] = MakeComboBurst(name.c_str(), parent, kSlotColors[i], 10 + 4 * int(i), 320, 26);
    }
}

engine::GameObject* BuildNew(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("NewComboCenterShow", parent, {0, 0});
    auto* show = root->gameObject()->AddComponent<NewComboCenterShow>();
    show->_canvasGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();
    // Starts transparent; SetShow(true) reveals it with the first count.
    show->_canvasGroup->SetAlpha(0);
    show->_canvasGroup->SetBlocksRaycasts(false);
    show->_spineAnim = Skeleton("Spine", root, {720, 720});
    Particles(show->_particles, root, "");
    return root->gameObject();
}

engine::GameObject* BuildOld(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("OldComboCenterShow", parent, {0, 0});
    auto* show = root->gameObject()->AddComponent<OldComboCenterShow>();
    show->_canvasGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();
    show->_canvasGroup->SetAlpha(0);
    show->_canvasGroup->SetBlocksRaycasts(false);
    // Both halves are built alike and unplaced. PlayAnim mirrors the right one and moves the two
    // to the edges.
    show->_LeftSpineAnim = Skeleton("LeftSpine", root, {360, 900});
    show->_rightSpineAnim = Skeleton("RightSpine", root, {360, 900});
    Particles(show->_leftParticles, root, "Left");
    Particles(show->_rightParticles, root, "Right");
    return root->gameObject();
}
}  // namespace

// ComboCounter::Start loads by these same keys, so the registration has to come before it.
void RegisterComboCenterShowTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(NewComboCenterShow::kTemplate, BuildNew);
    store.RegisterTemplate(OldComboCenterShow::kTemplate, BuildOld);
}

}  // namespace tessavel
