// Sprite atlases and shader descriptions the test writes itself: what the loaders accept and what
// they refuse.
#include <algorithm>
#include <string>

#include "AssetsFixture.h"
#include "engine/assets/ImageCodec.h"
#include "engine/ui/Sprite.h"

namespace assetstest {
namespace {

using engine::AssetType;
using tessavel::ShaderManager;

// Supplies a blank 64x32 page of known size, so the tests can work out which rectangles fit. Each
// test then writes its own description over the same key.
class AtlasAndShaderFilesTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        auto png = engine::ImageCodec::EncodePng(engine::PixelImage::Blank(64, 32));
        // A fatal failure in SetUp keeps the test body from running without a page.
        ASSERT_TRUE(png.ok());
        // The string is built from iterators because PNG data contains zero bytes, which would end
        // a C string early.
        Write("SpriteAtlas/Page.png", std::string(png.bytes.begin(), png.bytes.end()));
    }
    // Takes the inside of the sprites array as JSON text and returns the loaded atlas, or null
    // when the loader refuses it.
    std::shared_ptr<engine::SpriteAtlas> LoadAtlas(const std::string& sprites) {
        Write("SpriteAtlas/Test.atlas.json",
              R"({"texture": "SpriteAtlas/Page.png", "sprites": [)" + sprites + "]}");
        auto atlas =
            engine::AssetCast<engine::SpriteAtlas>(store().Load("SpriteAtlas/Test", AssetType::Atlas));
        // The store lets go here so that the next case, which writes the same file name, is not
        // answered with this atlas. The returned pointer keeps the atlas alive for the caller.
        store().ReleaseAll();
        return atlas;
    }
};

TEST_F(AtlasAndShaderFilesTest, AnAtlasSpriteMustLieOnItsPageWithNumbersInTheFloatRange) {
    // The clipped case starts at (60, 28) on a 64x32 page: 64 - 60 and 32 - 28 leave 4x4 of the
    // 10x10 asked for. The largest float is about 3.4e38, so 1e39 fits a double but not a float.
    struct Case {
        const char* sprite;
        bool accepted;
        float width, height;  // of the sprite made
    } cases[] = {
        {R"({"name": "A", "rect": [0, 0, 16, 8]})", true, 16, 8},
        // Partly outside the 64x32 page: clipped to it.
        {R"({"name": "A", "rect": [60, 28, 10, 10], "pivot": [0, 1], "border": [1, 1, 1, 1]})", true, 4, 4},
        {R"({"name": "A", "rect": [0, 0, 0, 8]})", false, 0, 0},
        // Wholly outside the page: it would be an empty sprite.
        {R"({"name": "A", "rect": [60, 65, 10, 10]})", false, 0, 0},
        {R"({"name": "A", "rect": [-20, 0, 10, 10]})", false, 0, 0},
        // Numbers beyond the float range would read as infinite.
        {R"({"name": "A", "rect": [0, 0, 1e39, 8]})", false, 0, 0},
        {R"({"name": "A", "rect": [0, 0, 16, 8], "pivot": [-1e39, 0.5]})", false, 0, 0},
        {R"({"name": "A", "rect": [0, 0, 16, 8], "border": [0, 0, 0, 1e300]})", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        // Cleared for each case, so the error count below belongs to this load alone.
        log.lines.clear();
        auto atlas = LoadAtlas(c.sprite);
        ASSERT_EQ(atlas != nullptr, c.accepted);
        // A refusal has to be logged, and an accepted sprite must log no error, even when it was
        // clipped.
        EXPECT_EQ(log.Count(engine::LogType::Error) > 0, !c.accepted) << log.Joined();
        if (!atlas) continue;
        engine::Sprite* sprite = atlas->GetSprite("A");
        ASSERT_NE(sprite, nullptr);
        // Exact comparison is fine here: these small whole numbers have exact float values.
        EXPECT_EQ(sprite->rect().width, c.width);
        EXPECT_EQ(sprite->rect().height, c.height);
    }
}

TEST_F(AtlasAndShaderFilesTest, AShaderWithABadNumberIsRefusedWithoutThrowing) {
    // A text amount falls back to the default, but one wrong element in a tint refuses the whole
    // shader. The empty material of refused cases is never compared.
    struct Case {
        const char* description;
        bool made;
        engine::Material material;
    } cases[] = {
        {R"({"effect": "tint", "tint": [1, 0.5, 0.25, 0.75]})", true,
         engine::Material::Tint({1, 0.5f, 0.25f, 0.75f})},
        {R"({"effect": "grey", "amount": 0.5})", true, engine::Material::Grey(0.5f)},
        // An amount of another kind keeps its default.
        {R"({"effect": "fade", "amount": "much"})", true, engine::Material::Fade(1.0f)},
        {R"({"effect": "tint", "tint": [1, "red", 0, 1]})", false, {}},
        {R"({"effect": "tint", "tint": [1, null, 0, 1]})", false, {}},
        {R"({"effect": "tint", "tint": [1, 0.5, 1e39, 1]})", false, {}},
        {R"({"effect": "grey", "amount": 1e39})", false, {}},
        {R"({"effect": "fade", "amount": -1e300})", false, {}},
    };
    auto& shaders = ShaderManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Write("Shaders/Test.json", c.description);
        // Cleared after the write, so only what GetShader logs is counted.
        log.lines.clear();
        // Declared outside the macro, because the assignment inside it has a scope of its own.
        std::shared_ptr<tessavel::Shader> shader;
        ASSERT_NO_THROW(shader = shaders.GetShader("Test"));
        ASSERT_EQ(shader != nullptr, c.made);
        EXPECT_EQ(log.Count(engine::LogType::Error) > 0, !c.made) << log.Joined();
        if (shader) {
            EXPECT_TRUE(shader->material() == c.material);
        }
        // Runs after refused loads as well, so unlocking a shader that was never made must do no
        // harm. The count has to reach 0 in both cases, since the next one reuses the name.
        shaders.UnlockShader("Test");
        EXPECT_FALSE(shaders.IsLoaded("Test"));
        EXPECT_EQ(store().RefCount("Shaders/Test", AssetType::Json), 0);
    }
}

// A sprite asked for ahead (decoded on a worker) is the sprite a load on the spot makes: the same
// size and pixels. Bytes that are no picture fail either way, with the reason logged.
TEST_F(AtlasAndShaderFilesTest, ASpriteLoadedAheadIsTheSpriteALoadOnTheSpotMakes) {
    // Red depends on x and green on y, so no two pixels are equal and a swapped or flipped picture
    // would show. The values stay within a byte: red reaches 200, green 180, and alpha falls from
    // 255 to 105.
    engine::PixelImage picture = engine::PixelImage::Blank(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            picture.Set(x, y, engine::Color32(uint8_t(40 * x), uint8_t(60 * y), 7, uint8_t(255 - 30 * x)));
    auto png = engine::ImageCodec::EncodePng(picture);
    ASSERT_TRUE(png.ok());
    const std::string bytes(png.bytes.begin(), png.bytes.end());
    struct Case {
        const char* name;
        std::string file;
        bool ahead;
        bool made;
    } cases[] = {
        {"a picture, on the spot", bytes, false, true},
        {"a picture, ahead", bytes, true, true},
        {"no picture, on the spot", "not a picture", false, false},
        {"no picture, ahead", "not a picture", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        Write("Sprites/Test/Probe.png", c.file);
        std::shared_ptr<engine::Asset> asset;
        // Kept outside the branch, since it has to live until the release at the end of the case.
        // It stays invalid when the sprite is loaded on the spot.
        engine::AssetHandle<engine::Asset> handle;
        if (c.ahead) {
            handle = store().LoadAsync("Sprites/Test/Probe", AssetType::Sprite);
            // The asynchronous load is delivered while frames are stepped, so the handle is
            // checked only afterwards.
            Settle();
            ASSERT_TRUE(handle.IsDone());
            // The result is taken only on success; on failure asset stays null, the same as a
            // failed load on the spot.
            if (handle.Succeeded()) asset = handle.Result();
        } else {
            asset = store().Load("Sprites/Test/Probe", AssetType::Sprite);
        }
        auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
        EXPECT_EQ(sprite != nullptr, c.made);
        EXPECT_EQ(log.Count(engine::LogType::Error) > 0, !c.made) << log.Joined();
        if (sprite) {
            const engine::ITexture* texture = sprite->texture();
            ASSERT_NE(texture, nullptr);
            ASSERT_EQ(texture->width(), 6);
            ASSERT_EQ(texture->height(), 4);
            ASSERT_NE(texture->pixels(), nullptr);
            // Compares all 6 * 4 = 24 pixels. The size and null checks above must come first,
            // because std::equal reads as many pixels from the texture as the picture has.
            EXPECT_TRUE(std::equal(picture.data.begin(), picture.data.end(), texture->pixels()));
        }
        // Everything is let go before the next case writes other bytes under the same key, so that
        // case decodes its own file.
        asset.reset();
        if (handle.IsValid()) handle.Release();
        store().ReleaseAll();
    }
}

}  // namespace
}  // namespace assetstest
