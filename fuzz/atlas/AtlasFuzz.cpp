// Feeds arbitrary text to the sprite-atlas loader as an ".atlas.json" file of a content folder,
// loaded through an asset store with the game's sprite loaders and one 64x32 page.
//
// Every sprite of an accepted atlas lies on its page with a rect of some size and borders that
// fit it; the atlas written back in the same form (the sprites as made) loads with the same sprites.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "support/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The page size bounds every rect in CheckSprite. The "Edge" seed, at 60, 28 with size 10 by 10,
// would reach 70 and 38, past the page, so if it is accepted its rect must have been cut to end at
// 64 and 32 at most.
constexpr int kPageWidth = 64;
constexpr int kPageHeight = 32;

// Rects are kept as corner and size, so a rect written back may come out an ulp away.
bool Same(float a, float b) {
    // The tolerance is 1e-5 for values up to 1 and grows with larger ones: at 48 it is 0.00048. A
    // NaN matches nothing, because the comparison is then false.
    return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

// Makes the folder, the page and the store on the first call and returns the same store
// afterwards. The store is never deleted, so no destructor runs at exit. Both atlas files exist,
// empty, before the root is added; Put later replaces only their content.
engine::AssetStore& Store() {
    static engine::AssetStore* store = [] {
        const fs::path root = fuzz_support::ScratchFolder("atlas") / "content";
        fs::create_directories(root / "SpriteAtlas");
        engine::PixelImage page = engine::PixelImage::Blank(kPageWidth, kPageHeight);
        auto png = engine::ImageCodec::EncodePng(page);
        if (!png.ok()) std::abort();
        fuzz_support::WriteFileOrDie(root / "SpriteAtlas/Page.png", png.bytes.data(), png.bytes.size());
        fuzz_support::WriteFileOrDie(root / "SpriteAtlas/Input.atlas.json", "", 0);
        fuzz_support::WriteFileOrDie(root / "SpriteAtlas/Again.atlas.json", "", 0);
        auto* s = new engine::AssetStore();
        // The loaders are registered before the folder is added and before anything is loaded.
        tessavel::RegisterSpriteAssetLoaders(*s);
        s->AddRoot(root.string());
        return s;
    }();
    return *store;
}

// The path must stay the same as the root built in Store, or the store would go on reading the
// empty files.
void Put(const char* file, std::string_view text) {
    fuzz_support::WriteFileOrDie(fuzz_support::ScratchFolder("atlas") / "content/SpriteAtlas" / file,
                                 text.data(), text.size());
}

// The key leaves out ".atlas.json": "SpriteAtlas/Input" stands for Input.atlas.json. Callers test
// the result for null, which is how a refused atlas shows.
std::shared_ptr<engine::SpriteAtlas> Load(const char* key) {
    return engine::AssetCast<engine::SpriteAtlas>(Store().Load(key, engine::AssetType::Atlas));
}

void CheckSprite(const engine::Sprite& s) {
    const engine::Rect r = s.rect();
    const engine::ITexture* page = s.texture();
    if (!page) std::abort();
    // Each test is a negated comparison, so a NaN in the rect fails it too.
    if (!(r.width > 0) || !(r.height > 0) || !(r.xMin() >= 0) || !(r.yMin() >= 0) ||
        !(r.xMax() <= float(page->width())) || !(r.yMax() <= float(page->height())))
        std::abort();
    const engine::Vector4 b = s.border();
    // x and z share the width, y and w the height. The factor leaves room for rounding: borders on
    // a width of 16 may add up to 16.0016.
    if (!(b.x >= 0) || !(b.y >= 0) || !(b.z >= 0) || !(b.w >= 0) || !(b.x + b.z <= r.width * 1.0001f) ||
        !(b.y + b.w <= r.height * 1.0001f))
        std::abort();
}

// The texture key is passed in from the input text, so that both atlases name the same page.
json Write(const engine::SpriteAtlas& atlas, const std::string& texture) {
    json sprites = json::array();
    for (const auto& name : atlas.spriteNames()) {
        const engine::Sprite* s = atlas.GetSprite(name);
        const engine::Rect r = s->rect();
        const engine::Vector2 p = s->normalizedPivot();
        const engine::Vector4 b = s->border();
        sprites.push_back({{"name", name},
                           {"rect", {r.x, r.y, r.width, r.height}},
                           {"pivot", {p.x, p.y}},
                           {"border", {b.x, b.y, b.z, b.w}}});
    }
    return {{"texture", texture}, {"sprites", sprites}};
}

// Pages are compared by size and not by pointer, so the two atlases need not share one texture
// object.
bool SameSprite(const engine::Sprite& a, const engine::Sprite& b) {
    const engine::Rect ra = a.rect(), rb = b.rect();
    const engine::Vector2 pa = a.normalizedPivot(), pb = b.normalizedPivot();
    const engine::Vector4 ba = a.border(), bb = b.border();
    return a.texture()->width() == b.texture()->width() && a.texture()->height() == b.texture()->height() &&
           Same(ra.x, rb.x) && Same(ra.y, rb.y) && Same(ra.width, rb.width) && Same(ra.height, rb.height) &&
           Same(pa.x, pb.x) && Same(pa.y, pb.y) && Same(ba.x, bb.x) && Same(ba.y, bb.y) && Same(ba.z, bb.z) &&
           Same(ba.w, bb.w);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"common.atlas.json", R"({"texture": "SpriteAtlas/Page.png", "sprites": [
            {"name": "Coin", "rect": [0, 0, 16, 16]},
            {"name": "Panel", "rect": [16, 0, 48, 32], "pivot": [0, 1], "border": [4, 4, 4, 4]},
            {"name": "Edge", "rect": [60, 28, 10, 10], "pivot": [0.25, 0.75], "border": [8, 0, 8, 0]}]})"},
        {"bad-rect.atlas.json",
         R"({"texture": "SpriteAtlas/Page", "sprites": [{"name": "A", "rect": [0, 0, 0, 4]}]})"},
        {"no-page.atlas.json", R"({"texture": "SpriteAtlas/Missing.png", "sprites": []})"},
    });
    // Builds the store now, so that the file work is done before the first input runs.
    Store();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Put("Input.atlas.json", text);
    auto atlas = Load("SpriteAtlas/Input");
    if (atlas) {
        for (const auto& name : atlas->spriteNames()) CheckSprite(*atlas->GetSprite(name));
        // An accepted atlas is a JSON object with a texture key.
        const std::string texture = json::parse(text)["texture"].get<std::string>();
        Put("Again.atlas.json", Write(*atlas, texture).dump());
        auto again = Load("SpriteAtlas/Again");
        // The name lists must match before the sprites are compared, since the loop below looks up
        // each name in both atlases and dereferences the result.
        if (!again || again->spriteNames() != atlas->spriteNames()) std::abort();
        for (const auto& name : atlas->spriteNames())
            if (!SameSprite(*atlas->GetSprite(name), *again->GetSprite(name))) std::abort();
    }
    // Each input uses the same two keys, so an atlas still held by the store could answer for the
    // next input's text.
    Store().ReleaseAll();
    return 0;
}
