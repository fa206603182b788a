/*
 * Derives the store key of a separately loaded scene piece from the binder's place in the tree,
 * then loads, shows and releases that piece. The base class caches the key and runs preload and
 * release, while its subclasses supply the prefix, the load and what to drop. Start shows the
 * piece, Preload only fills the cache, and UnloadRes, also run on destruction, drops what is shown
 * before giving the key back. Names are read when the key is first needed, so the binder must
 * already hang in its scene. Two further behaviours start a skeleton's animations and pulse a red
 * outline.
 */
#include "home/scene/SceneBinders.h"

#include <utility>

#include "engine/assets/Texture2D.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "home/scene/DecorationRenderers.h"

namespace tessavel {

namespace helpscene {

namespace {
const std::string& NameOf(const engine::Transform* t) {
    return t->gameObject()->name();
}
// The search resumes where the last piece was cut, so repeats such as "_B_B" go too. The text to
// erase must not be empty, or the loop would not end.
void EraseAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}
}  // namespace

bool EndsWith(const std::string& text, const char* suffix) {
    return std::string_view(text).ends_with(suffix);
}

std::string SceneNameOf(const engine::Transform* binder) {
    const engine::Transform* t = binder ? binder->parent() : nullptr;
    t = t ? t->parent() : nullptr;
    t = t ? t->parent() : nullptr;
    // The great-grandparent and at most four further ancestors.
    for (int tested = 0; t && tested < 5; ++tested, t = t->parent()) {
        if (!std::string_view(NameOf(t)).starts_with(kScenePrefix)) continue;
        std::string name = NameOf(t);
        // "HelpScene_1_B(Clone)" becomes "HelpScene_1", so copies and variants of a scene share
        // one set of keys.
        EraseAll(name, "(Clone)");
        EraseAll(name, "_B");
        return name;
    }
    return {};
}

std::string TierSuffixOf(const engine::Transform* binder) {
    const engine::Transform* parent = binder ? binder->parent() : nullptr;
    if (!parent) return {};
    if (EndsWith(NameOf(parent), "_high")) return "_high";
    if (EndsWith(NameOf(parent), "_low")) return "_low";
    return {};
}

}  // namespace helpscene

// For scene "HelpScene_1", grandparent "Lamp" and own name "Sparkle" the key ends in
// "HelpScene_1/Lamp_Sparkle"; a parent ending in "_high" later adds that suffix. A missing
// grandparent leaves its part empty.
std::string HelpSceneBinder::KeyWithoutSuffix() const {
    const engine::Transform* self = transform();
    const engine::Transform* parent = self->parent();
    const engine::Transform* grand = parent ? parent->parent() : nullptr;
    std::string key = Prefix();
    key += GetHelpSceneName();
    key += '/';
    if (grand) key += grand->gameObject()->name();
    key += '_';
    key += gameObject()->name();
    return key;
}

// The cached key outlives a rename or move, so the release names the same key as the load. The
// reference is to the member, which UnloadRes empties.
const std::string& HelpSceneBinder::GetFullPath() {
    if (fullPath.empty()) fullPath = KeyWithoutSuffix() + helpscene::TierSuffixOf(transform());
    return fullPath;
}

std::string HelpSceneBinder::GetOldFullPath() const {
    return KeyWithoutSuffix();
}

void HelpSceneBinder::Preload(std::shared_ptr<ResQueue> queue) {
    if (isNotNeedLoad) return;
    // Called for its effect: LoadAsset reads fullPath directly and would otherwise ask for an
    // empty key.
    GetFullPath();
    if (!queue) {
        LoadAsset({});
        return;
    }
    // Counted before the load starts, so even a callback that comes at once finds its entry. The
    // callback's copy of the pointer keeps the queue alive until then.
    queue->AddQueueLoad();
    LoadAsset([queue] { queue->RemoveQueueLoad(); });
}

void HelpSceneBinder::UnloadRes() {
    if (isNotNeedLoad) return;
    // What is shown goes before its asset is released. An empty key after that means nothing was
    // requested, so there is nothing to give back.
    DropShown();
    if (fullPath.empty()) return;
    // The key is forgotten first: a second release, or one during the unload, gives back nothing.
    const std::string key = std::exchange(fullPath, {});
    ResU::UnloadAsset(key);
}

void HelpSceneBinder::VisitFields(engine::FieldVisitor& v) {
    v.Field("isNotNeedLoad", isNotNeedLoad);
}

void BindHelpSceneObject::Start() {
    if (isNotNeedLoad) return;
    // The binder may be gone when the object arrives. The reference then tests false, and the new
    // object is destroyed, as nobody is left to own it.
    engine::Ref<BindHelpSceneObject> self(this);
    ResU::Instantiate(GetFullPath(), transform(), [self](const std::string& key, engine::GameObject* created) {
        if (self) {
            self->OnLoaded(key, created);
        } else if (created) {
            engine::Destroy(created);
        }
    });
}

void BindHelpSceneObject::OnLoaded(const std::string&, engine::GameObject* created) {
    go = created;
    if (!created) return;
    // The skeleton comes later than the renderer beside it, so the renderer is told to catch up.
    if (auto* renderer = gameObject()->GetComponent<HGSingleSpine>()) renderer->OnSkeletonArrived();
}

void BindHelpSceneObject::LoadAsset(std::function<void()> done) {
    if (!done) {
        ResU::LoadAsset<engine::Template>(fullPath, {});
        return;
    }
    ResU::LoadAsset<engine::Template>(fullPath,
                                      [done = std::move(done)](const std::string&, std::shared_ptr<engine::Template>) {
                                          // Called without looking at the template, so a load that
                                          // answers with nothing still leaves the queue.
                                          done();
                                      });
}

void BindHelpSceneObject::DropShown() {
    if (engine::GameObject* created = go.get()) engine::Destroy(created);
    go = nullptr;
}

void BindHelpSceneRawImage::Start() {
    if (isNotNeedLoad || !rawImage) return;
    engine::Ref<BindHelpSceneRawImage> self(this);
    ResU::LoadAsset<engine::Texture2D>(GetFullPath(),
                                       [self](const std::string& key, std::shared_ptr<engine::Texture2D> texture) {
                                           if (self) self->OnLoadTextrue(key, std::move(texture));
                                       });
}

void BindHelpSceneRawImage::OnLoadTextrue(const std::string&, std::shared_ptr<engine::Texture2D> texture) {
    if (engine::RawImage* raw = rawImage.get(); raw && texture) raw->SetTexture(std::move(texture));
}

void BindHelpSceneRawImage::LoadAsset(std::function<void()> done) {
    if (!done) {
        ResU::LoadAsset<engine::Texture2D>(fullPath, {});
        return;
    }
    ResU::LoadAsset<engine::Texture2D>(
        fullPath, [done = std::move(done)](const std::string&, std::shared_ptr<engine::Texture2D>) { done(); });
}

void BindHelpSceneRawImage::DropShown() {
    if (engine::RawImage* raw = rawImage.get()) raw->SetTexture(nullptr);
}

void BindHelpSceneRawImage::VisitFields(engine::FieldVisitor& v) {
    HelpSceneBinder::VisitFields(v);
    v.Field("rawImage", rawImage);
}

void DecoratedSpineOnceAnim::Start() {
    auto* skeleton = gameObject()->GetComponent<engine::SkeletonGraphic>();
    if (!skeleton) return;
    skeleton->AnimationState().SetAnimation(0, "active", false);
    skeleton->AnimationState().AddAnimation(0, "idle", true, 0.0f);
}

void HGRedOutLineShader::OnEnable() {
    image = gameObject()->GetComponent<engine::Image>();
    skeletonGraphic = gameObject()->GetComponent<engine::SkeletonGraphic>();
    if (image || skeletonGraphic) materialPath = kMaterialPath;
}

void HGRedOutLineShader::SetImageMaterial(const std::string&, const engine::Material* source) {
    engine::Image* img = image.get();
    if (IsDestroyed || !source || !img) return;
    // Must come before the rectangle is read below, so the shader gets the picture's native size.
    img->SetNativeSize();
    material = std::make_unique<engine::Material>(*source);
    if (auto* texture = dynamic_cast<engine::Object*>(const_cast<engine::ITexture*>(img->mainTexture())))
        material->SetTexture("_MainTex", texture);
    const engine::Rect r = img->rectTransform()->rect();
    material->SetFloat("_TexSizeX", r.width);
    material->SetFloat("_TexSizeY", r.height);
    img->SetMaterial(*material);
    // Puts a fully transparent tint on the new copy, so no outline shows before ShowRedLight.
    Reset();
}

void HGRedOutLineShader::SetSpineMaterial(const std::string&, const engine::Material* source) {
    engine::SkeletonGraphic* skeleton = skeletonGraphic.get();
    if (IsDestroyed || !source || !skeleton) return;
    material = std::make_unique<engine::Material>(*source);
    skeleton->SetMaterial(*material);
    Reset();
}

void HGRedOutLineShader::SetColor(float a) {
    // Without a material there is nothing to colour: the outline stays inert.
    if (!material) return;
    material->tint = engine::Color(1, 0, 0, a);
    if (engine::Image* img = image.get()) img->SetMaterial(*material);
    if (engine::SkeletonGraphic* skeleton = skeletonGraphic.get()) skeleton->SetMaterial(*material);
}

void HGRedOutLineShader::Reset() {
    materialAlpha = 0.0f;
    isShowRedLight = false;
    SetColor(0.0f);
}

void HGRedOutLineShader::ShowRedLight() {
    Reset();
    // Set after Reset, which clears the flag.
    isShowRedLight = true;
}

void HGRedOutLineShader::Update() {
    // The test for zero or less also guards the modulo. With 6, at 60 frames a second, the outline
    // changes ten times a second.
    if (!isShowRedLight || timeSacle <= 0 || engine::Time::frameCount() % timeSacle != 0) return;
    // The step turns round once the alpha has passed 0.2 or dropped below 0, so it swings between
    // the two.
    if (materialAlpha > 0.2f || materialAlpha < 0.0f) alpha = -alpha;
    materialAlpha += alpha;
    SetColor(materialAlpha);
}

void HGRedOutLineShader::OnDestroy() {
    IsDestroyed = true;
    materialPath.clear();
    if (material) {
        // The graphics let go of the private copy before it is freed; IsDestroyed already turns
        // away a material that arrives late.
        if (engine::Image* img = image.get()) img->SetMaterial({});
        if (engine::SkeletonGraphic* skeleton = skeletonGraphic.get()) skeleton->SetMaterial({});
        material.reset();
    }
}

void HGRedOutLineShader::VisitFields(engine::FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("timeSacle", timeSacle);
}

}  // namespace tessavel
