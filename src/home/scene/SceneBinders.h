#pragma once
// The heavy pieces of a chapter scene (particle effects, skeletons, large pictures) are separate keyed
// assets. A binder fetches its piece by a key it derives from its own place in the scene:
//
//   prefix + scene name + "/" + grandparent + "_" + own name + tier suffix
//
// where the scene name is the first ancestor from the great-grandparent up (five tested at most)
// whose name begins with "HelpScene_", without "(Clone)" and "_B", and the suffix is "_high" or "_low"
// after the parent's name. The names come from a downloaded scene, so the key only ever goes to the
// keyed store, which refuses keys that leave their root; it never becomes a file path.
//
// The single decoration preloads and releases the binders through ILoadResComponent.
#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "framework/assets/ResU.h"

namespace tessavel {

// A chapter-scene component whose asset loads separately from the scene.
class ILoadResComponent {
public:
    virtual ~ILoadResComponent() = default;
    // Without a queue the asset only fills the loader's cache; with one, the load counts in it.
    virtual void Preload(std::shared_ptr<ResQueue> queue) = 0;
    virtual void UnloadRes() = 0;
};

namespace helpscene {
inline constexpr const char* kResPrefix = "Assets/Res/Prefabs/UI/HelpScene/HelpSceneRes/";
inline constexpr const char* kTexturePrefix = "Assets/Res/Textures/NotAtlas/HelpScene/";
inline constexpr const char* kScenePrefix = "HelpScene_";

// The scene name above `binder`, or empty.
std::string SceneNameOf(const engine::Transform* binder);
// "_high" or "_low" after the parent's name, else empty.
std::string TierSuffixOf(const engine::Transform* binder);
bool EndsWith(const std::string& text, const char* suffix);
}  // namespace helpscene

// What the three binders share: the key, its derivation and the release.
class HelpSceneBinder : public engine::Behaviour, public ILoadResComponent {
public:
    bool isNotNeedLoad = false;
    std::string fullPath;  // the derived key, kept until the asset is released

    // The cached key, derived on first use.
    const std::string& GetFullPath();
    std::string GetHelpSceneName() const { return helpscene::SceneNameOf(transform()); }
    // The key without the tier suffix, not cached.
    std::string GetOldFullPath() const;

    void Preload(std::shared_ptr<ResQueue> queue) override;
    void UnloadRes() override;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    virtual const char* Prefix() const = 0;
    // Loads the asset into the loader's cache, calling back when given one.
    virtual void LoadAsset(std::function<void()> done) = 0;
    // Lets go of what the asset made (the created object, the shown texture).
    virtual void DropShown() = 0;
    void OnDestroy() override { UnloadRes(); }

private:
    std::string KeyWithoutSuffix() const;
};

// An object template (an effect or a skeleton) created under the binder.
class BindHelpSceneObject : public HelpSceneBinder {
public:
    engine::Ref<engine::GameObject> go;

    void OnLoaded(const std::string& key, engine::GameObject* created);

protected:
    const char* Prefix() const override { return helpscene::kResPrefix; }
    void Start() override;
    void LoadAsset(std::function<void()> done) override;
    void DropShown() override;
};

class BindHelpSceneParticle : public BindHelpSceneObject {};
class BindHelpSceneSpine : public BindHelpSceneObject {};

// A texture shown by a raw image of the layout.
class BindHelpSceneRawImage : public HelpSceneBinder {
public:
    engine::Ref<engine::RawImage> rawImage;

    void OnLoadTextrue(const std::string& key, std::shared_ptr<engine::Texture2D> texture);
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    const char* Prefix() const override { return helpscene::kTexturePrefix; }
    void Start() override;
    void LoadAsset(std::function<void()> done) override;
    void DropShown() override;
};

// Plays the skeleton's "active" once on track 0 and then idles on "idle".
class DecoratedSpineOnceAnim : public engine::Behaviour {
protected:
    void Start() override;
};

// A pulsing red outline on an image or a skeleton of the same object. Inert until it is given a
// material and the pulse is switched on.
class HGRedOutLineShader : public engine::Behaviour {
public:
    static constexpr const char* kMaterialPath = "Assets/Res/Effects/Shader/RedOutLine/OutterGlow";

    engine::Ref<engine::Image> image;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    std::unique_ptr<engine::Material> material;  // the private copy in use
    bool isShowRedLight = false;
    float materialAlpha = 0.0f;
    float alpha = 0.05f;
    int timeSacle = 6;
    std::string materialPath;
    bool IsDestroyed = false;

    void SetImageMaterial(const std::string& path, const engine::Material* source);
    void SetSpineMaterial(const std::string& path, const engine::Material* source);
    void ShowRedLight();
    void Reset();
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetColor(float a);
};

}  // namespace tessavel
