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
    std::vector<engine::Color32> maskColor = ReadBottomUp(*mask);
    engine::AssetStore::Instance().Release(mask);
    mask.reset();

    std::vector<engine::Color32> gameColor;
    if (picture.width() == pictureSide && picture.height() == pictureSide) {
        gameColor = ReadBottomUp(picture);
    } else {
        gameColor = ReadBottomUp(
            engine::pixels::Resize(picture, pictureSide, pictureSide, engine::ResizeFilter::Area));
    }

    auto task = std::make_shared<ProcessNormalBigTextureTask>(
        ProcessNormalBigTextureTask::AsImage{}, rows, cols, pictureSide, side, std::move(maskColor), std::move(gameColor),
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
