/*
 * Connects the dig event to the rest of the game. Small adapter classes answer the interfaces of
 * other modules by forwarding to the single WaBaoManager or to the current loop event, and
 * RegisterDig installs them. The adapters hold no state of their own, so an answer reflects the
 * manager at the moment of the call. Installing hands each adapter to its service registry,
 * registers the UI templates and sets the manager's frame step. The decompose callback then
 * empties those service slots and the frame step before it resets the manager.
 */
#include "events/dig/RegisterDig.h"
#include "events/dig/WaBaoPopups.h"

#include <functional>
#include <utility>

#include "board/core/LevelFlowServices.h"
#include "collections/profile/ProfileServices.h"
#include "engine/assets/AssetStore.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoContent.h"
#include "events/dig/WaBaoEventPanels.h"
#include "events/dig/WaBaoScreenContent.h"
#include "events/dig/WaBaoManager.h"
#include "events/dig/WaBaoBookPanels.h"
#include "events/dig/WaBaoGiftPanels.h"
#include "events/dig/WaBaoShopPanels.h"
#include "events/dig/WaBaoVideoWands.h"
#include "framework/ManagerFrameDriver.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "gameui/shell/AppUiServices.h"
#include "home/HomePanelServices.h"
#include "home/HomePopServices.h"
#include "level/finish/FinishServices.h"
#include "monetization/iap/IapSeams.h"
#include "progression/StageBoardServices.h"

namespace tessavel {

namespace {

WaBaoManager& Dig() {
    return WaBaoManager::Instance();
}

// Looked up on each call and not stored, so the adapters follow whichever loop event DigServices
// returns at that moment.
IDigLoopEvent& Loop() {
    return DigServices::Instance().loopEvent();
}

// The event open and the current loop event.
bool RunningNow() {
    // CheckIsOpen is asked only once the dig event is known to be the current one.
    // DigLevels::WaBaoIsOpen uses CheckIsOpen alone, so the two answers can differ.
    return WaBaoManager::DigEventCurrent() && Dig().CheckIsOpen();
}

class DigProfileWindow final : public IEventWindow {
public:
    // Asks for the time window only; whether the event is open does not enter into it.
    bool CheckInTime() override { return Dig().CheckInTime(); }
};

// A won level's wands, and what the level's screens show of the event.
class DigLevels final : public IDigLevels {
public:
    bool WaBaoIsOpen() const override { return Dig().CheckIsOpen(); }
    // Only the count setter is called here, not the one for the shown count. With 5 wands held and
    // a win of 3 it sets 8; DigWandGain::MarkShown later copies that 8 to the shown count.
    void AddMagicWandCount(int count) override { Dig().SetMagicWandCount(Dig().MagicWandCount() + count); }
    int64_t AutoShowWaBaoGiftTime() const override { return Dig().AutoShowWaBaoGiftTime(); }
    bool WaBaoIsReady(int themeId) const override { return Dig().IsReady(themeId); }
};

// The wands that fly home: counted on a win, shown once they have landed on the button.
class DigWandGain final : public IHomeGain {
public:
    bool IsOpen() override { return RunningNow(); }
    int Count() override { return Dig().MagicWandCount(); }
    int ShownCount() override { return Dig().MagicWandShowCount(); }
    // Copies the count as it is now, so wands added since the caller read Count() are marked as
    // shown too.
    void MarkShown() override { Dig().SetMagicWandShowCount(Dig().MagicWandCount()); }
};

class DigLooks final : public IDigLooks {
public:
    std::string WaBaoMagicSpriteKey() const override { return Loop().WandSpriteKey(); }
};

class DigStageBoard final : public IStageBoardDig {
public:
    bool DigEventCurrent() const override { return RunningNow(); }
};

// The reward views pay wands in place: the count and the shown count move together.
class DigRewards final : public IRewardDig {
public:
    int WandCount() const override { return Dig().MagicWandCount(); }
    // `count` is the new total, not an amount to add. Setting both counts to it leaves no
    // difference for DigWandGain to report, so wands paid in a reward view do not fly home a
    // second time.
    void SetWandCountSilently(int count) override {
        Dig().UpdateMagicWandCountWithoutNotify(count);
        Dig().SetMagicWandShowCount(count);
    }
    std::string WandSpriteKey() const override { return Loop().WandSpriteKey(); }
    bool JumpOverGuide() const override { return Dig().JumpOverGuide(); }
    void SetJumpOverGuide(bool skipped) override { Dig().SetJumpOverGuide(skipped); }
    // Gives 0 while another event is current, without asking the loop event. Unlike RunningNow,
    // this does not require the event to be open.
    int ThemeId() const override { return WaBaoManager::DigEventCurrent() ? Loop().GetThemeId() : 0; }
};

// The app shell's check of the running theme's art: `done` waits for the check's result.
class DigThemes final : public IDigThemes {
public:
    void CheckRemoveOldAndDownloadNewWithThemeId(int theme, std::function<void(bool)> done) override {
        // Only one receiver is kept. A second caller gets `false` at once and no new check starts,
        // so `false` can mean "busy" as well as a failed check.
        if (Dig().HasPendingCheckReceiver()) {
            // A gate waits for the check already running; it reports to that one.
            if (done) done(false);
            return;
        }
        // The receiver is set before the check starts, so a result reported within the call itself
        // still reaches `done`.
        Dig().SetRemoveOldResCallback([done = std::move(done)](bool ok) {
            Dig().SetRemoveOldResCallback({});
            if (done) done(ok);
        });
        Dig().CheckRemoveOldAndDownloadNewWithThemeId(theme);
    }
};

class DigPops final : public IDigEventPops {
public:
    void SetHaveShowEnd(bool shown) override { Dig().SetHaveShowEnd(shown); }
    void SetEndCanShowIcon(bool show) override { Dig().SetEndCanShowIcon(show); }
    void SetHaveShowNoticePop(bool shown) override { Dig().SetHaveShowNoticePop(shown); }
    void SetAutoShowGiftTime(std::int64_t dayStartMs) override { Dig().SetAutoShowWaBaoGiftTime(dayStartMs); }
    void LoadConfigAndCheckRes(int themeId, std::function<void(bool)> done) override {
        Dig().LoadConfigAndCheckRes(themeId, std::move(done));
    }
    int MagicWandCount() override { return Dig().MagicWandCount(); }
    int LevelIndex() override { return Dig().LevelIndex(); }
    void SetHaveShowOpenPop(bool shown) override { Dig().SetHaveShowOpenPop(shown); }
};

}  // namespace

// The composition makes the adapters and the services get plain pointers to them, which is why
// every slot set here needs its matching nullptr in OnDecompose. A new adapter has to be added in
// both places.
void RegisterDig(Composition& c) {
    c.Subsystem("dig event");
    ProfileServices::Instance().SetDigWindow(&c.Make<DigProfileWindow>());
    LevelFlowServices::Instance().SetDig(&c.Make<DigLevels>());
    HomePanelServices::Instance().SetDigGains(&c.Make<DigWandGain>());
    FinishServices::Instance().SetDigLooks(&c.Make<DigLooks>());
    StageBoardServices::Instance().SetDig(&c.Make<DigStageBoard>());
    RewardViewServices::Instance().SetDig(&c.Make<DigRewards>());
    AppUiServices::Instance().SetDigThemes(&c.Make<DigThemes>());
    HomePopServices::Instance().SetDigEvent(&c.Make<DigPops>());
    RegisterWaBaoTemplates(engine::AssetStore::Instance());
    RegisterWaBaoScreenTemplates(engine::AssetStore::Instance());
    RegisterWaBaoPopupTemplates(engine::AssetStore::Instance());
    RegisterWaBaoEventPanelTemplates(engine::AssetStore::Instance());
    RegisterWaBaoShopTemplates(engine::AssetStore::Instance());
    RegisterWaBaoGiftTemplates(engine::AssetStore::Instance());
    RegisterWaBaoBookTemplates(engine::AssetStore::Instance());
    // The wand packs bought, and the wands the shop's videos pay.
    IapServices::Instance().SetDigWands(&WaBaoManager::Instance());
    WaBaoVideoWands::Instance().Listen();
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::WaBaoManager, [] { WaBaoManager::Instance().Update(); });
    // Read into a local so the root callback captures a plain bool, not the reference `c`, which
    // may be gone when the callback runs.
    const bool firstScene = c.firstScene();
    c.OnRoot([firstScene](engine::Behaviour& root) {
        // The first scene's start-up binds the manager to its root itself.
        if (!firstScene) WaBaoManager::Instance().Init(&root);
    });
    // The first scene's start-up loads the record in its loop-event step.
    if (!firstScene)
        c.AddStartLoad("dig event", [](std::function<void()> done) {
            // `done` goes to the manager, so this start-up step ends when the manager reports its
            // record loaded.
            WaBaoManager::Instance().LoadWaBaoData(std::move(done));
        });
    // The frame step is dropped first and the manager reset last, so the routes into the manager
    // are closed before its state goes.
    c.OnDecompose([] {
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::WaBaoManager, {});
        ProfileServices::Instance().SetDigWindow(nullptr);
        LevelFlowServices::Instance().SetDig(nullptr);
        HomePanelServices::Instance().SetDigGains(nullptr);
        FinishServices::Instance().SetDigLooks(nullptr);
        StageBoardServices::Instance().SetDig(nullptr);
        RewardViewServices::Instance().SetDig(nullptr);
        AppUiServices::Instance().SetDigThemes(nullptr);
        HomePopServices::Instance().SetDigEvent(nullptr);
        IapServices::Instance().SetDigWands(nullptr);
        WaBaoVideoWands::Instance().ResetForTests();
        WaBaoManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
