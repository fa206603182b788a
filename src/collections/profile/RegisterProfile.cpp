#include "collections/profile/RegisterProfile.h"

#include "collections/profile/ProfileContent.h"
#include "collections/profile/RewardShowContent.h"
#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"

namespace tessavel {

void RegisterProfile(Composition& c) {
    c.Subsystem("profile");
    // "Main/ModifyUserInfoUIPanel", which the settings' two profile buttons (and later the
    // leaderboard) open by name, its dialog and the grid's row.
    RegisterProfileTemplates(engine::AssetStore::Instance());
    // The shows of a granted avatar, frame or gallery picture and their previews, which the gift
    // box, the calendar's last mark and the developer panel open by name.
    RegisterRewardShowTemplates(engine::AssetStore::Instance());
}

}  // namespace tessavel
