/*
 * Turns a hand-over event from either loading screen into a playable board. The loading panel
 * packs its event into a LevelRequest, and StartBuild creates a StandInGameRoot whose Build
 * coroutine loads the tables and the saved record, creates the level model, gives it picture,
 * material and piece atlas, installs it as the current level and shows its pieces. Finish then
 * closes the loading panel and reports the outcome. After a successful build the root polls its
 * handle to the level and disposes of itself once the level is gone. Register has to run first, as
 * it supplies the options and the panel templates.
 */
#include "board/standin/LoadingStandIn.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/core/JigsawMain.h"
#include "board/core/LevelGameData.h"
#include "board/standin/AtlasRoute.h"
#include "board/standin/BoardShowStandIn.h"
#include "board/standin/BoardStandInBuilder.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/Texture2DArray.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "persistence/FileConfig.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;

namespace {

// One hand-over, as both loading screens receive it.
struct LevelRequest {
    int id = 0;
    LevelType levelType = LevelType::UnKnow;
    LevelDifficultyType difficulty = LevelDifficultyType::Six;
    bool rotate = false;
    GameMode mode = GameMode::Normal;
    ActivityLevelType type = ActivityLevelType::Normal;
    int activityIndex = 0;
    std::string panel;
};

// How many frames a table load may take before the hand-over gives up (the worker's pace decides).
constexpr int kLoadFrameLimit = 3600;

// The board's root: owns the picture and goes with the level once it has been torn down. A grid
// board lies in the in-level panel, which goes with it.
class StandInGameRoot final : public engine::Behaviour {
public:
    LevelHandle level;
    // The level's GameTexture may point at this texture, so the root keeps owning it for as long
    // as the board exists.
    std::unique_ptr<engine::Texture2D> picture;
    // Stays false through the whole build, because the level handle is empty for much of it and
    // Update would take that for a level already torn down.
    bool inPlay = false;
    bool inGamePanel = false;
    // The in-level panel the board lies in (grid or shaped).
    const char* panelName = GameTools::kGamePanelStandIn;

    engine::Routine Build(LevelRequest request);
    // The panel goes with the last board in it (a level opened meanwhile has its board there too).
    void Dispose() {
        // When another board shares the panel, only this object is destroyed; otherwise the panel
        // is removed and takes this object with it. A board that never reached a panel, such as
        // one whose model could not be created, leaves `panel` null and is destroyed by itself.
        engine::Transform* panel = inGamePanel ? transform()->parent() : nullptr;
        bool others = false;
        for (int i = 0; panel && i < panel->childCount(); ++i) {
            engine::Transform* child = panel->GetChild(i);
            if (child != transform() && child->gameObject()->GetComponent<StandInGameRoot>()) others = true;
        }
        if (panel && !others)
            UIManager::Instance().RemovePanel(panelName, {}, false);
        else
            engine::Destroy(gameObject());
    }

protected:
    void Update() override {
        if (inPlay && !level) Dispose();
    }
};

// Ends the hand-over for both outcomes. The callback comes last, so it runs after the loading
// panel's removal and, on failure, after ExitGame.
void Finish(const LevelRequest& request, bool built) {
    UIManager::Instance().RemovePanel(request.panel, {}, false);
    if (!built) {
        LogUtility::LogWarning("The level " + std::to_string(request.id) + " could not be built");
        GameTools::ExitGame();
    }
    if (auto& done = LoadingStandIn::Options().built) done(built);
}

// Null both for a file that cannot be read, which is passed over silently, and for one that cannot
// be decoded, which is logged; Build then turns to its fallback pictures.
std::unique_ptr<engine::Texture2D> ReadPicture(int levelId) {
    const std::string path = FileConfig::GetLevelImagePersistentPath(levelId, false);
    auto bytes = engine::File::ReadAllBytes(path);
    if (!bytes) return nullptr;
    std::string error;
    auto texture = engine::Texture2D::FromEncoded(*bytes, &error);
    if (!texture) LogUtility::LogWarning("The picture " + path + " is unreadable: " + error);
    return texture;
}

// Tries the configured parent first, then the UI root canvas, and creates a canvas of its own only
// when neither is there. A configured function that answers null counts as none.
engine::Transform* BoardParent() {
    if (auto& parent = LoadingStandIn::Options().boardParent)
        if (engine::Transform* t = parent()) return t;
    if (engine::RectTransform* canvas = UIManager::Instance().rootCanvas()) return canvas;
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("GameCanvasStandIn");
    canvas->AddComponent<engine::Canvas>();
    return canvas->transform();
}

void StartBuild(LevelRequest request) {
    engine::Transform* parent = BoardParent();
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("GameViewStandIn", parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // Under every panel.
    rect->SetAsFirstSibling();
    auto* root = go->AddComponent<StandInGameRoot>();
    // The coroutine belongs to the root and not to the loading panel, which Finish removes before
    // Build has returned.
    root->StartCoroutine(root->Build(std::move(request)));
}

engine::Routine StandInGameRoot::Build(LevelRequest request) {
    GameDataManager& data = GameDataManager::Instance();
    const int difficulty = int(request.difficulty);
    if (!data.FindLevelDifficultyData(request.difficulty)) {
        bool over = false;
        data.LoadLevelDifficultyConfigData([&] { over = true; });
        // The callback may answer in a later frame, so the coroutine yields until it has. After
        // 3600 frames, a minute at 60 frames a second, it goes on with whatever is there instead
        // of waiting for ever.
        for (int frame = 0; !over && frame < kLoadFrameLimit; ++frame) co_await engine::Wait::NextFrame();
    }

    LevelSetup setup;
    setup.ID = request.id;
    setup.Difficulty = request.difficulty;
    setup.Type = request.type;
    // The info is copied, so the setup owns its own. A level the table does not know still gets
    // one with just its ID and type, which keeps setup.Info from being null.
    if (const LevelInfoBaseData* info = data.GetLevelInfoData(request.levelType, request.id))
        setup.Info = std::make_shared<LevelInfoBaseData>(*info);
    else
        setup.Info = std::make_shared<LevelInfoBaseData>(
            LevelInfoBaseData{.ID = request.id, .LevelType = int(request.levelType)});
    const bool round = request.mode == GameMode::Round;
    bool loaded = false;
    if (round)
        co_await GameDataManager::GetLevelDifficultyMaskForRoundConfig(request.difficulty, [&](auto table) {
            setup.TemplatesForRound = std::move(table);
            loaded = true;
        });
    else
        co_await GameDataManager::GetLevelDifficultyMaskData(request.difficulty, [&](auto table) {
            setup.Templates = std::move(table);
            loaded = true;
        });
    for (int frame = 0; !loaded && frame < kLoadFrameLimit; ++frame) co_await engine::Wait::NextFrame();

    // The saved board, when it is one of this level's kind.
    std::unique_ptr<LevelGameSaveData> saved;
    bool read = false;
    auto answer = [&](std::unique_ptr<LevelGameSaveData> r) {
        saved = std::move(r);
        read = true;
    };
    if (IsActivityLevel(request.type) && !GameTools::IsPlainLevel(request.type))
        data.LoadActivitySaveData(request.id, answer);
    else
        data.LoadLevelSaveData(request.id, answer);
    for (int frame = 0; !read && frame < kLoadFrameLimit; ++frame) co_await engine::Wait::NextFrame();
    // A record is resumed only if it has pieces and matches the requested mode and difficulty: one
    // saved in Normal mode is not used for a Round request. Otherwise a new record is made, by the
    // option's function when one is set.
    if (saved && saved->PieceDataMap && !saved->PieceDataMap->empty() &&
        saved->GameMode == int(request.mode) && saved->LevelDifficultyType == difficulty) {
        setup.Record = std::move(saved);
    } else if (auto& make = LoadingStandIn::Options().newRecord) {
        std::vector<Vector2> cells;
        if (setup.Templates)
            for (auto& [key, t] : *setup.Templates) cells.push_back(key);
        if (setup.TemplatesForRound)
            for (auto& [key, t] : *setup.TemplatesForRound) cells.push_back(key);
        // Sorted by y, then x, so the maker's input does not depend on the table's own order:
        // (1,0), (0,1), (0,0) becomes (0,0), (1,0), (0,1).
        std::sort(cells.begin(), cells.end(),
                  [](Vector2 a, Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        setup.Record = make(request.id, difficulty, request.mode, cells);
    } else {
        setup.Record = data.CreateNewLevelSaveData(request.id, request.difficulty, request.rotate,
                                                   request.levelType, request.mode);
    }
    // Set on resumed and new records alike, so the record agrees with the kind being opened.
    if (setup.Record) setup.Record->ActivityLevelType = int(request.type);

    std::string error;
    auto model = LevelGameData::Create(std::move(setup), error);
    if (!model) {
        // The new level is not installed yet, so this path has no game data to clear. Dispose
        // comes last, as it takes away the object this coroutine runs on.
        Finish(request, false);
        Dispose();
        co_return;
    }
    LevelGameData& ref = *model;
    ref.ActivityLevelIndex = request.activityIndex;
    picture = ReadPicture(request.id);
    if (picture) {
        ref.GameTexture = picture.get();
    } else if (auto& fallback = LoadingStandIn::Options().fallbackPicture) {
        ref.GameTexture = fallback();
    }
    // The last of three sources, after the level's own file and the option's fallback: a plain
    // grey texture of 64 by 64, so that the material and atlas steps have a picture to work on.
    if (!ref.GameTexture) {
        picture = std::make_unique<engine::Texture2D>(64, 64);
        picture->SetPixels32(std::vector<engine::Color32>(64 * 64, engine::Color32(160, 160, 160, 255)));
        picture->Apply(false);
        ref.GameTexture = picture.get();
    }
    // Shader mode: the unit array and the level's shared material.
    auto unitArray = engine::AssetStore::Instance().LoadAsync<engine::Texture2DArray>(
        difficulty < 1 ? "TemplateUnit/UnitArray_256" : "TemplateUnit/UnitArray_192");
    while (!unitArray.IsDone()) co_await engine::Wait::NextFrame();
    // If the array did not load, no shared material is made and the build goes on. The material
    // comes before the move, since Result is read from the handle that the level then takes over.
    if (unitArray.Succeeded() && unitArray.Result()) {
        JigsawMain* main = JigsawMain::Instance();
        if (!main) main = engine::GameObject::Create("JigsawMain")->AddComponent<JigsawMain>();
        ref.PieceMat = main->CreateSharedMat(ref.GameTexture.get(), unitArray.Result().get());
        ref.SetUnitArrayHandle(std::move(unitArray));
    }
    // A level opened meanwhile (a second hand-over) is torn down first.
    GameTools::ClearGameData();
    // Clearing after this assignment would tear down the new level instead of the old one. Moving
    // the pointer leaves the model where it is, so `ref` still refers to it.
    data.CurrLevelGameData = std::move(model);
    level = ref.Handle();
    // Without the unit template, grid pieces show their cells of the composed piece atlas.
    if (!round && !data.KeepGameData.UseUnitPieceTemplate && ref.GameTexture) {
        struct Composed {
            bool over = false;
            std::unique_ptr<engine::Texture2D> texture;
        };
        // Held by a shared pointer that the callback copies, so an answer arriving after the frame
        // limit still has somewhere to write.
        auto composed = std::make_shared<Composed>();
        AtlasRoute::Compose(*ref.GameTexture, difficulty, ref.LevelDifficultyData.RowCount,
                            ref.LevelDifficultyData.ColumnCount,
                            [composed](std::unique_ptr<engine::Texture2D> texture) {
                                composed->texture = std::move(texture);
                                composed->over = true;
                            });
        Composed* state = composed.get();
        for (int frame = 0; !state->over && frame < kLoadFrameLimit; ++frame)
            co_await engine::Wait::NextFrame();
        if (state->texture)
            ref.PieceTexture = std::move(state->texture);
        else
            LogUtility::LogWarning("The piece atlas of difficulty " + std::to_string(difficulty) +
                                   " could not be composed");
    }
    // The in-level share of a level is the in-level panel's (grid or shaped), opened once the level
    // is ready (entering a level closes every panel but the loading screen).
    if (round) panelName = GameTools::kRoundGamePanelStandIn;
    {
        // If the panel cannot be shown, the board stays under the parent StartBuild chose, and
        // inGamePanel stays false so that Dispose destroys only the board.
        if (UIPanel* panel = UIManager::Instance().ShowPanel(panelName, {}, false)) {
            transform()->SetParent(panel->transform(), false);
            inGamePanel = true;
        }
    }
    error = BoardStandInBuilder::Build(ref, LoadingStandIn::Options().seed);
    // This road builds every level as a grid or shaped board.
    if (error.empty()) error = BoardShowStandIn::Show(transform(), ref);
    if (!error.empty()) {
        // The level has been installed by now, so unlike the earlier failure this one clears it
        // before closing the loading panel and disposing of the board.
        GameTools::ClearGameData();
        Finish(request, false);
        Dispose();
        co_return;
    }
    inPlay = true;
    GameTools::EnterGame(request.id, request.levelType);
    Finish(request, true);
}

engine::GameObject* BuildGamePanel(engine::Transform* parent, const char* name) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    go->AddComponent<GameUIPanelStandIn>();
    return go;
}

engine::GameObject* BuildPanel(engine::Transform* parent, const char* name, bool activity) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    if (activity)
        go->AddComponent<ActivityLoadingUIPanelStandIn>();
    else
        go->AddComponent<LoadingUIPanelStandIn>();
    return go;
}

}  // namespace

namespace LoadingStandIn {

// One shared instance, read at the moment an option is needed, so replacing the options during a
// build affects the steps still to come.
LoadingStandInOptions& Options() {
    static LoadingStandInOptions options;
    return options;
}

void Register(engine::AssetStore& store, LoadingStandInOptions options) {
    Options() = std::move(options);
    BoardShowStandIn::Register();
    // The key is the UI manager's prefix plus the panel name, while ShowPanel and RemovePanel are
    // given the name alone.
    store.RegisterTemplate(
        std::string(UIManager::kTemplatePrefix) + GameTools::kLoadingPanel,
        [](engine::Transform* parent) { return BuildPanel(parent, GameTools::kLoadingPanel, false); });
    store.RegisterTemplate(
        std::string(UIManager::kTemplatePrefix) + GameTools::kActivityLoadingPanel,
        [](engine::Transform* parent) { return BuildPanel(parent, GameTools::kActivityLoadingPanel, true); });
    store.RegisterTemplate(
        std::string(UIManager::kTemplatePrefix) + GameTools::kGamePanelStandIn,
        [](engine::Transform* parent) { return BuildGamePanel(parent, GameTools::kGamePanelStandIn); });
    store.RegisterTemplate(
        std::string(UIManager::kTemplatePrefix) + GameTools::kRoundGamePanelStandIn,
        [](engine::Transform* parent) { return BuildGamePanel(parent, GameTools::kRoundGamePanelStandIn); });
}

}  // namespace LoadingStandIn

// The panel hears StartCheck only while enabled, so it has to be open before the event is fired,
// or no build starts.
void LoadingUIPanelStandIn::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::StartCheck, this, &LoadingUIPanelStandIn::OnStartCheck);
}

void LoadingUIPanelStandIn::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::StartCheck, this,
                                             &LoadingUIPanelStandIn::OnStartCheck);
}

void LoadingUIPanelStandIn::OnStartCheck(const StartCheckData& data) {
    StartBuild({.id = data.LevelId,
                .levelType = data.LevelType,
                .difficulty = data.LevelDifficultyType,
                .rotate = data.Rotate,
                .mode = GameMode(data.GameMode),
                .type = data.ActivityLevelType,
                .activityIndex = 0,
                .panel = GameTools::kLoadingPanel});
}

void ActivityLoadingUIPanelStandIn::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::StartActivityCheck, this,
                                           &ActivityLoadingUIPanelStandIn::OnStartActivityCheck);
}

void ActivityLoadingUIPanelStandIn::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::StartActivityCheck, this,
                                             &ActivityLoadingUIPanelStandIn::OnStartActivityCheck);
}

// Feeds the same build as OnStartCheck; what differs is the activity index, which Build copies to
// the model, and the panel that Finish removes.
void ActivityLoadingUIPanelStandIn::OnStartActivityCheck(const LevelInfoActivityData& data) {
    StartBuild({.id = data.ID,
                .levelType = LevelType(data.LevelType),
                .difficulty = LevelDifficultyType(data.LevelDifficulty),
                .rotate = data.Rotate,
                .mode = GameMode(data.GameMode),
                .type = data.ActivityLevelType,
                .activityIndex = data.ActivityLevelIndex,
                .panel = GameTools::kActivityLoadingPanel});
}

}  // namespace tessavel
