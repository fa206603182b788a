#include "framework/ui/UiServices.h"

#include "engine/audio/Audio.h"

namespace tessavel {

void UiServices::PlaySound(const std::string& key, bool loop) {
    if (soundPlayer_) {
        soundPlayer_(key, loop);
        return;
    }
    engine::Audio::Instance().PlaySound(key, loop);
}

void UiServices::UnloadAsset(const std::string& key) {
    if (assetUnloader_) {
        assetUnloader_(key);
        return;
    }
    engine::AssetStore::Instance().Release(key);
}

TemplateHandle UiServices::LoadTemplateAsync(std::string_view key) {
    if (templateLoader_) return templateLoader_(key);
    return engine::AssetStore::Instance().LoadAsync<engine::Template>(key);
}

void UiServices::ResetForTests() {
    soundPlayer_ = nullptr;
    assetUnloader_ = nullptr;
    templateLoader_ = nullptr;
}

}  // namespace tessavel
