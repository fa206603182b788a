#pragma once
// What the panel framework needs from the game's sound and keyed-asset loaders, behind one seam.
// The defaults go straight to the engine's audio and asset store; the game's loaders replace them
// (SetSoundPlayer, SetAssetUnloader, SetTemplateLoader) once they exist, and tests may observe them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "framework/Singleton.h"

namespace tessavel {

using TemplateHandle = engine::AssetHandle<engine::Template>;

class UiServices : public Singleton<UiServices> {
public:
    using SoundPlayer = std::function<void(const std::string& key, bool loop)>;
    using AssetUnloader = std::function<void(const std::string& key)>;
    using TemplateLoader = std::function<TemplateHandle(std::string_view key)>;

    // A missing clip plays nothing and is no error.
    void PlaySound(const std::string& key, bool loop = false);
    // Gives back one reference taken by a load of the key.
    void UnloadAsset(const std::string& key);
    // Starts an asynchronous template load; WaitForCompletion() on the handle blocks.
    TemplateHandle LoadTemplateAsync(std::string_view key);

    // An empty function restores the default.
    void SetSoundPlayer(SoundPlayer fn) { soundPlayer_ = std::move(fn); }
    void SetAssetUnloader(AssetUnloader fn) { assetUnloader_ = std::move(fn); }
    void SetTemplateLoader(TemplateLoader fn) { templateLoader_ = std::move(fn); }
    void ResetForTests();

private:
    friend class Singleton<UiServices>;
    UiServices() = default;

    SoundPlayer soundPlayer_;
    AssetUnloader assetUnloader_;
    TemplateLoader templateLoader_;
};

}  // namespace tessavel
