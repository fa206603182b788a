#pragma once
// What the collections' views decide from the catalogue's listed groups alone: the first new group
// (the one the home button's red point and the panel's record follow), the panel's row height and
// row count, and a cell's name colours.
#include <vector>

#include "engine/core/Color.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel::collections {

inline constexpr const char* kPanelName = "CollectionsUIPanel";
inline constexpr const char* kSubPanelName = "CollectionsSubUIPanel";
inline constexpr int kNameKey = 4100001;
inline constexpr int kNewBadgeKey = 4100002;
inline constexpr int kGuideStep2Key = 2020008;
inline constexpr int kGuideStep = 6;
inline constexpr int kPerRowCount = 2;
inline constexpr float kSlideWait = 5.0f, kCrossFade = 2.0f;
inline constexpr float kRedPointDelay = 1.0f, kListRefreshDelay = 0.1f, kBlackAnimDelay = 0.4f;

// The first group, in list order, whose Version is its MaxVersion; null for none.
const LevelInfoCollectionsGroupData* FirstNewGroup(const std::vector<LevelInfoCollectionsGroupData>& list);
// The home button's red point: the unlock was shown and the first new group is not the one the
// panel recorded last.
bool ShowRedPoint(const std::vector<LevelInfoCollectionsGroupData>& list, bool unlockShown, int lastNewType);
// ((width − 40) × 0.5) / 1.25, rounded half to even.
float RowHeight(float canvasWidth);
// Two groups a row, the last row possibly half full.
int RowCount(int groupCount);

struct NameColours {
    engine::Color text, outline;
};
NameColours NameColoursFor(bool allComplete);

}  // namespace tessavel::collections
