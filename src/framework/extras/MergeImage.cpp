/*
 * Swaps the icon on an image: the old sprite and its load are released, the new one is loaded
 * under a key built from the name, and the callback shows it and fades it in.
 */
#include "framework/extras/MergeImage.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "framework/StringFormat.h"
#include "framework/Utils.h"

namespace tessavel {

namespace {

// Drops the sprite and the load behind it; leaves the remembered name alone.
void ReleaseLoad(MergeImage* img) {
    if (img->sprite() == nullptr && img->AddressableData == nullptr) return;
    // The image lets go of the sprite before the load that brought it is unloaded.
    img->SetSprite(nullptr);
    ResourceManager::Inst().UnLoad(img->AddressableData);
    img->AddressableData = nullptr;
}

}  // namespace

void Utils::SetSprite(MergeImage* img, const SerializeStrVector2& name, bool nativeSize) {
    if (img == nullptr || img->spriteName == name) return;
    // A fade still running from the previous icon would fight the reset to transparent.
    engine::Tween::Kill(img);
    engine::Color c = img->color();
    c.a = 0.0f;
    img->SetColor(c);
    ReleaseLoad(img);
    std::string key = Format(Utils::IconPath, name.x, name.y);
    // The load can outlast the image, so the callback holds a Ref and gives up when it reads null.
    engine::Ref<MergeImage> target(img);
    img->AddressableData = ResourceManager::Inst().LoadAsync<engine::Sprite>(
        key,
        [target, name, nativeSize](std::shared_ptr<engine::Sprite> sp) {
            MergeImage* image = target.get();
            if (image == nullptr) return;
            image->spriteName = name;
            image->SetSprite(sp.get());
            engine::Tween::DOFade(image, 1.0f, 0.2f);
            // Has to follow SetSprite, since the native size comes from the sprite.
            if (nativeSize) image->SetNativeSize();
        },
        [key] { engine::Debug::LogError("merge icon failed to load: " + key); });
}

void Utils::SetSprite(MergeImage*, int, bool) {}

void Utils::UnLoadSprite(MergeImage* img) {
    if (img == nullptr) return;
    ReleaseLoad(img);
    // With the name emptied, a later SetSprite for the same icon loads it again instead of
    // returning early.
    img->spriteName = SerializeStrVector2{};
}

}  // namespace tessavel
