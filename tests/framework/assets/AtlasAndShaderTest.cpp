// Shaders and sprite atlases over the generated content.
#include <filesystem>

#include "AssetsFixture.h"
#include "engine/ui/Image.h"

namespace assetstest {
namespace {

using engine::AssetType;
using tessavel::ResU;
using tessavel::ShaderManager;
using tessavel::SpriteAtlasDataManager;

// Runs on the generated atlases and shaders, added as a second root beside the temporary folder.
// The tests compare what the managers report with the store's own reference counts.
class AtlasAndShaderTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // One atlas file stands for the whole generated folder. The skip also leaves SetUp, so the
        // root is not added and the test body doesn't run.
        if (!std::filesystem::exists(GeneratedContent() + "/SpriteAtlas/Common.atlas.json"))
            GTEST_SKIP() << "content not generated; build the tessavel_atlas_content target";
        store().AddRoot(GeneratedContent());
    }
    static SpriteAtlasDataManager& atlases() { return SpriteAtlasDataManager::Instance(); }
    int AtlasRefs(const char* key) { return store().RefCount(key, AssetType::Atlas); }
};

TEST_F(AtlasAndShaderTest, EveryAtlasKeyResolvesWithSprites) {
    // Christmas and Christmast are separate keys, and both have to resolve.
    const char* keys[] = {"SpriteAtlas/Common",
                          "SpriteAtlas/Game",
                          "SpriteAtlas/Rank",
                          "SpriteAtlas/WaBao",
                          "SpriteAtlas/Christmas",
                          "SpriteAtlas/Christmast",
                          "SpriteAtlas/Daily",
                          "SpriteAtlas/DailyTask",
                          "SpriteAtlas/DailyBonus",
                          "SpriteAtlas/HelpGame",
                          "SpriteAtlas/ModifyUserInfo",
                          "SpriteAtlas/CompAllLevelGamePlay",
                          "SpriteAtlas/SelectDifficulty",
                          "SpriteAtlas/Achievement"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        atlases().LoadSpriteAtlas(key);
        auto atlas = atlases().Atlas(key);
        ASSERT_NE(atlas, nullptr);
        // Fatal on purpose: front() on an empty list of names below would be undefined.
        ASSERT_GT(atlas->spriteCount(), 0);
        engine::Sprite* first = atlas->GetSprite(atlas->spriteNames().front());
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->texture(), nullptr);
        // A sprite can't be taller than the page it is cut from.
        EXPECT_GE(first->texture()->height(), static_cast<int>(first->rect().height));
    }
    // Checked once after the loop, so an error logged for one of the keys fails the test.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << log.Joined();
}

TEST_F(AtlasAndShaderTest, TwoRequestsShareOneLoadAndAnUnknownSpriteIsNothing) {
    engine::Sprite* coin = atlases().GetSprite("SpriteAtlas/Common", "Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->rect().width, 170);
    EXPECT_EQ(atlases().GetSprite("SpriteAtlas/Common", "Coin"), coin);
    // The manager holds a single store reference however often sprites are asked for.
    EXPECT_EQ(AtlasRefs("SpriteAtlas/Common"), 1);
    EXPECT_EQ(atlases().GetSprite("SpriteAtlas/Common", "NoSuchSprite"), nullptr);
    EXPECT_EQ(atlases().GetSprite("SpriteAtlas/NoSuchAtlas", "Coin"), nullptr);
    // A failed load must not leave the key marked as loaded.
    EXPECT_FALSE(atlases().IsLoaded("SpriteAtlas/NoSuchAtlas"));
}

TEST_F(AtlasAndShaderTest, UnloadThenGetInOneFrameLoadsAgainAndTheOldHandleGoesNextFrame) {
    ASSERT_NE(atlases().GetSprite("SpriteAtlas/Game", "GameBg"), nullptr);
    atlases().UnLoadSpriteAtlas("SpriteAtlas/Game");
    // The manager forgets the atlas at once, but its store reference is given up only in a later
    // frame.
    EXPECT_FALSE(atlases().IsLoaded("SpriteAtlas/Game"));
    ASSERT_NE(atlases().GetSprite("SpriteAtlas/Game", "GameBg"), nullptr);
    // Two references for now: the old one waiting for release and the one from the new load.
    EXPECT_EQ(AtlasRefs("SpriteAtlas/Game"), 2);
    frames.Step();
    frames.Step();
    // Only the old reference went; the late release must not take the reloaded atlas with it.
    EXPECT_EQ(AtlasRefs("SpriteAtlas/Game"), 1);
    EXPECT_TRUE(atlases().IsLoaded("SpriteAtlas/Game"));
    // Unloading a key that was never loaded does nothing.
    atlases().UnLoadSpriteAtlas("SpriteAtlas/Never");
    atlases().Clear();
    // Clear gives its references back at once, with no frame in between.
    EXPECT_EQ(AtlasRefs("SpriteAtlas/Game"), 0);
}

TEST_F(AtlasAndShaderTest, GreyShaderResolvesAndIsReleasedAtOnce) {
    auto& shaders = ShaderManager::Instance();
    shaders.UnlockShader("ImageGrey");  // never loaded: nothing
    auto grey = shaders.GetShader("ImageGrey");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->material().effect, engine::MaterialEffect::Grey);
    EXPECT_EQ(shaders.GetShader("ImageGrey"), grey);
    // Two gets count as one reference, so the single unlock below releases the shader for both
    // callers.
    EXPECT_EQ(store().RefCount("Shaders/ImageGrey", AssetType::Json), 1);
    shaders.UnlockShader("ImageGrey");
    EXPECT_FALSE(shaders.IsLoaded("ImageGrey"));
    EXPECT_EQ(store().RefCount("Shaders/ImageGrey", AssetType::Json), 0);
    EXPECT_EQ(shaders.GetShader("NoSuchShader"), nullptr);
    EXPECT_FALSE(shaders.IsLoaded("NoSuchShader"));
}

TEST_F(AtlasAndShaderTest, SingleSpriteKeysSetAnImage) {
    auto* go = engine::GameObject::Create("Icon");
    auto* image = go->AddComponent<engine::Image>();
    // The callback writes to this local through a reference, so the load has to be settled before
    // the test ends.
    int called = 0;
    std::string key = ResU::LoadSpriteFromAtlas(
        image, "Common", "Coin", [&] { ++called; }, true);
    // The returned key joins the atlas folder and the sprite name; it is what the later IsLoaded
    // and RefCount checks use.
    EXPECT_EQ(key, "Assets/ResourcesAssets/Textures/Atlas/Common/Coin");
    Settle();
    EXPECT_EQ(called, 1);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->rect().width, 170);

    // The image gone before the sprite arrives: the key is released again.
    auto* gone = engine::GameObject::Create("Gone")->AddComponent<engine::Image>();
    // Drops what the first half loaded, so that the checks below concern IconZoom alone.
    ResU::Clear();
    ResU::LoadSpriteFromAtlas(gone, "Common", "IconZoom");
    // Destroyed before a frame has run, while the sprite is still on its way. The pointer must not
    // be used after this.
    engine::DestroyImmediate(gone->gameObject());
    Settle();
    EXPECT_FALSE(ResU::IsLoaded("Assets/ResourcesAssets/Textures/Atlas/Common/IconZoom", AssetType::Sprite));
    EXPECT_EQ(store().RefCount("Assets/ResourcesAssets/Textures/Atlas/Common/IconZoom", AssetType::Sprite),
              0);
}

}  // namespace
}  // namespace assetstest
