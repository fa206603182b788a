#pragma once
// The in-level screen's decisions that depend on nothing but their inputs: which tray a level
// kind shows and how tall its bottom bar is, the spacers that make room for the combo display,
// the click guide each kind answers, the time slice of the piece load, the locked area a saved
// board resumes on, the countdowns of the idle win check and of the first-click guide, and the
// piece count of a full shaped board.
#include <functional>
#include <optional>
#include <string_view>

#include "gamedata/game/ActivityLevelType.h"

namespace tessavel::GameScreenRules {

// ---- Creation --------------------------------------------------------------------------------

enum class TrayKind { Piece, Block, Tukuai, None };
// The tray a grid-template level shows: the piece tray for 0, 1, 4 and 20, the block slots for
// 3 and 5, the tile tray for 2, none for the ring kinds.
TrayKind TrayOf(ActivityLevelType type);
// The bottom bar's height for the kind; none for a kind that keeps the template's height.
std::optional<float> BottomBarHeight(ActivityLevelType type);
// Whether the bar's own vertical size follows the height at once (the tray and block heights).
bool BottomBarResizes(ActivityLevelType type);

// ---- Spacers ---------------------------------------------------------------------------------

inline constexpr float kComboFitTopHeight = 200.0f;
inline constexpr float kComboFitBottomHeight = 110.0f;
inline constexpr float kComboFitHalfHeight = 100.0f;
inline constexpr float kNewComboTopFitAdd = 20.0f;

struct SpacerInput {
    // The leaderboard feature is shown and unlocked; without it both spacers keep their heights.
    bool rankOpen = false;
    bool newCombo = false;
    ActivityLevelType type = ActivityLevelType::Normal;
    int difficultyId = 0;
    int areaRow = 0;
    int areaColumn = 0;
    bool pad = false;
    bool longScreen = false;
};
struct Spacers {
    // None: the spacer keeps the height it has.
    std::optional<float> top;
    std::optional<float> bottom;
};
Spacers ComboSpacers(const SpacerInput& in);

// ---- Guides ----------------------------------------------------------------------------------

// The click guide a grid-template level's board answers; empty for a kind without one.
std::string_view ClickGuideEvent(ActivityLevelType type);
// The click guide of a shaped level, whatever its kind.
std::string_view RoundClickGuideEvent();

// ---- Entry -----------------------------------------------------------------------------------

// The load's share of a frame beyond which the slice ends.
inline constexpr float kSliceMargin = 0.015f;
// Whether the load measured in this frame (`useTime`, seconds) plus the margin passes the frame
// period `maxTime`: the next piece then waits for the next frame.
bool SliceIsFull(float useTime, float maxTime);

// A grid-template board of these kinds locks play to one area when it is split into areas.
bool LocksToArea(ActivityLevelType type, int areaRow, int areaColumn);

// The area a saved board with a locked area resumes on.
struct AreaResume {
    // The area to keep selected (the saved one, 1 when it was negative, or the next one).
    int index = 1;
    // The lock ends: the saved area and the next one are both complete.
    bool endLock = false;
};
AreaResume ResumeLockedArea(int savedIndex, const std::function<bool(int area)>& areaComplete);

// ---- Every frame -----------------------------------------------------------------------------

// The idle win check: none before the first touch, then a check every 5 s without a touch, and
// on every touched frame of a solved board.
class IdleWinClock {
public:
    static constexpr float kStart = 10000000.0f;
    static constexpr float kPeriod = 5.0f;
    // One frame; true when a win check is due.
    bool Step(bool touching, bool solved, float deltaTime);
    // A win check ran: the idle re-check comes kPeriod later.
    void Restart() { left_ = kPeriod; }
    float left() const { return left_; }

private:
    float left_ = kStart;
};

// The first-click guide's countdown: armed with a wait, counting only while no finger touches,
// and due once it reaches zero (disarming itself).
class FirstClickClock {
public:
    void Arm(float wait) {
        armed_ = true;
        left_ = wait;
    }
    void Disarm() { armed_ = false; }
    bool armed() const { return armed_; }
    float left() const { return left_; }
    // One frame; true when the guide is due.
    bool Step(bool touching, float deltaTime);

private:
    bool armed_ = false;
    float left_ = 0.0f;
};

// Whole seconds of play: the part of a second not yet counted; a frame adds at most one second,
// a longer frame's rest is carried to the next ones.
class PlayTimeClock {
public:
    // One frame; true when a whole second is to be added.
    bool Step(float deltaTime);
    float pending() const { return pending_; }

private:
    float pending_ = 0.0f;
};

}  // namespace tessavel::GameScreenRules
