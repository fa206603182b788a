#include "collections/photo/RegisterPhoto.h"

#include "collections/photo/PhotoContent.h"
#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"

namespace tessavel {

void RegisterPhoto(Composition& c) {
    c.Subsystem("photo puzzles");
    // "Main/CropImageUIPanel", which My Puzzles opens with a picked photo, and
    // "Main/SaveImageUIPanel", which the finish panels and the day card open.
    RegisterPhotoTemplates(engine::AssetStore::Instance());
}

}  // namespace tessavel
