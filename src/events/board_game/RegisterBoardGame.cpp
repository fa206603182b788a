#include "events/board_game/RegisterBoardGame.h"

#include <functional>
#include <utility>

#include "collections/profile/ProfileServices.h"
#include "events/board_game/BoardGameSpecialContent.h"
#include "events/board_game/ChristmasManager.h"
#include "events/board_game/MonopolyAnimTpl.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/TimerMgr.h"

namespace tessavel {

namespace {

// The profile lists the event's avatars and frames while the event runs.
class ChristmasWindow final : public IEventWindow {
public:
    bool CheckInTime() override { return ChristmasManager::Instance().CheckInTime(); }
};

}  // namespace

void RegisterBoardGame(Composition& c) {
    c.Subsystem("board game");
    ProfileServices::Instance().SetBoardGameWindow(&c.Make<ChristmasWindow>());
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::ChristmasManager,
                                           [] { ChristmasManager::Instance().Update(); });
    // The special slots' screens and pooled templates, and the pools' parking parent under the
    // persistent root.
    RegisterBoardGameSpecialTemplates(engine::AssetStore::Instance());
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
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::ChristmasManager, {});
        ProfileServices::Instance().SetBoardGameWindow(nullptr);
        TimerMgr::ResetForTests();
        ChristmasManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
