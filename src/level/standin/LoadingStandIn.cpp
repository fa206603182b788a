#include "level/standin/LoadingStandIn.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/core/LevelGameData.h"
#include "board/core/SetupTemplates.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/launch/GameManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"
#include "board/core/LevelSignals.h"

namespace tessavel {

using engine::Vector2;

namespace {

// How many frames a table load may take before the hand-over gives up (the worker's pace decides).
constexpr int kLoadFrameLimit = 3600;

engine::GameObject* Stretched(engine::Transform* parent, const char* name) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return go;
}

engine::GameObject* BuildActivityPanel(engine::Transform* parent) {
    engine::GameObject* go = Stretched(parent, LevelSession::kActivityLoadingPanel);
    go->AddComponent<DemoLevelEntryPanel>();
    return go;
}

}  // namespace

namespace LoadingStandIn {

LoadingStandInOptions& Options() {
    static LoadingStandInOptions options;
    // Each level that comes into play is reported to the options' `built`.
    static Subscription inPlay = LevelSignals::Instance().LevelInPlay.Subscribe([](const LevelResult&) {
        if (auto& built = options.built) built(true);
    });
    return options;
}

void Register(engine::AssetStore&, LoadingStandInOptions options) {
    Options() = std::move(options);
}

void RegisterDemoEntry(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + LevelSession::kActivityLoadingPanel,
                           [](engine::Transform* parent) { return BuildActivityPanel(parent); });
}

}  // namespace LoadingStandIn

// ---- The demo entry -----------------------------------------------------------------------------

void DemoLevelEntryPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::StartActivityCheck, this,
                                           &DemoLevelEntryPanel::OnStartActivityCheck);
}

void DemoLevelEntryPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::StartActivityCheck, this,
                                             &DemoLevelEntryPanel::OnStartActivityCheck);
    UIPanel::OnDisable();
}

void DemoLevelEntryPanel::OnDestroy() {
    // One build per loading screen: the next screen's "WaitEnterGame" is heard again.
    GameManager::Instance().WaitEnterGame = false;
    UIPanel::OnDestroy();
}

void DemoLevelEntryPanel::OnStartActivityCheck(const LevelInfoActivityData& data) {
    StartCoroutine(MakeLevel(data));
}

// A tile level's new board holds no tiles yet: tile i of `count` goes to a slot of a seeded deal
// (the level's id the seed), none of them home, so the builder finds every tile's record.
void DemoLevelEntryPanel::DealNewTiles(LevelGameSaveData& record, int count, int levelId) {
    if (count < 2 || (record.PieceDataMap && record.PieceDataMap->contains(Vector2(0, 0)))) return;
    std::vector<int> slots(size_t(count), 0);
    for (int i = 0; i < count; ++i) slots[size_t(i)] = i;
    std::mt19937 random{static_cast<std::uint32_t>(levelId)};
    std::shuffle(slots.begin(), slots.end(), random);
    // A tile dealt to its own slot trades with the next one.
    for (int i = 0; i < count; ++i)
        if (slots[size_t(i)] == i) std::swap(slots[size_t(i)], slots[size_t((i + 1) % count)]);
    record.PieceDataMap = DictionaryCache::GetFreeDictionary<Vector2, PieceGameData>(count);
    for (int i = 0; i < count; ++i) {
        PieceGameData d;
        d.Position = {float(slots[size_t(i)]), float(slots[size_t(i)])};
        d.PieceState = int(PieceStateID::Normal);
        (*record.PieceDataMap)[Vector2(float(i), float(i))] = std::move(d);
    }
    record.MaxComboCount = count;
}

namespace {
struct SaveAnswer {
    std::unique_ptr<LevelGameSaveData> saved;
    bool read = false;
};
}  // namespace

engine::Routine DemoLevelEntryPanel::MakeLevel(LevelInfoActivityData request) {
    GameDataManager& data = GameDataManager::Instance();
    const auto difficulty = LevelDifficultyType(request.LevelDifficulty);
    const auto mode = GameMode(request.GameMode);
    // A table's completion may come after the wait for it has given up, or after this routine is
    // gone: it sets a flag the routine only shares.
    if (!data.FindLevelDifficultyData(difficulty)) {
        std::shared_ptr<bool> over = std::make_shared<bool>(false);
        data.LoadLevelDifficultyConfigData([over] { *over = true; });
        for (AnswerWait wait(kLoadFrameLimit); !*over && wait.Next();) co_await engine::Wait::NextFrame();
    }

    LevelSetup setup;
    setup.ID = request.ID;
    setup.Difficulty = difficulty;
    setup.Type = request.ActivityLevelType;
    setup.Info = std::make_shared<LevelInfoActivityData>(request);
    co_await LoadSetupTemplates(setup, difficulty, mode == GameMode::Round, kLoadFrameLimit);

    // The saved board, when it is one of this level's kind. The answer may come after the wait has
    // given up, or after the routine is gone: it lands in state the routine only shares.
    std::shared_ptr<SaveAnswer> reply = std::make_shared<SaveAnswer>();
    auto answer = [reply](std::unique_ptr<LevelGameSaveData> r) {
        reply->saved = std::move(r);
        reply->read = true;
    };
    if (IsActivityLevel(request.ActivityLevelType) && !GameTools::IsPlainLevel(request.ActivityLevelType))
        data.LoadActivitySaveData(request.ID, answer);
    else
        data.LoadLevelSaveData(request.ID, answer);
    for (AnswerWait wait(kLoadFrameLimit); !reply->read && wait.Next();) co_await engine::Wait::NextFrame();
    std::unique_ptr<LevelGameSaveData> saved = std::move(reply->saved);
    if (saved && saved->PieceDataMap && !saved->PieceDataMap->empty() && saved->GameMode == int(mode) &&
        saved->LevelDifficultyType == int(difficulty)) {
        setup.Record = std::move(saved);
    } else if (auto& make = LoadingStandIn::Options().newRecord) {
        std::vector<Vector2> cells;
        if (setup.Templates)
            for (auto& [key, t] : *setup.Templates) cells.push_back(key);
        if (setup.TemplatesForRound)
            for (auto& [key, t] : *setup.TemplatesForRound) cells.push_back(key);
        std::sort(cells.begin(), cells.end(),
                  [](Vector2 a, Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        setup.Record = make(request.ID, int(difficulty), mode, cells);
    } else {
        setup.Record = data.CreateNewLevelSaveData(request.ID, difficulty, request.Rotate,
                                                   LevelType(request.LevelType), mode);
    }
    if (setup.Record) setup.Record->ActivityLevelType = int(request.ActivityLevelType);

    std::string error;
    auto model = LevelGameData::Create(std::move(setup), error);
    if (!model) {
        GameManager::Instance().FailEnter(error, false);
        if (auto& done = LoadingStandIn::Options().built) done(false);
        co_return;
    }
    model->ActivityLevelIndex = request.ActivityLevelIndex;
    // Tile and ring boards take their rows of the tile and ring tables (read on first use).
    if (request.ActivityLevelType == ActivityLevelType::Tukuai) {
        const LevelGameSaveData& record = *model->LevelGameSaveData;
        auto row = [&] {
            return data.GetTukuaiDifficultyData(TukuaiType(record.TukuaiLevelType),
                                                TukuaiDifficultyType(request.LevelDifficulty), record.LayoutIndex);
        };
        if (!row()) {
            std::shared_ptr<bool> over = std::make_shared<bool>(false);
            data.LoadTukuaiDifficultyConfigData([over] { *over = true; });
            for (AnswerWait wait(kLoadFrameLimit); !*over && wait.Next();) co_await engine::Wait::NextFrame();
        }
        if (auto found = row()) {
            model->TukuaiDifficultyData = *found;
            DealNewTiles(*model->LevelGameSaveData, found->TotalCount, request.ID);
        }
    } else if (request.ActivityLevelType == ActivityLevelType::Ring) {
        auto row = [&] { return data.GetRingDifficultyData(RingType(request.LevelDifficulty)); };
        if (!row()) {
            std::shared_ptr<bool> over = std::make_shared<bool>(false);
            data.LoadRingDifficultyConfigData([over] { *over = true; });
            for (AnswerWait wait(kLoadFrameLimit); !*over && wait.Next();) co_await engine::Wait::NextFrame();
        }
        if (auto found = row()) model->RingDifficultyData = *found;
    }
    // A demo level without its picture file shows the demo's picture.
    if (!FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(request.ID, false)))
        if (auto& fallback = LoadingStandIn::Options().fallbackPicture) model->GameTexture = fallback();
    // A level opened meanwhile (a second hand-over) is torn down first.
    LevelSession::Instance().Clear();
    LevelSession::Instance().Begin(std::move(model));
    // The game manager's builders take it from here, on the next frame.
    DelayTaskManager::Instance().DoNextFrame(
        [] { EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, false); });
}

}  // namespace tessavel
