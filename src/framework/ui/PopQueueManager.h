#pragma once
// The queue of home-screen pop-ups. Feature code queues a pop-up type when its cause arises and
// removes it when its panel or guide is done; the home panel asks GetPopType each frame while it
// is the only panel open. Six queues are examined in order (Special, then Level_1 to Level_5);
// only a queue's head counts, and within a queue a smaller type comes first. One visit to the home
// screen (from one ResetPopGroupSet to the next) shows at most two of the limited groups, and none
// of them once an unlock announcement (group RemoveAll) has been shown.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

enum class PopType {
    None = 0,
    VersionCheck = 1,
    HelpEntranceGuide = 2,
    CompAllLevelNewContent = 3,
    ReceivePieces = 4,
    ReceiveCombo = 5,
    ReceiveGold = 6,
    CompAllLevelGamePlay = 7,
    CompAllLevelGamePlayEntranceGuide = 8,
    HelpPreThreeGuide = 9,
    DailyTask = 10,
    RankEnd = 11,
    RankUnlock = 12,
    DailyNewMonth = 13,
    WaBaoEnd = 14,
    NewMergeEnd = 15,
    ChristmasEnd = 16,
    WaBaoNotice = 17,
    NewMergeNotice = 18,
    ChristmasNotice = 19,
    WaBaoOpen = 20,
    NewMergeOpen = 21,
    ChristmasOpen = 22,
    NewDailyUnlock = 23,
    DailyTaskUnlock = 24,
    DailyBonusUnlock = 25,
    RankEntranceGuide = 26,
    MyPuzzleUnlock = 27,
    DailyUnlock = 28,
    CollectionsUnlock = 29,
    PhotoUnlock = 30,
    NewHeadGuide = 31,
    GalleryGuide = 32,
    WaBaoUnlock = 33,
    NewMergeUnlock = 34,
    ChristmasUnlock = 35,
    WaBaoGift = 36,
    NewMergeGift = 37,
    ChristmasGift = 38,
    Black5 = 39,
    LevelPromotion = 40,
    Evaluation = 41,
    LimitRemoveAd = 42,
    OldPlayerRemoveAd = 43,
    DailyNewTask = 44,
};

enum class PopQueueType {
    Special = 0,
    Level_1 = 1,
    Level_2 = 2,
    Level_3 = 3,
    Level_4 = 4,
    Level_5 = 5,
    Max = 6
};

enum class PopGroupType {
    Default = 0,
    LimitActivity = 1,
    Achievemnt = 2,
    Gift = 3,
    Evaluation = 4,
    RemoveAd = 5,
    RemoveAll = 6
};

struct PopTypeData {
    tessavel::PopQueueType PopQueueType = tessavel::PopQueueType::Max;
    tessavel::PopGroupType PopGroupType = tessavel::PopGroupType::Default;
};

struct WaitRemovePopData {
    tessavel::PopType PopType = tessavel::PopType::None;
    double LeftTime = 0.0;
};

// What the rating and remove-ads checks read and write of the game's data; the game-data layer
// implements it and is installed with SetGameData.
class IPopQueueGameData {
public:
    virtual ~IPopQueueGameData() = default;
    // The feature both shows and unlocks at the player's place on the main level path
    // (feature types: Evaluation 4, RemoveAd 8).
    virtual bool FunctionShowsAndUnlocks(int functionType) = 0;
    // The player's rating record exists and allows an automatic request today.
    virtual bool EvaluationCanShow() = 0;
    virtual bool UserShowAd() = 0;
    virtual int64_t LimitRemoveAdEndTime() = 0;
    virtual int64_t LastAutoShowLimitRemoveAdTime() = 0;
    // Now by the network clock, and the start of today, in local milliseconds.
    virtual int64_t NetNowMilliseconds() = 0;
    virtual int64_t TodayStartMilliseconds() = 0;
    virtual void SetWaitShowEvaluation() = 0;
    virtual void SetWaitShowLimitRemoveAd() = 0;
    virtual void SaveFragmentData() = 0;
};

// No game data: neither feature shows, so neither check queues a pop-up or writes anything.
class NoPopQueueGameData final : public IPopQueueGameData {
public:
    bool FunctionShowsAndUnlocks(int) override { return false; }
    bool EvaluationCanShow() override { return false; }
    bool UserShowAd() override { return false; }
    int64_t LimitRemoveAdEndTime() override { return 0; }
    int64_t LastAutoShowLimitRemoveAdTime() override { return 0; }
    int64_t NetNowMilliseconds() override { return 0; }
    int64_t TodayStartMilliseconds() override { return 0; }
    void SetWaitShowEvaluation() override {}
    void SetWaitShowLimitRemoveAd() override {}
    void SaveFragmentData() override {}
};

class PopQueueManager : public Singleton<PopQueueManager> {
public:
    static constexpr int MAX_POP_GROUP_COUNT = 2;
    static constexpr int kEvaluationFunction = 4;
    static constexpr int kRemoveAdFunction = 8;

    void AddPopType(PopType type);
    void RemovePopType(PopType type);
    void RemovePopTypeLater(PopType type, float waitTime);
    bool HavePopType(PopType type) const;
    PopType GetPopType();
    void ResetPopGroupSet() { _popGroupSet.clear(); }
    // Delayed removals, once per frame; each is due within engine::kTimeTolerance, as the
    // engine's waits are.
    void Update(double deltaTime);

    void CheckShowEvaluation();
    void CheckCanShowLimitRemoveAd();
    // Not owned; null goes back to the neutral answers.
    void SetGameData(IPopQueueGameData* data) { gameData_.Install(data); }

    const std::vector<PopType>& Queue(PopQueueType queue) const;
    static PopTypeData DataOf(PopType type);
    // Test support: empties the queues, the visit and the delayed removals.
    void ResetForTests();

private:
    friend class Singleton<PopQueueManager>;
    PopQueueManager();

    std::map<PopType, PopTypeData> _popMap;
    std::map<PopQueueType, std::vector<PopType>> _popQueueMap;
    std::vector<WaitRemovePopData> _waitPopPanelLaterList;
    std::set<PopGroupType> _popGroupSet;
    Seam<IPopQueueGameData, NoPopQueueGameData> gameData_{"PopQueueManager.gameData"};
};

}  // namespace tessavel
