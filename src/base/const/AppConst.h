#pragma once
// Game-wide switches, numbers and small reward tables, read everywhere as AppConst::X. Nothing is
// loaded from files; every start begins from these values. A few switches are changed at start-up
// or from the developer panel; the rest never change.
#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "base/data/ItemType.h"

namespace tessavel {

enum class HeadUnlockType { Default = 0, WaBao = 4, NewMerge = 5, Christmas = 6, Common = 7, Chapter = 100 };
enum class HeadFrameUnlockType {
    Default = 0,
    BandAccount = 1,
    WaBao = 4,
    NewMerge = 5,
    Christmas = 6,
    Rank = 100
};
enum class RobotType { S = 0, A = 1, B = 2, C = 3, D = 4, Max = 5 };
enum class RankType { None = -1, Bronze = 0, Silver = 1, Gold = 2, Supreme = 3, Max = 4 };

struct AppHeadData {
    int Id;
    HeadUnlockType UnlockType;
    int UnlockValue;
    int LocalizaionKey;
};
struct AppHeadFrameData {
    int Id;
    HeadFrameUnlockType UnlockType;
    int UnlockValue;
    int AddValue;
};
struct DialyDayRewardData {
    ::tessavel::ItemType ItemType;
    int Index;
    int Count;
};
struct ItemStableData {
    ItemType Id;
    int Count;
};
struct WeightEntry {
    int x;  // the outcome
    int y;  // its weight
};
struct RankValueConfigData {
    float MinRefreshTime, MaxRefreshTime;
    int DefaultMinAddComboCount, DefaultMaxAddComboCount, NormalMinAddComboCount, NormalMaxAddComboCount;
    float MinChangeComboCount, MaxChangeComboCount;
};

struct AppConst {
    // ---- Switches ----
    // The debug build's switch: full logging, developer panel, JSON copies of saves.
    static inline bool DebugMode = false;
    // Verbose messages are built and logged only while this is on; errors are logged regardless.
    static inline bool LogOpen = false;
    // Whether analytics and attribution events are sent (the opposite of DebugMode from start-up on).
    static inline bool SendEvent = true;
    // Whether level pictures come from the raw-data files (the device's quality from start-up on).
    static inline bool UseRawDataTexture = true;
    static inline bool CueBorderFirst = false;
    static inline int ItemMagnetHintCount = 5;
    static inline int MagnetCutDownTime = 180;
    // In pixels, from the current screen at each read.
    static engine::Vector2 ScreenCenter();
    static engine::Vector2 FinishGetCoinTipCenter();

    // ---- Constants ----
    static constexpr int ScrollViewSpacingNormal = 25;
    static constexpr int ScrollViewSpacingPad = 25;
    static constexpr int UnCompletePieceCountCanShowMagnet = 10;
    static constexpr int LeftPieceCountCanShowMagnet = 10;
    static constexpr float MinFloatValue = 0.000001f;
    static constexpr bool UseNewMagnetLogic = true;
    static constexpr bool OpenArbbic = true;
    static constexpr int PreDownloadActivityLevelCount = 10;
    static constexpr int ActiityInsideLevelCount = 10;
    static constexpr int SaveDataRewardHeafFrameId = 1301;
    static constexpr int BlockCount = 3;
    static constexpr int MergeStartBoxCount = 5;
    static constexpr int MergeOpenNeedCompleteLevels = 4;
    static constexpr int MergeMaxQipaoNum = 999999999;
    static constexpr int MergeHaveQipaoNum = 2;
    static constexpr int MergeQipaoKeepTime = 600;
    static constexpr int MergeQipaoBigKeepTime = 600;
    static constexpr int MergeWatchAdCDTime = 600000;
    static constexpr int MonopolyStartDiceCount = 3;
    static constexpr int MonopolyOpenNeedCompleteLevels = 4;
    static constexpr float MonopolyShootGameMaxTime = 10.0f;
    static constexpr int RankKeepDays = 5;
    static constexpr int DefaultNewMergeBoxCount = 3;
    static constexpr int NewMergeBoxCostGold = 100;
    static constexpr int WatchRvGetNewMergeBoxCountOneDay = 10000000;
    static constexpr int NewMergeBaseGoldId = 27;
    static constexpr int NewMergeBaseSpecialGoldId = 28;
    static constexpr int DefaultChristmasDiceCount = 3;
    static constexpr int ChristmasDiceCostGold = 150;
    static constexpr int WatchRvGetChristmasDiceCountOneDay = 10000000;
    static constexpr int CompAllLevelloopAwardItemCount = 12;
    static constexpr int DefaultMagicWandCount = 1;
    static constexpr int MagicWandCostGold = 100;
    static constexpr int WatchRvGetMagicWandCountOneDay = 10000000;
    static constexpr int WaBaoProgressMax = 7;
    static constexpr int WaBaoRocketCount = 3;
    // Local midnights, in milliseconds since 1970: by the game's rule a local midnight is a whole
    // number of days of 86,400,000 ms.
    static constexpr std::int64_t Black5StartTime = 1764201600000;     // 27 November 2025
    static constexpr std::int64_t Black5EndTime = 1764720000000;       // 3 December 2025
    static constexpr std::int64_t ChristmasStartTime = 1765756800000;  // 15 December 2025
    static constexpr std::int64_t ChristmasEndTime = 1766966400000;    // 29 December 2025

    // ---- Text keys ----
    static const std::map<int, int> TextKeyMap;
    static const std::vector<int> TitleKeys;
    static const std::vector<int> CommonTipKeys;
    static const std::vector<int> SpecialTipKeys;
    // Letter i stands for the number i in generated ids: "0".."9", "a".."z", "A".."Z".
    static constexpr std::array<std::string_view, 62> CharList = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "f",
        "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
        "w", "x", "y", "z", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
        "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

    // ---- Tables ----
    static const std::vector<AppHeadData> HeadDataList;
    static const std::vector<AppHeadFrameData> HeadFrameDataList;
    static const std::vector<std::vector<DialyDayRewardData>> DailyDayRewardDataList;
    static const std::map<int, std::vector<ItemStableData>> DailyTaskProgressAward;
    // Event currency per won level: main-path levels by LevelDifficulty, others by difficulty id.
    static const std::vector<int> WaBaoMagicWandAwardForMainLevel;
    static const std::vector<int> NewMergeBoxAwardForMainLevel;
    static const std::vector<int> ChristmasDiceAwardForMainLevel;
    static const std::map<int, int> WaBaoMagicWandAwardForNormalLevel;
    static const std::map<int, int> NewMergeBoxAwardForNormalLevel;
    static const std::map<int, int> ChristmasDiceAwardForNormalLevel;
    static const std::map<int, int> MergeBoxCountPerDifficulty;
    static const std::map<int, std::map<ItemType, int>> WaBaoGiftMap;
    static const std::map<int, std::map<ItemType, int>> NewMergeGiftMap;
    static const std::map<int, std::map<ItemType, int>> ChristmasGiftMap;
    static const std::map<int, std::vector<int>> MonopolyEventRewardMap;
    static const std::map<int, std::vector<int>> MonopolyCardGameRewardMap;
    static const std::map<int, int> MonopolyDiceRewardMap;
    static const std::vector<WeightEntry> MonopolyEventSlotRandomWeights;
    static const std::vector<WeightEntry> MonopolyGameSlotRandomWeights;
    static const std::vector<WeightEntry> MonopolyTreasureHouseRandomWeights;
    static const std::vector<WeightEntry> MonopolyShootRandomWeights;
    static const std::map<int, std::map<RobotType, int>> RobotCountMap;
    static const std::map<RobotType, RankValueConfigData> RobotRankConfigData;
    static const std::map<RankType, std::vector<std::vector<ItemStableData>>> RankAwardDataMap;
    static const std::map<RankType, ItemStableData> RankPromotionAwardMap;

    // Checked reads of the per-level award tables: a key the table lacks (the main-level lists
    // hold three difficulties; the maps have no 5 or -1) answers 0 and is logged.
    static int AwardForMainLevel(const std::vector<int>& list, int levelDifficulty);
    static int AwardForNormalLevel(const std::map<int, int>& map, int difficultyId);
};

}  // namespace tessavel
