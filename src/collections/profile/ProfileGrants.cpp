#include "collections/profile/ProfileGrants.h"

#include "collections/profile/ProfileRules.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/RecordServices.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel::profile {

void GrantStartupAvatars() {
    GameDataManager& data = GameDataManager::Instance();
    UserData* user = data.UserData.get();
    if (!user) return;
    IDecorationProgress& story = RecordServices::Instance().decorationProgress();
    const int shown = story.GetShowSceneId(-1);
    if (GrantStartupItems(*user, AppConst::HeadDataList, shown, story.GetScenceTotalDecorationCount(-1),
                          story.GetHadDecoratedCount(), AppServices::Instance().signIn().InLogin()))
        data.SaveUserData(false);
}

}  // namespace tessavel::profile
