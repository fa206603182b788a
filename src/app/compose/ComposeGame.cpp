#include "app/compose/ComposeGame.h"

#include <memory>

#include "app/compose/AccountServices.h"
#include "app/compose/AnalyticsServices.h"
#include "cloud/RegisterCloud.h"
#include "cloud/ui/RegisterCloudUi.h"
#include "app/compose/DeviceServices.h"
#include "app/compose/StillToCome.h"
#include "daily/calendar/RegisterDailyCalendar.h"
#include "app/debug/RegisterDebug.h"
#include "gameui/shell/RegisterAppShell.h"
#include "board/RegisterBoard.h"
#include "daily/tasks/RegisterDailyTasks.h"
#include "events/leaderboard/RegisterLeaderboard.h"
#include "engine/assets/AssetBundles.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/Composition.h"
#include "framework/LogUtility.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/Seam.h"
#include "framework/compose/RegisterFramework.h"
#include "gameui/compose/RegisterGameUi.h"
#include "home/compose/RegisterHome.h"
#include "daily/bonus/RegisterDailyBonus.h"
#include "daily/pass/RegisterLevelPass.h"
#include "collections/RegisterCollections.h"
#include "collections/profile/RegisterProfile.h"
#include "collections/mypuzzle/RegisterMyPuzzle.h"
#include "collections/photo/RegisterPhoto.h"
#include "level/compose/RegisterLevelPlay.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/RegisterGameData.h"
#include "progression/compose/RegisterProgression.h"
#include "monetization/GameAds.h"
#include "monetization/RegisterMonetization.h"
#include "monetization/iap/RegisterPurchases.h"
#include "monetization/ui/RegisterShop.h"
#include "events/loop_merge/RegisterLoopMerge.h"
#include "events/board_game/RegisterBoardGame.h"
#include "app/debug/BoardGameDebugActions.h"
#include "events/loop_merge/RegisterNewMerge.h"
#include "events/loop_merge/ui/RegisterNewMergeUi.h"
#include "events/merge_boards/compose/RegisterMergeBoards.h"
#include "events/dig/RegisterDig.h"
#include "app/compose/DigComposition.h"

namespace tessavel {

namespace {

// The object the game's behaviours hang on when no first scene gives one.
class GameRoot final : public engine::Behaviour {};

struct Composed {
    explicit Composed(Composition::Folders folders, bool firstScene) : composition(std::move(folders), firstScene) {}
    Composition composition;
    engine::Ref<engine::GameObject> root;  // made here; null when the first scene gave one
    bool startUpOver = false;
};

std::unique_ptr<Composed>& Current() {
    static std::unique_ptr<Composed> composed;
    return composed;
}

// The server's bundle catalogue, fetched once at start-up so that the downloads later asked for
// (chapter scenes, story covers, the stage board) know their bundles; offline the last catalogue
// fetched is used. A local server answers at once and is waited for, so that no late answer
// replaces a catalogue set after start-up; a remote one is not, so start-up never waits on the
// network.
void FetchBundleCatalogue() {
    engine::AssetBundles& bundles = engine::AssetStore::Instance().bundles();
    engine::AsyncHandle<bool> done = bundles.LoadCatalog();
    if (bundles.contentUrl().rfind("file://", 0) == 0) done.WaitForCompletion();
    done.Completed([](engine::AsyncHandle<bool> fetched) {
        if (!fetched.Succeeded())
            LogUtility::LogWarning("The bundle catalogue could not be fetched: " + fetched.Error());
    });
}

engine::Behaviour& MakeRoot(Composed& composed, engine::Behaviour* given) {
    if (given) return *given;
    engine::GameObject* root = engine::GameObject::Create("GameRoot");
    engine::DontDestroyOnLoad(root);
    composed.root = root;
    return *root->AddComponent<GameRoot>();
}

// The subsystems' start-up loads, one after the other, in the order they registered.
void RunStartLoad(Composed* composed, size_t index) {
    if (Current().get() != composed) return;  // decomposed meanwhile
    const auto& loads = composed->composition.startLoads();
    if (index == loads.size()) {
        composed->startUpOver = true;
        SeamRegistry::Instance().ReportUnset();
        return;
    }
    loads[index].load([composed, next = index + 1] { RunStartLoad(composed, next); });
}

}  // namespace

const std::vector<GameSubsystem>& GameSubsystems() {
    // Lowest first: a subsystem installs its answers into the seams of those before it.
    static const std::vector<GameSubsystem> subsystems = {
        {"framework", &RegisterFramework},
        {"game data", &RegisterGameData},
        {"board", &RegisterBoard},
        {"game ui", &RegisterGameUi},
        {"level play", &RegisterLevelPlay},
        {"progression", &RegisterProgression},
        {"home", &RegisterHome},
        {"daily bonus", &RegisterDailyBonus},
        {"daily tasks", &RegisterDailyTasks},
        {"level pass", &RegisterLevelPass},
        {"app shell", &RegisterAppShell},
        {"debug", &RegisterDebug},
        {"device", &RegisterDeviceServices},
        {"still to come", &RegisterStillToCome},
        // After the neutral analytics: the senders, their platform services and the kept log's tap.
        {"monetization", &RegisterMonetization},
        // After the neutral ads: the facade over the ad stacks takes the app's and the map's ad seams.
        {"ads", &RegisterAds},
        // After the ads: the purchase manager is the store they start and the game buys through.
        {"purchases", &RegisterPurchases},
        // After the purchases: the shop and the sale buy the catalogue's products through them.
        {"shop", &RegisterShop},
        {"analytics services", &RegisterAnalyticsServices},
        // After the start-up chain and the senders it binds the user id to: the account.
        {"account services", &RegisterAccountServices},
        {"cloud", &RegisterCloud},
        // The panels the settings' cloud-save entry opens by name.
        {"account panels", &RegisterCloudUi},
        // After the neutral home seams: the calendar installs its own answer to the home's daily seam.
        {"daily calendar", &RegisterDailyCalendar},
        // After the neutral home seams too: the home's cover pre-fetch.
        {"collections", &RegisterCollections},
        {"profile", &RegisterProfile},
        // After the collections: the library's collections tab shows their rows.
        {"my puzzles", &RegisterMyPuzzle},
        {"photo puzzles", &RegisterPhoto},
        // After the neutral home seams: the combo points' flight and the re-sort are its own.
        {"leaderboard", &RegisterLeaderboard},
        // After the neutral event seams: the live-event schedule answers which event runs.
        {"live events", &RegisterLoopMerge},
        // After the schedule: the merge event answers its owner seam and the merge parts of its answers.
        {"merge event", &RegisterNewMerge},
        // After the merge event: its home button, box arrival and pop-ups over its record.
        {"merge event screens", &RegisterNewMergeUi},
        // After the merge event: the boards its home button opens by name.
        {"merge boards", &RegisterMergeBoards},
        // After the neutral event seams: the board-game event answers its own window.
        {"board game", &RegisterBoardGame},
        // After the neutral developer rows: the board-game rows act on the event's record.
        {"board game developer rows", &RegisterBoardGameDebug},
        // After the live events: the dig event answers for its kind, then its view of the schedule.
        {"dig event", &RegisterDig},
        {"dig schedule", &RegisterDigComposition},
    };
    return subsystems;
}

void ComposeGame(const GameFolders& folders, const ComposeOptions& options) {
    if (Current()) DecomposeGame();
    const bool firstScene = options.root != nullptr;
    Current() = std::make_unique<Composed>(Composition::Folders{folders.assets, folders.content}, firstScene);
    Composed& composed = *Current();
    Composition& c = composed.composition;

    for (const GameSubsystem& subsystem : GameSubsystems())
        if (!options.leaveOut || !options.leaveOut(subsystem.name)) subsystem.registerIn(c);
    // The first scene's root drives the managers' steps itself.
    if (!firstScene) ManagerFrameDriver::Instance().Install();
    c.BindRoot(MakeRoot(composed, options.root));
    FetchBundleCatalogue();
    // Every seam is set by now; the data start-up below must not unset any (checked again at its end).
    SeamRegistry::Instance().ReportUnset();
    // The first scene's root runs the start-up machine instead.
    if (!firstScene) RunStartLoad(&composed, 0);
}

bool GameStartUpOver() {
    return Current() && Current()->startUpOver;
}

KeptAnalytics& ComposedAnalytics() {
    return *StillToComeAnalytics();
}

void DecomposeGame() {
    auto& composed = Current();
    if (!composed) return;
    ManagerFrameDriver& driver = ManagerFrameDriver::Instance();
    driver.Uninstall();
    driver.ClearSteps();
    composed->composition.Decompose();
    // Every seam back to nothing installed, its neutral answer fresh.
    SeamRegistry::Instance().ResetAll();
    if (composed->root) engine::DestroyImmediate(composed->root.get());
    composed.reset();
}

}  // namespace tessavel
