/*
 * Forwards sound and template calls straight to the engine's audio and asset store, and gives a
 * namespace-scope SeamOwner a callback that reaches the UiServices singleton and so its two seams.
 */
#include "framework/ui/UiServices.h"

#include "engine/audio/Audio.h"

namespace tessavel {

namespace {
const SeamOwner kUiServicesSeams([] { UiServices::Instance(); });
}  // namespace

void EngineUiSounds::PlaySound(const std::string& key, bool loop) {
    engine::Audio::Instance().PlaySound(key, loop);
}

void StoreUiAssets::UnloadAsset(const std::string& key) {
    engine::AssetStore::Instance().Release(key);
}

TemplateHandle StoreUiAssets::LoadTemplateAsync(std::string_view key) {
    return engine::AssetStore::Instance().LoadAsync<engine::Template>(key);
}

}  // namespace tessavel
