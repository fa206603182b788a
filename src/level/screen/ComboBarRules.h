#pragma once
// The combo bar's decisions: the threshold set in force, the number of segments, the award a
// cycle offers from the pieces still to place, a count's position and cycle on the bar, and what
// the coin award shows and pays.
#include <string>

namespace tessavel {

class LevelGameData;

// The four thresholds of the combo bar.
struct ComboABTestData {
    int TotalProgress = 10;        // upper limit of the segment count
    int MagnetMinPieceCount = 12;  // with more unfinished pieces, the magnet is on offer
    int GoldAwwardBaseCount = 10;  // the q-th full bar pays q times this
    int SpecialPieceCount = 10;    // at most this many pieces: never the magnet
    bool operator==(const ComboABTestData&) const = default;
};

namespace ComboBarRules {

// Award codes as the level save keeps them: the award's item type plus 1.
inline constexpr int kAwardUndecided = 0;
inline constexpr int kAwardCoins = 1;
inline constexpr int kAwardMagnet = 10;
inline constexpr int kAwardNone = 10000;
// What the award display answers (code - 1), and 9999 for none.
inline constexpr int kItemGold = 0;
inline constexpr int kItemMagnet = 9;
inline constexpr int kItemNone = 9999;

inline constexpr float kFillSeconds = 0.2f;
inline constexpr float kAwardPopSeconds = 0.2f;
inline constexpr float kChangeParticleSeconds = 2.0f;
inline constexpr float kAwardEndWait = 1.0f;
inline constexpr float kAwardEndClose = 0.2f;
inline constexpr float kCoinBurstDelay = 0.1f;
inline constexpr float kCoinShowHide = 0.2f;
inline constexpr float kCoinBurstStartScale = 0.9f;
inline constexpr float kCoinBurstDistance = 1.5f;
inline constexpr float kMagnetScale = 0.35f;
inline constexpr float kMagnetOfferScale = 0.7f;
inline constexpr float kMagnetParticleScale = 35.0f;
inline constexpr float kMagnetParticleSeconds = 2.0f;
inline constexpr float kMagnetSoundAt = 0.7f;
inline constexpr float kMagnetEnd = 1.0f;
inline constexpr const char* kMagnetState = "ani_usemagnet";
inline constexpr const char* kElectricSound = "SoundGame/Electric";
inline constexpr const char* kMagnetSound = "SoundGame/Magnet";
inline constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";

ComboABTestData NewSet();
ComboABTestData OldSet();

// N: the smaller of the level's largest combo and the set's limit (never below 0).
int Segments(int maxComboCount, const ComboABTestData& set);

// Pieces of the level, counted for the award: total and unfinished.
struct PieceCounts {
    int total = 0;
    int unfinished = 0;
};
struct AwardInput {
    PieceCounts pieces;
    bool areaLocked = false;
    int lockAreaIndex = 0;
    int areaCount = 0;
};
// 1 (coins), 10 (magnet) or 10000 (none).
int AwardType(const AwardInput& in, const ComboABTestData& set);

// The position 1..N of count n on a bar of N segments, and its cycle 1, 2, …; 0 for N of 0.
int Position(int count, int segments);
int Cycle(int count, int segments);
// Coins shown for cycle q, and the pile icon ("IconGold_01" … "_04", "IconGold_05" from cycle 5).
int CoinsOfCycle(int cycle, const ComboABTestData& set);
std::string CoinIconOf(int cycle);
// Coins paid by the count that fills the bar: (n div N) times the base.
int CoinsPaid(int count, int segments, const ComboABTestData& set);

}  // namespace ComboBarRules

namespace GameTools {
// The threshold set in force for the level in play.
ComboABTestData GetComboAbTestData();
// N for the level.
int GetComboProgressMaxValue(const LevelGameData& levelGameData);
// The pieces of the level as the award counts them (by the level's kind).
ComboBarRules::PieceCounts CountComboPieces(const LevelGameData& levelGameData);
// The award the board's state calls for now: 1, 10 or 10000.
int GetComboProgressAwardType(const LevelGameData& levelGameData);
}  // namespace GameTools

}  // namespace tessavel
