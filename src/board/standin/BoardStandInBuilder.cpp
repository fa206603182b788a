/*
 * Turns a level's templates and saved records into live pieces on the board, or into tray entries
 * for pieces still in the box. Build checks the level, makes the record table when there is none
 * and hands one seeded generator to the grid or the shaped builder. Both walk the cells in a fixed
 * order, so for a given seed and save the draws fall on the same cells. Pieces are loaded only
 * after all of them stand in the piece table, and look for their joint pieces only after all are
 * loaded.
 */
#include "board/standin/BoardStandInBuilder.h"

#include <algorithm>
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

namespace tessavel::BoardStandInBuilder {

using engine::Vector2;

namespace {
constexpr int kDirections[] = {0, 90, 180, 270};

// Gives the level's table its own record for `key`, a new one in the tray when it had none.
PieceGameData& RecordOf(LevelGameSaveData& save, Vector2 key, std::mt19937_64& random) {
    auto& map = *save.PieceDataMap;
    auto it = map.find(key);
    if (it != map.end()) return it->second;
    PieceGameData fresh;
    // Only a new record gets a random turn, so a saved piece keeps the one it had. Without Rotate
    // nothing is drawn and the field keeps its default.
    if (save.Rotate) fresh.CurPieceDirection = kDirections[std::uniform_int_distribution<int>(0, 3)(random)];
    // BuildGrid and BuildRound store the address of this record in the piece and go on adding
    // records, so the table must be of a kind that leaves its values in place as it grows, as
    // std::unordered_map does.
    return map.emplace(key, std::move(fresh)).first->second;
}

// Somewhere in the list but never at its very end (the first one at 0).
template <class T>
void InsertSeeded(std::vector<T>& list, T value, std::mt19937_64& random) {
    // The new entry goes before an existing one: with three in the list the index is 0, 1 or 2,
    // never 3. So the entry that went into an empty list stays last however many follow. The empty
    // case is split off because size() - 1 would wrap round.
    const size_t at = list.empty() ? 0 : std::uniform_int_distribution<size_t>(0, list.size() - 1)(random);
    list.insert(list.begin() + std::ptrdiff_t(at), std::move(value));
}

template <class P>
P* TakePiece(const char* templateKey, engine::Transform* board) {
    engine::GameObject* go = ObjectPoolManager::Instance().GetObj(templateKey, LevelGameData::PiecePoolName);
    // A missing pool object and an object without the component P both come out as null, on which
    // the builders stop with an error.
    P* piece = go ? go->GetComponent<P>() : nullptr;
    if (!piece) return nullptr;
    if (board) go->transform()->SetParent(board, false);
    return piece;
}

// The piece's texture: the picture under its window, shifted by the mask's G - B, with the
// mask's alpha where its red marks the piece; padded to multiples of 4 with transparent pixels.
std::unique_ptr<engine::Texture2D> CutPiece(const engine::Texture2D& picture, const engine::Texture2D& mask,
                                            engine::Vector2Int imagePos, const std::string& id) {
    const int w = mask.width(), h = mask.height();
    // Rounds up to a multiple of 4: a width of 97 gives (97 + 3) / 4 * 4 = 100, while 96 stays 96.
    // The loops below fill only the first w columns and h rows, so the padding lies after them and
    // the piece is not centred in the texture.
    const int W = (w + 3) / 4 * 4, H = (h + 3) / 4 * 4;
    std::vector<engine::Color32> out(size_t(W) * size_t(H), engine::Color32(0, 0, 0, 0));
    const std::vector<engine::Color32> m = mask.GetPixels32();
    // The loops index m by w and h, so a mask whose pixel count does not match its size gives no
    // texture, and the piece gets no entry in the texture map.
    if (m.size() != size_t(w) * size_t(h)) return nullptr;
    // imagePos is the centre of the mask within the picture. With integer halves, a mask 101 wide
    // at x = 300 starts at 300 - 50 = 250.
    const int x0 = imagePos.x - w / 2, y0 = imagePos.y - h / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color32 k = m[size_t(y) * size_t(w) + size_t(x)];
            // Red up to 125 is outside the piece. Zeroing the whole pixel clears the alpha and
            // also makes the shift below 0, so the picture's own colour is kept there, fully
            // transparent.
            if (k.r <= 125) k = engine::Color32(0, 0, 0, 0);
            const engine::Color32 p = picture.GetPixel(x0 + x, y0 + y);
            // Green 140 and blue 100 lighten the picture by 40, so a channel at 230 reaches 270
            // and is clamped to 255. Equal green and blue leave it as it is.
            const int d = int(k.g) - int(k.b);
            auto clamp = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
            // Rows are W apart in the output but w apart in the mask. Using w for both would slant
            // the picture whenever the width was padded.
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
    LevelGameSaveData& save = *level.LevelGameSaveData;
    const int rows = level.LevelDifficultyData.RowCount, columns = level.LevelDifficultyData.ColumnCount;
    engine::Transform* board = level.ScaleRoot.get();
    std::vector<Piece*> made;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Vector2 key{float(c), float(r)};
            PieceGameData& record = RecordOf(save, key, random);
            const PieceMaskData& t = level.LevelDifficultyMaskData->at(key);
            // A piece in the box gets no object, only its template in the tray list. Its record
            // stays in the save.
            if (record.PieceState == int(PieceStateID::InBox)) {
                InsertSeeded(*level.AllInBoxPieceData, t, random);
                continue;
            }
            Piece* piece = TakePiece<Piece>(kPieceTemplate, board);
            if (!piece) return "the piece template " + std::string(kPieceTemplate) + " cannot be made";
            piece->TemplateData = t;
            piece->LevelData = &record;
            // Named by cell, so a script can find it.
            piece->gameObject()->SetName("Piece_" + std::to_string(int(key.x)) + "_" +
                                         std::to_string(int(key.y)));
            (*level.PieceTable)[key] = piece;
            made.push_back(piece);
        }
    for (Piece* p : made) p->LoadPiece();
    for (Piece* p : made) p->FindJointPieces();
    // Zero counts as not set yet. The first build stores the size of the tray, and a later build
    // of the same save, with fewer pieces left in the box, keeps the first number.
    if (save.MaxComboCount == 0) save.MaxComboCount = int(level.AllInBoxPieceData->size());
    return {};
}

std::string BuildRound(LevelGameData& level, std::mt19937_64& random) {
    LevelGameSaveData& save = *level.LevelGameSaveData;
    engine::Transform* board = level.ScaleRoot.get();
    engine::AssetStore& store = engine::AssetStore::Instance();
    const int difficulty = level.LevelDifficultyData.ID;
    // A fixed order of the templates: the table is a hash map.
    std::vector<Vector2> keys;
    for (auto& [key, t] : *level.LevelDifficultyMaskDataForRound) keys.push_back(key);
    // Row first, then column, as the grid builder walks: (2, 0) comes before (0, 1). In the map's
    // own order the random turns and tray places could fall on other pieces.
    std::sort(keys.begin(), keys.end(),
              [](Vector2 a, Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::vector<PieceForRound*> made;
    for (const Vector2& key : keys) {
        const PieceMaskDataForRound& t = level.LevelDifficultyMaskDataForRound->at(key);
        // Textures are kept by template id, so a piece that has one is not cut again. This comes
        // before the box test because tray pieces are given their texture too.
        if (level.GameTexture && level.PieceTextureMap && !level.PieceTextureMap->count(t.Id)) {
            const std::string maskKey = MaskKeyForRound(t.Id, difficulty);
            std::shared_ptr<engine::Texture2D> mask = store.Load<engine::Texture2D>(maskKey);
            if (mask) {
                if (auto texture = CutPiece(*level.GameTexture, *mask, t.ImagePos, t.Id))
                    (*level.PieceTextureMap)[t.Id] = std::move(texture);
                // CutPiece has copied the pixels it needs into a texture of its own, so the mask
                // can go back to the store at once.
                store.Release(mask);
            } else {
                // A missing mask does not stop the build: the piece is still made, without an
                // entry in the texture map.
                LogUtility::LogError("No mask " + maskKey + " for shaped piece " + t.Id);
            }
        }
        PieceGameData& record = RecordOf(save, key, random);
        // Border pieces are set complete at their home position whatever the save says. This has
        // to come before the box test, or a border piece with a new record would land in the tray.
        if (t.IsBorder()) {
            record.PieceState = int(PieceStateID::Complete);
            record.Position = t.Pos;
        }
        if (record.PieceState == int(PieceStateID::InBox)) {
            InsertSeeded(*level.AllInBoxPieceDataForRound, t.Copy(), random);
            continue;
        }
        PieceForRound* piece = TakePiece<PieceForRound>(kPieceForRoundTemplate, board);
        if (!piece) return "the piece template " + std::string(kPieceForRoundTemplate) + " cannot be made";
        piece->TemplateData = t.Copy();
        piece->LevelData = &record;
        // Named by its cell in the picture, as grid pieces are, so a script can find it.
        piece->gameObject()->SetName("Piece_" + std::to_string(int(key.x)) + "_" +
                                     std::to_string(int(key.y)));
        (*level.PieceTableForRound)[key] = piece;
        made.push_back(piece);
    }
    for (PieceForRound* p : made) p->LoadPiece();
    for (PieceForRound* p : made) p->FindJointPieces();
    if (save.MaxComboCount == 0) save.MaxComboCount = int(level.AllInBoxPieceDataForRound->size());
    return {};
}
}  // namespace

// The id's first characters decide before the difficulty does. An id starting with B2 gives the
// folder Base at any difficulty; one starting with A4 gives Common1 at difficulty 1 or 2, but 0 at
// difficulty 0; one starting with A5 at difficulty 2 gives the folder 2. Because only the start is
// compared, A12 counts as A1.
std::string MaskKeyForRound(const std::string& id, int difficultyId) {
    static const char* const base[] = {"A1", "A2", "A3", "B1", "B2", "B3",
                                       "C1", "C2", "C3", "D1", "D2", "D3"};
    static const char* const common[] = {"A4", "B4", "C4", "D4"};
    auto startsWith = [&](const char* prefix) { return id.rfind(prefix, 0) == 0; };
    std::string folder;
    if (std::any_of(std::begin(base), std::end(base), startsWith))
        folder = "Base";
    else if (difficultyId == 0)
        folder = "0";
    else if (difficultyId == 1 || difficultyId == 2)
        folder = std::any_of(std::begin(common), std::end(common), startsWith) ? "Common1"
                                                                               : std::to_string(difficultyId);
    return "MaskForRound/" + folder + "/" + id;
}

std::string Build(LevelGameData& level, std::uint64_t seed) {
    if (!level.LevelGameSaveData) return "the level has no board record";
    // The builders use this table without testing it, so it has to exist before either runs. A
    // table that came with the save is kept, and with it the progress of the pieces.
    if (!level.LevelGameSaveData->PieceDataMap)
        level.LevelGameSaveData->PieceDataMap = DictionaryCache::GetFreeDictionary<Vector2, PieceGameData>(
            level.IsRound() ? LevelGameData::ShapedCapacity : LevelGameData::GridCapacity);
    std::string error = GameTools::CheckBoardCanBuild(level);
    // CheckBoardCanBuild's own reason goes first; this one is added only for a grid, whose builder
    // reads a template for every cell.
    if (error.empty() && !level.IsRound() && !level.LevelDifficultyMaskData) error = "no piece templates";
    if (!error.empty()) {
        LogUtility::LogError("Cannot build the board: " + error);
        return error;
    }
    std::mt19937_64 random(seed);
    return level.IsRound() ? BuildRound(level, random) : BuildGrid(level, random);
}

}  // namespace tessavel::BoardStandInBuilder
