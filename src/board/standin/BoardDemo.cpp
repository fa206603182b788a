/*
 * Puts a playable demo board on a canvas of its own. BuildBoardDemo makes the canvas and a host
 * behaviour and returns at once; the host's coroutine then waits for the game data, loads the
 * piece templates, continues a saved board or seeds a new one, and builds the level and its view.
 * The level is handed to GameDataManager as the current one, where the key handling and the quit
 * listener look it up. Success or failure goes out through the done callback in the options.
 */
#include "board/standin/BoardDemo.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "board/core/JigsawMain.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/standin/BoardStandInBuilder.h"
#include "board/standin/BoardViewStandIn.h"
#include "board/standin/PressReleaseStandIn.h"
#include "board/templates/PieceMaskLoader.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/Texture2DArray.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/DeviceClock.h"
#include "framework/LogUtility.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;

namespace {
constexpr float kBoardSide = 960.0f;
constexpr int kPictureSide = 1200;
constexpr std::int64_t kReadyLimitMs = 60000;

// BuildBoardDemo fills options and canvas after AddComponent returns, so the host relies on Start
// coming later than that call.
class BoardDemoHost : public engine::Behaviour {
public:
    BoardDemoOptions options;
    engine::Ref<engine::RectTransform> canvas;

protected:
    void Start() override { StartCoroutine(Run()); }
    // H hints a loose piece home and M drops one with the magnet, as the tray's buttons will.
    void Update() override {
        // The level becomes current before its pieces are built, so the keys wait for the whole
        // build and not just for a current level.
        if (!built_) return;
        const bool hint = engine::Input::GetKeyDown(engine::KeyCode::H);
        const bool magnet = engine::Input::GetKeyDown(engine::KeyCode::M);
        // With both keys pressed in one frame the magnet wins, and one item is used.
        if (hint || magnet) UseItem(magnet);
    }

private:
    engine::Routine Run();
    void UseItem(bool magnet);
    bool built_ = false;
    // Each way out of Run ends here. The callback is dropped after its call, so it reports once
    // and whatever it captured is let go.
    void Finish(bool built) {
        built_ = built;
        if (options.done) options.done(built);
        options.done = nullptr;
    }
};

// A board record with every piece placed: about a third locked home, the rest loose at seeded
// places over the board (grid: whole cells; shaped: anywhere).
template <class Keys>
std::unique_ptr<LevelGameSaveData> NewDemoRecord(const Keys& keys, bool round, int difficulty) {
    auto record = std::make_unique<LevelGameSaveData>();
    record->GameMode = round ? int(GameMode::Round) : int(GameMode::Normal);
    record->LevelDifficultyType = difficulty;
    record->PieceDataMap = DictionaryCache::GetFreeDictionary<Vector2, PieceGameData>(int(keys.size()));
    // The seed depends on the difficulty alone, so the same keys in the same order give the same
    // board on each run. Reordering the draws below changes every demo board.
    std::mt19937_64 random(0xB0A2Dull + std::uint64_t(difficulty));
    // 960 * 0.4 gives places from -384 to 384, which is 96 short of the half side of 480.
    std::uniform_real_distribution<float> where(-kBoardSide * 0.4f, kBoardSide * 0.4f);
    for (size_t i = 0; i < keys.size(); ++i) {
        PieceGameData d;
        const bool locked = random() % 3 == 0;
        d.PieceState = locked ? int(PieceStateID::Complete) : int(PieceStateID::Normal);
        // Braces evaluate left to right, so x is drawn before y. Locked pieces draw a place too,
        // which keeps the number of draws per piece independent of the state.
        d.Position = {where(random), where(random)};
        (*record->PieceDataMap)[keys[i]] = std::move(d);
    }
    return record;
}
}  // namespace

namespace {
// The loose piece of the largest group (the first one in table order among equals).
template <class P>
P* LooseGroupPiece(const OrderedMap<Vector2, engine::Ref<P>>& table) {
    // Stays null when no piece is loose. The comparison below is strict, so group sizes 2, 5, 5
    // pick the second piece, and a piece with an empty joint table is passed over.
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
    // An existing grid table settles the choice even when it has no loose piece left; the shaped
    // table is looked at when there is no grid table.
    if (level->PieceTable) {
        if (Piece* p = LooseGroupPiece(*level->PieceTable)) magnet ? p->MagnetHint() : void(p->Hint(nullptr));
    } else if (level->PieceTableForRound) {
        if (PieceForRound* p = LooseGroupPiece(*level->PieceTableForRound))
            magnet ? p->MagnetHint() : void(p->Hint());
    }
}

// The picture is painted on the first call and kept in the static, which goes on owning it;
// callers get a plain pointer to the same texture each time.
engine::Texture2D* BoardDemoPicture() {
    static std::unique_ptr<engine::Texture2D> picture = [] {
        auto t = std::make_unique<engine::Texture2D>(kPictureSide, kPictureSide);
        std::vector<engine::Color32> pixels(size_t(kPictureSide) * kPictureSide);
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x) {
                // u and v stay below 1, so red and green run from 40 to under 240 and blue from 60
                // to 210, all within a byte. At x = y = 600 the ring is 0.5 and the colour is
                // (140, 140, 135).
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

// The steps run in order over several frames, each load being waited out before its result is
// read. The flags the callbacks set live in the coroutine frame, which stays alive while it waits.
engine::Routine BoardDemoHost::Run() {
    GameDataManager& data = GameDataManager::Instance();
    // After the composed game's data start-up; the difficulty table is the demo's to load. The
    // start-up waits on the worker, so its limit is real time: a scripted run steps frames back
    // to back, far faster than 60 a second.
    const std::int64_t startedMs = DeviceClock::Instance().SteadyMilliseconds();
    // Without a ready function the wait is skipped altogether.
    while (options.ready && !options.ready()) {
        if (DeviceClock::Instance().SteadyMilliseconds() - startedMs > kReadyLimitMs) {
            LogUtility::LogError("Board demo: the game data did not start");
            Finish(false);
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
    // The entry for Six serves as the sign that the table is loaded; when it is found, nothing is
    // loaded again.
    if (!data.FindLevelDifficultyData(LevelDifficultyType::Six)) {
        bool over = false;
        data.LoadLevelDifficultyConfigData([&] { over = true; });
        while (!over) co_await engine::Wait::NextFrame();
    }
    data.KeepGameData.UseUnitPieceTemplate = true;
    const int difficulty = options.difficulty;

    LevelSetup setup;
    setup.ID = kBoardDemoLevelId;
    setup.Difficulty = static_cast<LevelDifficultyType>(difficulty);
    // Set by the callback and checked again after the co_await, so a table delivered later than
    // the awaited routine's end is still waited for. If it has already come, no extra frame
    // passes.
    bool loaded = false;
    if (options.round) {
        co_await GameTools::GetLevelDifficultyMaskForRoundConfig(difficulty, [&](auto table) {
            setup.TemplatesForRound = std::move(table);
            loaded = true;
        });
    } else {
        co_await GameTools::GetLevelDifficultyMaskConfig(difficulty, [&](auto table) {
            setup.Templates = std::move(table);
            loaded = true;
        });
    }
    while (!loaded) co_await engine::Wait::NextFrame();

    // A saved board of the demo level is continued.
    std::unique_ptr<LevelGameSaveData> saved;
    // Set even when the record comes back null, so having no saved board ends the wait and leads
    // to a new one.
    bool read = false;
    data.LoadLevelSaveData(kBoardDemoLevelId, [&](std::unique_ptr<LevelGameSaveData> r) {
        saved = std::move(r);
        read = true;
    });
    while (!read) co_await engine::Wait::NextFrame();
    const int mode = options.round ? int(GameMode::Round) : int(GameMode::Normal);
    // All demo boards are saved under one level id, so the record may belong to another mode or
    // difficulty. One saved at difficulty 2 is passed over when the demo opens at 3, since its
    // pieces would not match the templates loaded above.
    if (saved && saved->PieceDataMap && !saved->PieceDataMap->empty() && saved->GameMode == mode &&
        saved->LevelDifficultyType == difficulty) {
        setup.Record = std::move(saved);
    } else {
        std::vector<Vector2> keys;
        if (setup.Templates)
            for (auto& [key, t] : *setup.Templates) keys.push_back(key);
        if (setup.TemplatesForRound)
            for (auto& [key, t] : *setup.TemplatesForRound) keys.push_back(key);
        // Rows first, then columns: (2,0), (0,1), (1,0) become (1,0), (2,0), (0,1). The seeded
        // draws are dealt in this order, so a cell's place does not hang on the order of the
        // template table.
        std::sort(keys.begin(), keys.end(),
                  [](Vector2 a, Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        setup.Record = NewDemoRecord(keys, options.round, difficulty);
    }

    std::string error;
    auto level = LevelGameData::Create(std::move(setup), error);
    if (!level) {
        Finish(false);
        co_return;
    }
    // Taken before the pointer is moved into the game data below; the level object itself stays
    // where it is, so the reference remains good.
    LevelGameData& ref = *level;
    ref.GameTexture = BoardDemoPicture();
    // Shader mode: the unit array and the shared material.
    auto& store = engine::AssetStore::Instance();
    // Difficulty 0 takes the 256 array, and 1 and up the 192 one.
    auto unitArray = store.LoadAsync<engine::Texture2DArray>(difficulty < 1 ? "TemplateUnit/UnitArray_256"
                                                                            : "TemplateUnit/UnitArray_192");
    while (!unitArray.IsDone()) co_await engine::Wait::NextFrame();
    // A failed load does not stop the demo: the level goes on without the shared material set
    // here.
    if (unitArray.Succeeded() && unitArray.Result()) {
        JigsawMain* main = JigsawMain::Instance();
        if (!main) main = engine::GameObject::Create("JigsawMain")->AddComponent<JigsawMain>();
        // The array is read through the handle, so the material has to be made before the handle
        // is moved into the level.
        ref.PieceMat = main->CreateSharedMat(ref.GameTexture.get(), unitArray.Result().get());
        ref.SetUnitArrayHandle(std::move(unitArray));
    }
    data.CurrLevelGameData = std::move(level);
    BoardViewStandIn* view = BoardViewStandIn::Create(canvas.get(), ref, {kBoardSide, kBoardSide});
    view->LoadGameView();
    // An empty string means the pieces were built; any text is an error and ends the demo as
    // failed.
    error = BoardStandInBuilder::Build(ref, 0xDE30ull);
    if (!error.empty()) {
        Finish(false);
        co_return;
    }
    // Saved once the pieces stand, so that the next run can find this board and continue it.
    data.SaveLevelData(true);
    Finish(true);
}

void BuildBoardDemo(BoardDemoOptions options) {
    engine::GameObject* canvasObj = engine::GameObject::CreateWith<engine::RectTransform>("BoardDemoCanvas");
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    // Made before the board view, so as an earlier sibling it is drawn behind it. Anchors at
    // opposite corners with no size delta stretch it over the whole canvas.
    auto* background = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>("Background", canvasObj->transform())
            ->transform());
    background->SetAnchorMin({0, 0});
    background->SetAnchorMax({1, 1});
    background->SetSizeDelta({0, 0});
    auto* image = background->gameObject()->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.12f, 0.12f, 0.14f, 1));
    image->SetRaycastTarget(false);
    // The demo's level holds engine assets: it is left before the engine goes at exit.
    engine::Application::Instance().AddQuitListener([] {
        GameDataManager& data = GameDataManager::Instance();
        // There may be no level if the demo stopped early; otherwise ExitGame runs while the level
        // still exists, and then the pointer is dropped.
        if (LevelGameData* level = CurrentLevelGameData()) level->ExitGame();
        data.CurrLevelGameData.reset();
    });
    PressReleaseStandIn::Create(canvasObj->transform());
    // Pieces are lifted and dragged with the mouse (touch 0) or a finger.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* host = canvasObj->AddComponent<BoardDemoHost>();
    host->options = std::move(options);
    host->canvas = static_cast<engine::RectTransform*>(canvasObj->transform());
}

}  // namespace tessavel
