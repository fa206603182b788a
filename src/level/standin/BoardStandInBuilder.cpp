/*
 * Fills a level with pieces from its templates and board record, for grid and shaped boards. Build
 * checks that the record and templates can be used, then seeds one random engine and passes it to
 * the builder of the board's kind. Both builders walk the templates row by row, so a seed meets
 * the cells in the same order on each run. GameManager makes the pieces, and its first error ends
 * the walk and is returned. Shaped boards also get their textures cut here, each before its piece
 * is made.
 */
#include "level/standin/BoardStandInBuilder.h"

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "board/core/BoardRules.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"
#include "level/launch/GameManager.h"

namespace tessavel::BoardStandInBuilder {

using engine::Vector2;

namespace {
// Draws from 0 to n - 1 with the builder's seeded engine.
std::function<int(int)> Picker(std::mt19937_64& random) {
    // Holds the engine by reference, so the picker must not outlive it. For n of 0 or 1 it answers
    // 0 without a draw, as a range from 0 to -1 would be invalid.
    return [&random](int n) { return n < 2 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random); };
}

// The piece's texture: the picture under its window, shifted by the mask's G - B, with the
// mask's alpha where its red marks the piece; padded to multiples of 4 with transparent pixels.
std::unique_ptr<engine::Texture2D> CutPiece(const engine::Texture2D& picture, const engine::Texture2D& mask,
                                            engine::Vector2Int imagePos, const std::string& id) {
    const int w = mask.width(), h = mask.height();
    // Rounds up to a multiple of 4: a width of 101 becomes 104, while 100 stays 100.
    const int W = (w + 3) / 4 * 4, H = (h + 3) / 4 * 4;
    std::vector<engine::Color32> out(size_t(W) * size_t(H), engine::Color32(0, 0, 0, 0));
    const std::vector<engine::Color32> m = mask.GetPixels32();
    // The loop below indexes w * h mask pixels, so a shorter read gives null and the caller stores
    // no texture.
    if (m.size() != size_t(w) * size_t(h)) return nullptr;
    // imagePos is the window's centre: a mask 101 wide at x 300 starts at 300 - 50 = 250.
    const int x0 = imagePos.x - w / 2, y0 = imagePos.y - h / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color32 k = m[size_t(y) * size_t(w) + size_t(x)];
            // Clearing the whole pixel also makes the shift 0, so outside the piece the picture's
            // colour stays with alpha 0.
            if (k.r <= 125) k = engine::Color32(0, 0, 0, 0);
            const engine::Color32 p = picture.GetPixel(x0 + x, y0 + y);
            // Green 140 and blue 100 lighten by 40, and a channel at 230 is then held at 255;
            // equal values change nothing.
            const int d = int(k.g) - int(k.b);
            auto clamp = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
            // Rows are W apart here but w apart in the mask; mixing them up would skew a padded
            // piece.
            out[size_t(y) * size_t(W) + size_t(x)] =
                engine::Color32(clamp(p.r + d), clamp(p.g + d), clamp(p.b + d), k.a);
        }
    auto texture = std::make_unique<engine::Texture2D>(W, H);
    texture->SetPixels32(out);
    texture->Apply(false);
    texture->SetName("GamePieceTexture_" + id);
    return texture;
}

std::string BuildGrid(LevelGameData& level, std::mt19937_64& random) {
    const int rows = level.LevelDifficultyData.RowCount, columns = level.LevelDifficultyData.ColumnCount;
    const std::function<int(int)> pick = Picker(random);
    std::string error;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (!GameManager::MakeGridPiece(level, Vector2{float(c), float(r)}, pick, error)) return error;
    // Runs after the loop, when the tray list has its full size.
    GameManager::FixMaxComboCount(level, int(level.AllInBoxPieceData->size()));
    return {};
}

std::string BuildRound(LevelGameData& level, std::mt19937_64& random) {
    engine::AssetStore& store = engine::AssetStore::Instance();
    const int difficulty = level.LevelDifficultyData.ID;
    // A fixed order of the templates: the table is a hash map.
    std::vector<Vector2> keys;
    for (auto& [key, t] : *level.LevelDifficultyMaskDataForRound) keys.push_back(key);
    std::sort(keys.begin(), keys.end(),
              [](Vector2 a, Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    const std::function<int(int)> pick = Picker(random);
    std::string error;
    for (const Vector2& key : keys) {
        const PieceMaskDataForRound& t = level.LevelDifficultyMaskDataForRound->at(key);
        // An Id that already has a texture keeps it and its mask is not loaded again.
        if (level.GameTexture && level.PieceTextureMap && !level.PieceTextureMap->count(t.Id)) {
            const std::string maskKey = GameManager::MaskKeyForRound(t.Id, difficulty);
            std::shared_ptr<engine::Texture2D> mask = store.Load<engine::Texture2D>(maskKey);
            if (mask) {
                if (auto texture = CutPiece(*level.GameTexture, *mask, t.ImagePos, t.Id))
                    (*level.PieceTextureMap)[t.Id] = std::move(texture);
                store.Release(mask);
            } else {
                // A missing mask is only logged: the piece is still made and the build goes on.
                LogUtility::LogError("No mask " + maskKey + " for shaped piece " + t.Id);
            }
        }
        if (!GameManager::MakeRoundPiece(level, key, pick, error)) return error;
    }
    LevelGameSaveData& save = *level.LevelGameSaveData;
    // A count already in the record is kept; only 0 takes the tray's size.
    if (save.MaxComboCount == 0) save.MaxComboCount = int(level.AllInBoxPieceDataForRound->size());
    return {};
}
}  // namespace

std::string MaskKeyForRound(const std::string& id, int difficultyId) {
    return GameManager::MaskKeyForRound(id, difficultyId);
}

std::string Build(LevelGameData& level, std::uint64_t seed) {
    if (!level.LevelGameSaveData) return "the level has no board record";
    // A record without a piece table gets an empty one, sized for the board's kind, before the
    // check and the builders run.
    if (!level.LevelGameSaveData->PieceDataMap)
        level.LevelGameSaveData->PieceDataMap = DictionaryCache::GetFreeDictionary<Vector2, PieceGameData>(
            level.IsRound() ? LevelGameData::ShapedCapacity : LevelGameData::GridCapacity);
    std::string error = GameTools::CheckBoardCanBuild(level);
    if (error.empty() && !level.IsRound() && !level.LevelDifficultyMaskData) error = "no piece templates";
    if (!error.empty()) {
        LogUtility::LogError("Cannot build the board: " + error);
        return error;
    }
    std::mt19937_64 random(seed);
    return level.IsRound() ? BuildRound(level, random) : BuildGrid(level, random);
}

}  // namespace tessavel::BoardStandInBuilder
