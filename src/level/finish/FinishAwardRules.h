#pragma once
// The coin-award panel's decisions, apart from its views: what a finished level pays and shows,
// which button the panel prefers, when the double is free, whether the end interstitial may follow,
// what the daily coin task is told and the doubled award's report. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "gamedata/seams/AppServices.h"
#include "gamedata/game/ActivityLevelType.h"
#include "base/data/LoopActvityId.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

struct LevelDifficultyData;

namespace finishaward {

// The award display shown: coins, the decoration pieces of a main-path level, or the running
// event's item of a stage level.
enum class AwardRoot { Coin, Piece, EventItem };

// Stage levels (complete-all-levels kinds 20 and 21) pay no coins here.
bool IsStageType(ActivityLevelType type);
// Main-path kinds: neither a list level nor a stage level.
bool IsPathType(ActivityLevelType type);

// The events a stage level's award may show: the repeating event that runs, and which are open.
struct OpenEvents {
    LoopActvityId loop = LoopActvityId::None;
    bool dig = false;
    bool merge = false;
    bool boardGame = false;
};

// Chosen from the payload's level kind alone: pieces for main-path levels; the event item for a
// stage level while the board-game event is open, or the dig or merge event runs as the loop event
// and is open; coins otherwise.
AwardRoot DisplayRootFor(int levelType, const OpenEvents& open);

// What decides the amount A.
struct AwardInputs {
    bool newPlayer = false;
    ActivityLevelType type = ActivityLevelType::Normal;
    // The difficulty row of the list level in play, and whether it was played with rotation.
    const LevelDifficultyData* row = nullptr;
    bool rotate = false;
    // The main path's descriptor at the level's index (main-path kinds).
    const LevelInfoActivityData* pathLevel = nullptr;
};

// The new player's 200, else by kind: the row's rotate or normal award, the path level's coin
// award, 0 for a stage level (and for a missing row or descriptor).
int AwardFor(const AwardInputs& in);
// The label under the award: "+A" for a list level, "+pieces" for a main-path level, "+1" for a
// stage level.
std::string LabelFor(ActivityLevelType type, int award, const LevelInfoActivityData* pathLevel);

// The main-path level one before the double-coin unlock level (a 1-based number) doubles without a
// video.
bool FreeDouble(ActivityLevelType type, int unlockLevel, int activityLevelIndex);
// The button that pulses: the double one, except on the main path's first level.
bool PrefersDouble(ActivityLevelType type, int activityLevelIndex);

// The end interstitial as the level's rules allow it, and the line logged for the decision.
struct EndAdRule {
    bool allowed = true;
    std::string log;
};
// List levels always allow it; others need the interstitial unlocked and the remote switch on.
EndAdRule EndInterstitialRule(ActivityLevelType type, bool intAdUnlocked, bool showAdAtGameEnd);

// The coins the daily coin task still has to hear when the first coin lands. The win credited A
// without telling the task; a doubled award credits A more through the notified gold update, which
// has told the task `notifiedGain` already. The task hears the coins gained, 2 x A doubled and A
// single, never more.
int CoinTaskReport(int award, bool doubled, int notifiedGain);

// The analytics event of a level award when the coin flight starts, if its condition holds:
// "puzzle_doublecoins" for a doubled list level (`listParams` fills its puzzle parameters),
// "level_doublecoins" for a main-path level doubled or doubled for free.
struct AwardReport {
    std::string name;
    EventParameters parameters;
};
struct AwardReportInputs {
    ActivityLevelType type = ActivityLevelType::Normal;
    bool doubled = false;
    bool freeDouble = false;
    int activityLevelIndex = 0;
    int maxComboCount = 0;
    int abTestValue = 2;
};
std::optional<AwardReport> AwardReportFor(const AwardReportInputs& in,
                                          const std::function<void(EventParameters&)>& listParams);

}  // namespace finishaward
}  // namespace tessavel
