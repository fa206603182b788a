/*
 * Keeps the player's record of the one running live event in step with the schedule table.
 * LoadConfig brings in the table and then the record, and until the record is there the check and
 * the ending only log a warning. CheckShowCurentActivity fills an empty record from the first open
 * row, registers avatars and frames, ends an event that is over and asks for theme art. Ending
 * resets the record and runs the check again to find a successor. Changes are saved through
 * saveRecord_, which Update supplies with frame time.
 */
#include "events/loop_merge/LoopActivityManager.h"

#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/core/Time.h"
#include "events/loop_merge/LoopEventServices.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/RecordTasks.h"
#include "gamedata/tables/ConfigTableLoader.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {

// Callers build the text even with logging off; only the writing depends on LogOpen.
void Verbose(const std::string& line) {
    if (AppConst::LogOpen) LogUtility::Log(line);
}

std::string TrueFalse(bool v) {
    return v ? "True" : "False";
}

const char* KindName(int activityId) {
    switch (static_cast<LoopActvityId>(activityId)) {
        case LoopActvityId::None:
            return "None";
        case LoopActvityId::Wabao:
            return "Wabao";
        case LoopActvityId::Merge:
            return "Merge";
        case LoopActvityId::Monopoly:
            return "Monopoly";
    }
    // Reached by a number outside the enum, since the cast accepts any int a row or record may
    // hold.
    return "Unknown";
}

// The owner of the kinds the schedule acts on; null for any other kind.
ILoopEventOwner* OwnerOf(int activityId) {
    LoopEventServices& services = LoopEventServices::Instance();
    switch (static_cast<LoopActvityId>(activityId)) {
        case LoopActvityId::Wabao:
            return &services.dig();
        case LoopActvityId::Merge:
            return &services.merge();
        // Without an owner there is no progress to clear, and the check's ending step passes the
        // event by.
        default:
            return nullptr;
    }
}

AppHeadData HeadRow(const LoopActivityData& row) {
    return {row.HeadId, static_cast<HeadUnlockType>(row.UnlockType), row.ThemeKey, 0};
}

AppHeadFrameData FrameRow(const LoopActivityData& row) {
    return {row.HeadFrameId, static_cast<HeadFrameUnlockType>(row.UnlockType), row.ThemeKey, 0};
}

}  // namespace

// The saver gets the record through a lambda and not as a fixed pointer, because loading puts a
// new object in its place. Before the load the lambda answers null.
LoopActivityManager::LoopActivityManager()
    : saveRecord_(
          &FileConfig::GetLoopActivityDataFilePersistentPath, [this] { return _loopActivitySaveData.get(); },
          kSaveDelay) {}

LoopActivityManager::~LoopActivityManager() = default;

// A pending save is cancelled before the record is dropped, so it cannot come due with nothing to
// write. The flag goes back to true so that the next check registers avatars and frames again.
void LoopActivityManager::ResetForTests() {
    saveRecord_.Cancel();
    _dataList.clear();
    _loopActivitySaveData.reset();
    CanCheckAddHeadAndHeadFrame = true;
}

// The time comes from NetClock and is converted to the same scale as the rows' StartTime and
// EndTime, so the two can be compared directly.
std::int64_t LoopActivityManager::NowMs() {
    return TimeUtility::GetTargetDataTimestamp(NetClock::Instance().Now());
}

// A row opens kLeadMs before its start, and its end is exclusive. With a lead of 1000, a row from
// 5000 to 9000 holds from 4000 through 8999.
bool LoopActivityManager::WindowHolds(const LoopActivityData& row, std::int64_t now) {
    return row.StartTime - kLeadMs <= now && now < row.EndTime;
}

// ---- Life cycle ------------------------------------------------------------------------------------

void LoopActivityManager::LoadConfig(std::function<void()> callback) {
    // The loader answers an unloadable or unreadable table with an empty one (and logs it), so
    // start-up always hears back.
    ConfigTableLoader::Load<LoopActivityData>(
        kTableKey,
        [this, callback = std::move(callback)](std::unique_ptr<std::vector<LoopActivityData>> rows) mutable {
            TakeRows(std::move(rows), std::move(callback));
        });
}

// The record is requested only after the rows are in place, so the callback finds both ready.
void LoopActivityManager::TakeRows(std::unique_ptr<std::vector<LoopActivityData>> rows,
                                   std::function<void()> callback) {
    // Clearing first means a null result leaves an empty schedule and not the rows of an earlier
    // load.
    _dataList.clear();
    if (rows) _dataList = std::move(*rows);
    if (_dataList.empty())
        LogUtility::LogWarning("live events: the schedule " + std::string(kTableKey) + " is empty");
    using LoadTask = records::RecordLoadTask<LoopActivitySaveData, records::Fallback::NewRecord>;
    TaskManager::Instance().AddThreadTask(std::make_shared<LoadTask>(
        FileConfig::GetLoopActivityDataFilePersistentPath(true),
        [this, callback = std::move(callback)](std::unique_ptr<LoopActivitySaveData> record) {
            // A null result becomes a fresh record with ID 0, which the check reads as no event.
            // The callback comes after this, so it can run the check at once.
            _loopActivitySaveData = record ? std::move(record) : std::make_unique<LoopActivitySaveData>();
            if (callback) callback();
        }));
}

void LoopActivityManager::Update() {
    Update(engine::Time::deltaTime());
}

void LoopActivityManager::Update(float dt) {
    saveRecord_.Update(dt);
}

// The order of the steps matters: an empty record is filled first, so that the avatar, ending and
// art steps see the event just picked.
void LoopActivityManager::CheckShowCurentActivity() {
    if (!_loopActivitySaveData) {
        LogUtility::LogWarning("live events: the schedule was checked before its record was loaded");
        return;
    }
    LoopActivitySaveData& record = *_loopActivitySaveData;
    const std::int64_t now = NowMs();
    Verbose("活动id =>" + std::to_string(record.ID));

    if (record.ID == 0) {
        for (const LoopActivityData& row : _dataList) {
            // Rows with ID 0 or below are passed over because 0 in the record means no event. When
            // windows overlap, the first row in table order wins.
            if (row.ID <= 0 || !WindowHolds(row, now)) continue;
            record.ID = row.ID;
            record.StartTime = row.StartTime;
            record.EndTime = row.EndTime;
            record.ActivityId = row.ActivityId;
            record.ThemeId = row.ThemeId;
            // A new event may bring a new avatar or frame, so the step below has to run again.
            CanCheckAddHeadAndHeadFrame = true;
            // The owner drops its old data before the new event is used, so progress from an
            // earlier event of this kind does not carry over.
            ClearProgress(row.ActivityId);
            GameDataServices::Instance().cloudSave().SetDirty();
            SaveData();
            break;
        }
    }

    // Runs once after start-up and once after each pick made here, even when no event is running,
    // because avatars won earlier still need their rows.
    if (CanCheckAddHeadAndHeadFrame) {
        CanCheckAddHeadAndHeadFrame = false;
        CheckRecordHeadAndHeadFrame(now);
    }

    // The owner test keeps kinds the schedule does not act on from being ended here. The nested
    // check does not loop: the record is emptied first, and a row is picked only while its end
    // lies ahead.
    if (record.ID > 0 && record.EndTime < now && OwnerOf(record.ActivityId)) {
        Verbose("活动已经结束了");
        // A held event stays in the record past its end and still goes through the art check
        // below.
        if (!HeldForEndPopup(record.ActivityId)) {
            // The ending runs this check again for the successor, theme art included.
            SetCurrentLoopActivityEnd();
            return;
        }
    }

    if (record.ID > 0) {
        Verbose(std::string("当前的活动id为=>") + KindName(record.ActivityId));
        CheckThemeArt();
    } else {
        Verbose("当前没有活动");
    }
}

void LoopActivityManager::SetCurrentLoopActivityEnd() {
    if (!_loopActivitySaveData) {
        LogUtility::LogWarning("live events: an event was ended before the schedule's record was loaded");
        return;
    }
    // The ending event's own save may be standing still behind the schedule's pick.
    LoopEventServices::Instance().merge().FlushPendingSave();
    LoopEventServices::Instance().dig().FlushPendingSave();
    // The record must be empty before the check runs, since the check looks for a new row only
    // when ID is 0.
    ResetSaveData();
    CheckShowCurentActivity();
    // Listeners are told only if a successor was found; an ending without one fires nothing here.
    if (_loopActivitySaveData->ID > 0) EventManager::Instance().FireNameEvent(EventName::RefreshLoopActivity);
    // Also needed without a successor, since the check then requests no save and the emptied
    // record would not be stored.
    SaveData();
}

// ---- The check's steps -----------------------------------------------------------------------------

void LoopActivityManager::ClearProgress(int activityId) {
    if (activityId == static_cast<int>(LoopActvityId::Merge)) Verbose("清除数据");
    if (ILoopEventOwner* owner = OwnerOf(activityId)) owner->ClearLoopData();
}

// An ended event is held only if its owner still wants the icon shown and the player's flag says
// the event was entered. Missing flags count as not held, so the event ends.
bool LoopActivityManager::HeldForEndPopup(int activityId) const {
    ILoopEventOwner* owner = OwnerOf(activityId);
    if (!owner || !owner->EndCanShowIcon()) return false;
    const FragmentData* flags = GameDataManager::Instance().FragmentData.get();
    if (!flags) return false;
    // OwnerOf has already ruled out other kinds, so whatever is not the merge event is the dig
    // event.
    return activityId == static_cast<int>(LoopActvityId::Merge) ? flags->HaveEnterNewMerge
                                                                : flags->HaveEnterWaBao;
}

void LoopActivityManager::CheckThemeArt() {
    // Dereferenced without a test: the caller, CheckShowCurentActivity, has already made sure the
    // record is there.
    const LoopActivitySaveData& record = *_loopActivitySaveData;
    KeepGameData& keep = GameDataManager::Instance().KeepGameData;
    if (record.ActivityId == static_cast<int>(LoopActvityId::Merge)) {
        // Art is requested only while a check is wanted and none is under way; otherwise repeated
        // schedule checks would start it again.
        if (keep.CheckMergeRes && !keep.InCheckMergeRes)
            LoopEventServices::Instance().merge().CheckRemoveOldAndDownloadNewWithThemeId(record.ThemeId);
        else
            Verbose("CheckMergeRes " + TrueFalse(keep.CheckMergeRes) + " InCheckMergeRes " +
                    TrueFalse(keep.InCheckMergeRes));
    } else if (record.ActivityId == static_cast<int>(LoopActvityId::Wabao)) {
        if (keep.CheckWaBaoRes && !keep.InCheckWaBaoRes)
            LoopEventServices::Instance().dig().CheckRemoveOldAndDownloadNewWithThemeId(record.ThemeId);
        else
            Verbose("CheckWaBaoRes " + TrueFalse(keep.CheckWaBaoRes) + " InCheckWaBaoRes " +
                    TrueFalse(keep.InCheckWaBaoRes));
    }
}

void LoopActivityManager::CheckRecordHeadAndHeadFrame(std::int64_t now) {
    IEventProfileTables& tables = LoopEventServices::Instance().profileTables();
    // The running events' avatars and frames (here without the day's lead).
    for (const LoopActivityData& row : _dataList) {
        if (!(row.StartTime <= now && now < row.EndTime)) continue;
        // An id of 0 or below means the row awards none. Asking the table first avoids a second
        // entry when the id is already registered.
        if (row.HeadId > 0 && !tables.HasHead(row.HeadId)) tables.AppendHead(HeadRow(row));
        if (row.HeadFrameId > 0 && !tables.HasFrame(row.HeadFrameId)) tables.AppendFrame(FrameRow(row));
    }
    // Those won in past events, from the first row that names them.
    for (int id : tables.OwnedHeads()) {
        if (tables.HasHead(id)) continue;
        // An owned id that no row names is left unregistered. Windows are not looked at here, so
        // rows long past still count.
        for (const LoopActivityData& row : _dataList)
            if (row.HeadId == id) {
                tables.AppendHead(HeadRow(row));
                break;
            }
    }
    for (int id : tables.OwnedFrames()) {
        if (tables.HasFrame(id)) continue;
        for (const LoopActivityData& row : _dataList)
            if (row.HeadFrameId == id) {
                tables.AppendFrame(FrameRow(row));
                break;
            }
    }
}

// ---- Queries ---------------------------------------------------------------------------------------

LoopActvityId LoopActivityManager::GetLoopActvityId() const {
    // Before the record is loaded this answers None, the same as an empty record with ActivityId 0
    // if None is 0 in the enum.
    return _loopActivitySaveData ? static_cast<LoopActvityId>(_loopActivitySaveData->ActivityId)
                                 : LoopActvityId::None;
}

// The pointer looks into _dataList and must not be kept across a reload of the table. Null means
// the schedule has no row with the record's id.
const LoopActivityData* LoopActivityManager::GetLoopActivityData() const {
    const int id = GetId();
    for (const LoopActivityData& row : _dataList)
        if (row.ID == id) return &row;
    return nullptr;
}

// The lead counts here, so a theme is reported shortly before its event starts. The first open row
// of the kind decides; -1 means there is none.
int LoopActivityManager::GetNextThemeId(LoopActvityId kind) const {
    const std::int64_t now = NowMs();
    for (const LoopActivityData& row : _dataList)
        if (row.ActivityId == static_cast<int>(kind) && WindowHolds(row, now)) return row.ThemeId;
    return -1;
}

// ---- Changes ---------------------------------------------------------------------------------------

void LoopActivityManager::SetId(int id) {
    // Refusing 0 and negative ids keeps a caller from emptying the record this way; ending an
    // event goes through SetCurrentLoopActivityEnd.
    if (id <= 0 || !_loopActivitySaveData) return;
    for (const LoopActivityData& row : _dataList) {
        // An id without a row leaves the record untouched. The row's window is not tested, so an
        // event already over can be entered, and the next check then deals with its end.
        if (row.ID != id) continue;
        LoopActivitySaveData& record = *_loopActivitySaveData;
        record.ID = row.ID;
        record.ActivityId = row.ActivityId;
        record.ThemeId = row.ThemeId;
        record.StartTime = row.StartTime;
        record.EndTime = row.EndTime;
        // Runs even if the id is already the current one. Progress being restored along with the
        // id must therefore be set after this call, or it would be cleared.
        ClearProgress(row.ActivityId);
        SaveData();
        return;
    }
}

void LoopActivityManager::ForceSetEnd() {
    if (!AppConst::DebugMode) {
        LogUtility::LogWarning("live events: ForceSetEnd is a developer operation; ignored");
        return;
    }
    // One millisecond back, because the check ends an event only when EndTime is strictly below
    // now. Only the record's copy moves; the table row keeps its window, and the ending itself
    // waits for the next check.
    if (_loopActivitySaveData) _loopActivitySaveData->EndTime = NowMs() - 1;
}

void LoopActivityManager::SaveData() {
    saveRecord_.Save(false);
}

void LoopActivityManager::ResetSaveData() {
    // Assigns into the existing object instead of replacing it, so references to the record, such
    // as the one held by CheckShowCurentActivity during an ending, stay valid.
    if (_loopActivitySaveData) *_loopActivitySaveData = LoopActivitySaveData{};
}

}  // namespace tessavel
