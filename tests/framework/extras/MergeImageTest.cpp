/*
 * Drives icon loading on a UI image through Utils::SetSprite and UnLoadSprite, over a store filled
 * with small generated PNGs. A new request leaves the image clear and unnamed and puts a load
 * handle in AddressableData; Settle then lets the sprite arrive, and a longer Settle lets the fade
 * finish. The store's reference counts show whether an icon that was replaced or forgotten has
 * been given back.
 */
#include "framework/extras/MergeImage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/ImageCodec.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/AssetsFixture.h"

namespace {

using tessavel::MergeImage;
using tessavel::SerializeStrVector2;
using tessavel::Utils;

// The store's key for the pair ("Apple", "Fruit"): the second part is the folder and the first the
// file name. SetUp writes the same file without the leading "Assets/".
constexpr const char* kApple = "Assets/AddressableAsset/MergeIcons/Fruit/Apple.png";
constexpr const char* kPear = "Assets/AddressableAsset/MergeIcons/Fruit/Pear.png";

class MergeImageTest : public assetstest::AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // Tweens left by an earlier test otherwise stall this one's fades.
        engine::Tween::ResetForTests();
        // The two icons differ in width and height, so the rect's size tells which of them set it.
        WritePng("AddressableAsset/MergeIcons/Fruit/Apple.png", 6, 4);
        WritePng("AddressableAsset/MergeIcons/Fruit/Pear.png", 3, 5);
        auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Icon", canvas->transform());
        img = go->AddComponent<MergeImage>();
    }

    // Writes a PNG of one colour and makes the store look at the folder again. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before Refresh. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void WritePng(const std::string& relative, int w, int h) {
        auto png =
            engine::ImageCodec::EncodePng(engine::PixelImage::Blank(w, h, engine::Color32(200, 10, 10, 255)));
        ASSERT_TRUE(png.ok()) << png.error;
        auto p = std::filesystem::path(dir.path()) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.bytes.data()),
                   static_cast<std::streamsize>(png.bytes.size()));
        store().Refresh();
    }

    static int Refs(const char* key) { return store().RefCount(key, engine::AssetType::Sprite); }

    // Belongs to the game object made in SetUp; the fixture only points at it.
    MergeImage* img = nullptr;
};

TEST_F(MergeImageTest, LoadSetsSpriteNameAndHandleThenFadesIn) {
    // Starts opaque, so the zero alpha below can only come from the request.
    img->SetColor(engine::Color(1, 1, 1, 1));
    Utils::SetSprite(img, SerializeStrVector2("Apple", "Fruit"), true);
    // Transparent and unnamed until the sprite arrives.
    EXPECT_FLOAT_EQ(img->color().a, 0.0f);
    EXPECT_EQ(img->spriteName, SerializeStrVector2());
    ASSERT_NE(img->AddressableData, nullptr);
    Settle();
    ASSERT_NE(img->sprite(), nullptr);
    EXPECT_EQ(img->spriteName, SerializeStrVector2("Apple", "Fruit"));
    EXPECT_TRUE(img->AddressableData->HasResult());
    EXPECT_EQ(Refs(kApple), 1);
    EXPECT_EQ(img->rectTransform()->sizeDelta().x, 6.0f);
    EXPECT_EQ(img->rectTransform()->sizeDelta().y, 4.0f);
    // The sprite is already there; these further frames are for the fade.
    Settle(60);
    EXPECT_FLOAT_EQ(img->color().a, 1.0f);
}

TEST_F(MergeImageTest, WithoutNativeSizeTheRectKeepsItsSize) {
    // Apple is 6 wide, so a width of 50 afterwards shows that the native size was not applied.
    img->rectTransform()->SetSizeDelta({50, 50});
    Utils::SetSprite(img, SerializeStrVector2("Apple", "Fruit"), false);
    Settle();
    ASSERT_NE(img->sprite(), nullptr);
    EXPECT_EQ(img->rectTransform()->sizeDelta().x, 50.0f);
}

TEST_F(MergeImageTest, SecondIconReleasesTheFirstLoad) {
    Utils::SetSprite(img, SerializeStrVector2("Apple", "Fruit"), true);
    Settle();
    auto first = img->AddressableData;
    ASSERT_EQ(Refs(kApple), 1);
    Utils::SetSprite(img, SerializeStrVector2("Pear", "Fruit"), true);
    // Checked before any Settle: the old icon is released and taken off the image in the call
    // itself, not when the new one arrives.
    EXPECT_EQ(Refs(kApple), 0);
    EXPECT_EQ(img->sprite(), nullptr);
    EXPECT_NE(img->AddressableData, first);
    Settle();
    EXPECT_EQ(img->spriteName, SerializeStrVector2("Pear", "Fruit"));
    EXPECT_EQ(Refs(kPear), 1);
    EXPECT_EQ(img->rectTransform()->sizeDelta().x, 3.0f);
}

TEST_F(MergeImageTest, SameIconAgainKeepsTheLoad) {
    Utils::SetSprite(img, SerializeStrVector2("Apple", "Fruit"), false);
    // Long enough for the fade to end, so an alpha still at 1 after the second request shows that
    // the fade did not start over.
    Settle(60);
    auto first = img->AddressableData;
    engine::Sprite* shown = img->sprite();
    Utils::SetSprite(img, SerializeStrVector2("Apple", "Fruit"), false);
    EXPECT_EQ(img->AddressableData, first);
    EXPECT_EQ(img->sprite(), shown);
    EXPECT_FLOAT_EQ(img->color().a, 1.0f);
    EXPECT_EQ(Refs(kApple), 1);
}

// No frame runs between the two requests, so Apple is replaced while its load is still open. Its
// count must still end at 0, and the name must be Pear's.
TEST_F(MergeImageTest, SwitchingBeforeArrivalNeverShowsTheOldIcon) {
    Utils::SetSprite(img, SerializeStrVector2("Apple", "Fruit"), false);
    Utils::SetSprite(img, SerializeStrVector2("Pear", "Fruit"), false);
    Settle();
    EXPECT_EQ(img->spriteName, SerializeStrVector2("Pear", "Fruit"));
    EXPECT_EQ(Refs(kApple), 0);
    EXPECT_EQ(Refs(kPear), 1);
}

TEST_F(MergeImageTest, UnLoadSpriteClearsEverythingAndReleases) {
    Utils::SetSprite(img, SerializeStrVector2("Apple", "Fruit"), false);
    Settle();
    ASSERT_EQ(Refs(kApple), 1);
    // No Settle follows, so sprite, handle, name and reference must all be gone when the call
    // returns.
    Utils::UnLoadSprite(img);
    EXPECT_EQ(img->sprite(), nullptr);
    EXPECT_EQ(img->AddressableData, nullptr);
    EXPECT_EQ(img->spriteName, SerializeStrVector2());
    EXPECT_EQ(Refs(kApple), 0);
    // The same icon loads again once forgotten.
    Utils::SetSprite(img, SerializeStrVector2("Apple", "Fruit"), false);
    Settle();
    EXPECT_NE(img->sprite(), nullptr);
}

// A failed load leaves the name empty and the alpha at 0, as if the icon were still on its way;
// the log line is what tells the two apart.
TEST_F(MergeImageTest, MissingIconLogsAndLeavesTheImageClear) {
    frameworktest::LogCapture log;
    Utils::SetSprite(img, SerializeStrVector2("Plum", "Fruit"), false);
    Settle();
    EXPECT_EQ(img->sprite(), nullptr);
    EXPECT_EQ(img->spriteName, SerializeStrVector2());
    EXPECT_FLOAT_EQ(img->color().a, 0.0f);
    EXPECT_NE(
        log.Joined().find("merge icon failed to load: Assets/AddressableAsset/MergeIcons/Fruit/Plum.png"),
        std::string::npos)
        << log.Joined();
    // Unloading after a failure must work as well and clear the handle, although no sprite ever
    // arrived.
    Utils::UnLoadSprite(img);
    EXPECT_EQ(img->AddressableData, nullptr);
}

// A null image is accepted by both calls, and the overload that takes a number starts no load:
// even after Settle there is neither a sprite nor a handle.
TEST_F(MergeImageTest, NullImageAndIdFormDoNothing) {
    Utils::SetSprite(nullptr, SerializeStrVector2("Apple", "Fruit"), true);
    Utils::UnLoadSprite(nullptr);
    Utils::SetSprite(img, 7, true);
    Settle();
    EXPECT_EQ(img->sprite(), nullptr);
    EXPECT_EQ(img->AddressableData, nullptr);
    EXPECT_EQ(Refs(kApple), 0);
}

}  // namespace
