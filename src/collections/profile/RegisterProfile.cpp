#include "collections/profile/RegisterProfile.h"

#include "collections/profile/ProfileContent.h"
#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"

namespace tessavel {

void RegisterProfile(Composition& c) {
    c.Subsystem("profile");
    // "Main/ModifyUserInfoUIPanel", which the settings' two profile buttons (and later the
    // leaderboard) open by name, its dialog and the grid's row.
    RegisterProfileTemplates(engine::AssetStore::Instance());
}

}  // namespace tessavel
