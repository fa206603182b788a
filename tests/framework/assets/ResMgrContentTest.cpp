// The generated content folder served as the content server: level pictures through the picture
// cache and decoration-scene bundles through ResMgr, over HTTP on 127.0.0.1 and over file://.
#include <filesystem>

#include "DownloadTestSupport.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "framework/EventName.h"
#include "framework/assets/ResMgr.h"
#include "support/ResMgrStandInHost.h"
#include "framework/assets/TextureLoadManager.h"
#include "persistence/FileConfig.h"

namespace downloadtest {
namespace {

using tessavel::FileConfig;
using tessavel::ResMgr;
using tessavel::ResMgrStandInHost;
using tessavel::TextureLoadManager;

// Serves the generated content folder to the picture cache and to ResMgr as a content server
// would, and checks that pictures and scene bundles arrive. The fixture adds a second HTTP server
// for that folder and widens Frame, so that PumpUntil drives the picture cache and the engine's
// frames along with the downloads. A bundle test calls UseServer first, which loads the catalog,
// and then FetchChapter3, which relies on it.
std::string Content() {
    return std::string(TESSAVEL_BINARY_DIR) + "/content";
}

class ResMgrContentTest : public DownloadFixture {
protected:
    void SetUp() override {
        // Checked before anything is set up, so a skipped test leaves content null for TearDown to
        // see.
        if (!std::filesystem::exists(Content() + "/Tessavel/AssetBundle/Release/1/catalog.json") ||
            !std::filesystem::exists(Content() + "/Tessavel/Image/DownLoad/LittleImage/1.jpg"))
            GTEST_SKIP() << "content not generated; build the tessavel_content target";
        DownloadFixture::SetUp();
        content = std::make_unique<engine::testing::HttpTestServer>(Content());
        previousData = engine::Application::Instance().persistentDataPath();
        engine::Application::Instance().SetPersistentDataPath(saved.path());
        FileConfig::ResetForTests();
        TextureLoadManager::Instance().ResetForTests();
        TextureLoadManager::Instance().OnEnable();
        store.AddRoot(Content());
        store.bundles().SetCacheFolder(saved / "Bundles");
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped. Nothing was changed then, and going on would put
        // the empty previousData in place of the real path.
        if (!content) return;
        ResMgr::ResetForTests();
        TextureLoadManager::Instance().ResetForTests();
        engine::Application::Instance().SetPersistentDataPath(previousData);
        FileConfig::ResetForTests();
        // Clients before servers: idle connections would hold a server's shutdown.
        manager().ResetForTests();
        // The base resets the client again, which does nothing on an empty pointer. It is released
        // here because the content server goes before the base TearDown runs.
        client.reset();
        content.reset();
        DownloadFixture::TearDown();
    }
    // PumpUntil calls this override, so each wait in these tests also moves the picture cache and
    // the engine on.
    void Frame() override {
        DownloadFixture::Frame();
        TextureLoadManager::Instance().Update();
        frames.Step();
    }
    void UseServer(const std::string& base) {
        FileConfig::SetContentServer(base);
        store.bundles().SetContentUrl(ResMgr::RemotePath() + "/");
        auto catalog = store.bundles().LoadCatalog();
        // The catalog arrives over several frames. It must be in place before any scene is asked
        // for.
        ASSERT_TRUE(PumpUntil([&] { return catalog.IsDone(); }));
        ASSERT_TRUE(catalog.Succeeded()) << catalog.Error();
    }
    void FetchChapter3() {
        auto* mgr = engine::GameObject::Create("ResMgr")->AddComponent<ResMgr>();
        mgr->SetBundles(&store.bundles());
        mgr->SetHost(&host);
        host.mCurrentHelpSceneId = 3;
        mgr->CheckPreDownloadScene();
        // The component also goes idle after a failed download, so the checks below are what tell
        // success from failure.
        ASSERT_TRUE(PumpUntil([&] { return !mgr->isDownloading(); }));
        EXPECT_TRUE(host.IsSceneDownloaded(3));
        EXPECT_TRUE(store.Exists("Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_3.prefab"));
        EXPECT_TRUE(store.Exists("Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1.prefab")) << "shipped";
    }

    engine::testing::FrameStepper frames;
    ResMgrStandInHost host;
    std::unique_ptr<engine::testing::HttpTestServer> content;
    engine::AssetStore store;
    std::string previousData;
};

TEST_F(ResMgrContentTest, LevelPictureComesFromTheContentServerLayout) {
    std::string base = content->Url("");
    // Drops the trailing slash of the URL, giving a base of the same form as the file link used
    // below.
    base.pop_back();
    FileConfig::SetContentServer(base);
    auto& tlm = TextureLoadManager::Instance();
    std::vector<std::string> loaded;
    tessavel::EventManager::Instance().RegisterEvent(
        tessavel::EventName::TextureLoadSuccess,
        tessavel::EventManager::Handler::From(
            [&](const tessavel::EventObject& o) { loaded.push_back(std::any_cast<std::string>(o)); }));
    for (bool little : {true, false}) {
        loaded.clear();
        // The first call finds nothing and only starts the download. The event reports the
        // arrival, and the same call then returns the picture.
        EXPECT_FALSE(tlm.LoadCommonTexture(1, little));
        ASSERT_TRUE(PumpUntil([&] {
            // Frame does not update the event manager, so the condition does it; otherwise the
            // queued event would not reach the handler.
            tessavel::EventManager::Instance().Update();
            return !loaded.empty();
        }));
        auto t = tlm.LoadCommonTexture(1, little);
        ASSERT_TRUE(t);
        // Both sizes use level 1, so the width shows which of the two pictures was loaded.
        EXPECT_EQ(t->width(), little ? 512 : 2048);
        tlm.UnloadTexture(t, true);
    }
}

TEST_F(ResMgrContentTest, ChapterBundlesOverHttp) {
    std::string base = content->Url("");
    base.pop_back();
    UseServer(base);
    FetchChapter3();
}

TEST_F(ResMgrContentTest, ChapterBundlesOverFileLinks) {
    // The links name files on disk, so the same steps must work without an HTTP answer.
    UseServer("file://" + Content());
    FetchChapter3();
}

}  // namespace
}  // namespace downloadtest
