/*
 * Answers other modules' questions about the running event by forwarding them to the singletons
 * that hold the state. Event id, theme and times come from LoopActivityManager, boxes and theme
 * resources from NewMergeManager, and avatars and frames from ProfileTables and the player record.
 * The schedule and merge answers keep no state of their own, so a reply reflects the managers at
 * the moment of the call. Only the in-memory profile tables search lists they hold themselves.
 */
#include "events/loop_merge/ScheduleAnswers.h"

#include <algorithm>

#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/ProfileTables.h"

namespace tessavel {

namespace {

LoopActivityManager& Schedule() {
    return LoopActivityManager::Instance();
}

// Keeps the order of the saved entries and any repeated ids. An absent list gives the same empty
// result as a list without entries.
std::vector<int> Ids(const std::optional<std::vector<HeadFrameSaveData>>& owned) {
    std::vector<int> ids;
    if (owned)
        for (const HeadFrameSaveData& entry : *owned) ids.push_back(entry.HeadFrameId);
    return ids;
}

}  // namespace

bool InMemoryProfileTables::HasHead(int id) {
    return std::any_of(heads.begin(), heads.end(), [id](const AppHeadData& h) { return h.Id == id; });
}

bool InMemoryProfileTables::HasFrame(int id) {
    return std::any_of(frames.begin(), frames.end(), [id](const AppHeadFrameData& f) { return f.Id == id; });
}

LoopActvityId ScheduleLoopActivities::GetLoopActvityId() {
    return Schedule().GetLoopActvityId();
}

int ScheduleLoopActivities::GetThemeId() {
    return Schedule().GetThemeId();
}

void ScheduleLoopActivities::CheckRemoveOldAndDownloadNewWithThemeId(int theme, std::function<void(bool)> done) {
    NewMergeManager& merge = NewMergeManager::Instance();
    // The handler is set before the check starts, so that a result reported during the call itself
    // still reaches `done`. An empty `done` is allowed and is skipped.
    merge.SetRemoveOldResCallback([done = std::move(done)](bool ok) {
        NewMergeManager::Instance().SetRemoveOldResCallback({});
        if (done) done(ok);
    });
    merge.CheckRemoveOldAndDownloadNewWithThemeId(theme);
}

void ScheduleLoopEventEnd::SetCurrentLoopActivityEnd() {
    Schedule().SetCurrentLoopActivityEnd();
}

bool ScheduleLoopEventWindow::LoopEventRunsAt(std::int64_t nowMs) const {
    const LoopActivityManager& s = Schedule();
    // An id of zero or below counts as no current event, whatever the times say. With a window
    // from 1000 to 2000, the times 1000 and 1999 are inside and 2000 is outside.
    return s.GetId() > 0 && s.GetStartTime() <= nowMs && nowMs < s.GetEndTime();
}

void ScheduleHomeLoopMerge::CheckShowCurentActivity() {
    Schedule().CheckShowCurentActivity();
}

LoopActvityId ScheduleLoopMergeLevels::GetLoopActvityId() const {
    return Schedule().GetLoopActvityId();
}

bool ScheduleLoopMergeLevels::NewMergeIsOpen() const {
    return NewMergeManager::Instance().CheckIsOpen();
}

void ScheduleLoopMergeLevels::AddBoxCount(int count) {
    NewMergeManager& merge = NewMergeManager::Instance();
    // Reads the current count and writes back the sum: 3 boxes and a `count` of 2 set 5. No limit
    // is applied here, so a negative `count` lowers the total.
    merge.SetBoxCount(merge.BoxCount() + count);
}

int64_t ScheduleLoopMergeLevels::AutoShowNewMergeGiftTime() const {
    return NewMergeManager::Instance().AutoShowNewMergeGiftTime();
}

bool ScheduleLoopMergeLevels::NewMergeIsReady(int themeId) const {
    return NewMergeManager::Instance().IsReady(themeId);
}

int ScheduleLoopMergeLooks::LoopEventThemeId() const {
    return Schedule().GetThemeId();
}

// Builds the key in two steps: the theme assets name an atlas and a sprite, then the atlas's last
// path part becomes the folder. An empty key means there is no such sprite, either because another
// event runs or because the theme names none.
std::string ScheduleLoopMergeLooks::MergeItemSpriteKey() const {
    if (Schedule().GetLoopActvityId() != LoopActvityId::Merge) return {};
    const LoopActivityThemeAssets::AtlasSpriteRef ref = LoopActivityThemeAssets::MergeItemSpriteRef();
    if (ref.Name.empty()) return {};
    // The atlas's sprites also stand each on its own, which a sprite key can load.
    std::string_view atlas = ref.Atlas;
    // Drops everything up to the last slash: "a/b/Items" becomes "Items", and with the sprite
    // "box" the key ends in "Atlas/Items/box". A name without a slash is used whole. The view
    // reads from `ref`, which therefore has to stay alive until the string is built.
    if (const size_t slash = atlas.rfind('/'); slash != std::string_view::npos) atlas.remove_prefix(slash + 1);
    return "Assets/ResourcesAssets/Textures/Atlas/" + std::string(atlas) + "/" + ref.Name;
}

HeadFrameColours ScheduleFrameColours::RunningEventFrameColours() {
    HeadFrameColours colours;
    const int theme = Schedule().GetThemeId();
    // The theme assets write both colours through the references they are given. Any other event
    // leaves the struct as it was constructed, so a new event type with frame colours needs its
    // own case here.
    switch (Schedule().GetLoopActvityId()) {
        case LoopActvityId::Wabao:
            LoopActivityThemeAssets::GetWabaoHeadFrameColors(theme, colours.plate, colours.piece);
            break;
        case LoopActvityId::Merge:
            LoopActivityThemeAssets::GetMergeHeadFrameColors(theme, colours.plate, colours.piece);
            break;
        default:
            break;
    }
    return colours;
}

bool ProfileEventTables::HasHead(int id) {
    return ProfileTables::Instance().HasHead(id);
}

bool ProfileEventTables::HasFrame(int id) {
    return ProfileTables::Instance().HasFrame(id);
}

void ProfileEventTables::AppendHead(const AppHeadData& row) {
    ProfileTables::Instance().AppendHead(row);
}

void ProfileEventTables::AppendFrame(const AppHeadFrameData& row) {
    ProfileTables::Instance().AppendFrame(row);
}

std::vector<int> ProfileEventTables::OwnedHeads() {
    // The pointer is only borrowed for this call. Without a player record the answer is an empty
    // list, which callers can't tell from a player who owns nothing.
    const UserData* user = GameDataManager::Instance().UserData.get();
    return user ? Ids(user->HeadOwnList) : std::vector<int>{};
}

std::vector<int> ProfileEventTables::OwnedFrames() {
    const UserData* user = GameDataManager::Instance().UserData.get();
    return user ? Ids(user->HeadFrameOwnList) : std::vector<int>{};
}

}  // namespace tessavel
