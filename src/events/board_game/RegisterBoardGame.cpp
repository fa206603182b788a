#include "events/board_game/RegisterBoardGame.h"

#include <functional>
#include <utility>

#include "board/core/LevelFlowServices.h"
#include "collections/profile/ProfileServices.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "events/board_game/BoardGameSpecialContent.h"
#include "events/board_game/BoardScreenContent.h"
#include "events/board_game/BoardShopContent.h"
#include "events/board_game/ChristmasContent.h"
#include "events/board_game/ChristmasManager.h"
#include "events/board_game/MonopolyAnimTpl.h"
#include "framework/Composition.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/TimerMgr.h"
#include "home/HomePanelServices.h"
#include "home/HomePopServices.h"
#include "monetization/iap/IapSeams.h"

namespace tessavel {

namespace {

ChristmasManager& Board() {
    return ChristmasManager::Instance();
}

// The profile lists the event's avatars and frames while the event runs.
class ChristmasWindow final : public IEventWindow {
public:
    bool CheckInTime() override { return Board().CheckInTime(); }
};

// A won level's dice, and whether the level's screens show the event's row.
class ChristmasLevels final : public IBoardGameLevels {
public:
    bool ChristmasIsOpen() const override { return Board().loaded() && Board().CheckIsOpen(); }
    void AddDiceCount(int count) override {
        if (Board().loaded()) Board().SetDiceCount(Board().DiceCount() + count);
    }
    int64_t AutoShowChristmasGiftTime() const override {
        return Board().loaded() ? Board().AutoShowChristmasGiftTime() : 0;
    }
};

// The dice that fly home: counted on a win or a purchase, shown once they have landed on the
// event button.
class ChristmasDiceGain final : public IHomeGain {
public:
    bool IsOpen() override { return Board().loaded() && Board().CheckIsOpen(); }
    int Count() override { return Board().Count(); }
    int ShownCount() override { return Board().ShowCount(); }
    void MarkShown() override { Board().SetShowCount(Board().Count()); }
};

// What the home's pop-ups record of the event.
class ChristmasPops final : public IBoardGameEventPops {
public:
    void SetHaveShowEnd(bool shown) override {
        if (Board().loaded()) Board().SetHaveShowEnd(shown);
    }
    void SetEndCanShowIcon(bool show) override {
        if (Board().loaded()) Board().SetEndCanShowIcon(show);
    }
    void SetHaveShowNoticePop(bool shown) override {
        if (Board().loaded()) Board().SetHaveShowNoticePop(shown);
    }
    void SetAutoShowGiftTime(std::int64_t dayStartMs) override {
        if (Board().loaded()) Board().SetAutoShowChristmasGiftTime(dayStartMs);
    }
    int DiceCount() override { return Board().Count(); }
    void SetLastShowOpenTime(std::int64_t dayStartMs) override {
        if (Board().loaded()) Board().SetLastShowOpenTime(dayStartMs);
    }
};

}  // namespace

void RegisterBoardGame(Composition& c) {
    c.Subsystem("board game");
    ProfileServices::Instance().SetBoardGameWindow(&c.Make<ChristmasWindow>());
    LevelFlowServices::Instance().SetBoardGame(&c.Make<ChristmasLevels>());
    HomePanelServices::Instance().SetBoardGameGains(&c.Make<ChristmasDiceGain>());
    HomePopServices::Instance().SetBoardGameEvent(&c.Make<ChristmasPops>());
    IapServices::Instance().SetBoardGameDice(&Board());
    // A rewarded video's die is the event's to grant, whichever screen is open when it pays.
    EventManager::Instance().RegisterEvent(EventName::ChristmasDiceRVLoadSuccess, &ChristmasManager::OnVideoReward);
    RegisterChristmasTemplates(engine::AssetStore::Instance());
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::ChristmasManager,
                                           [] { ChristmasManager::Instance().Update(); });
    // The special slots' screens and pooled templates, and the pools' parking parent under the
    // persistent root.
    RegisterBoardGameSpecialTemplates(engine::AssetStore::Instance());
    // The board screen, its help page and its guide.
    RegisterBoardScreenTemplates(engine::AssetStore::Instance());
    // The dice shop and the pass ladder.
    RegisterBoardShopTemplates(engine::AssetStore::Instance());
    c.OnRoot([](engine::Behaviour& root) {
        if (engine::GameObject::FindWithTag(MonopolyConstData::kPoolRootTag)) return;
        auto* pool = engine::GameObject::Create("PoolRoot", root.transform());
        pool->SetTag(MonopolyConstData::kPoolRootTag);
        // The shared one-second clock and timers the mini games run on.
        if (!TimerMgr::Instance()) root.gameObject()->AddComponent<TimerMgr>();
    });
    // The first scene's start-up loads the event among its own loads.
    if (!c.firstScene())
        c.AddStartLoad("board-game event", [](std::function<void()> done) {
            ChristmasManager::Instance().LoadChristmasData(std::move(done));
        });
    c.OnDecompose([] {
        EventManager::Instance().UnRegisterEvent(EventName::ChristmasDiceRVLoadSuccess, &ChristmasManager::OnVideoReward);
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::ChristmasManager, {});
        ProfileServices::Instance().SetBoardGameWindow(nullptr);
        TimerMgr::ResetForTests();
        LevelFlowServices::Instance().SetBoardGame(nullptr);
        HomePanelServices::Instance().SetBoardGameGains(nullptr);
        HomePopServices::Instance().SetBoardGameEvent(nullptr);
        IapServices::Instance().SetBoardGameDice(nullptr);
        ChristmasManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
