#include "board/atlas/PieceAtlas.h"

#include <cstring>
#include <utility>

#include "board/atlas/ProcessNormalBigTextureTask.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Debug.h"
#include "engine/core/ParallelFor.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {
// Rows of a copy below which another thread costs more than it saves.
constexpr int kRowsPerBand = 256;

// The texture's pixels as a top-down RGBA32 image of its own.
engine::PixelImage CopyOf(const engine::ITexture& texture) {
    const engine::ImageView view(texture);
    engine::PixelImage image;
    if (view.empty()) return image;
    image.width = view.width;
    image.height = view.height;
    image.data.assign(view.data, view.data + static_cast<size_t>(view.width) * static_cast<size_t>(view.height) * 4);
    return image;
}
}  // namespace

std::vector<engine::Color32> PieceAtlas::ReadBottomUp(engine::ImageView image) {
    std::vector<engine::Color32> out;
    if (image.empty()) return out;
    const size_t w = static_cast<size_t>(image.width);
    out.resize(w * static_cast<size_t>(image.height));
    // A mask atlas is tens of megabytes read on the main thread: its rows are copied in bands on
    // the worker threads (joined here), a small image inline.
    engine::ParallelFor(
        image.height,
        [&](int first, int end) {
            for (int y = first; y < end; ++y)
                std::memcpy(&out[static_cast<size_t>(image.height - 1 - y) * w],
                            image.data + static_cast<size_t>(y) * w * 4, w * 4);
        },
        kRowsPerBand);
    return out;
}

std::shared_ptr<engine::Texture2D> PieceAtlas::MakeTexture(AtlasPixels colors, int side) {
    const size_t n = static_cast<size_t>(side);
    if (side < 1 || colors.size() != n * n) return nullptr;
    engine::PixelImage image;
    image.width = side;
    image.height = side;
    image.data.resize(n * n * 4);
    for (size_t y = 0; y < n; ++y) std::memcpy(&image.data[(n - 1 - y) * n * 4], &colors[y * n], n * 4);
    AtlasPixels().swap(colors);
    std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::FromImage(std::move(image));
    texture->SetName(TextureName);
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply(false);
    return texture;
}

std::unique_ptr<engine::Texture2D> PieceAtlas::MakeTexture(engine::PixelImage image) {
    if (image.empty() || image.width != image.height || image.format != engine::TextureFormat::RGBA32 ||
        image.data.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return nullptr;
    std::unique_ptr<engine::Texture2D> texture = engine::Texture2D::FromImage(std::move(image));
    texture->SetName(TextureName);
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply(false);
    return texture;
}

void PieceAtlas::Build(const engine::ITexture& picture, std::shared_ptr<engine::Texture2D> mask, int rows,
                       int cols, Done done) {
    auto fail = [&](const char* why) {
        engine::Debug::LogError(std::string("PieceAtlas: ") + why);
        if (mask) engine::AssetStore::Instance().Release(mask);
        if (done) done(nullptr);
    };
    if (!mask) return fail("no mask atlas");
    if (!mask->isReadable() || !mask->pixels()) return fail("the mask atlas is not readable");
    if (mask->width() != mask->height()) return fail("the mask atlas is not square");
    if (engine::ImageView(picture).empty()) return fail("no picture");

    const int side = mask->width();
    const int pictureSide = side * 2 / 3;  // floor(side / 1.5)
    if (pictureSide < 1) return fail("the mask atlas is too small");
    // Once the store has let it go, a mask nobody else holds is this build's alone: its pixels are
    // handed to the worker, not copied; one still shared elsewhere is copied. Either way the
    // texture goes now, so the atlas's pixels are never held twice while composing.
    engine::AssetStore::Instance().Release(mask);
    engine::PixelImage maskImage;
    if (mask.use_count() == 1) {
        // The texture itself is not const, and goes on the next line: its pixels move out of it.
        maskImage = std::move(const_cast<engine::PixelImage&>(mask->image()));
    } else {
        maskImage = CopyOf(*mask);
    }
    mask.reset();

    // The worker reads its own copy of the picture, which may go with its level meanwhile.
    engine::PixelImage gameImage =
        picture.width() == pictureSide && picture.height() == pictureSide
            ? CopyOf(picture)
            : engine::pixels::Resize(picture, pictureSide, pictureSide, engine::ResizeFilter::Area);

    auto task = std::make_shared<ProcessNormalBigTextureTask>(
        ProcessNormalBigTextureTask::AsImage{}, rows, cols, pictureSide, side, std::move(maskImage), std::move(gameImage),
        [done = std::move(done)](engine::PixelImage image, bool failed) {
            std::unique_ptr<engine::Texture2D> texture;
            if (failed)
                engine::Debug::LogError("PieceAtlas: composing the piece atlas failed");
            else
                texture = MakeTexture(std::move(image));
            if (done) done(std::move(texture));
        });
    TaskManager::Instance().AddThreadTask(std::move(task));
}

}  // namespace tessavel
