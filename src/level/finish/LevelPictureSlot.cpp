/*
 * Keeps one level picture and its loading display in step with what the texture manager can
 * deliver. Update shows either the texture or the cover with a spinner, and the owner calls it
 * again once the load event matches. The slot holds the texture and spinner until they are
 * replaced or Release is called.
 */
#include "level/finish/LevelPictureSlot.h"

#include <memory>

#include "engine/render/BorrowTexture.h"
#include "engine/tween/Tween.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/finish/PanelFeed.h"
#include "persistence/FileConfig.h"

namespace tessavel {


bool LevelPictureSlot::Update(int levelId, bool withFade, const Views& views) {
    engine::CanvasGroup* cover = views.cover;
    // A fade still running from an earlier call would overwrite the alpha set below.
    if (cover) engine::Tween::Kill(cover);
    TextureLoadManager& textures = TextureLoadManager::Instance();
    if (TextureLoadManager::TextureRef texture = textures.LoadCommonTexture(levelId, true)) {
        ReleaseTexture();
        texture_ = texture;
    }
    engine::Texture2D* shown = texture_.get();
    // The image borrows the texture; the slot's reference is the one given back later.
    if (views.picture) views.picture->SetTexture(engine::BorrowTexture(shown));
    if (!shown) {
        if (cover) cover->SetAlpha(1);
        if (views.loadingState)
            spinner_ = GameTools::ShowLoadingState(spinner_.get(), views.loadingState, kSpinnerFadeSeconds);
        return false;
    }
    ReleaseSpinner();
    if (!cover) return true;
    if (!withFade) {
        cover->SetAlpha(0);
        return true;
    }
    cover->SetAlpha(1);
    // The target is what lets Tween::Kill(cover) find this fade.
    engine::Tween::DOFade(cover, 0.0f, kFadeSeconds).SetTarget(cover);
    return true;
}

bool LevelPictureSlot::IsLittlePicture(int levelId, const std::string& path) {
    // The true flag must match the one in Update's load, or the paths would differ.
    return path == FileConfig::GetLevelImagePersistentPath(levelId, true);
}

void LevelPictureSlot::Release(const Views& views) {
    ReleaseTexture();
    ReleaseSpinner();
    if (views.cover) engine::Tween::Kill(views.cover);
}

void LevelPictureSlot::ReleaseTexture() {
    if (texture_) TextureLoadManager::Instance().UnloadTexture(texture_, false);
    // Clearing the reference makes a second release do nothing.
    texture_ = nullptr;
}

void LevelPictureSlot::ReleaseSpinner() {
    if (spinner_) GameTools::RecycleLoadingState(spinner_.get());
    spinner_ = nullptr;
}

}  // namespace tessavel
