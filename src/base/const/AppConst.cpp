/*
 * Holds the game's fixed tables for texts, avatars, rewards, gift packs, draw weights and
 * rankings, plus a few small helpers over them. Tables are initialised from top to bottom, and
 * some are copies of an earlier one, so a source has to stay above its copies. The order relative
 * to static objects in other source files is not fixed, so their initialisers must not read these
 * tables. The two award functions look up a difficulty in a list or a map and answer a gap with a
 * warning and 0.
 */
#include "base/const/AppConst.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Screen.h"

namespace tessavel {

namespace {
using H = HeadUnlockType;
using F = HeadFrameUnlockType;
using I = ItemType;
}  // namespace

engine::Vector2 AppConst::ScreenCenter() {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}

// Two fifths of the height instead of half: on a screen of 1080 by 1920 this is (540, 768), where
// ScreenCenter gives (540, 960).
engine::Vector2 AppConst::FinishGetCoinTipCenter() {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 2.0f / 5.0f};
}

// The text for 3 is 2010009 and breaks the run, so a key has to be looked up and can't be computed
// from the first.
const std::map<int, int> AppConst::TextKeyMap = {{0, 2010001}, {1, 2010002}, {2, 2010003}, {3, 2010009}};
const std::vector<int> AppConst::TitleKeys = {2000013, 2000014, 2000015, 2000016, 2000017, 2000018};
const std::vector<int> AppConst::CommonTipKeys = {4010025, 4010026, 4010027};
const std::vector<int> AppConst::SpecialTipKeys = {4010029, 4010030, 4010031};

// 145 comes before 144, and 143, 150 and 153 do not exist: readers walk this order.
const std::vector<AppHeadData> AppConst::HeadDataList = {
    {0, H::Default, 0, 0},          {1, H::Common, 0, 0},           {2, H::Common, 0, 0},
    {100, H::Chapter, 1, 3003004},  {101, H::Chapter, 2, 3003006},  {102, H::Chapter, 3, 3003026},
    {103, H::Chapter, 4, 3003012},  {104, H::Chapter, 5, 3003014},  {105, H::Chapter, 6, 3003018},
    {106, H::Chapter, 7, 3003010},  {107, H::Chapter, 8, 3003034},  {108, H::Chapter, 9, 3003028},
    {109, H::Chapter, 10, 3003016}, {110, H::Chapter, 11, 3003008}, {111, H::Chapter, 12, 3003030},
    {112, H::Chapter, 13, 3003022}, {113, H::Chapter, 14, 3003032}, {114, H::Chapter, 15, 3003038},
    {115, H::Chapter, 16, 3003004}, {116, H::Chapter, 17, 3003040}, {117, H::Chapter, 18, 3003010},
    {118, H::Chapter, 19, 3003042}, {119, H::Chapter, 20, 3003049}, {120, H::Chapter, 21, 3003044},
    {121, H::Chapter, 22, 3003036}, {122, H::Chapter, 23, 3003047}, {123, H::Chapter, 24, 3003010},
    {124, H::Chapter, 25, 3003051}, {125, H::Chapter, 26, 3003055}, {126, H::Chapter, 27, 3003024},
    {127, H::Chapter, 28, 3003053}, {128, H::Chapter, 29, 3003059}, {129, H::Chapter, 30, 3003057},
    {130, H::Chapter, 31, 3003020}, {131, H::Chapter, 32, 3003010}, {132, H::Chapter, 33, 3004380},
    {133, H::Chapter, 34, 3004392}, {134, H::Chapter, 35, 3004404}, {135, H::Chapter, 36, 3004416},
    {136, H::Chapter, 37, 3004436}, {137, H::Chapter, 38, 3004447}, {138, H::Chapter, 39, 3003004},
    {139, H::Chapter, 40, 3004473}, {140, H::Chapter, 41, 3004462}, {141, H::Chapter, 42, 3004488},
    {142, H::Chapter, 43, 3004500}, {145, H::Chapter, 44, 3004537}, {144, H::Chapter, 45, 3004525},
    {146, H::Chapter, 46, 3004549}, {147, H::Chapter, 47, 3004561}, {148, H::Chapter, 48, 3004573},
    {149, H::Chapter, 49, 3004585}, {151, H::Chapter, 50, 3004609}, {152, H::Chapter, 51, 3004621},
    {154, H::Chapter, 52, 3004656}, {155, H::Chapter, 53, 3004668}, {156, H::Chapter, 54, 3004680},
    {157, H::Chapter, 55, 3004692}, {158, H::Chapter, 56, 3004709}, {159, H::Chapter, 57, 3004854},
    {160, H::Chapter, 58, 3004909}, {161, H::Chapter, 59, 3004923}, {202, H::Christmas, 4060001, 0},
};

// Not sorted by id: 1301 stands before 1100. In the Rank rows the id follows from the last two
// numbers as 1100 + 3 * third + fourth - 1, so {2, 2} gives 1107. RankAwardDataMap hands out these
// same ids, so a change here has to be made there too.
const std::vector<AppHeadFrameData> AppConst::HeadFrameDataList = {
    {1000, F::Default, 0, 0},
    {1001, F::Default, 0, 0},
    {1002, F::Default, 0, 0},
    {1003, F::Default, 0, 0},
    {1004, F::Default, 0, 0},
    {1005, F::Default, 0, 0},
    {1301, F::BandAccount, 1010078, 0},
    {1100, F::Rank, 0, 1},
    {1101, F::Rank, 0, 2},
    {1102, F::Rank, 0, 3},
    {1103, F::Rank, 1, 1},
    {1104, F::Rank, 1, 2},
    {1105, F::Rank, 1, 3},
    {1106, F::Rank, 2, 1},
    {1107, F::Rank, 2, 2},
    {1108, F::Rank, 2, 3},
    {1109, F::Rank, 3, 1},
    {1110, F::Rank, 3, 2},
    {1111, F::Rank, 3, 3},
    {1202, F::Christmas, 4060001, 0},
};

// The middle number goes with the item type throughout (Gold 0, MonoType 1, Hint 2, DailyPiece 3)
// and the last is the amount. Gold grows by 50 a row, and each row ends with one DailyPiece.
const std::vector<std::vector<DialyDayRewardData>> AppConst::DailyDayRewardDataList = {
    {{I::Gold, 0, 100}, {I::DailyPiece, 3, 1}},
    {{I::Gold, 0, 150}, {I::Hint, 2, 1}, {I::DailyPiece, 3, 1}},
    {{I::Gold, 0, 200}, {I::MonoType, 1, 1}, {I::DailyPiece, 3, 1}},
    {{I::Gold, 0, 250}, {I::MonoType, 1, 1}, {I::Hint, 2, 1}, {I::DailyPiece, 3, 1}},
};

const std::map<int, std::vector<ItemStableData>> AppConst::DailyTaskProgressAward = {
    {0, {{I::Gold, 50}}},
    {1, {{I::Gold, 100}}},
    {2, {{I::Gold, 150}, {I::MonoType, 1}}},
    {3, {{I::Gold, 200}, {I::Hint, 1}}},
    {4, {{I::Gold, 200}, {I::MonoType, 1}, {I::Hint, 1}}},
};

// The position in the list is the difficulty, as AwardForMainLevel reads it: difficulty 0 gives 1
// and 2 gives 3, while 3 is past the end and gives 0.
const std::vector<int> AppConst::WaBaoMagicWandAwardForMainLevel = {1, 2, 3};
const std::vector<int> AppConst::NewMergeBoxAwardForMainLevel = {1, 2, 3};
const std::vector<int> AppConst::ChristmasDiceAwardForMainLevel = {1, 2, 3};
// Keyed by difficulty id, which is no scale of rewards: id 6 gives 4, between the 3 of id 2 and
// the 6 of id 3. Ids -1 and 5 are absent, so AwardForNormalLevel gives 0 for them.
const std::map<int, int> AppConst::WaBaoMagicWandAwardForNormalLevel = {{-2, 1}, {0, 1}, {1, 2}, {2, 3},
                                                                        {6, 4},  {3, 6}, {4, 8}};
// A copy made at start-up, like the dice table below: editing the wand table's numbers changes all
// three. To give one event its own numbers, write its table out in full.
const std::map<int, int> AppConst::NewMergeBoxAwardForNormalLevel =
    AppConst::WaBaoMagicWandAwardForNormalLevel;
const std::map<int, int> AppConst::ChristmasDiceAwardForNormalLevel =
    AppConst::WaBaoMagicWandAwardForNormalLevel;
// Unlike the award tables above, this one has an entry for id 5, the largest at 10.
const std::map<int, int> AppConst::MergeBoxCountPerDifficulty = {{-2, 1}, {0, 2}, {1, 3},  {2, 4},
                                                                 {3, 6},  {4, 8}, {5, 10}, {6, 4}};

// The gold doesn't keep pace with the items: pack 2 holds five times the wands of pack 0 but only
// three times the gold. NewMergeGiftMap uses the same amounts.
const std::map<int, std::map<ItemType, int>> AppConst::WaBaoGiftMap = {
    {0, {{I::MagicWand, 10}, {I::Gold, 500}}},
    {1, {{I::MagicWand, 20}, {I::Gold, 1000}}},
    {2, {{I::MagicWand, 50}, {I::Gold, 1500}}}};
const std::map<int, std::map<ItemType, int>> AppConst::NewMergeGiftMap = {
    {0, {{I::NewMergeBox, 10}, {I::Gold, 500}}},
    {1, {{I::NewMergeBox, 20}, {I::Gold, 1000}}},
    {2, {{I::NewMergeBox, 50}, {I::Gold, 1500}}}};
// No pack 2.
const std::map<int, std::map<ItemType, int>> AppConst::ChristmasGiftMap = {
    {0, {{I::ChristmasDice, 10}, {I::Gold, 500}}}, {1, {{I::ChristmasDice, 20}, {I::Gold, 1000}}}};

// Row n holds 10 * (n + 1) taken once, one and a half times and twice: row 3 starts at 40 and goes
// on with 60 and 80.
const std::map<int, std::vector<int>> AppConst::MonopolyEventRewardMap = {
    {0, {10, 15, 20}},  {1, {20, 30, 40}},   {2, {30, 45, 60}},   {3, {40, 60, 80}},   {4, {50, 75, 100}},
    {5, {60, 90, 120}}, {6, {70, 105, 140}}, {7, {80, 120, 160}}, {8, {90, 135, 180}}, {9, {100, 150, 200}},
};
const std::map<int, std::vector<int>> AppConst::MonopolyCardGameRewardMap = AppConst::MonopolyEventRewardMap;
const std::map<int, int> AppConst::MonopolyDiceRewardMap = {{0, 3}, {1, 3}, {2, 3}, {3, 4}, {4, 4},
                                                            {5, 4}, {6, 4}, {7, 5}, {8, 5}, {9, 5}};
// The weights add up to 100 in this table and in the three below, so in a proportional draw each
// reads as a percentage: here 3 comes up 30 times in 100. A changed weight needs another to
// balance it if that is to stay true.
const std::vector<WeightEntry> AppConst::MonopolyEventSlotRandomWeights = {
    {1, 20}, {2, 25}, {3, 30}, {4, 10}, {5, 15}};
const std::vector<WeightEntry> AppConst::MonopolyGameSlotRandomWeights = {{1, 50}, {2, 50}};
const std::vector<WeightEntry> AppConst::MonopolyTreasureHouseRandomWeights = {{0, 40}, {1, 35}, {2, 25}};
const std::vector<WeightEntry> AppConst::MonopolyShootRandomWeights = {{0, 40}, {1, 30}, {2, 20}, {3, 10}};

// Each row adds up to 99, for example 10 + 25 + 45 + 15 + 4 in row 0, so a robot added to one type
// has to be taken from another. Types with no robots are still listed with 0, so a lookup finds
// all five in each row.
const std::map<int, std::map<RobotType, int>> AppConst::RobotCountMap = {
    {0, {{RobotType::S, 10}, {RobotType::A, 25}, {RobotType::B, 45}, {RobotType::C, 15}, {RobotType::D, 4}}},
    {1, {{RobotType::S, 10}, {RobotType::A, 20}, {RobotType::B, 40}, {RobotType::C, 20}, {RobotType::D, 9}}},
    {2, {{RobotType::S, 5}, {RobotType::A, 15}, {RobotType::B, 35}, {RobotType::C, 30}, {RobotType::D, 14}}},
    {3, {{RobotType::S, 0}, {RobotType::A, 10}, {RobotType::B, 20}, {RobotType::C, 40}, {RobotType::D, 29}}},
    {4, {{RobotType::S, 5}, {RobotType::A, 25}, {RobotType::B, 50}, {RobotType::C, 15}, {RobotType::D, 4}}},
    {5, {{RobotType::S, 10}, {RobotType::A, 25}, {RobotType::B, 45}, {RobotType::C, 15}, {RobotType::D, 4}}},
    {6, {{RobotType::S, 0}, {RobotType::A, 10}, {RobotType::B, 55}, {RobotType::C, 30}, {RobotType::D, 4}}},
};
// Each row reads as four pairs, the lower number first. In the last pair D, C, B and A join end to
// end from 20 to 110, while S starts at 95 and so overlaps A up to 110.
const std::map<RobotType, RankValueConfigData> AppConst::RobotRankConfigData = {
    {RobotType::S, {5.0f, 10.0f, 5, 20, 5, 40, 95.0f, 130.0f}},
    {RobotType::A, {5.0f, 15.0f, 5, 15, 5, 20, 90.0f, 110.0f}},
    {RobotType::B, {10.0f, 20.0f, 0, 15, 0, 20, 70.0f, 90.0f}},
    {RobotType::C, {15.0f, 25.0f, 0, 10, 0, 15, 50.0f, 70.0f}},
    {RobotType::D, {20.0f, 35.0f, 0, 5, 0, 10, 20.0f, 50.0f}},
};
// The outer index is the place less one: index 0 carries the frame whose row in HeadFrameDataList
// ends in 1. The second place loses the MonoType and the third the Hint as well. There are three
// lists per rank, so an index above 2 is out of range.
const std::map<RankType, std::vector<std::vector<ItemStableData>>> AppConst::RankAwardDataMap = {
    {RankType::Bronze,
     {{{I::Gold, 50}, {I::MonoType, 1}, {I::Hint, 1}, {I::HeadFrame, 1100}},
      {{I::Gold, 50}, {I::Hint, 1}, {I::HeadFrame, 1101}},
      {{I::Gold, 50}, {I::HeadFrame, 1102}}}},
    {RankType::Silver,
     {{{I::Gold, 100}, {I::MonoType, 1}, {I::Hint, 1}, {I::HeadFrame, 1103}},
      {{I::Gold, 100}, {I::Hint, 1}, {I::HeadFrame, 1104}},
      {{I::Gold, 100}, {I::HeadFrame, 1105}}}},
    {RankType::Gold,
     {{{I::Gold, 150}, {I::MonoType, 1}, {I::Hint, 1}, {I::HeadFrame, 1106}},
      {{I::Gold, 150}, {I::Hint, 1}, {I::HeadFrame, 1107}},
      {{I::Gold, 150}, {I::HeadFrame, 1108}}}},
    {RankType::Supreme,
     {{{I::Gold, 200}, {I::MonoType, 1}, {I::Hint, 1}, {I::HeadFrame, 1109}},
      {{I::Gold, 200}, {I::Hint, 1}, {I::HeadFrame, 1110}},
      {{I::Gold, 200}, {I::HeadFrame, 1111}}}},
};
// The steps are 40 up to Gold, then 60 to Supreme, so the amounts can't be computed from the rank.
const std::map<RankType, ItemStableData> AppConst::RankPromotionAwardMap = {
    {RankType::Bronze, {I::Gold, 40}},
    {RankType::Silver, {I::Gold, 80}},
    {RankType::Gold, {I::Gold, 120}},
    {RankType::Supreme, {I::Gold, 180}},
};

// The test for a negative difficulty comes first, so the index is known to be in range before the
// list is read. An empty list gives 0 for any difficulty.
int AppConst::AwardForMainLevel(const std::vector<int>& list, int levelDifficulty) {
    if (levelDifficulty >= 0 && levelDifficulty < static_cast<int>(list.size())) return list[levelDifficulty];
    engine::Debug::LogWarning("no award for main-level difficulty " + std::to_string(levelDifficulty));
    return 0;
}

// Uses find because the map is const and an absent id must not pass silently: in the wand table id
// 3 gives 6, while id 5 logs a warning and gives 0.
int AppConst::AwardForNormalLevel(const std::map<int, int>& map, int difficultyId) {
    if (auto it = map.find(difficultyId); it != map.end()) return it->second;
    engine::Debug::LogWarning("no award for difficulty id " + std::to_string(difficultyId));
    return 0;
}

}  // namespace tessavel
