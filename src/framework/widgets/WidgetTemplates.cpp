/*
 * Builds the loading spinner and the padlock in code and makes the widget components known to the
 * engine by name. RegisterWidgetTemplates registers the components first, then hands the store one
 * builder function per template. Both builders take their sprites from one shared atlas, which
 * WidgetAtlas fills on first use with drawn textures or a loaded icon, and their motion from JSON
 * controllers parsed once per process.
 */
#include "framework/widgets/WidgetTemplates.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/AspectScaleFitter.h"
#include "framework/widgets/BlurUtility.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/widgets/ImageWidgets.h"
#include "framework/widgets/ScreenFitters.h"

namespace tessavel {

// Each key is a time followed by x, y and z. The path "Lock" must match the child name given in
// BuildLockAnim. Idle sets both rotation and scale, so returning to it undoes the tilt of Shake
// and the zero scale of Open. Shake returns to Idle by itself after 0.4 seconds, and another
// "Lock" meanwhile starts it again. Open has no transitions of its own, so just the "Init" trigger
// under "any" leads out of it.
const char* const kLockAnimController = R"({
  "name": "LockAnim",
  "layers": [ { "name": "Base", "default": "Idle",
    "any": [ { "trigger": "Init", "to": "Idle" } ],
    "states": [
      { "name": "Idle", "duration": 1.0, "loop": true,
        "changes": [ { "path": "Lock", "property": "localEulerAngles", "keys": [ [0, 0, 0, 0] ] },
                     { "path": "Lock", "property": "localScale", "keys": [ [0, 1, 1, 1] ] } ],
        "transitions": [ { "trigger": "Lock", "to": "Shake" }, { "trigger": "Unlock", "to": "Open" } ] },
      { "name": "Shake", "duration": 0.4, "next": "Idle",
        "changes": [ { "path": "Lock", "property": "localEulerAngles",
                       "keys": [ [0, 0, 0, 0], [0.1, 0, 0, 12], [0.2, 0, 0, -12], [0.3, 0, 0, 8], [0.4, 0, 0, 0] ] } ],
        "transitions": [ { "trigger": "Lock", "to": "Shake" }, { "trigger": "Unlock", "to": "Open" } ] },
      { "name": "Open", "duration": 0.667, "loop": false,
        "changes": [ { "path": "Lock", "property": "localScale",
                       "keys": [ [0, 1, 1, 1], [0.3, 1.2, 1.2, 1], [0.667, 0, 0, 1] ] } ] } ] } ] })";

namespace {

constexpr const char* kAtlasName = "widgets";

// One full turn a second about z. -360 degrees is the same pose as 0, so the loop shows no jump.
// With no path given, the change is meant for the animator's own object.
const char* const kSpinnerController = R"({
  "name": "LoadingState",
  "layers": [ { "name": "Base", "default": "Spin",
    "states": [ { "name": "Spin", "duration": 1.0, "loop": true,
      "changes": [ { "property": "localEulerAngles", "keys": [ [0, 0, 0, 0], [1, 0, 0, -360] ] } ] } ] } ] })";

// Eight dots on a ring, fading round it.
std::shared_ptr<engine::PixelTexture> SpinnerTexture(int size) {
    auto t = std::make_shared<engine::PixelTexture>(size, size, engine::Color32(0, 0, 0, 0));
    // For size 96 the ring radius is 34.56 and the dot radius 9.6, so the dots reach 44.16 from
    // the centre and stay inside the half width of 48.
    const float c = size / 2.0f, ring = size * 0.36f, dot = size * 0.1f;
    for (int i = 0; i < 8; ++i) {
        float a = 2.0f * 3.14159265f * float(i) / 8.0f;
        float cx = c + ring * std::cos(a), cy = c + ring * std::sin(a);
        // Runs from 255 for the first dot down to 255 - 7 * 26 = 73 for the last, so it stays
        // within a byte. More dots or a larger step could wrap it.
        uint8_t alpha = uint8_t(255 - i * 26);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                // Fades the rim over one pixel: with a dot radius of 9.6, a pixel centre 9.1 away
                // gets half cover, and one 9.6 or more away gets none.
                float cover = std::clamp(dot - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Writes the pixel without blending, which works because the dots don't overlap:
                // at size 96 neighbouring centres are about 26 apart and a dot is 19.2 wide.
                if (cover > 0) t->SetPixel(x, y, engine::Color32(255, 255, 255, uint8_t(alpha * cover)));
            }
    }
    return t;
}

// A padlock: a shackle arc over a rounded body with a keyhole.
std::shared_ptr<engine::PixelTexture> PadlockTexture(int size) {
    auto t = std::make_shared<engine::PixelTexture>(size, size, engine::Color32(0, 0, 0, 0));
    const engine::Color32 body(245, 196, 66, 255), shackle(170, 176, 186, 255), hole(60, 50, 40, 255);
    const float cx = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;  // y from the top
            // For size 64 the body spans 9.6 to 54.4 across and 28.8 to 60.8 down.
            bool inBody = fy > size * 0.45f && fy < size * 0.95f && fx > size * 0.15f && fx < size * 0.85f;
            // Measured from the middle of the body's top edge, so the half ring of the shackle,
            // radius 12.8 to 19.2 at size 64, ends exactly where the body starts.
            float dx = fx - cx, dy = fy - size * 0.45f;
            float r = std::sqrt(dx * dx + dy * dy);
            bool inShackle = fy <= size * 0.45f && r > size * 0.2f && r < size * 0.3f;
            float hx = fx - cx, hy = fy - size * 0.65f;
            // A circle of radius about 5 at size 64, joined to a slot about 4.5 wide that runs
            // down from the circle's centre.
            bool inHole = (hx * hx + hy * hy < size * size * 0.006f) ||
                          (std::fabs(hx) < size * 0.035f && fy > size * 0.65f && fy < size * 0.82f);
            // The body is tested first and the keyhole only within it, so the hole colour can't
            // appear outside the body.
            if (inBody)
                t->SetPixel(x, y, inHole ? hole : body);
            else if (inShackle)
                t->SetPixel(x, y, shackle);
        }
    return t;
}

constexpr const char* kPadlockSprite = "Sprites/Common/Lock";

// The atlas is registered under its name on the first call and found by that name afterwards. The
// choice between the loaded and the drawn padlock is therefore made once: an icon that becomes
// loadable later is not picked up while this atlas stays registered.
engine::SpriteAtlas* WidgetAtlas() {
    engine::SpriteAtlas* atlas = engine::SpriteAtlas::Find(kAtlasName);
    if (!atlas) {
        atlas = engine::SpriteAtlas::Register(std::make_unique<engine::SpriteAtlas>(kAtlasName));
        atlas->Add("spinner", engine::Sprite::Create(SpinnerTexture(96)));
        // The board's padlock is the content's colour icon when there is one, drawn at the size the
        // lock shows; the small drawn one stands in without the generated content.
        auto icon = engine::AssetStore::Instance().Load(kPadlockSprite, AssetTypeOf<engine::Sprite>::type);
        // Null when the load fails or the asset is not a sprite; together with the texture check
        // below, each of these cases ends in the drawn padlock.
        auto* lock = icon ? dynamic_cast<engine::Sprite*>(icon->object()) : nullptr;
        if (lock && lock->sharedTexture())
            atlas->Add("padlock", engine::Sprite::Create(lock->sharedTexture(), lock->rect()));
        else
            atlas->Add("padlock", engine::Sprite::Create(PadlockTexture(64)));
        atlas->Add("spark", engine::Sprite::Create(std::make_shared<engine::PixelTexture>(4, 4)));
    }
    return atlas;
}

// The static_cast relies on CreateWith having given the object a RectTransform as its transform;
// creating it another way would break the cast.
engine::RectTransform* MakeRect(const char* name, engine::Transform* parent, engine::Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta(size);
    return rect;
}

// Gives null after logging the parser's message when the JSON is not accepted. The callers keep
// the result in a static, so a controller is parsed on the first build and shared by later
// instances.
std::shared_ptr<const engine::AnimatorController> Controller(const char* json) {
    std::string error;
    auto c = engine::AnimatorController::FromJson(json, &error);
    if (!c) engine::Debug::LogError("widget animator: " + error);
    return c;
}

engine::GameObject* BuildLoadingState(engine::Transform* parent) {
    engine::SpriteAtlas* atlas = WidgetAtlas();
    engine::RectTransform* root = MakeRect("LoadingState", parent, {96, 96});
    engine::GameObject* go = root->gameObject();
    auto* img = go->AddComponent<engine::Image>();
    img->SetSprite(atlas->GetSprite("spinner"));
    img->SetRaycastTarget(false);
    go->AddComponent<engine::CanvasGroup>();
    static const auto controller = Controller(kSpinnerController);
    go->AddComponent<engine::Animator>()->SetController(controller);
    return go;
}

engine::GameObject* BuildLockAnim(engine::Transform* parent) {
    engine::SpriteAtlas* atlas = WidgetAtlas();
    engine::RectTransform* root = MakeRect("LockAnim", parent, {64, 64});
    engine::GameObject* go = root->gameObject();
    // The animator finds this child by its name, so renaming it means changing the paths in
    // kLockAnimController too. The root keeps its own scale and rotation, as the animation moves
    // just the child.
    engine::RectTransform* lock = MakeRect("Lock", root, {64, 64});
    auto* img = lock->gameObject()->AddComponent<engine::Image>();
    img->SetSprite(atlas->GetSprite("padlock"));
    img->SetRaycastTarget(false);
    // The unlock burst: made inactive, so the emitter waits for the unlock to start it.
    engine::RectTransform* particles = MakeRect("UnlockParticle", root, {64, 64});
    particles->gameObject()->SetActive(false);
    auto* ui = particles->gameObject()->AddComponent<engine::UIParticleSystem>();
    ui->SetTexture(atlas->GetSprite("spark")->sharedTexture());
    ui->SetRaycastTarget(false);
    auto* emitter = particles->gameObject()->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = emitter->settings();
    s.loop = false;
    s.duration = 0.5f;
    s.lifetime = 0.5f;
    s.speed = 120.0f;
    // No steady emission: the burst of 16 at time 0 is the sole source of particles, and each
    // lives half a second.
    s.rate = 0.0f;
    s.bursts = {{0.0f, 16}};
    auto* animator = go->AddComponent<engine::Animator>();
    static const auto controller = Controller(kLockAnimController);
    animator->SetController(controller);
    auto* lockAnim = go->AddComponent<LockAnim>();
    // Assigned after AddComponent returns, so LockAnim can't rely on these two references while it
    // is being constructed.
    lockAnim->_animator = animator;
    lockAnim->_unlockParticle = particles;
    return go;
}

}  // namespace

void RegisterWidgetComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    // One name stands for the whole list: if "CircleOutline" is already registered, nothing below
    // runs. A new component belongs after this check, and "CircleOutline" must not be registered
    // on its own elsewhere beforehand.
    if (r.Find("CircleOutline")) return;
    r.Register<CircleOutline>("CircleOutline");
    r.Register<ImageEx>("ImageEx");
    r.Register<QVImage>("QVImage");
    r.Register<ChangeSprite>("ChangeSprite");
    // Registered without its namespace; content has to use the plain name.
    r.Register<Quillby::Empty4Raycast>("Empty4Raycast");
    r.Register<Empty4Cast>("Empty4Cast");
    r.Register<CaptureBlurToRawImage>("CaptureBlurToRawImage");
    r.Register<LockAnim>("LockAnim");
    r.Register<HangleIdle>("HangleIdle");
    r.Register<AnimationScale>("AnimationScale");
    r.Register<MergeShowTime>("MergeShowTime");
    r.Register<BindParticle>("BindParticle");
    r.Register<AspectScaleFitter>("AspectScaleFitter");
    r.Register<SafeAreaFitter>("SafeAreaFitter");
    r.Register<SafeAreaFitAnchorPosition>("SafeAreaFitAnchorPosition");
    r.Register<SafeAreaFitBg>("SafeAreaFitBg");
    r.Register<SafeAreaFitContent>("SafeAreaFitContent");
    r.Register<SafeAreaFitPosition>("SafeAreaFitPosition");
    r.Register<SafeAreaFitPositionBg>("SafeAreaFitPositionBg");
    r.Register<SafeAreaFitPositionBgAdd>("SafeAreaFitPositionBgAdd");
    r.Register<SafeAreaFitPositionBgSub>("SafeAreaFitPositionBgSub");
    r.Register<SafeAreaFitTop>("SafeAreaFitTop");
    r.Register<SafeAreaFitTopLayoutElement>("SafeAreaFitTopLayoutElement");
    r.Register<SafeAreaVerticalLayout>("SafeAreaVerticalLayout");
}

// Passes the builders as functions; the atlas and the controllers are made when a builder first
// runs.
void RegisterWidgetTemplates(engine::AssetStore& store) {
    RegisterWidgetComponents();
    store.RegisterTemplate("Widgets/LoadingState", BuildLoadingState);
    store.RegisterTemplate("Widgets/LockAnim", BuildLockAnim);
}

}  // namespace tessavel
