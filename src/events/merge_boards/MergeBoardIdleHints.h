#pragma once
// The idle hint's search: what the hand points at once the player has left a board untouched — an
// item to tap, a pair to merge, an item to drop on a covered twin, or a button. Plain functions
// over a snapshot of the board (no scene objects), so the boards, the tests and the benchmark call
// them alike; the panels take the snapshot and show the hint (MergeBoardIdleHints.cpp).
#include <vector>

#include "events/merge_boards/MergeBoardRules.h"

namespace tessavel::mergeboard {

// One cell as the search reads it.
struct IdleCell {
    int itemId = -1;  // -1: empty
    int areaId = 0;
    int coverCount = 0;
    bool bubble = false;  // a bubble's countdown runs on the item
    bool known = true;    // the item has a row in the item table
    int type = -1;
    bool highest = false;
    bool haveContainInfo = false;  // egg: the container holds its egg
    // Door: a small gold the full-board hint may point at (the board class's rule).
    bool unMaxGold = true;
};

// The padlock over the egg and door boards' box button.
enum class BoxPadlock { Absent, Hidden, Shown };

// What the search knows of the board beyond its cells.
struct IdleBoard {
    Variant variant = Variant::Farm;
    const IdleCell* cells = nullptr;
    int cellCount = 0;
    int haveUnlockAreaId = 0;
    float idle = 0.0f;      // egg, door: the idle time
    float needTime = 3.0f;  // egg, door: the idle time from which merge and button hints show
    int guideCowLeftCount = 0;  // farm: the tutorial's cow taps still due
    int cowHaveItemCount = 0;   // farm: the cow's milk charges
    int stashCount = 0;
    int boxCount = 0;
    BoxPadlock padlock = BoxPadlock::Absent;
    bool bookHasReward = false;
    bool doorUnlock = false;  // door: the next door's key level is reached
    int progressAwardCount = 0;  // egg, door: pass rewards waiting on the board
};

// The idle time after which the egg and door boards give their early hints.
inline constexpr float kIdleEarly = 3.0f;
// The idle time from which the egg and door boards give the others once the tutorial is done
// (kIdleEarly during it).
inline constexpr float kIdleAfterTutorial = 10.0f;
// The lists' capacity when borrowed from the pool.
inline constexpr int kIdleListCapacity = 512;

// The scan's findings: the last cell of each kind in index order, -1 when none.
struct IdleScan {
    bool hasEmpty = false;
    int first = -1;  // type 0: the farm's seed, the egg, the door
    // The top item of each chain by type (1 Normal, 2 Grass / Carrot / Cosmetics, 3 Gift, 4 Gold).
    int highest[5] = {-1, -1, -1, -1, -1};
    int fullContainer = -1, emptyContainer = -1;  // egg
    int box = -1;                                 // farm: a Box item
    int lastSmallGold = -1;                       // egg, door
};

// Classifies the cells; the candidates (uncovered items that still merge) and the cells under a
// single cover go to the two lists, in index order. The lists are emptied first.
IdleScan ScanIdleBoard(const IdleBoard& board, std::vector<int>& candidates, std::vector<int>& covered);
// The candidates in the order the pair hints try them: farm and egg by item id descending, door by
// type descending and then id ascending; equal keys by cell index.
void SortIdleCandidates(const IdleBoard& board, std::vector<int>& candidates);

enum class IdleRule {
    None,
    CowFirst,          // farm: the tutorial's cow taps
    FullContainer,     // egg
    EggIntoContainer,  // egg
    Door,              // door
    Seed,              // farm
    HighestGold,
    BoxItem,        // farm
    GrassForCow,    // farm
    TopProducer,    // egg, door: the top item of a producing chain
    Wait,           // egg, door: not idle long enough for the rest
    EqualPair,
    OntoCover,
    Stash,      // farm
    CowAgain,   // farm
    BoxButton,
    Book,
    FullBoard,     // egg, door: a small gold on a full board
    ProgressGift,  // egg, door
};

enum class IdleTarget { None, Cow, Cell, Drag, StashButton, BoxButton, BookButton, ProgressGiftButton };

struct IdleHint {
    IdleRule rule = IdleRule::None;
    IdleTarget target = IdleTarget::None;
    // The cell tapped or the drag's start; the drag's end, or with EggIntoContainer the egg.
    int from = -1;
    int to = -1;
    // An early hint: the egg and door boards count 3 s again after it.
    bool early() const;
};

// The first rule of the variant's order that applies; the lists are the caller's working lists.
IdleHint FindIdleHint(const IdleBoard& board, std::vector<int>& candidates, std::vector<int>& covered);
// The egg and door boards' answer to the per-frame step: kIdleEarly after an early hint, else
// `needTime`.
float IdleHintResult(const IdleHint& hint, float needTime);
// The egg and door boards' `needTime` by the tutorial step.
float IdleNeedTime(int guideStep);

}  // namespace tessavel::mergeboard
