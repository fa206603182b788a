// The story map at chapter 3 in progress on the offscreen screen: chapter 2 done with its covers
// from the shipped folder, chapter 3 in progress and chapter 4 locked with theirs fetched from the
// content folder's cover bundles through ResMgr while the map shows. The picture is checked where
// each card shows its state, and saved when TESSAVEL_SCREENSHOT_DIR is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/ResMgr.h"
#include "home/storymap/StoryMapTestSupport.h"
#include "persistence/FileConfig.h"
#include "gamedata/game/GameDataResMgrHost.h"
#include "support/TempDir.h"

namespace tessavel::testing {
namespace {

class StoryMapPictureTest : public StoryMapTest {
protected:
    StoryMapPictureTest() {
        previousData_ = engine::Application::Instance().persistentDataPath();
        engine::Application::Instance().SetPersistentDataPath(saved_.path());
        FileConfig::ResetForTests();
    }
    ~StoryMapPictureTest() override {
        if (resMgr_) engine::DestroyImmediate(resMgr_->gameObject());
        ResMgr::ResetForTests();
        engine::Application::Instance().SetPersistentDataPath(previousData_);
        FileConfig::ResetForTests();
    }
    // The content folder as the content server, over file://.
    bool UseContentBundles() {
        const std::string content = std::string(TESSAVEL_BINARY_DIR) + "/content";
        if (!std::filesystem::exists(content + "/Tessavel/AssetBundle/Release/1/catalog.json")) return false;
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.bundles().SetCacheFolder(saved_ / "Bundles");
        FileConfig::SetContentServer("file://" + content);
        store.bundles().SetContentUrl(ResMgr::RemotePath() + "/");
        auto catalog = store.bundles().LoadCatalog();
        if (!StepUntil([&] { return catalog.IsDone(); }, 5.0f) || !catalog.Succeeded()) return false;
        resMgr_ = engine::GameObject::Create("ResMgr")->AddComponent<ResMgr>();
        resMgr_->SetBundles(&store.bundles());
        resMgr_->SetHost(&host_);
        return true;
    }
    bool FetchCovers(int chapter) {
        resMgr_->DownloadHelpSceneScrollMapImage(chapter);
        return StepUntil([&] { return !resMgr_->mapImageIsDownloading(); }, 10.0f);
    }
    engine::Color32 At(engine::Transform* t, engine::Vector2 offset) const {
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position()) + offset;
        return offscreen->ReadPixel(int(p.x), kHeight - 1 - int(p.y));
    }
    static int Brightness(engine::Color32 c) { return int(c.r) + int(c.g) + int(c.b); }
    // The mean spread between the strongest and weakest channel over a grid of a picture's points.
    int Saturation(engine::Transform* picture) const {
        int sum = 0, n = 0;
        for (int x = -350; x <= 350; x += 70)
            for (int y = -200; y <= -40; y += 40) {
                const engine::Color32 c = At(picture, {float(x), float(y)});
                sum += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
                ++n;
            }
        return sum / n;
    }

    engine::testing::TempDir saved_;
    std::string previousData_;
    GameDataResMgrHost host_;
    ResMgr* resMgr_ = nullptr;
};

TEST_F(StoryMapPictureTest, ChapterThreeInProgressBetweenDoneAndLockedCards) {
    ASSERT_TRUE(UseContentBundles()) << "content not generated; build the tessavel_content target";
    SetChapter(3, 1, false);
    ASSERT_TRUE(OpenMap());
    StoryScrollMapCell* two = Card(2);
    StoryScrollMapCell* three = Card(3);
    StoryScrollMapCell* four = Card(4);
    ASSERT_TRUE(two && three && four) << "the focus on chapter 3 shows its neighbours";
    EXPECT_EQ(two->look(), MapLook::Done);
    EXPECT_EQ(three->look(), MapLook::InProgress);
    EXPECT_EQ(four->look(), MapLook::Locked);
    ASSERT_NE(two->newImg(), nullptr) << "shipped";
    ASSERT_EQ(three->oldImg(), nullptr) << "in its bundle, not fetched yet";

    // The covers arrive later: each card takes them from the download's event.
    ASSERT_TRUE(FetchCovers(3));
    ASSERT_TRUE(FetchCovers(4));
    ASSERT_TRUE(StepUntil([&] { return three->oldImg() && four->oldImg(); }, 2.0f));
    EXPECT_TRUE(GameDataManager::Instance().HelpGameDataMgr->IsScrollMapImageDownload(3));
    EXPECT_FLOAT_EQ(three->oldSceneImg_Normal->color().a, 1.0f);
    EXPECT_NE(three->newImg(), nullptr) << "one bundle holds both pictures";
    Advance(0.5f);
    frames.Step(0.0f);
    Shot("story-map-chapter-3.png");

    // Chapter 2: the gold frame round its after-cover and the green done mark.
    engine::Transform* twoPicture = two->imageBgBtn->transform();
    const engine::Color32 frame = At(twoPicture, {0, 226 + 5});
    EXPECT_GT(frame.r, 200);
    EXPECT_GT(frame.g, 150);
    EXPECT_LT(frame.b, 120);
    const engine::Color32 mark = At(two->doneImg->transform(), {0, -30});
    EXPECT_GT(mark.g, mark.r + 40);
    // Chapter 3's before-cover in colour, chapter 4's grey, showing through the dark layer.
    EXPECT_GT(Saturation(three->imageBgBtn->transform()), 12);
    EXPECT_LT(Saturation(four->imageBgBtn->transform()), 6) << "drawn grey";
    const engine::Color32 locked = At(four->imageBgBtn->transform(), {-300, -150});
    EXPECT_GT(Brightness(locked), 120) << "the grey cover shows through the dark layer";
    // Chapter 3's progress fill is green, its help button green.
    const engine::Color32 help = At(three->helpBtn->transform(), {0, 40});
    EXPECT_GT(help.g, help.r);
}

}  // namespace
}  // namespace tessavel::testing
