#pragma once
// The schedule's answers to what lower code asks of the live events: the running event and its
// theme, the end of an event, whether one runs at a time, the home's check, the level's and the
// finish panels' view of the running event, and the profile's tables the event avatars and frames
// are registered in. The merge event's answers come from its manager (NewMergeManager).
#include <cstdint>
#include <functional>
#include <vector>

#include "board/core/LevelFlowServices.h"
#include "collections/profile/ProfileServices.h"
#include "events/loop_merge/LoopEventServices.h"
#include "gameui/shell/AppUiServices.h"
#include "home/HomePanelServices.h"
#include "home/HomePopServices.h"
#include "level/finish/FinishServices.h"
#include "progression/PathEndServices.h"

namespace tessavel {

class ScheduleLoopActivities final : public ILoopActivities {
public:
    LoopActvityId GetLoopActvityId() override;
    int GetThemeId() override;
    // The merge theme's once-per-run check, reporting to `done` (registered as the check's handler).
    void CheckRemoveOldAndDownloadNewWithThemeId(int theme, std::function<void(bool)> done) override;
};

class ScheduleLoopEventEnd final : public ILoopEventEnd {
public:
    void SetCurrentLoopActivityEnd() override;
};

// An event is current and `nowMs` lies in its window (end exclusive).
class ScheduleLoopEventWindow final : public ILoopEventWindow {
public:
    bool LoopEventRunsAt(std::int64_t nowMs) const override;
};

class ScheduleHomeLoopMerge final : public IHomeLoopMerge {
public:
    void CheckShowCurentActivity() override;
};

// Which event runs, from the schedule; the merge event's boxes, gift day and theme resources from
// its manager, and whether it is open (in its window with the feature unlocked).
class ScheduleLoopMergeLevels final : public ILoopMergeLevels {
public:
    LoopActvityId GetLoopActvityId() const override;
    bool NewMergeIsOpen() const override;
    // Adds through the count's property: its views hear of it and the cloud copy is marked.
    void AddBoxCount(int count) override;
    int64_t AutoShowNewMergeGiftTime() const override;
    bool NewMergeIsReady(int themeId) const override;
};

// The running theme, from the schedule, and the theme's merge item sprite.
class ScheduleLoopMergeLooks final : public ILoopMergeLooks {
public:
    int LoopEventThemeId() const override;
    std::string MergeItemSpriteKey() const override;
};

// The frame colours of the running event's theme for the profile's previews: the dig event's or the
// merge event's, white and white for any other or none.
class ScheduleFrameColours final : public IEventFrameColours {
public:
    HeadFrameColours RunningEventFrameColours() override;
};

// The profile's tables (ProfileTables) and the avatars and frames the player record owns.
class ProfileEventTables final : public IEventProfileTables {
public:
    bool HasHead(int id) override;
    bool HasFrame(int id) override;
    void AppendHead(const AppHeadData& row) override;
    void AppendFrame(const AppHeadFrameData& row) override;
    std::vector<int> OwnedHeads() override;
    std::vector<int> OwnedFrames() override;
};

}  // namespace tessavel
