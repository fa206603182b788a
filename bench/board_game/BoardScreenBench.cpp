// The dice board on a null backend with the shipped pictures, on a ring of 23 reward slots (every
// icon bobbing) and the start: the rebuild after a level-up (the old views destroyed, the slot
// amounts read again and the 24 views made on the next frame), and one frame while the token walks.
// Goals (release): a rebuild at most 5 ms, a walking frame at most 0.3 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "BenchRuns.h"
#include "base/const/AppConst.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "events/board_game/BoardGameRules.h"
#include "events/board_game/BoardGameSpecialContent.h"
#include "events/board_game/BoardScreenContent.h"
#include "events/board_game/ChristmasManager.h"
#include "events/board_game/MonopolyAnimTpl.h"
#include "events/board_game/MonopolyMainUI.h"
#include "framework/EventManager.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/NetClock.h"
#include "framework/RandomU.h"
#include "framework/TimeUtility.h"
#include "framework/TimerMgr.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/UserData.h"

namespace {

using namespace tessavel;

// Opens the dice board on a fixed clock, hand-made tables and a hand-made save record, then times
// its rebuild and the single frames of a walk. OpenBoard sets everything up in its constructor and
// undoes it in its destructor, because the state sits in process-wide singletons that the next
// benchmark uses too. Both benchmarks advance the game through Step and wait out animations with
// Settle while the timer is paused. The unlock checks are answered with yes, so the player's
// progress plays no part.
struct AllUnlocked final : IFeatureUnlocks {
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType) const override { return true; }
};

// The board open on its ring, idle, with dice to throw; torn down with it.
class OpenBoard {
public:
    OpenBoard() {
        EventManager::Instance().Destroy();
        // Three days and ten hours after the event's start, in milliseconds: 259,200,000 +
        // 36,000,000 = 295,200,000. The lambda captures the value, so the clock stands still and
        // no day change can fall into a run.
        const std::int64_t now = AppConst::ChristmasStartTime + 3 * 86'400'000LL + 10 * 3'600'000LL;
        NetClock::Instance().SetSource([now] { return TimeUtility::GetTargetDateDateTime(now); });
        // Registers the address of a member; the destructor resets the services in its body,
        // before the member itself goes.
        GameDataServices::Instance().SetFeatureUnlocks(&unlocks_);
        ManagerFrameDriver& driver = ManagerFrameDriver::Instance();
        // Steps left by earlier code are dropped first, so that the framework steps are not added
        // on top of them.
        driver.ClearSteps();
        ManagerFrameDriver::AddFrameworkSteps();
        driver.Install();
        // A fixed seed makes the random draws repeat from run to run.
        RandomU::Seed(7);
        engine::Tween::ResetForTests();
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.AddRoot(TESSAVEL_BINARY_DIR "/content");
        engine::Texture2D::RegisterAssetLoader(store);
        RegisterSpriteAssetLoaders(store);
        RegisterBoardGameSpecialTemplates(store);
        RegisterBoardScreenTemplates(store);
        // Settle looks this panel up by name to tell whether touches are still blocked.
        store.RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            auto* rt = StretchedRectNode("IgnoreTouchPanel", parent);
            rt->gameObject()->AddComponent<IgnoreTouchPanel>();
            return rt->gameObject();
        });
        canvas_ = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        auto* scaler = canvas_->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvas_->transform()));
        TimerMgr::ResetForTests();
        timers_ = engine::GameObject::Create("Timers");
        timers_->AddComponent<TimerMgr>();
        poolRoot_ = engine::GameObject::Create("PoolRoot");
        poolRoot_->SetTag(MonopolyConstData::kPoolRootTag);
        GameDataManager::Instance().UserData = std::make_unique<UserData>();

        // The start and 23 coin slots, two levels.
        ChristmasManager& board = ChristmasManager::Instance();
        board.ResetForTests();
        std::vector<MonoPolyMapTableData> ring;
        // Entry 0 is {0, 8, 30} and entries 1 to 23 are {i, 2, 50}. The benchmarks rely on these
        // counts: 24 slots, 23 of them with a bobbing icon.
        for (int i = 0; i < 24; ++i) ring.push_back({i, i == 0 ? 8 : 2, i == 0 ? 30 : 50});
        board.SetTablesForTests({ring}, {{100, std::vector<ItemData>{{0, 100, 0}}}, {150, std::vector<ItemData>{{0, 100, 0}}}});
        auto record = std::make_unique<ChristmasSaveData>();
        // Large enough that the walk benchmark can throw again after each walk without running
        // out.
        record->DiceCount = 1'000'000;
        record->DiceShowCount = record->DiceCount;
        record->EndCanShowIcon = true;
        record->GuideStep = 5;
        record->RollIndex = 3;
        board.SetRecordForTests(std::move(record));
        board.CheckInitMapSlotData();

        // The cast gives null when the panel is missing or of another type. Settle then counts
        // each frame as busy and runs to its limit, and the benchmarks test board() before using
        // it.
        board_ = dynamic_cast<MonopolyMainUI*>(UIManager::Instance().ShowPanel(MonopolyMainUI::kPanelName, {}, false));
        Settle();
    }
    // The UI goes first, while the canvas, the records and the managers behind it still exist; the
    // asset store is reset last.
    ~OpenBoard() {
        UIManager::Instance().ResetForTests();
        MonopolyObjectPool<NumAnimTpl>::ClearPool();
        MonopolyObjectPool<BombAnimTpl>::ClearPool();
        for (engine::GameObject* go : {canvas_.get(), timers_.get(), poolRoot_.get()})
            if (go) engine::DestroyImmediate(go);
        GameDataManager::Instance().UserData.reset();
        engine::Time::SetTimeScale(1.0f);
        ChristmasManager::Instance().ResetForTests();
        NetClock::Instance().SetSource({});
        GameDataServices::Instance().ResetForTests();
        ManagerFrameDriver::Instance().Uninstall();
        ManagerFrameDriver::Instance().ClearSteps();
        EventManager::Instance().Destroy();
        engine::AssetStore::Instance().ResetForTests();
    }

    MonopolyMainUI* board() const { return board_.get(); }
    void Step() { frames_.Step(1.0f / 60.0f); }
    // Steps until the board is idle for a while; false when it never is.
    bool Settle() {
        int idle = 0;
        // At most 1,800 frames, which is 30 s of game time at 1/60 s each.
        for (int frame = 0; frame < 60 * 30; ++frame) {
            Step();
            const bool busy = !board_ || board_->inMove() > 0 || board_->opening() || board_->frozen() ||
                              board_->walking() || UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel");
            idle = busy ? 0 : idle + 1;
            // Takes 121 idle frames in a row, about 2 s; a single busy frame sets the count back
            // to 0, so a short gap between two animations does not pass as rest.
            if (idle > 120) return true;
        }
        return false;
    }
    // True when at least this many reward slots bob; slots of other types are skipped by the cast.
    // The board must be open, as board_ is not tested here.
    bool BobbingIcons(int want) const {
        int bobbing = 0;
        for (const auto& slot : board_->slots())
            if (auto* reward = dynamic_cast<MonopolyRewardSlot*>(slot.get()); reward && reward->bobbing()) ++bobbing;
        return bobbing >= want;
    }

private:
    AllUnlocked unlocks_;
    engine::testing::FrameStepper frames_;
    engine::Ref<engine::GameObject> canvas_, timers_, poolRoot_;
    engine::Ref<MonopolyMainUI> board_;
};

// The rebuild that follows a level-up: the views go, and the next frame makes the 24 again.
void BM_BoardRebuildAfterLevelUp(benchmark::State& state) {
    OpenBoard open;
    MonopolyMainUI* board = open.board();
    if (!board || board->slots().size() != 24) return state.SkipWithError("the board did not open");
    for (auto _ : state) {
        // The rebuild is only complete after the next frame, so the call and the Step are timed
        // together.
        board->RebuildBoard({});
        open.Step();
        state.PauseTiming();
        // The reveal's scale-ins and the touch block run out of the timing.
        if (board->slots().size() != 24 || !open.Settle()) {
            // The timer runs again on this way out too, as it does at the end of a normal pass.
            state.ResumeTiming();
            return state.SkipWithError("the board was not rebuilt");
        }
        state.ResumeTiming();
    }
    // Checked after the last Settle, when the reveal is over: all slots but the start must have
    // their icons moving again.
    if (!open.BobbingIcons(23)) state.SkipWithError("the icons do not bob");
}
// The count is fixed because the library would choose it from timed work alone, while each pass
// also runs at least 121 untimed frames.
BENCHMARK(BM_BoardRebuildAfterLevelUp)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(50));

// One frame of the token's walk: the hop's tweens, the stops and 23 bobbing icons.
void BM_BoardWalkFrame(benchmark::State& state) {
    OpenBoard open;
    MonopolyMainUI* board = open.board();
    if (!board || board->slots().size() != 24 || !open.BobbingIcons(23))
        return state.SkipWithError("the board did not open with its icons bobbing");
    long frames = 0;
    // Asks for a 6, clicks the dice and steps up to 600 frames (10 s of game time) until the token
    // walks. False means that it never started.
    auto throwDice = [&] {
        GameDataManager::Instance().KeepGameData.MonopolyNextDiceNum = 6;
        board->OnClickDice();
        // The die shows first; the walk begins after it.
        for (int i = 0; i < 600 && !board->walking(); ++i) open.Step();
        return board->walking();
    };
    AppConst::DebugMode = true;
    if (!throwDice()) return state.SkipWithError("the token did not walk");
    for (auto _ : state) {
        // Tested before each timed frame, so every measured Step starts with the token walking.
        // When a walk has ended, the wait and the next throw happen with the timer paused.
        if (!board->walking()) {
            state.PauseTiming();
            // The order matters: the dice are clicked only on a board that has come to rest, and a
            // failed Settle skips the throw.
            const bool walking = open.Settle() && throwDice();
            state.ResumeTiming();
            if (!walking) return state.SkipWithError("the token did not walk again");
        }
        open.Step();
        ++frames;
    }
    state.counters["walk_frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_BoardWalkFrame)->Unit(benchmark::kMicrosecond)->Iterations(BenchRuns(2000));

}  // namespace
