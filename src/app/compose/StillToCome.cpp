#include "app/compose/StillToCome.h"

#include "app/debug/DebugServices.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/shell/AppUiServices.h"
#include "board/core/BoardCoreServices.h"
#include "board/core/LevelFlowServices.h"
#include "collections/profile/ProfileServices.h"
#include "events/loop_merge/LoopEventServices.h"
#include "framework/Composition.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "gameui/guides/GuideServices.h"
#include "home/HomePanelServices.h"
#include "home/HomePopServices.h"
#include "home/storymap/StoryMapServices.h"
#include "level/finish/FinishServices.h"
#include "level/finish/PauseServices.h"
#include "level/screen/GameScreenServices.h"
#include "level/screen/ProgressOverServices.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "progression/StageBoardServices.h"

namespace tessavel {

namespace {
KeptAnalytics* g_analytics = nullptr;
}

KeptAnalytics* StillToComeAnalytics() {
    return g_analytics;
}

void RegisterStillToCome(Composition& c) {
    c.Subsystem("still to come");

    // The timed events (the merge event, the board-game event, the dig event): every event is
    // closed, no event item sprite shows (the live-event schedule, registered later, answers which
    // repeating event runs and its theme), the home has no event pop-up, gain or leftover,
    // the reward views keep wands and merge boxes in memory and the merge tutorial's flags too.
    LevelFlowServices::Instance().InstallNeutral();
    FinishServices::Instance().InstallNeutral();
    // The timed events' pop-ups (the task board answers its own).
    HomePopServices& pops = HomePopServices::Instance();
    pops.SetDigEvent(&pops.neutralDigEvent());
    pops.SetMergeEvent(&pops.neutralMergeEvent());
    pops.SetBoardGameEvent(&pops.neutralBoardGameEvent());
    HomePanelServices::Instance().InstallNeutral();
    RewardViewServices::Instance().InstallNeutral();
    GuideServices::Instance().InstallNeutral();
    AppUiServices::Instance().InstallNeutralDigThemes();
    // The dig and merge events' part of the live-event schedule: nothing to clear, hold or fetch.
    LoopEventServices::Instance().InstallNeutralOwners();
    StageBoardServices::Instance().InstallNeutral();
    // The profile lists no event's avatars or frames, and shows the frames an event offers in white.
    ProfileServices::Instance().InstallNeutralEventWindows();
    // What the developer panel asks of all of them records its calls.
    DebugServices::Instance().InstallNeutralFeatures();

    // The ads: no interstitial at a level's entry, after a claim, after the coin award or on the way home, and the story
    // map's banner height is the settings record's.
    AppServices& app = AppServices::Instance();
    app.SetAds(&c.Make<NoAds>());
    // No ad network runs a rewarded video and no store sells: a test video pays at once, and
    // every purchase is unavailable.
    app.InstallNeutralVideosAndStore();
    GameScreenServices::Instance().InstallNeutralInterstitial();
    ProgressOverServices::Instance().InstallNeutral();
    PauseServices::Instance().InstallNeutral();
    StoryMapServices::Instance().InstallNeutral();

    // Analytics: events are kept in memory (the tests' log; the senders, registered later, tap into it).
    g_analytics = &c.Make<KeptAnalytics>();
    app.SetAnalytics(g_analytics);
    c.OnDecompose([] { g_analytics = nullptr; });
    // The cloud save: nothing to check at start; the neutral account keeps the models.
    app.InstallNeutralCloudStartCheck();
    GameDataServices::Instance().InstallNeutralCloudSave();
    // The review prompt: a request is logged.
    AppUiServices::Instance().InstallNeutralReview();

    // The tray's cells on screen: none is.
    BoardCoreServices::Instance().InstallNeutralTrayCells();
}

}  // namespace tessavel
