#include "gamedata/game/RegisterGameData.h"

#include <string>
#include <utility>
#include <vector>

#include "base/const/AppConst.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/Composition.h"
#include "framework/PathU.h"
#include "framework/assets/ResMgr.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "gamedata/game/GameDataFrameSteps.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataPopQueue.h"
#include "gamedata/game/GameDataResMgrHost.h"
#include "gamedata/game/ProfileTables.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

namespace {

// The profile's avatars (the constant table and the events' rows appended since), as the records
// read them.
class AppConstAvatarTable final : public IAvatarTable {
public:
    const std::vector<HeadData>& HeadDataList() override {
        const std::vector<AppHeadData>& heads = ProfileTables::Instance().Heads();
        // Rows are only ever appended: the copy catches up with the ones added since.
        for (size_t i = rows_.size(); i < heads.size(); ++i) {
            const AppHeadData& h = heads[i];
            rows_.push_back({h.Id, static_cast<int>(h.UnlockType), h.UnlockValue, h.LocalizaionKey});
        }
        return rows_;
    }

private:
    std::vector<HeadData> rows_;
};

using Load = void (GameDataManager::*)(std::function<void()>);
// Settings and texts first (the tier and the language come from the settings record), then the
// run-time record and the owners, the records and tables, the main level path, the decoration
// save and the player.
constexpr std::pair<const char*, Load> kLoads[] = {
    {"settings record", &GameDataManager::LoadLocalConfig},
    {"run-time record", &GameDataManager::InitData},
    {"decoration tables", &GameDataManager::LoadDecorationConfig},
    {"fragment record", &GameDataManager::LoadFragmentData},
    {"level records", &GameDataManager::LoadLevelSaveData},
    {"level lists", &GameDataManager::LoadLevelListData},
    {"main levels", &GameDataManager::LoadActivityData},
    {"decoration save", &GameDataManager::LoadHelpGameData},
    {"player record", &GameDataManager::LoadAccountData},
};

}  // namespace

void RegisterGameData(Composition& c) {
    c.Subsystem("game data");
    GameDataManager& data = GameDataManager::Instance();
    // Saves, collection levels, decoration progress, player name, cloud copy.
    data.ConnectRecordServices();
    RecordServices::Instance().SetAvatarTable(&c.Make<AppConstAvatarTable>());
    PopQueueManager::Instance().SetGameData(&c.Make<GameDataPopQueue>());

    // The chosen language lives in the settings record and is saved with it.
    LocalizationManager::Instance().SetLanguageSettings({
        .getLanguage =
            [] {
                auto& settings = GameDataManager::Instance().BaseData;
                return settings ? settings->Language : -1;
            },
        .setLanguage =
            [](int code) {
                auto& settings = GameDataManager::Instance().BaseData;
                if (settings) settings->Language = code;
            },
        .saveSettings = [] { GameDataManager::Instance().SaveCommonData(); },
        .systemLanguage = {},
    });
    // The effects' low-quality variants follow the tier, fixed before the composition (the facade
    // sets the same answer again once the settings have loaded).
    PathU::SetLowQualityQuery([] { return !GameDataManager::HighQuality; });
    // The picture cache follows the facade's quality tier and the run-time record's test level.
    TextureLoadManager& pictures = TextureLoadManager::Instance();
    pictures.SetRawDataTextureQuery([] { return AppConst::UseRawDataTexture; });
    pictures.SetTestLevelIdQuery([] {
        GameDataManager& d = GameDataManager::Instance();
        return d.BaseData ? d.KeepGameData.TestLevelId : -1;
    });
    GameDataFrameSteps::Add();

    GameDataResMgrHost& host = c.Make<GameDataResMgrHost>();
    c.OnRoot([&host](engine::Behaviour& root) {
        GameDataManager::Instance().Init(&root);
        // The first scene places its own downloader next to the root.
        ResMgr* downloader = root.gameObject()->GetComponent<ResMgr>();
        if (!downloader) downloader = root.gameObject()->AddComponent<ResMgr>();
        downloader->SetHost(&host);
    });
    for (const auto& [name, load] : kLoads)
        c.AddStartLoad(name, [load = load](std::function<void()> done) {
            (GameDataManager::Instance().*load)(std::move(done));
        });

    c.OnDecompose([] {
        GameDataFrameSteps::Remove();
        PopQueueManager::Instance().SetGameData(nullptr);
        LocalizationManager::Instance().SetLanguageSettings({});
        TextureLoadManager& pictures = TextureLoadManager::Instance();
        pictures.SetRawDataTextureQuery({});
        pictures.SetTestLevelIdQuery({});
        if (ResMgr* downloader = ResMgr::Instance()) downloader->SetHost(nullptr);
    });
}

}  // namespace tessavel
