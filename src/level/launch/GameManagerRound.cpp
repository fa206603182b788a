// The shaped-piece board builder: the picture fitted to its difficulty's side, one texture per
// piece cut through the piece's own mask, border pieces placed home. Pixel work runs on bottom-up
// arrays (BuilderPixels.h).
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/launch/BuilderPixels.h"
#include "level/launch/GameManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Color32;
using engine::Vector2;

namespace {

// The side the picture of a shaped difficulty is fitted to; 0 keeps its own size.
int RoundPictureSide(int difficultyId) {
    if (difficultyId == 0) return 1252;
    if (difficultyId == 1) return 1656;
    return 0;
}

// A shaped piece's texture: the w x h window of the picture centred on the piece's image cell, run
// through its mask (a mask pixel whose red is 125 or less counts as clear; otherwise the picture's
// colour shifted by G - B, with the mask's alpha), in the lower-left block of a texture whose sides
// are rounded up to multiples of 4, the rest transparent. Both arrays are bottom-up. Null, with the
// reason in `error`, when the window does not lie inside the picture.
std::unique_ptr<engine::Texture2D> CutRoundPiece(const std::vector<Color32>& picture, int T, int TH,
                                                 const std::vector<Color32>& mask, int w, int h,
                                                 engine::Vector2Int imagePos, const std::string& id,
                                                 std::string& error) {
    const int x0 = imagePos.x - w / 2, y0 = imagePos.y - h / 2;
    if (w < 1 || h < 1 || mask.size() != size_t(w) * size_t(h)) {
        error = "the mask of " + id + " holds no pixels";
        return nullptr;
    }
    if (x0 < 0 || y0 < 0 || x0 + w > T || y0 + h > TH || picture.size() != size_t(T) * size_t(TH)) {
        error = "the window of " + id + " lies outside the " + std::to_string(T) + " x " + std::to_string(TH) +
                " picture";
        return nullptr;
    }
    const int W = GameManager::GetLeastMultipleGreaterThan(w), H = GameManager::GetLeastMultipleGreaterThan(h);
    std::vector<Color32> out(size_t(W) * size_t(H), Color32(0, 0, 0, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 m = mask[size_t(x) + size_t(y) * size_t(w)];
            if (m.r <= 125) m = Color32(0, 0, 0, 0);
            const Color32 p = picture[size_t(x0 + x) + size_t(y0 + y) * size_t(T)];
            const int d = int(m.g) - int(m.b);
            out[size_t(x) + size_t(y) * size_t(W)] = Color32(std::uint8_t(GameManager::ClampToByte(p.r + d)),
                                                             std::uint8_t(GameManager::ClampToByte(p.g + d)),
                                                             std::uint8_t(GameManager::ClampToByte(p.b + d)), m.a);
        }
    return builders::MakeTexture(out, W, H, "GamePieceTexture_" + id);
}

std::string CheckRoundModel(const LevelGameData& level) {
    if (!level.LevelGameSaveData || !level.LevelGameSaveData->PieceDataMap) return "the level has no board record";
    if (!level.LevelDifficultyMaskDataForRound || level.LevelDifficultyMaskDataForRound->empty())
        return "the level has no shaped piece templates";
    if (!level.PieceTableForRound || !level.AllInBoxPieceDataForRound || !level.PieceTextureMap)
        return "the level has no piece tables";
    return {};
}

}  // namespace

std::string GameManager::MaskKeyForRound(const std::string& id, int difficultyId) {
    static const char* const base[] = {"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3", "D1", "D2", "D3"};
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

bool GameManager::MakeRoundPiece(LevelGameData& level, Vector2 key, const std::function<int(int)>& pick,
                                 std::string& error) {
    auto t = level.LevelDifficultyMaskDataForRound->find(key);
    if (t == level.LevelDifficultyMaskDataForRound->end()) {
        error = "no shaped template under (" + std::to_string(int(key.x)) + ", " + std::to_string(int(key.y)) + ")";
        return false;
    }
    PieceGameData& state = builders::StateOf(*level.LevelGameSaveData, key, pick);
    // Border pieces start placed, whatever their saved state.
    if (t->second.IsBorder()) {
        state.PieceState = int(PieceStateID::Complete);
        state.Position = t->second.Pos;
    }
    if (state.PieceState == int(PieceStateID::InBox)) {
        auto& tray = *level.AllInBoxPieceDataForRound;
        tray.insert(tray.begin() + pick(int(tray.size())), t->second.Copy());
        return true;
    }
    engine::GameObject* go =
        ObjectPoolManager::Instance().GetObj(kPieceForRoundTemplate, LevelGameData::PiecePoolName);
    PieceForRound* piece = go ? go->GetComponent<PieceForRound>() : nullptr;
    if (!piece) {
        error = std::string("the piece template ") + kPieceForRoundTemplate + " cannot be made";
        return false;
    }
    piece->TemplateData = t->second.Copy();
    piece->LevelData = &state;
    // Named by its cell in the picture, as grid pieces are, so a script can find it.
    go->SetName("Piece_" + std::to_string(int(key.x)) + "_" + std::to_string(int(key.y)));
    (*level.PieceTableForRound)[key] = piece;
    return true;
}

engine::Routine GameManager::EnterGameForRound(bool needShowAd) {
    co_await engine::Wait::NextFrame();
    LevelGameData* level = CurrentLevelGameData();
    std::string error = level ? CheckRoundModel(*level) : "no level model";
    if (!error.empty()) {
        FailEnter("EnterGameForRound: " + error, false);
        co_return;
    }
    const LevelHandle handle = level->Handle();
    const int difficulty = level->LevelDifficultyData.ID;
    bool arrived = false;
    co_await builders::AwaitPicture(*level, "EnterGameForRound", "EnterGameForRound_LoadGameTextureOver", false,
                                    false, arrived);
    if (!arrived) co_return;
    const int fitted = RoundPictureSide(difficulty);
    const engine::Texture2D& original = *level->GameTexture;
    bool scaled = false;
    co_await builders::FitPictureOffMain(*level, fitted ? fitted : original.width(),
                                         fitted ? fitted : original.height(), "EnterGameForRound", scaled);
    if (!handle || !scaled) co_return;
    co_await engine::Wait::NextFrame();
    if (!handle) co_return;

    builders::Milestone("EnterGameForRound_ScaleGameTextureOver");
    GameTools::UpdateLoadingProgress(5);
    // The picture's bottom-up copy goes into an array made on a worker, every page touched there.
    std::vector<Color32> pictureColors;
    auto makeArray = [n = size_t(level->GameTexture->width()) * size_t(level->GameTexture->height())] {
        return std::vector<Color32>(n);
    };
    co_await builders::OffMain(handle, std::move(makeArray), pictureColors);
    if (!handle) co_return;
    engine::Texture2D& picture = *level->GameTexture;
    const int T = picture.width(), TH = picture.height();
    builders::ReadBottomUpInto(picture, pictureColors);
    // The templates in a fixed order (the table is a hash map): by image cell, rows from the bottom.
    std::vector<Vector2> keys;
    for (const auto& [key, t] : *level->LevelDifficultyMaskDataForRound) keys.push_back(key);
    std::sort(keys.begin(), keys.end(), [](Vector2 a, Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    const double budget = builders::FrameBudget();
    double used = 0, start = builders::WorkClock();
    engine::AssetStore& store = engine::AssetStore::Instance();
    for (const Vector2& key : keys) {
        const PieceMaskDataForRound& t = level->LevelDifficultyMaskDataForRound->at(key);
        // The key is made of table text: a name the store refuses fails as a missing mask does.
        const std::string maskKey = MaskKeyForRound(t.Id, difficulty);
        std::string relative, refused;
        std::shared_ptr<engine::Texture2D> mask;
        if (store.RelativeKey(maskKey, relative, refused))
            mask = store.Load<engine::Texture2D>(maskKey);
        else
            LogUtility::LogWarning("EnterGameForRound: the mask key " + maskKey + " is refused: " + refused);
        if (!mask) {
            FailEnter("EnterGameForRound: no mask " + maskKey + " for shaped piece " + t.Id, false);
            co_return;
        }
        std::vector<Color32> maskColors = builders::ReadBottomUp(*mask);
        const int w = mask->width(), h = mask->height();
        co_await engine::Wait::NextFrame();
        store.Release(mask);
        mask.reset();
        if (!handle) co_return;
        if (level->PieceTextureMap->count(t.Id)) {
            FailEnter("EnterGameForRound: two shaped pieces are named " + t.Id, false);
            co_return;
        }
        std::unique_ptr<engine::Texture2D> texture =
            CutRoundPiece(pictureColors, T, TH, maskColors, w, h, t.ImagePos, t.Id, error);
        if (!texture) {
            FailEnter("EnterGameForRound: " + error, false);
            co_return;
        }
        (*level->PieceTextureMap)[t.Id] = std::move(texture);
        if (!MakeRoundPiece(*level, key, builders::Pick, error)) {
            FailEnter("EnterGameForRound: " + error, false);
            co_return;
        }
        used += builders::WorkClock() - start;
        if (used + 0.015 >= budget) {
            used = 0;
            co_await engine::Wait::NextFrame();
            if (!handle) co_return;
        }
        start = builders::WorkClock();
    }
    std::vector<Color32>().swap(pictureColors);
    builders::Milestone("EnterGameForRound_LoadMaskOver GeneratePiecesOver");
    if (level->LevelGameSaveData->MaxComboCount == 0)
        level->LevelGameSaveData->MaxComboCount = int(level->AllInBoxPieceDataForRound->size());
    picture.Apply(false, true);
    GameTools::UpdateLoadingProgress(7);
    co_await engine::Wait::NextFrame();
    if (!handle) co_return;
    builders::Milestone("EnterGameForRound_ShowGame");
    OpenGamePanel(needShowAd);
}

}  // namespace tessavel
