// The bundle downloader on the real decoration save, as the game wires it: a chapter's scene and
// its story-map cover fetched from the generated content server land in the save's download lists,
// which the entrance's tap decision reads.
#include <gtest/gtest.h>

#include <string>

#include "framework/assets/ResMgr.h"
#include "home/HomeButtonsTestSupport.h"
#include "gamedata/game/GameDataResMgrHost.h"
#include "support/TempDir.h"

namespace tessavel::testing {
namespace {

class ResMgrOnTheSaveTest : public HomeButtonsTest {
protected:
    ResMgrOnTheSaveTest() {
        engine::AssetBundles& bundles = engine::AssetStore::Instance().bundles();
        bundles.SetContentUrl("file://" + std::string(TESSAVEL_BINARY_DIR) + "/content/Tessavel/AssetBundle/Release/1/");
        bundles.SetCacheFolder(cache.path() + "/Bundles");
        auto catalog = bundles.LoadCatalog();
        StepUntil([&] { return catalog.IsDone(); }, 5.0f);
        EXPECT_TRUE(catalog.Succeeded()) << catalog.Error();
        mgr = engine::GameObject::Create("ResMgr")->AddComponent<ResMgr>();
        mgr->SetHost(&host);
        mgr->SetBundles(&bundles);
    }
    ~ResMgrOnTheSaveTest() override { ResMgr::ResetForTests(); }

    engine::testing::TempDir cache;
    GameDataResMgrHost host;
    ResMgr* mgr = nullptr;
};

TEST_F(ResMgrOnTheSaveTest, SceneAndCoverDownloadsLandInTheSaveLists) {
    ASSERT_TRUE(LoadShippedTasks());
    ASSERT_FALSE(Save().IsSceneDownloaded(4));
    ASSERT_FALSE(Save().IsScrollMapImageDownload(5));
    bool answered = false, ok = false;
    mgr->DownloadHelpScene(4, [&](bool success) {
        answered = true;
        ok = success;
    });
    mgr->DownloadHelpSceneScrollMapImage(5);
    ASSERT_TRUE(StepUntil([&] { return answered && !mgr->isDownloading() && !mgr->mapImageIsDownloading(); }, 10.0f));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(Save().IsSceneDownloaded(4));
    EXPECT_TRUE(Save().IsScrollMapImageDownload(5));
    EXPECT_EQ(*Save().HadDownloadedSceneList, (std::vector<std::int32_t>{1, 2, 4})) << "kept ascending";
    EXPECT_TRUE(GameDataManager::Instance().HelpGameDataMgr->HasPendingSave());
}

}  // namespace
}  // namespace tessavel::testing
