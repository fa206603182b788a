#include "demos/BoardDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "board/core/AreaData.h"
#include "board/core/JigsawMain.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "level/standin/BlockStandIn.h"
#include "level/standin/BoardStandInBuilder.h"
#include "level/standin/BoardViewStandIn.h"
#include "level/standin/LoadingStandIn.h"
#include "gamedata/board/templates/PieceMaskLoader.h"
#include "demos/DemoScene.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/Texture2DArray.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/File.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "level/launch/GameManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

using engine::Vector2;

namespace {
constexpr float kBoardSide = 960.0f;
constexpr int kPictureSide = 2048;
// The tray's cells are made a few frames after the board.
constexpr float kGuideDelay = 0.5f;

class BoardDemoHost : public engine::Behaviour {
public:
    engine::Routine Run();
    BoardDemoOptions options;
    engine::Ref<engine::RectTransform> canvas;

    void Finish(bool built) {
        built_ = built;
        if (built && options.round) LockFirstArea();
        // The in-level screen's entry asks for the first-move guide once, its tray laid out.
        if (built)
            DelayTaskManager::Instance().DelayToDo(kGuideDelay, [block = options.block] {
                EventManager::Instance().FireNameEvent(block ? EventName::ShowBlockClickGuide
                                                             : EventName::ShowFirstLevelClickGuide);
            });
        if (options.done) options.done(built);
        options.done = nullptr;
    }

protected:
    void Start() override { StartCoroutine(Run()); }
    void Update() override;
    // Quitting leaves the level as Escape does, its board saved: behaviours hear the quit before
    // the save queue's own quit step, which then writes it.
    void OnApplicationQuit() override {
        if (CurrentLevelGameData()) GameTools::GameOverSaveData(false);
    }

private:
    void UseItem(bool magnet);
    void LockFirstArea();
    bool built_ = false;
};

// A board record with every piece placed: about a third locked home, the rest loose at seeded
// places over the board (grid: whole cells; shaped: anywhere).
template <class Keys>
std::unique_ptr<LevelGameSaveData> NewDemoRecord(const Keys& keys, bool round, int difficulty, bool rotate,
                                                 bool tray) {
    auto record = std::make_unique<LevelGameSaveData>();
    record->Rotate = rotate;
    record->GameMode = round ? int(GameMode::Round) : int(GameMode::Normal);
    record->LevelDifficultyType = difficulty;
    record->PieceDataMap = DictionaryCache::GetFreeDictionary<Vector2, PieceGameData>(int(keys.size()));
    std::mt19937_64 random(0xB0A2Dull + std::uint64_t(difficulty));
    std::uniform_real_distribution<float> where(-kBoardSide * 0.4f, kBoardSide * 0.4f);
    for (size_t i = 0; i < keys.size(); ++i) {
        PieceGameData d;
        const bool locked = random() % 3 == 0;
        d.PieceState =
            locked ? int(PieceStateID::Complete) : int(tray ? PieceStateID::InBox : PieceStateID::Normal);
        // A shaped board with its tray: the builder places the frame pieces, the rest wait in it.
        if (round && tray) d.PieceState = int(PieceStateID::InBox);
        d.Position = {where(random), where(random)};
        // A turning board's loose pieces lie a seeded number of quarter turns from upright.
        if (rotate && !locked) d.CurPieceDirection = int(random() % 4) * 90;
        (*record->PieceDataMap)[keys[i]] = std::move(d);
    }
    return record;
}
}  // namespace

namespace {
// The loose piece of the largest group (the first one in table order among equals).
template <class P>
P* LooseGroupPiece(const OrderedMap<Vector2, engine::Ref<P>>& table) {
    P* best = nullptr;
    size_t bestSize = 0;
    for (auto& [key, ref] : table) {
        P* p = ref.get();
        if (!p || !p->LevelData || p->LevelData->PieceState != int(PieceStateID::Normal)) continue;
        const size_t size = p->JointPieces().size();
        if (size > bestSize) best = p, bestSize = size;
    }
    return best;
}
}  // namespace

void BoardDemoHost::UseItem(bool magnet) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) return;
    if (level->PieceTable) {
        if (Piece* p = LooseGroupPiece(*level->PieceTable)) magnet ? p->MagnetHint() : void(p->Hint(nullptr));
    } else if (level->PieceTableForRound) {
        if (PieceForRound* p = LooseGroupPiece(*level->PieceTableForRound))
            magnet ? p->MagnetHint() : void(p->Hint());
    }
}

// A shaped board split into areas is played one area at a time, as the level's area choice will
// lock it: the first unfinished one, its mask over the board once the zoom has focused it.
void BoardDemoHost::LockFirstArea() {
    LevelGameData* level = CurrentLevelGameData();
    AreaData* areas = level ? level->AreaData.get() : nullptr;
    if (!areas || areas->GetAreaCount() < 2) return;
    const int area = areas->GetUnCompleteAreaIndex();
    if (area < 1) return;
    // The zoom takes the lock on the next frame.
    areas->SetLockAreaIndex(area, false, true, false, true);
}

engine::Texture2D* BoardDemoPicture() {
    static std::unique_ptr<engine::Texture2D> picture = [] {
        auto t = std::make_unique<engine::Texture2D>(kPictureSide, kPictureSide);
        std::vector<engine::Color32> pixels(size_t(kPictureSide) * kPictureSide);
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x) {
                const float u = float(x) / kPictureSide, v = float(y) / kPictureSide;
                const float ring = 0.5f + 0.5f * std::sin(std::hypot(u - 0.5f, v - 0.5f) * 40.0f);
                pixels[size_t(y) * kPictureSide + size_t(x)] =
                    engine::Color32(std::uint8_t(40 + 200 * u), std::uint8_t(40 + 200 * v),
                                    std::uint8_t(60 + 150 * ring), 255);
            }
        t->SetPixels32(pixels);
        t->Apply(false);
        t->SetName("BoardDemoPicture");
        return t;
    }();
    return picture.get();
}

engine::Routine BoardDemoHost::Run() {
    GameDataManager& data = GameDataManager::Instance();
    // After the composed game's data start-up. The start-up waits on the worker, so its limit is
    // real time: a scripted run steps frames back to back, far faster than 60 a second.
    bool started = false;
    co_await WaitForGameData(options.ready, "Board demo", &started);
    if (!started) {
        Finish(false);
        co_return;
    }
    data.KeepGameData.UseUnitPieceTemplate = !(options.atlas && !options.round);
    const int difficulty = options.difficulty;
    const bool block = options.block && !options.round;
    const bool round = options.round && !block;
    const int levelId = block ? kBlockDemoLevelId : kBoardDemoLevelId;

    // The demo's picture is its level's downloaded picture, so the level opens offline too.
    const std::string picturePath = FileConfig::GetLevelImagePersistentPath(levelId, false);
    if (!FileUtility::FileExisted(picturePath)) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(picturePath).parent_path(), ignored);
        engine::EncodeResult png = BoardDemoPicture()->EncodeToPNG();
        std::string error;
        if (!png.ok() || !engine::File::WriteAtomic(picturePath, png.bytes, &error))
            LogUtility::LogWarning("Board demo: the picture was not written: " + error + png.error);
    }

    LoadingStandInOptions loading;
    loading.fallbackPicture = [] { return BoardDemoPicture(); };
    loading.newRecord = [rotate = options.rotate, tray = options.tray, block](
                            int, int difficultyId, GameMode mode, const std::vector<Vector2>& cells) {
        if (block) return BlockStandIn::PresetRecord(difficultyId, cells);
        return NewDemoRecord(cells, mode == GameMode::Round, difficultyId, rotate, tray);
    };
    engine::Ref<BoardDemoHost> self = this;
    loading.built = [self](bool built) {
        if (self) self->Finish(built);
    };
    auto newRecord = loading.newRecord;
    LoadingStandIn::Register(engine::AssetStore::Instance(), std::move(loading));
    const auto level = static_cast<LevelDifficultyType>(difficulty);
    const GameMode mode = round ? GameMode::Round : GameMode::Normal;
    // The grid and shaped demos are a tap on their gallery picture: a first run leaves the demo's
    // board as the picture's saved board, in progress, so the tap continues it at its difficulty.
    const LevelInfoBaseData* picture = block ? nullptr : data.GetLevelInfoData(LevelType::Others, levelId);
    if (!picture) {
        // The block level, and a demo on content without the gallery, open through the main
        // path's loading screen with the demo's board.
        LevelInfoActivityData info;
        info.ID = levelId;
        info.LevelType = int(LevelType::Others);
        info.LevelDifficulty = difficulty;
        info.ActivityLevelType = block ? ActivityLevelType::Block : ActivityLevelType::Normal;
        info.GameMode = int(mode);
        LoadingStandIn::RegisterDemoEntry(engine::AssetStore::Instance());
        LevelSession::Instance().EnterActivityLevel(info);
        co_return;
    }
    if (!data.CheckLevelInProgress(levelId) || !data.CheckHaveLevelSaveData(levelId)) {
        std::vector<Vector2> cells;
        bool loaded = false;
        if (round)
            co_await GameDataManager::GetLevelDifficultyMaskForRoundConfig(level, [&](auto table) {
                if (table)
                    for (auto& [key, t] : *table) cells.push_back(key);
                loaded = true;
            });
        else
            co_await GameDataManager::GetLevelDifficultyMaskData(level, [&](auto table) {
                if (table)
                    for (auto& [key, t] : *table) cells.push_back(key);
                loaded = true;
            });
        while (!loaded) co_await engine::Wait::NextFrame();
        std::sort(cells.begin(), cells.end(),
                  [](Vector2 a, Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        std::unique_ptr<LevelGameSaveData> record = newRecord(levelId, difficulty, mode, cells);
        record->LevelType = int(LevelType::Others);
        data.SaveLevelSaveData(levelId, record.get());
        data.UpdateUnlockChargeAndInProgressLevelList(levelId, int(LevelType::Others), mode, record.get());
        data.FlushPendingSaves();
    }
    GameManager::Instance().ClickLevel(*picture, true, false, {});
}

void BoardDemoHost::Update() {
    // Escape leaves the level for home, its board saved.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && CurrentLevelGameData()) {
        LevelSession::Instance().ForceExitGame(true);
        return;
    }
    // H hints a loose piece home and M drops one with the magnet, as the tray's buttons will.
    // A block level answers its own hint button; M hands its slots the magnet the combo bar pays.
    if (!built_) return;
    const bool hint = engine::Input::GetKeyDown(engine::KeyCode::H);
    const bool magnet = engine::Input::GetKeyDown(engine::KeyCode::M);
    if (options.block) {
        if (magnet) EventManager::Instance().PostNameEvent(EventName::MagnetHint);
        return;
    }
    if (hint || magnet) UseItem(magnet);
}

void BuildBoardDemo(BoardDemoOptions options) {
    // Its board saved by the host's quit step, the level is left before the engine goes.
    engine::GameObject* canvasObj = BuildDemoCanvas("BoardDemoCanvas");
    // Presses reach the pieces through the scene's event system.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* host = canvasObj->AddComponent<BoardDemoHost>();
    host->options = std::move(options);
    host->canvas = static_cast<engine::RectTransform*>(canvasObj->transform());
}

}  // namespace tessavel
