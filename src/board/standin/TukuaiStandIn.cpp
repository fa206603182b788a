#include "board/standin/TukuaiStandIn.h"

#include <algorithm>
#include <memory>

#include "board/core/LevelGameData.h"
#include "board/modes/TukuaiBox.h"
#include "board/modes/TukuaiPiece.h"
#include "board/modes/TukuaiTiles.h"
#include "board/standin/PieceCutting.h"
#include "board/tables/TukuaiSlots.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"

namespace tessavel {

using engine::PixelImage;
using engine::Vector2Int;

// ---- The cutter ---------------------------------------------------------------------------------

int tukuaicut::ClampToByte(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

PixelImage tukuaicut::GenerateTukuai(Vector2Int start, int w, int h, const PixelImage& mask,
                                     const PixelImage& picture) {
    if (w <= 0 || h <= 0 || mask.width != w || mask.height != h || mask.format != engine::TextureFormat::RGBA32 ||
        picture.format != engine::TextureFormat::RGBA32 || start.x < 0 || start.y < 0 ||
        start.x + w > picture.width || start.y + h > picture.height)
        return {};
    PixelImage tile = PixelImage::Blank(w, h);
    for (int row = 0; row < h; ++row) {
        // Row `row` from the top of the tile lies (h - 1 - row) rows above the tile's bottom edge.
        const int pictureRow = picture.height - 1 - (start.y + h - 1 - row);
        for (int c = 0; c < w; ++c) {
            const engine::Color32 m = mask.At(c, row);
            const engine::Color32 p = picture.At(start.x + c, pictureRow);
            const bool inside = m.r > 125;
            const int d = inside ? int(m.g) - int(m.b) : 0;
            const std::uint8_t a = inside ? m.a : 0;
            tile.Set(c, row,
                     engine::Color32(std::uint8_t(ClampToByte(p.r + d)), std::uint8_t(ClampToByte(p.g + d)),
                                     std::uint8_t(ClampToByte(p.b + d)), a));
        }
    }
    return tile;
}

std::string tukuaicut::MaskKey(TukuaiType shape, const std::string& templateName) {
    switch (shape) {
        case TukuaiType::Square: return "MaskTukuai/0/" + templateName;
        case TukuaiType::Rectangle: return "MaskTukuai/1/rectangle_" + templateName;
        case TukuaiType::EquilateralTriangle: return "MaskTukuai/2/triangle_" + templateName;
    }
    return {};
}

std::vector<tukuaicut::TileCut> tukuaicut::TileCuts(TukuaiType shape, const TukuaiDifficultyData& row) {
    std::vector<TileCut> cuts;
    const Vector2Int half{kPictureSide / 2, kPictureSide / 2};
    if (shape == TukuaiType::Square) {
        for (int i = 0; i < row.TotalCount; ++i)
            cuts.push_back({i, 0, GameTools::GetTukuaiTargetLocalPosition(shape, row, 0, i) + half});
        return cuts;
    }
    int index = 0;
    for (int t = 0; t < int(row.UseTemplatePieceCount.size()); ++t)
        for (int j = 0; j < row.UseTemplatePieceCount[size_t(t)]; ++j)
            cuts.push_back({index++, t, GameTools::GetTukuaiTargetLocalPosition(shape, row, t, j) + half});
    return cuts;
}

namespace {

int At(const std::vector<std::int32_t>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : 0;
}

}  // namespace

// ---- The builder and the screen's share ---------------------------------------------------------

TukuaiStandIn* TukuaiStandIn::Create(engine::GameObject* host, TukuaiStandInOptions options) {
    return AddTo<TukuaiStandIn>(host, std::move(options));
}

bool TukuaiStandIn::AllComplete(const LevelGameData& level) const {
    return EveryPieceComplete(level.TukuaiPieceTable);
}

engine::Routine TukuaiStandIn::Build() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->LevelGameSaveData || !level->GameTexture || !level->PieceTextureMap) {
        Fail("no tile level in play");
        co_return;
    }
    const TukuaiDifficultyData row = level->TukuaiDifficultyData;
    const auto shape = static_cast<TukuaiType>(level->LevelGameSaveData->TukuaiLevelType);
    const int templates = shape == TukuaiType::Square ? 1 : int(row.UseTemplatePieceCount.size());
    if (shape != TukuaiType::Square && shape != TukuaiType::Rectangle && shape != TukuaiType::EquilateralTriangle) {
        Fail("no tile shape " + std::to_string(int(shape)));
        co_return;
    }
    if (int(row.TemplateName.size()) < templates || int(row.ImageSizeWidth.size()) < templates ||
        int(row.ImageSizeHeight.size()) < templates) {
        Fail("the difficulty row has fewer templates than it uses");
        co_return;
    }

    // The masks, one after the other.
    std::vector<PixelImage> masks;
    for (int t = 0; t < templates; ++t) {
        const std::string key = tukuaicut::MaskKey(shape, row.TemplateName[size_t(t)]);
        piececut::MaskPixels mask;
        co_await piececut::LoadMask(key, &mask);
        if (!mask.ok) {
            Fail("the mask " + key + " did not load");
            co_return;
        }
        masks.push_back(std::move(mask.image));
    }

    // The picture at 1024 x 1024.
    picture_ = piececut::ResizePicture(*level, tukuaicut::kPictureSide);
    if (!picture_) {
        Fail("the picture could not be resized");
        co_return;
    }
    co_await engine::Wait::NextFrame();

    std::vector<tukuaicut::TileCut> cuts = tukuaicut::TileCuts(shape, row);
    std::vector<std::pair<int, int>> sizes;
    for (int t = 0; t < templates; ++t) sizes.emplace_back(At(row.ImageSizeWidth, t), At(row.ImageSizeHeight, t));
    std::shared_ptr<const piececut::WorkerCut> result = piececut::CutOnWorker(
        [picture = picture_->image(), masks = std::move(masks), cuts, sizes = std::move(sizes)] {
            std::vector<PixelImage> tiles;
            for (const tukuaicut::TileCut& cut : cuts) {
                const auto [w, h] = sizes[size_t(cut.templateIndex)];
                tiles.push_back(tukuaicut::GenerateTukuai(cut.start, w, h, masks[size_t(cut.templateIndex)], picture));
            }
            return tiles;
        });
    const piececut::WorkerCut* waiting = result.get();
    co_await engine::Wait::Until([waiting] { return waiting->over; });
    if (CurrentLevelGameData() != level) co_return;
    const std::vector<PixelImage>& tiles = result->pieces;

    for (size_t k = 0; k < cuts.size(); ++k) {
        const std::string error = piececut::AddCutPiece<TukuaiPiece>(
            *level, *level->TukuaiPieceTable, kTukuaiPieceTemplate, kTukuaiPiecePool, "Tukuai_", cuts[k].index,
            tiles[k]);
        if (!error.empty()) {
            Fail(error);
            co_return;
        }
    }

    // The in-level screen's share: every tile loaded and the mode's box.
    ForEachTile(level, [](TukuaiPiece* t) { t->LoadPiece(); });
    gameObject()->AddComponent<TukuaiBox>();
    Built();
}

}  // namespace tessavel
