#pragma once
// What the panel framework asks of the game's sound manager and keyed-asset loader, behind two
// seams. The neutral answers go straight to the engine's audio and asset store; the game's own
// implementations are installed with SetSounds and SetAssets once they exist.
#include <string>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

using TemplateHandle = engine::AssetHandle<engine::Template>;

class IUiSounds {
public:
    virtual ~IUiSounds() = default;
    // A missing clip plays nothing and is no error.
    virtual void PlaySound(const std::string& key, bool loop) = 0;
};

// No sound manager: the key goes straight to the engine's audio, so only a clip registered under
// that very key sounds.
class EngineUiSounds final : public IUiSounds {
public:
    void PlaySound(const std::string& key, bool loop) override;
};

class IUiAssets {
public:
    virtual ~IUiAssets() = default;
    // Gives back one reference taken by a load of the key.
    virtual void UnloadAsset(const std::string& key) = 0;
    // Starts an asynchronous template load; WaitForCompletion() on the handle blocks.
    virtual TemplateHandle LoadTemplateAsync(std::string_view key) = 0;
};

// No keyed loader: templates load from the asset store, and a release gives one store reference
// back.
class StoreUiAssets : public IUiAssets {
public:
    void UnloadAsset(const std::string& key) override;
    TemplateHandle LoadTemplateAsync(std::string_view key) override;
};

class UiServices : public Singleton<UiServices> {
public:
    void SetSounds(IUiSounds* sounds) { sounds_.Install(sounds); }
    void SetAssets(IUiAssets* assets) { assets_.Install(assets); }

    void PlaySound(const std::string& key, bool loop = false) { sounds_->PlaySound(key, loop); }
    void UnloadAsset(const std::string& key) { assets_->UnloadAsset(key); }
    TemplateHandle LoadTemplateAsync(std::string_view key) { return assets_->LoadTemplateAsync(key); }

    // Test support: both seams back to their neutral answers.
    void ResetForTests() {
        SetSounds(nullptr);
        SetAssets(nullptr);
    }

private:
    friend class Singleton<UiServices>;
    UiServices() = default;

    Seam<IUiSounds, EngineUiSounds> sounds_{"UiServices.sounds"};
    Seam<IUiAssets, StoreUiAssets> assets_{"UiServices.assets"};
};

}  // namespace tessavel
