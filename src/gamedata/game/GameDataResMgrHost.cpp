/*
 * Passes the downloader's questions and updates straight on to the facade, the decoration table,
 * the run-time record and the tips service. It keeps no copy of anything, so each answer reflects
 * the records at the moment of the call. Without the decoration save the current scene is 1 and
 * the scenes do not count as all downloaded.
 */
#include "gamedata/game/GameDataResMgrHost.h"

#include "engine/render/Screen.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {
GameDataManager& Data() {
    return GameDataManager::Instance();
}
}  // namespace

std::optional<DecorationChapterRow> GameDataResMgrHost::GetChapterVo(int id) const {
    const DecorationChapterVo* vo = DecorationChapterCFG::getVo(id);
    // An unknown chapter gives an empty optional. Otherwise only the scene id is copied out, so
    // the downloader never holds a pointer into the table.
    if (!vo) return std::nullopt;
    return DecorationChapterRow{vo->SceneId};
}

int GameDataResMgrHost::CurrentHelpSceneId() const {
    return Data().HelpGameDataMgr ? Data().HelpGameDataMgr->GetCurrHelpSceneId() : 1;
}
int GameDataResMgrHost::GetShowSceneId(int id) const {
    return Data().GetShowSceneId(id);
}
bool GameDataResMgrHost::IsSceneDownloaded(int id) const {
    return Data().IsSceneDownloaded(id);
}
bool GameDataResMgrHost::IsAllSceneDownloaded(int maxCount) const {
    // A missing decoration save answers false, so the downloader is not told that everything is
    // there before the lists can be read.
    return Data().HelpGameDataMgr && Data().HelpGameDataMgr->IsAllSceneDownloaded(maxCount);
}
bool GameDataResMgrHost::IsScrollMapImageDownload(int id) const {
    return Data().IsScrollMapImageDownload(id);
}
void GameDataResMgrHost::SetDownloadScene(int id, bool isInit) {
    Data().SetDownloadScene(id, isInit);
}
void GameDataResMgrHost::SetDownloadScrollMapImage(int id, bool isInit) {
    Data().SetDownloadScrollMapImage(id, isInit);
}
void GameDataResMgrHost::RemoveDownloadScene(int id) {
    Data().RemoveDownloadScene(id);
}
void GameDataResMgrHost::RemoveDownloadScrollMapImage(int id) {
    Data().RemoveDownloadScrollMapImage(id);
}
bool GameDataResMgrHost::HasNetwork() const {
    return Data().KeepGameData.HaveInternet();
}

void GameDataResMgrHost::ShowNetworkTip() {
    // Cast before halving, so an odd size keeps its half: a width of 1125 gives 562.5.
    GameDataServices::Instance().tips().ShowNetworkTip(static_cast<float>(engine::Screen::width()) / 2,
                                                       static_cast<float>(engine::Screen::height()) / 2);
}

void GameDataResMgrHost::ClearShowHelpGameEntranceLoading() {
    Data().KeepGameData.ShowHelpGameEntranceLoading = false;
}

}  // namespace tessavel
