/*
 * Grants the loaded account the chapter avatars it lacks and saves only when at least one was
 * added, so repeated calls cost no extra save. Without user data it returns early and grants
 * nothing.
 */
#include "collections/profile/ProfileGrants.h"

#include "collections/profile/ProfileRules.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel::profile {

void GrantStartupAvatars() {
    GameDataManager& data = GameDataManager::Instance();
    UserData* user = data.UserData.get();
    if (!user) return;
    IDecorationProgress& story = RecordServices::Instance().decorationProgress();
    const int shown = story.GetShowSceneId(-1);
    if (GrantChapterAvatars(*user, AppConst::HeadDataList, shown, story.GetScenceTotalDecorationCount(-1),
                            story.GetHadDecoratedCount()))
        data.SaveUserData(false);
}

}  // namespace tessavel::profile
