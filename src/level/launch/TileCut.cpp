/*
 * Cuts tile and ring pieces out of a level's picture through mask images and carries the build
 * from its opening to the game panel. OpenBuild checks the level and waits for the picture, and
 * ScalePicture reduces it. Pieces are then cut either into textures already in the level's map
 * (PrepareCut, CutWindow, WriteBottomUp) or into new pixel images that are wrapped and stored
 * afterwards (CutTexturePixels, WrapPieceTexture, SetPieceTexture). UploadPieceTextures and
 * FinishBuild close the work. OpenBuild and FinishBuild hold a raw level pointer across frames, so
 * they ask Gone after a wait before using it.
 */
#include "level/launch/TileCut.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/const/AppConst.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "board/atlas/PieceAtlas.h"
#include "board/core/LevelGameData.h"
#include "gamedata/board/tables/TukuaiSlots.h"
#include "framework/LogUtility.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/assets/TextureTools.h"
#include "framework/widgets/ArrayPool.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/launch/BuilderPixels.h"
#include "level/launch/GameManager.h"

namespace tessavel::tilecut {

using engine::Color32;

// Green minus blue is a signed brightness step: green 40 and blue 10 give +30, so a picture
// channel of 240 becomes 270 and is clamped to 255. A red of exactly 125 is still outside. Outside
// pixels keep the picture's colour at alpha 0, so filtering across the edge does not mix in black.
Color32 MaskPixel(Color32 mask, Color32 picture) {
    const bool inside = mask.r > kInsideRed;
    const int d = inside ? int(mask.g) - int(mask.b) : 0;
    const auto shade = [d](std::uint8_t c) { return std::uint8_t(GameManager::ClampToByte(int(c) + d)); };
    return Color32(shade(picture.r), shade(picture.g), shade(picture.b), inside ? mask.a : std::uint8_t(0));
}

std::string CheckWindow(engine::Vector2Int start, int w, int h, std::size_t maskSize, std::size_t colorsSize,
                        std::size_t pictureSize, int pictureWidth) {
    // This test comes first because a negative size cast to size_t would turn into a huge number
    // in the checks below.
    if (w <= 0 || h <= 0) return "the size " + std::to_string(w) + " x " + std::to_string(h) + " is empty";
    const std::size_t n = std::size_t(w) * std::size_t(h);
    if (maskSize != n)
        return "the mask holds " + std::to_string(maskSize) + " pixels, not " + std::to_string(w) + " x " +
               std::to_string(h);
    // Longer is fine, since a pooled buffer may exceed the window; the mask, in contrast, has to
    // match exactly.
    if (colorsSize < n) return "the work buffer is shorter than " + std::to_string(n);
    if (pictureWidth <= 0 || pictureSize % std::size_t(pictureWidth) != 0)
        return "the picture is not whole rows of " + std::to_string(pictureWidth);
    const std::size_t pictureHeight = pictureSize / std::size_t(pictureWidth);
    // The sign is tested before the casts for the same reason as the size. The far edge may touch
    // the border: in a picture 1024 wide, a window of 200 fits at x = 824 (824 + 200 = 1024) and
    // is refused at 825.
    if (start.x < 0 || start.y < 0 || std::size_t(start.x) + std::size_t(w) > std::size_t(pictureWidth) ||
        std::size_t(start.y) + std::size_t(h) > pictureHeight)
        return "the window at (" + std::to_string(start.x) + ", " + std::to_string(start.y) + ") of " +
               std::to_string(w) + " x " + std::to_string(h) + " leaves the picture";
    return {};
}

void CutWindow(engine::Vector2Int start, int w, int h, std::span<const Color32> mask,
               std::span<Color32> colors, std::span<const Color32> picture, int pictureWidth) {
    for (int r = 0; r < h; ++r) {
        const std::size_t maskRow = std::size_t(r) * std::size_t(w);
        // The mask and the work buffer are packed at width w, while the picture is stepped by its
        // own width. With start (10, 20) and a picture 1024 wide, row 0 begins at 20 * 1024 + 10 =
        // 20490. Nothing is bounds-checked here, so CheckWindow must have passed.
        const std::size_t pictureRow =
            std::size_t(start.y + r) * std::size_t(pictureWidth) + std::size_t(start.x);
        for (int c = 0; c < w; ++c)
            colors[maskRow + std::size_t(c)] =
                MaskPixel(mask[maskRow + std::size_t(c)], picture[pictureRow + std::size_t(c)]);
    }
}

std::string TukuaiMaskKey(TukuaiType shape, std::string_view templateName) {
    std::string key = "MaskTukuai/" + std::to_string(int(shape)) + "/";
    if (shape == TukuaiType::Rectangle) key += "rectangle_";
    if (shape == TukuaiType::EquilateralTriangle) key += "triangle_";
    key += templateName;
    return key;
}

std::string RingMaskKey(int ringType, int index, int ringCount) {
    // Ring 0 is tested first, so a single ring takes Min and not Max. With five rings of type 2,
    // index 3 gives "MaskRing/2/4" and index 4 gives Max.
    if (index == 0) return "MaskRing/Min";
    if (index == ringCount - 1) return "MaskRing/Max";
    return "MaskRing/" + std::to_string(ringType) + "/" + std::to_string(index + 1);
}

engine::Vector2Int TileStart(TukuaiType shape, const TukuaiDifficultyData& row, int t, int j) {
    // Slot offsets are measured from the picture's centre, and adding half a side moves the origin
    // to the lower-left corner: an offset of (-512, -512) becomes (0, 0).
    const engine::Vector2Int half{kPictureSide / 2, kPictureSide / 2};
    switch (shape) {
        case TukuaiType::Square:
            return GameTools::GetSquareTukuaiTargetLocalPosition(row, j) + half;
        case TukuaiType::Rectangle:
            return GameTools::GetRectangleTukuaiTargetLocalPosition(row, t, j) + half;
        case TukuaiType::EquilateralTriangle:
            return GameTools::GetEquilateralTriangleTukuaiTargetLocalPosition(row, t, j) + half;
    }
    return half;
}

engine::Vector2Int RingStart(const RingDifficultyData& row, int i) {
    return GameTools::GetRingTargetLocalPosition(row, i) +
           engine::Vector2Int{kPictureSide / 2, kPictureSide / 2};
}

std::vector<Color32> ReadBottomUp(const engine::Texture2D& texture) {
    if (!texture.isReadable()) return {};
    return PieceAtlas::ReadBottomUp(engine::ImageView(texture.image()));
}

bool WriteBottomUp(engine::Texture2D& texture, std::span<const Color32> colors) {
    const std::size_t w = std::size_t(texture.width());
    const std::size_t h = std::size_t(texture.height());
    std::span<std::uint8_t> bytes = texture.GetPixelData();
    // The byte count must be four per pixel for the texture's full size, otherwise the row copies
    // below would run past the end or leave a part unwritten. The texture is untouched on failure.
    if (colors.size() != w * h || bytes.size() != w * h * 4) return false;
    static_assert(sizeof(Color32) == 4);
    // The rows are flipped on the way: with h = 4, array row 0 lands in texture row 3. Only the
    // CPU pixels change; they are uploaded later by Apply.
    for (std::size_t r = 0; r < h; ++r) std::memcpy(&bytes[(h - 1 - r) * w * 4], &colors[r * w], w * 4);
    return true;
}

std::unique_ptr<engine::Texture2D> NewPieceTexture(int w, int h, int index) {
    auto texture = std::make_unique<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->SetName("GamePieceTexture_" + std::to_string(index));
    return texture;
}

// A rented array may still hold an earlier user's colours, hence the clearing before first use.
WorkBuffer::WorkBuffer(std::size_t n) : colors_(ArrayPool<Color32>::Shared().Rent(n)) {
    Clear();
}

WorkBuffer::~WorkBuffer() {
    Clear();
    ArrayPool<Color32>::Shared().Return(std::move(colors_));
}

void WorkBuffer::Clear() {
    std::fill(colors_.begin(), colors_.end(), Color32(0, 0, 0, 0));
}

std::string PrepareCut(LevelGameData& level, PieceGameDataMap& pieceDataMap, int index,
                       engine::Vector2Int start, int w, int h, std::size_t maskSize, std::size_t colorsSize,
                       std::size_t pictureSize, int pictureWidth, CutTarget& target) {
    const std::string piece = "piece " + std::to_string(index) + ": ";
    if (std::string why = CheckWindow(start, w, h, maskSize, colorsSize, pictureSize, pictureWidth);
        !why.empty())
        return piece + why;
    // Piece n is filed under two keys: the vector (n, n) in the board record and the decimal
    // string in the texture map.
    auto record = pieceDataMap.find(engine::Vector2(float(index), float(index)));
    if (record == pieceDataMap.end())
        return piece + "the board record has no entry (" + std::to_string(index) + ", " +
               std::to_string(index) + ")";
    engine::Texture2D* texture = nullptr;
    if (level.PieceTextureMap)
        if (auto it = level.PieceTextureMap->find(std::to_string(index)); it != level.PieceTextureMap->end())
            texture = it->second.get();
    // The texture has to match the window exactly, because WriteBottomUp refuses any other size.
    if (!texture || texture->width() != w || texture->height() != h || !texture->isReadable())
        return piece + "no writable texture of " + std::to_string(w) + " x " + std::to_string(h);
    // Set only on success. Both pointers are borrowed from the level's maps, so those entries must
    // stay in place while the target is used.
    target = {texture, &record->second};
    return {};
}

MaskLoad::MaskLoad(std::string key) : key_(std::move(key)) {
    // Template names come from a table: the store's own check decides what a key may be.
    std::string rel;
    // On refusal the handle stays unset, so IsDone is true at once and Image reports the reason
    // kept in refused_.
    if (!engine::AssetStore::Instance().RelativeKey(key_, rel, refused_)) return;
    handle_ = engine::AssetStore::Instance().LoadAsync<engine::Texture2D>(key_);
}

engine::PreparedImage CutTexturePixels(engine::Vector2Int start, int w, int h, engine::ImageView mask,
                                      std::span<const Color32> picture, int pictureWidth) {
    const std::vector<Color32> maskColors = PieceAtlas::ReadBottomUp(mask);
    // Sized to exactly w * h and local to the call, so cuts running on several threads share no
    // output buffer.
    std::vector<Color32> colors(std::size_t(w) * std::size_t(h));
    CutWindow(start, w, h, maskColors, colors, picture, pictureWidth);
    engine::PixelImage image;
    image.width = w;
    image.height = h;
    image.data.resize(colors.size() * 4);
    static_assert(sizeof(Color32) == 4);
    const std::size_t row = std::size_t(w) * 4;
    // Turns the bottom-up rows into top-down ones. For a 200 x 100 piece a row is 800 bytes, so
    // row 0 goes to offset 99 * 800 = 79200.
    for (std::size_t r = 0; r < std::size_t(h); ++r)
        std::memcpy(&image.data[(std::size_t(h) - 1 - r) * row], &colors[r * std::size_t(w)], row);
    return engine::Texture2D::PrepareImage(std::move(image), engine::TextureFormat::RGBA32);
}

std::unique_ptr<engine::Texture2D> WrapPieceTexture(engine::PreparedImage pixels, int index) {
    std::unique_ptr<engine::Texture2D> texture = engine::Texture2D::FromPrepared(std::move(pixels));
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->SetName("GamePieceTexture_" + std::to_string(index));
    return texture;
}

// Takes ownership of the texture. An existing entry for the index is replaced and its old texture
// destroyed, so raw pointers to that one must no longer be in use. Without a map the new texture
// is destroyed on return.
bool SetPieceTexture(LevelGameData& level, int index, std::unique_ptr<engine::Texture2D> texture) {
    if (!level.PieceTextureMap) return false;
    (*level.PieceTextureMap)[std::to_string(index)] = std::move(texture);
    return true;
}

// Call it only once IsDone is true. It writes to error on failure but does not clear it on
// success, so the caller passes in an empty string.
engine::ImageView MaskLoad::Image(int w, int h, std::string& error) const {
    if (!refused_.empty()) {
        error = "the mask key " + key_ + " is refused: " + refused_;
        return {};
    }
    const std::shared_ptr<engine::Texture2D>& mask = handle_.Result();
    if (!handle_.Succeeded() || !mask) {
        error = "the mask " + key_ + " did not load";
        return {};
    }
    if (mask->width() != w || mask->height() != h) {
        error = "the mask " + key_ + " is " + std::to_string(mask->width()) + " x " +
                std::to_string(mask->height()) + ", not " + std::to_string(w) + " x " + std::to_string(h);
        return {};
    }
    const engine::ImageView view = mask->isReadable() ? engine::ImageView(*mask) : engine::ImageView();
    if (view.empty()) error = "the mask " + key_ + " is not readable";
    return view;
}

std::vector<Color32> MaskLoad::Pixels(int w, int h, std::string& error) const {
    const engine::ImageView view = Image(w, h, error);
    // Judges by the string and not by the view, so text left in error from an earlier call would
    // make a good mask come back empty.
    if (!error.empty()) return {};
    return PieceAtlas::ReadBottomUp(view);
}

void MaskLoad::Release() {
    if (handle_.IsValid()) handle_.Release();
    handle_ = {};
}

// Compares the pointer without dereferencing it, so it can be asked after the level has been
// destroyed.
bool BuildLevel::Gone() const {
    return !handle || CurrentLevelGameData() != level;
}

engine::Routine OpenBuild(GameManager& manager, std::string name, bool ring, BuildLevel* out) {
    // Cleared first so that every early return below leaves null; the result is copied out only on
    // the last line. The caller must keep out alive until the routine ends.
    out->level = nullptr;
    co_await engine::Wait::NextFrame();
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->LevelGameSaveData || !level->LevelGameSaveData->PieceDataMap ||
        !level->PieceTextureMap || (ring ? !level->RingPieceTable : !level->TukuaiPieceTable)) {
        manager.FailEnter(name + (ring ? ": no ring level in play" : ": no tile level in play"), false);
        co_return;
    }
    BuildLevel build{level, level->Handle(), {}};
    GameTools::UpdateLoadingProgress(4);
    bool arrived = false;
    co_await manager.WaitForGameTexture(*level, false, arrived);
    // Must come before the picture test, which reads through the level pointer. A level that was
    // left ends the routine quietly, without FailEnter.
    if (build.Gone()) co_return;
    if (!arrived || !level->GameTexture) {
        manager.FailEnter(name + ": the level picture did not arrive", true);
        co_return;
    }
    *out = build;
}

engine::Routine FinishBuild(GameManager& manager, std::string name, BuildLevel build, bool needShowAd) {
    co_await engine::Wait::NextFrame();
    if (build.Gone()) co_return;
    // The engine keeps pictures uncompressed: the compression's frame stays, so the loading
    // screen's steps keep their pace.
    co_await engine::Wait::NextFrame();
    if (build.Gone() || !build.level->GameTexture) co_return;
    // Frees the picture's CPU copy as it uploads, so all cutting from it must be finished by now.
    build.level->GameTexture->Apply(false, true);
    if (AppConst::LogOpen) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - build.started)
                            .count();
        LogUtility::Log("像素处理总耗时 => " + std::to_string(ms) + " 毫秒");
    }
    GameTools::UpdateLoadingProgress(7);
    co_await engine::Wait::NextFrame();
    if (build.Gone()) co_return;
    GameTools::LogNameEvent(name + "_ShowGame", false);
    manager.OpenGamePanel(needShowAd);
}

// PictureSize is set before the reduction and stays set even if that fails; callers go by scaled.
// That reference is written across waits, so its variable must outlive the routine.
engine::Routine ScalePicture(LevelGameData& level, std::string routine, bool& scaled) {
    level.PictureSize = {float(kPictureSide), float(kPictureSide)};
    co_await builders::FitPictureOffMain(level, kPictureSide, kPictureSide, std::move(routine), scaled);
}

// Run this after the last piece is written: the CPU copies are gone afterwards, and PrepareCut
// accepts only readable textures. Empty entries are skipped.
void UploadPieceTextures(LevelGameData& level) {
    if (!level.PieceTextureMap) return;
    for (auto& [key, texture] : *level.PieceTextureMap)
        if (texture) texture->Apply(false, true);
}

}  // namespace tessavel::tilecut
