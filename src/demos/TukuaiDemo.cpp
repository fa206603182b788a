/*
 * Starts one tile-swap level from a difficulty table row, without going through the game's own
 * level selection. The host's coroutine waits for the game data, finds the row, builds the level
 * and its save record, hands them to the session and then fires the event that starts play. From
 * there two signals drive the demo: one reports the board as built, the other shows the won
 * banner. The signals must be subscribed to before the event is fired.
 */
#include "demos/TukuaiDemo.h"

#include <memory>
#include <string>

#include "board/core/LevelGameData.h"
#include "board/modes/TukuaiPiece.h"
#include "board/core/LevelSignals.h"
#include "demos/BoardDemo.h"
#include "demos/DemoScene.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

class TukuaiDemoHost : public engine::Behaviour {
public:
    TukuaiDemoOptions options;
    engine::Ref<engine::GameObject> wonBanner;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    engine::Routine Run();
    // Clears the callback after calling it, so `done` hears one result even if LevelInPlay is
    // raised again.
    void Finish(bool built) {
        if (options.done) options.done(built);
        options.done = nullptr;
    }
};

engine::Routine TukuaiDemoHost::Run() {
    GameDataManager& data = GameDataManager::Instance();
    bool started = false;
    co_await WaitForGameData(options.ready, "Tile demo", &started);
    if (!started) {
        Finish(false);
        co_return;
    }
    const auto difficulty = static_cast<TukuaiDifficultyType>(options.id);
    std::optional<TukuaiDifficultyData> row =
        data.GetTukuaiDifficultyData(options.shape, difficulty, options.layout);
    if (!row) {
        // A start-up that has not read the table yet.
        bool loaded = false;
        // `loaded` lives in the coroutine's frame, so the callback can still write to it while the
        // routine is suspended below.
        data.LoadTukuaiDifficultyConfigData([&loaded] { loaded = true; });
        co_await engine::Wait::Until([&loaded] { return loaded; });
        row = data.GetTukuaiDifficultyData(options.shape, difficulty, options.layout);
    }
    if (!row) {
        LogUtility::LogError("Tile demo: the table has no row " + std::to_string(int(options.shape)) + "," +
                             std::to_string(options.id) + "," + std::to_string(options.layout));
        Finish(false);
        co_return;
    }

    auto level = std::make_unique<LevelGameData>();
    level->ID = kTukuaiDemoLevelId;
    level->ActivityLevelType = ActivityLevelType::Tukuai;
    level->TukuaiDifficultyData = *row;
    auto record = std::make_unique<LevelGameSaveData>();
    record->ActivityLevelType = int(ActivityLevelType::Tukuai);
    record->TukuaiLevelType = int(options.shape);
    record->LevelDifficultyType = options.id;
    record->LayoutIndex = options.layout;
    record->MaxComboCount = row->TotalCount;
    // Indexed by tile number, each entry giving the slot where that tile starts.
    const std::vector<int> slotsOf = TukuaiDemoArrangement(options.shape, *row);
    record->PieceDataMap =
        DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(int(slotsOf.size()));
    // The key is the tile's number and Position the slot it stands in, both with the number
    // repeated in x and y. If tile 0 starts in slot 1, the entry for (0, 0) has the position (1,
    // 1) and the state Normal.
    for (size_t i = 0; i < slotsOf.size(); ++i) {
        PieceGameData d;
        d.Position = {float(slotsOf[i]), float(slotsOf[i])};
        d.PieceState = int(slotsOf[i] == int(i) ? PieceStateID::Complete : PieceStateID::Normal);
        (*record->PieceDataMap)[engine::Vector2(float(i), float(i))] = std::move(d);
    }
    level->LevelGameSaveData = std::move(record);
    level->GameTexture = BoardDemoPicture();
    // The session takes over the level here, so `level` is empty from this point on.
    LevelSession::Instance().Begin(std::move(level));

    // The level's builder cuts the tiles and opens the in-level panel, which shows them.
    engine::Ref<TukuaiDemoHost> self(this);
    // The demo's one level: its subscriptions last as long as the process.
    static Subscription inPlay, won;
    // Assigning to the static subscription replaces the one from an earlier run of the demo.
    inPlay = LevelSignals::Instance().LevelInPlay.Subscribe([self](const LevelResult&) {
        if (self) self->Finish(true);
    });
    won = LevelSignals::Instance().CutBoardWon.Subscribe([self](const LevelResult&) {
        // The subscriptions can outlive the scene, so both the host and the banner are checked
        // before use.
        if (!self || !self->wonBanner) return;
        // Over the in-level panel, which opened after the banner was made.
        self->wonBanner->transform()->SetAsLastSibling();
        self->wonBanner->SetActive(true);
    });
    // Comes last because the level and the subscriptions have to be in place when the listeners
    // answer it.
    EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, false);
}

}  // namespace

// Turns each group of tiles by one slot inside its own range. Counts of 3 and 2 give 1, 2, 0, 4,
// 3: the first group stays within slots 0 to 2 and the second within 3 and 4. A square board is
// one group of TotalCount tiles.
std::vector<int> TukuaiDemoArrangement(TukuaiType shape, const TukuaiDifficultyData& row) {
    std::vector<int> counts;
    if (shape == TukuaiType::Square)
        counts.push_back(row.TotalCount);
    else
        counts.assign(row.UseTemplatePieceCount.begin(), row.UseTemplatePieceCount.end());
    std::vector<int> slots;
    int start = 0;
    for (int c : counts) {
        // A count of zero or less adds no tiles and never reaches the modulo. The max below keeps
        // such a count from moving `start` backwards.
        for (int k = 0; k < c; ++k) slots.push_back(start + (k + 1) % c);
        start += std::max(c, 0);
    }
    return slots;
}

void BuildTukuaiDemo(TukuaiDemoOptions options) {
    engine::GameObject* canvasObj = BuildDemoCanvas("TukuaiDemoCanvas");
    engine::RectTransform* won = RectNode("TukuaiWon", canvasObj->transform(), {720, 140}, {0, 680});
    auto* wonImage = won->gameObject()->AddComponent<engine::Image>();
    wonImage->SetColor(engine::Color(0.3f, 0.75f, 0.35f, 1));
    wonImage->SetRaycastTarget(false);
    // Hidden until CutBoardWon; it's made here so that the coroutine only has to switch it on.
    won->gameObject()->SetActive(false);
    auto* host = canvasObj->AddComponent<TukuaiDemoHost>();
    // The options are set after the component is added, and Run reads them once Start has launched
    // it.
    host->options = std::move(options);
    host->wonBanner = won->gameObject();
}

}  // namespace tessavel
