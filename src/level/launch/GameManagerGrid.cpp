// The grid board builders: EnterGame (the piece atlas composed on the main thread within the frame
// budget), EnterGameForNormalQuickly (composed on the worker through PieceAtlas, falling back to
// EnterGame) and EnterGameUseUnitTemplate (no atlas: the shared piece material over the unit
// shapes). Pixel work runs on bottom-up arrays (BuilderPixels.h).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/const/AppConst.h"
#include "gamedata/services/DeviceTools.h"
#include "board/core/JigsawMain.h"
#include "board/core/LevelGameData.h"
#include "board/atlas/PieceAtlas.h"
#include "board/core/Piece.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/DeferredFree.h"
#include "engine/core/GameObject.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/widgets/ArrayPool.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/launch/BuilderPixels.h"
#include "level/launch/GameManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Color32;
using engine::Vector2;

namespace {

constexpr int kCellsPerYield = 101;

void LogMemory(const char* tag) {
    if (AppConst::LogOpen) GameTools::PrintMemory(tag);
}

void LogMilliseconds(const std::string& text, double since) {
    if (AppConst::LogOpen) LogUtility::Log(text + std::to_string(std::lround((builders::Now() - since) * 1000.0)));
}

// A cell buffer borrowed from the shared pool; given back cleared however the routine ends.
class CellBuffer {
public:
    explicit CellBuffer(size_t n) : pixels_(ArrayPool<Color32>::Shared().Rent(n)), size_(n) {}
    ~CellBuffer() {
        std::fill(pixels_.begin(), pixels_.end(), Color32(0, 0, 0, 0));
        ArrayPool<Color32>::Shared().Return(std::move(pixels_));
    }
    CellBuffer(const CellBuffer&) = delete;
    CellBuffer& operator=(const CellBuffer&) = delete;
    void Clear() { std::fill(pixels_.begin(), pixels_.begin() + std::ptrdiff_t(size_), Color32(0, 0, 0, 0)); }
    Color32& operator[](size_t i) { return pixels_[i]; }
    const Color32* data() const { return pixels_.data(); }

private:
    std::vector<Color32> pixels_;
    size_t size_;
};

// A mask load that is given back if the routine ends while it is still held.
struct HeldMask {
    engine::AssetHandle<engine::Texture2D> handle;
    bool held = false;
    ~HeldMask() { Drop(); }
    void Drop() {
        if (held) handle.Release();
        held = false;
    }
};

// One cell's window: where it starts in the picture and how far it runs, and where the picture's
// first pixel lands in the cell's block of the mask (a quarter piece in on the picture's first edge).
struct CellWindow {
    int x0, y0, w, h, mx0, my0;
};

// The window of cell (r, c): r runs along x, c along y. Inner cells take 1.5 piece widths of
// picture, edge cells 1.25 on the edge's axis.
CellWindow WindowOf(int r, int c, int rows, int columns, int T, int pw, int ph, int cw) {
    const int q0w = int(std::floor(0.25 * pw)), q5w = int(std::floor(1.25 * pw));
    const int q0h = int(std::floor(0.25 * ph)), q5h = int(std::floor(1.25 * ph));
    CellWindow win{int(std::floor(r * pw - 0.25 * pw)), int(std::floor(c * ph - 0.25 * ph)), cw, cw, 0, 0};
    if (r == 0) win.w = q5w, win.x0 = 0, win.mx0 = q0w;
    if (c == 0) win.h = q5h, win.y0 = 0, win.my0 = q0h;
    if (r == rows - 1) win.w = q5w, win.x0 = T - q5w;
    if (c == columns - 1) win.h = q5h, win.y0 = T - q5h;
    return win;
}

// Runs the picture's part of one cell through its mask block into the cell buffer (cleared first).
// A mask pixel whose red is 128 or more takes the picture's colour shifted by G - B, with the red as
// alpha; the others stay transparent black.
void ComposeCell(const CellWindow& win, int r, int c, int cw, int ch, int Wm, int T,
                 const std::vector<Color32>& mask, const std::vector<Color32>& picture, CellBuffer& buffer) {
    buffer.Clear();
    for (int i = 0; i < win.h; ++i)
        for (int j = 0; j < win.w; ++j) {
            const int mx = j + win.mx0, my = i + win.my0;
            const Color32 m = mask[size_t(r * cw + mx) + size_t(c * ch + my) * size_t(Wm)];
            if (m.r < 128) continue;
            const Color32 p = picture[size_t(win.x0 + j) + size_t(win.y0 + i) * size_t(T)];
            const int d = int(m.g) - int(m.b);
            buffer[size_t(mx) + size_t(my) * size_t(cw)] =
                Color32(std::uint8_t(GameManager::ClampToByte(p.r + d)),
                        std::uint8_t(GameManager::ClampToByte(p.g + d)),
                        std::uint8_t(GameManager::ClampToByte(p.b + d)), m.r);
        }
}

// Whether every cell's window lies inside the picture, its mask block and the atlas.
std::string CheckWindows(int rows, int columns, int T, int pw, int ph, int cw, int ch, int Wm, int Hm) {
    if (pw < 1 || ph < 1 || cw < 1 || ch < 1) return "the grid is finer than the picture or the mask";
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const CellWindow win = WindowOf(r, c, rows, columns, T, pw, ph, cw);
            const bool inPicture = win.x0 >= 0 && win.y0 >= 0 && win.x0 + win.w <= T && win.y0 + win.h <= T;
            const bool inCell = win.mx0 + win.w <= cw && win.my0 + win.h <= ch;
            const bool inAtlas = (r + 1) * cw <= Wm && (c + 1) * ch <= Hm && (r + 1) * ch <= Wm &&
                                 (c + 1) * cw <= Hm;
            if (!inPicture || !inCell || !inAtlas)
                return "cell (" + std::to_string(c) + ", " + std::to_string(r) + ") does not fit the " +
                       std::to_string(T) + " picture and the " + std::to_string(Wm) + " x " +
                       std::to_string(Hm) + " mask";
        }
    return {};
}

// What every grid builder checks of the level model before its own work.
std::string CheckGridModel(const LevelGameData& level) {
    if (!level.LevelGameSaveData || !level.LevelGameSaveData->PieceDataMap) return "the level has no board record";
    if (!level.LevelDifficultyMaskData) return "the level has no piece templates";
    if (!level.PieceTable || !level.AllInBoxPieceData) return "the level has no piece tables";
    const int rows = level.LevelDifficultyData.RowCount, columns = level.LevelDifficultyData.ColumnCount;
    if (rows < 1 || columns < 1) return "the difficulty has no grid";
    if (level.LevelDifficultyMaskData->size() != size_t(rows) * size_t(columns))
        return "the piece templates do not match the " + std::to_string(columns) + " x " + std::to_string(rows) +
               " grid";
    return {};
}

// The level model the routine builds, taken when it starts; null (the failure reported) when there
// is none or it cannot be built.
LevelGameData* TakeGridModel(const char* routine) {
    LevelGameData* level = CurrentLevelGameData();
    const std::string error = level ? CheckGridModel(*level) : "no level model";
    if (error.empty()) return level;
    GameManager::Instance().FailEnter(std::string(routine) + ": " + error, false);
    return nullptr;
}

// Piece creation over every cell, a yield after every 101, and sooner when the frame's slice is
// spent.
engine::Routine MakeAllGridPieces(LevelGameData& level, bool& made) {
    const LevelHandle handle = level.Handle();
    const int rows = level.LevelDifficultyData.RowCount, columns = level.LevelDifficultyData.ColumnCount;
    const double slice = builders::SliceBudget();
    double sliceStart = builders::WorkClock();
    int count = 0;
    std::string error;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (!GameManager::MakeGridPiece(level, Vector2(float(c), float(r)), builders::Pick, error)) {
                GameManager::Instance().FailEnter("grid pieces: " + error, false);
                co_return;
            }
            if (++count % kCellsPerYield == 0 || builders::WorkClock() - sliceStart >= slice) {
                builders::NoteSliceYield();
                co_await engine::Wait::NextFrame();
                if (!handle) co_return;
                sliceStart = builders::WorkClock();
            }
        }
    made = true;
}

// The end every grid builder shares: MaxComboCount, progress 7 and the screen.
engine::Routine FinishGrid(LevelGameData& level, const char* routine, double pixelStart, bool needShowAd);

// Piece creation over every cell on its own (a yield after every 101), then the shared end.
engine::Routine PiecesThenFinish(LevelGameData& level, const char* routine, double pixelStart, bool needShowAd) {
    const LevelHandle handle = level.Handle();
    const double piecesStart = builders::Now();
    bool made = false;
    co_await MakeAllGridPieces(level, made);
    if (!handle || !made) co_return;
    LogMilliseconds("加载图块耗时 => ", piecesStart);
    co_await engine::Wait::NextFrame();
    if (!handle) co_return;
    co_await FinishGrid(level, routine, pixelStart, needShowAd);
}

engine::Routine FinishGrid(LevelGameData& level, const char* routine, double pixelStart, bool needShowAd) {
    GameManager::FixMaxComboCount(level, int(level.AllInBoxPieceData->size()));
    LogMilliseconds("像素处理总耗时 => ", pixelStart);
    GameTools::UpdateLoadingProgress(7);
    co_await engine::Wait::NextFrame();
    builders::Milestone(std::string(routine) + "_ShowGame");
    GameManager::Instance().OpenGamePanel(needShowAd);
}

}  // namespace

int GameManager::EnterGameMaskSide(int difficultyId) {
    switch (difficultyId) {
        case -2:
            return 1032;
        case 0:
            return 1548;
        case 1:
            return 1536;
        case 2:
            return 1920;
        case 3:
        case 4:
        case 6:
            return 2040;
        default:
            return 0;
    }
}

std::string GameManager::EnterGameMaskKey(int difficultyId) {
    const bool little = difficultyId == 3 || difficultyId == 4 || difficultyId == 6;
    return "Mask/" + std::to_string(difficultyId) + (little ? "_little" : "");
}

void GameManager::FixMaxComboCount(LevelGameData& level, int inTray) {
    LevelGameSaveData& save = *level.LevelGameSaveData;
    if (save.MaxComboCount != 0) return;
    const bool block = level.ActivityLevelType == ActivityLevelType::Block ||
                       level.ActivityLevelType == ActivityLevelType::CanjuBlock;
    save.MaxComboCount = block ? save.XuanxiangCount : inTray;
}

bool GameManager::MakeGridPiece(LevelGameData& level, Vector2 key, const std::function<int(int)>& pick,
                                std::string& error) {
    PieceGameData& state = builders::StateOf(*level.LevelGameSaveData, key, pick);
    auto t = level.LevelDifficultyMaskData->find(key);
    if (t == level.LevelDifficultyMaskData->end()) {
        error = "no template for cell (" + std::to_string(int(key.x)) + ", " + std::to_string(int(key.y)) + ")";
        return false;
    }
    if (state.PieceState == int(PieceStateID::InBox)) {
        auto& tray = *level.AllInBoxPieceData;
        tray.insert(tray.begin() + pick(int(tray.size())), t->second);
        return true;
    }
    engine::GameObject* go = ObjectPoolManager::Instance().GetObj(kPieceTemplate, LevelGameData::PiecePoolName);
    Piece* piece = go ? go->GetComponent<Piece>() : nullptr;
    if (!piece) {
        error = std::string("the piece template ") + kPieceTemplate + " cannot be made";
        return false;
    }
    piece->TemplateData = t->second;
    piece->LevelData = &state;
    // Named by cell, so a script can find it.
    go->SetName("Piece_" + std::to_string(int(key.x)) + "_" + std::to_string(int(key.y)));
    (*level.PieceTable)[key] = piece;
    return true;
}

engine::Routine GameManager::EnterGame(bool needShowAd) {
    static constexpr const char* kName = "EnterGame";
    co_await engine::Wait::NextFrame();
    LevelGameData* level = TakeGridModel(kName);
    if (!level) co_return;
    const LevelHandle handle = level->Handle();
    const LevelDifficultyData difficulty = level->LevelDifficultyData;
    const int rows = difficulty.RowCount, columns = difficulty.ColumnCount;
    bool arrived = false;
    co_await builders::AwaitPicture(*level, "EnterGame", "EnterGame_LoadGameTextureOver", true, true, arrived);
    if (!arrived) co_return;

    const int side = EnterGameMaskSide(difficulty.ID);
    if (side == 0) {
        FailEnter("EnterGame: difficulty " + std::to_string(difficulty.ID) + " has no mask side", false);
        co_return;
    }
    LogMemory("EnterGame 1");
    bool fitted = false;
    co_await builders::FitPictureOffMain(*level, side * 2 / 3, side * 2 / 3, kName, fitted);
    if (!handle || !fitted) co_return;
    LogMemory("EnterGame 2");
    co_await engine::Wait::Seconds(0.1f);
    if (!handle) co_return;

    builders::Milestone("EnterGame_ScaleGameTextureOver");
    engine::Texture2D* picture = level->GameTexture.get();
    const int T = picture->width();
    std::vector<Color32> pictureColors = builders::ReadBottomUp(*picture);
    LogMemory("EnterGame 3");
    co_await engine::Wait::Seconds(0.1f);
    if (!handle) co_return;

    const std::string maskKey = EnterGameMaskKey(difficulty.ID);
    HeldMask mask{engine::AssetStore::Instance().LoadAsync<engine::Texture2D>(maskKey), true};
    while (!mask.handle.IsDone()) {
        co_await engine::Wait::Seconds(0.1f);
        if (!handle) co_return;
    }
    if (!mask.handle.Succeeded() || !mask.handle.Result()) {
        mask.held = mask.handle.Succeeded();
        FailEnter("EnterGame: no mask " + maskKey, false);
        co_return;
    }
    mask.handle.Result()->SetName(maskKey);
    co_await engine::Wait::NextFrame();
    if (!handle) co_return;

    builders::Milestone("EnterGame_LoadMaskOver");
    const engine::Texture2D& maskTexture = *mask.handle.Result();
    const int Wm = maskTexture.width(), Hm = maskTexture.height();
    if (Wm != side || Hm != side) {
        FailEnter("EnterGame: the mask " + maskKey + " is " + std::to_string(Wm) + " x " + std::to_string(Hm) +
                      ", not " + std::to_string(side) + " square",
                  false);
        co_return;
    }
    // The mask's tens of megabytes are read on a worker: the mask stays held until it is done.
    std::vector<Color32> maskColors;
    const engine::ImageView maskView(maskTexture);
    auto readMask = [maskView] { return PieceAtlas::ReadBottomUp(maskView); };
    co_await builders::OffMain(handle, std::move(readMask), maskColors);
    if (!handle) co_return;
    mask.Drop();
    LogMemory("EnterGame 4");
    const size_t atlasSize = size_t(Wm) * size_t(Hm);
    if (maskColors.size() != atlasSize || pictureColors.size() != size_t(T) * size_t(T)) {
        FailEnter("EnterGame: the pixels of the mask or the picture could not be read", false);
        co_return;
    }
    co_await engine::Wait::Seconds(0.1f);
    if (!handle) co_return;
    // The atlas's tens of megabytes are cleared on a worker, in frames of their own, not the mask's.
    std::vector<Color32> atlas;
    auto clearAtlas = [atlasSize] { return std::vector<Color32>(atlasSize, Color32(0, 0, 0, 0)); };
    co_await builders::OffMain(handle, std::move(clearAtlas), atlas);
    co_await engine::Wait::NextFrame();
    if (!handle) co_return;

    GameTools::UpdateLoadingProgress(6);
    const int pw = T / columns, ph = T / rows, cw = Wm / columns, ch = Hm / rows;
    std::string error = CheckWindows(rows, columns, T, pw, ph, cw, ch, Wm, Hm);
    if (!error.empty()) {
        FailEnter("EnterGame: " + error, false);
        co_return;
    }
    const double pixelStart = builders::Now();
    const double slice = builders::SliceBudget();
    double frameStart = builders::WorkClock();
    {
        CellBuffer buffer(size_t(cw) * size_t(ch));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const CellWindow win = WindowOf(r, c, rows, columns, T, pw, ph, cw);
                ComposeCell(win, r, c, cw, ch, Wm, T, maskColors, pictureColors, buffer);
                if (!MakeGridPiece(*level, Vector2(float(c), float(r)), builders::Pick, error)) {
                    FailEnter("EnterGame: " + error, false);
                    co_return;
                }
                // The block of cw x ch pixels with its lower-left corner at (r * ch, c * cw).
                const int bx = r * ch, by = c * cw;
                for (int y = 0; y < ch; ++y)
                    std::copy_n(buffer.data() + size_t(y) * size_t(cw), cw,
                                atlas.begin() + std::ptrdiff_t(size_t(bx) + size_t(by + y) * size_t(Wm)));
                if (builders::WorkClock() - frameStart >= slice) {
                    builders::NoteSliceYield();
                    co_await engine::Wait::NextFrame();
                    if (!handle) co_return;
                    frameStart = builders::WorkClock();
                }
            }
    }
    engine::FreeLater(maskColors);
    engine::FreeLater(pictureColors);
    builders::Milestone("EnterGame_GeneratePiecesOver");
    LogMemory("EnterGame 5");
    // The last slice of cells filled this frame: the atlas's texture is made in the next, its
    // pixels on a worker, which lets the array go.
    co_await engine::Wait::NextFrame();
    if (!handle) co_return;
    engine::PreparedImage atlasPixels;
    auto prepareAtlas = [colors = std::move(atlas), Wm, Hm]() mutable {
        return builders::PrepareTexturePixels(std::move(colors), Wm, Hm);
    };
    co_await builders::OffMain(handle, std::move(prepareAtlas), atlasPixels);
    if (!handle) co_return;
    level->PieceTexture = builders::WrapTexture(std::move(atlasPixels), builders::kAtlasName);
    co_await engine::Wait::Seconds(0.1f);
    if (!handle) co_return;
    level->GameTexture->Apply(false, true);
    LogMemory("EnterGame 10");
    co_await FinishGrid(*level, kName, pixelStart, needShowAd);
}

engine::Routine GameManager::EnterGameForNormalQuickly(bool needShowAd) {
    static constexpr const char* kName = "EnterGameForNormalQuickly";
    co_await engine::Wait::NextFrame();
    LevelGameData* level = TakeGridModel(kName);
    if (!level) co_return;
    const LevelHandle handle = level->Handle();
    const LevelDifficultyData difficulty = level->LevelDifficultyData;
    bool arrived = false;
    co_await builders::AwaitPicture(*level, "EnterGameForNormalQuickly", "EnterGameForNormalQuickly_LoadGameTextureOver", false, true, arrived);
    if (!arrived) co_return;

    const std::string maskKey = "Mask/" + std::to_string(difficulty.ID);
    HeldMask mask{engine::AssetStore::Instance().LoadAsync<engine::Texture2D>(maskKey), true};
    while (!mask.handle.IsDone()) {
        co_await engine::Wait::NextFrame();
        if (!handle) co_return;
    }
    mask.held = mask.handle.Succeeded();
    std::shared_ptr<engine::Texture2D> maskTexture = mask.handle.Result();
    // A mask that is missing, unreadable or not square cannot be composed: the slow road can.
    const bool readable = maskTexture && maskTexture->isReadable() && maskTexture->pixels() &&
                          maskTexture->width() == maskTexture->height() && maskTexture->width() >= 3;
    if (!readable) {
        LogUtility::LogWarning("EnterGameForNormalQuickly: the mask " + maskKey + " cannot be read");
        builders::Milestone("EnterGameForNormalQuickly_GotoEnterGame");
        mask.Drop();
        co_await EnterGame(needShowAd);
        co_return;
    }
    maskTexture->SetName(maskKey);
    const int Wm = maskTexture->width();
    builders::Milestone("EnterGameForNormalQuickly_LoadMaskOver");
    co_await engine::Wait::NextFrame();
    if (!handle) co_return;

    bool fitted = false;
    co_await builders::FitPictureOffMain(*level, Wm * 2 / 3, Wm * 2 / 3, kName, fitted);
    if (!handle || !fitted) co_return;
    co_await engine::Wait::NextFrame();
    if (!handle) co_return;
    builders::Milestone("EnterGameForNormalQuickly_ScaleGameTextureOver");

    // The composer reads both arrays now, gives the mask back to the store, and answers on a later
    // frame on the main thread.
    GameTools::UpdateLoadingProgress(6);
    const double pixelStart = builders::Now();
    struct Answer {
        bool over = false;
        std::unique_ptr<engine::Texture2D> atlas;
    };
    auto answer = std::make_shared<Answer>();
    // The composer holds the mask alone from here: its pixels are then handed over, not copied.
    mask.held = false;
    mask.handle = {};
    builders::ComposeOnWorker(*level->GameTexture, std::move(maskTexture), difficulty.RowCount,
                              difficulty.ColumnCount, [answer](std::unique_ptr<engine::Texture2D> atlas) {
                                  answer->atlas = std::move(atlas);
                                  answer->over = true;
                              });
    builders::Milestone("EnterGameForNormalQuickly_GetGameColorOver");
    level->GameTexture->Apply(false, true);
    const Answer* state = answer.get();
    while (!state->over) {
        co_await engine::Wait::NextFrame();
        if (!handle) co_return;
    }
    LogMilliseconds("像素处理结束，耗时 => ", pixelStart);
    if (!answer->atlas) {
        // The picture is loaded again from its file by the slow road.
        builders::Milestone("EnterGameForNormalQuickly_GotoEnterGame");
        level->GameTexture.reset();
        level->FittedGameTexture.reset();
        co_await EnterGame(needShowAd);
        co_return;
    }
    level->PieceTexture = std::move(answer->atlas);
    builders::Milestone("EnterGameForNormalQuickly_GeneratePiecesOver");
    co_await engine::Wait::NextFrame();
    if (!handle) co_return;

    co_await PiecesThenFinish(*level, kName, pixelStart, needShowAd);
}

engine::Routine GameManager::EnterGameUseUnitTemplate(bool needShowAd) {
    static constexpr const char* kName = "EnterGameForNormalQuickly";
    co_await engine::Wait::NextFrame();
    LevelGameData* level = TakeGridModel("EnterGameUseUnitTemplate");
    if (!level) co_return;
    const LevelHandle handle = level->Handle();
    const LevelDifficultyData difficulty = level->LevelDifficultyData;
    bool arrived = false;
    co_await builders::AwaitPicture(*level, "EnterGameUseUnitTemplate", "EnterGameForNormalQuickly_LoadGameTextureOver", false, true, arrived);
    if (!arrived) co_return;

    const int unitSide = difficulty.ID < 1 ? 256 : 192;
    const std::string arrayKey = "TemplateUnit/UnitArray_" + std::to_string(unitSide);
    engine::AssetHandle<engine::Texture2DArray> unitArray =
        engine::AssetStore::Instance().LoadAsync<engine::Texture2DArray>(arrayKey);
    while (!unitArray.IsDone()) {
        co_await engine::Wait::NextFrame();
        if (!handle) {
            unitArray.Release();
            co_return;
        }
    }
    const engine::Texture2DArray* array = unitArray.Succeeded() ? unitArray.Result().get() : nullptr;
    if (!array || array->width() != unitSide || array->height() != unitSide) {
        if (unitArray.Succeeded()) unitArray.Release();
        FailEnter("EnterGameUseUnitTemplate: " + arrayKey + (array ? " is not " + std::to_string(unitSide) +
                                                                         " square" : " is missing"),
                  false);
        co_return;
    }
    GameTools::UpdateLoadingProgress(6);
    const double pixelStart = builders::Now();
    engine::Texture2DArray* arrayTexture = unitArray.Result().get();
    level->SetUnitArrayHandle(std::move(unitArray));
    JigsawMain* main = JigsawMain::Instance();
    if (!main) main = engine::GameObject::Create("JigsawMain")->AddComponent<JigsawMain>();
    level->PieceMat = main->CreateSharedMat(level->GameTexture.get(), arrayTexture);
    if (!level->PieceMat) {
        FailEnter("EnterGameUseUnitTemplate: the shared piece material could not be made", false);
        co_return;
    }
    builders::Milestone("EnterGameForNormalQuickly_CreateSharedMatOver");

    co_await PiecesThenFinish(*level, kName, pixelStart, needShowAd);
}

}  // namespace tessavel
