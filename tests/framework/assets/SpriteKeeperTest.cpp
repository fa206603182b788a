// The sprite keeper's nine-sliced copies: a plate cut at its corners over the picture it keeps,
// one per key and border, held no longer than the keeper.
#include <string>

#include "AssetsFixture.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/GameObject.h"
#include "framework/assets/SpriteKeeper.h"

namespace assetstest {
namespace {

class SpriteKeeperTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        auto png = engine::ImageCodec::EncodePng(engine::PixelImage::Blank(64, 32));
        ASSERT_TRUE(png.ok());
        Write("Sprites/Plate.png", std::string(png.bytes.begin(), png.bytes.end()));
    }
};

TEST_F(SpriteKeeperTest, ASlicedCopySharesItsPictureAndIsMadeOncePerBorder) {
    auto* go = engine::GameObject::Create("Keeper");
    auto* keeper = go->AddComponent<tessavel::SpriteKeeper>();
    engine::Sprite* plain = keeper->Keep("Sprites/Plate");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->border(), engine::Vector4());

    engine::Sprite* cut = keeper->KeepSliced("Sprites/Plate", {10, 6, 10, 6});
    ASSERT_NE(cut, nullptr);
    EXPECT_NE(cut, plain) << "the loaded sprite itself keeps no border";
    EXPECT_EQ(cut->border(), engine::Vector4(10, 6, 10, 6));
    EXPECT_EQ(cut->sharedTexture(), plain->sharedTexture());
    EXPECT_EQ(cut->rect().width, 64);
    EXPECT_EQ(cut->rect().height, 32);
    EXPECT_EQ(plain->border(), engine::Vector4()) << "the shared sprite is left as loaded";

    EXPECT_EQ(keeper->KeepSliced("Sprites/Plate", {10, 6, 10, 6}), cut) << "asked again: the same copy";
    engine::Sprite* other = keeper->KeepSliced("Sprites/Plate", {4, 4, 4, 4});
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, cut);
    EXPECT_EQ(other->border(), engine::Vector4(4, 4, 4, 4));

    log.lines.clear();
    EXPECT_EQ(keeper->KeepSliced("Sprites/Missing", {4, 4, 4, 4}), nullptr);
    EXPECT_NE(log.Joined().find("missing sprite Sprites/Missing"), std::string::npos) << log.Joined();

    // The picture is held once for the plain sprite and once for each copy, and given back when
    // the keeper goes.
    EXPECT_EQ(store().RefCount("Sprites/Plate", engine::AssetType::Sprite), 3);
    engine::DestroyImmediate(go);
    EXPECT_EQ(store().RefCount("Sprites/Plate", engine::AssetType::Sprite), 0);
}

}  // namespace
}  // namespace assetstest
