/*
 * Decides the award panel's amounts, texts and permissions from plain inputs, without touching a
 * view. The functions that take an ActivityLevelType share one split: normal list level, stage
 * level, and main path for the rest. A null row or path level counts as zero coins or pieces.
 */
#include "level/finish/FinishAwardRules.h"

#include <algorithm>

#include "board/core/LevelFlowServices.h"
#include "base/data/ConstData.h"
#include "gamedata/game/DifficultyTables.h"

namespace tessavel::finishaward {

bool IsStageType(ActivityLevelType type) {
    return type == ActivityLevelType::CompAllLevelGamePlayBlank || type == ActivityLevelType::CompAllLevelGamePlayRing;
}

// The path kind is defined by exclusion, so a new activity type counts as path until IsStageType
// names it.
bool IsPathType(ActivityLevelType type) { return type != ActivityLevelType::Normal && !IsStageType(type); }

AwardRoot DisplayRootFor(int levelType, const OpenEvents& open) {
    if (levelType == int(LevelType::Activity)) return AwardRoot::Piece;
    if (levelType != int(LevelType::CompAllLevelGamePlay)) return AwardRoot::Coin;
    if (open.boardGame || (open.loop == LoopActvityId::Wabao && open.dig) ||
        (open.loop == LoopActvityId::Merge && open.merge))
        return AwardRoot::EventItem;
    return AwardRoot::Coin;
}

int AwardFor(const AwardInputs& in) {
    if (in.newPlayer) return ConstData::ItemBaseCountMap.at(ItemType::Gold);
    if (in.type == ActivityLevelType::Normal)
        return in.row ? (in.rotate ? in.row->RotateAward : in.row->NormalAward) : 0;
    if (IsStageType(in.type)) return 0;
    return in.pathLevel ? in.pathLevel->CoinAward : 0;
}

std::string LabelFor(ActivityLevelType type, int award, const LevelInfoActivityData* pathLevel) {
    if (type == ActivityLevelType::Normal) return "+" + std::to_string(award);
    if (IsStageType(type)) return "+1";
    return "+" + std::to_string(pathLevel ? pathLevel->PieceAward : 0);
}

bool FreeDouble(ActivityLevelType type, int unlockLevel, int activityLevelIndex) {
    // The index is 0-based and the unlock level 1-based: with an unlock at 10, index 8 is level 9,
    // and 8 + 2 = 10 makes it free.
    return type != ActivityLevelType::Normal && unlockLevel == activityLevelIndex + 2;
}

bool PrefersDouble(ActivityLevelType type, int activityLevelIndex) {
    return type == ActivityLevelType::Normal || IsStageType(type) || activityLevelIndex != 0;
}

EndAdRule EndInterstitialRule(ActivityLevelType type, bool intAdUnlocked, bool showAdAtGameEnd) {
    if (type == ActivityLevelType::Normal) return {true, {}};
    // The unlock is tested before the switch, so the log names the first obstacle.
    if (!intAdUnlocked) return {false, "广告 - 插屏广告还未解锁"};
    if (showAdAtGameEnd) return {true, "广告 - 可以播放游戏结束的插屏广告"};
    return {false, "广告 - 不显示游戏结束的插屏广告"};
}

int CoinTaskReport(int award, bool doubled, int notifiedGain) {
    if (!doubled) return std::max(award, 0);
    // With an award of 50 doubled, a notified gain of 50 leaves 100 - 50 = 50 to report, and a
    // gain of 0 leaves 100. A negative gain counts as 0.
    return std::max(2 * award - std::max(notifiedGain, 0), 0);
}


std::optional<AwardReport> AwardReportFor(const AwardReportInputs& in,
                                          const std::function<void(EventParameters&)>& listParams) {
    if (in.type == ActivityLevelType::Normal) {
        // A free double does not count here; list levels report on the doubled flag alone.
        if (!in.doubled) return std::nullopt;
        AwardReport report{"puzzle_doublecoins", {}};
        if (listParams) listParams(report.parameters);
        return report;
    }
    if (IsStageType(in.type) || !(in.doubled || in.freeDouble)) return std::nullopt;
    AwardReport report{"level_doublecoins", {}};
    report.parameters["level_num"] = std::to_string(in.activityLevelIndex + 1);
    report.parameters["max_combo"] = std::to_string(in.maxComboCount);
    // The default of 2 falls outside both test groups, so the parameter is left out.
    if (in.abTestValue == 0 || in.abTestValue == 1) report.parameters["test"] = std::to_string(in.abTestValue);
    return report;
}

}  // namespace tessavel::finishaward
