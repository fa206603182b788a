#pragma once
// The live-event schedule: which repeating event runs now (the dig event or the merge event), in
// which theme and window, by the date table that ships with the game. It owns the table and the
// player's record of the running event (saved 1 s after the last change), picks the row whose
// window holds now (taken up to a day before it opens; the earlier row wins), clears a new
// event's progress, registers event avatars and frames in the profile, ends an expired event once
// its end pop-up no longer holds it, and starts the theme's art check. Now is always the network
// clock's, so a set clock (`--now`, a script's `clock`) moves every window. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/data/LoopActvityId.h"
#include "events/loop_merge/LoopActivityData.h"
#include "framework/Singleton.h"
#include "gamedata/records/SavedRecord.h"

namespace tessavel {

class LoopActivityManager final : public Singleton<LoopActivityManager> {
public:
    static constexpr const char* kTableKey = "Config/LoopActivity/LoopActivity";
    // An event is current this long before it opens.
    static constexpr std::int64_t kLeadMs = 86'400'000;
    static constexpr float kSaveDelay = 1.0f;

    ~LoopActivityManager();

    // ---- Life cycle ------------------------------------------------------------------------------
    // The table, then the record; `callback` once both are in. A table that cannot be loaded or
    // read gives an empty schedule (logged), and the callback still runs.
    void LoadConfig(std::function<void()> callback);
    // The schedule check: pick, register avatars and frames, end an expired event, theme art.
    void CheckShowCurentActivity();
    // Ends the running event and picks the next one ("RefreshLoopActivity" when there is one).
    void SetCurrentLoopActivityEnd();
    // The frame step: the debounced save.
    void Update();
    void Update(float dt);

    // ---- Queries (0 / None while the record is not loaded) ---------------------------------------
    LoopActvityId GetLoopActvityId() const;
    int GetThemeId() const { return _loopActivitySaveData ? _loopActivitySaveData->ThemeId : 0; }
    int GetId() const { return _loopActivitySaveData ? _loopActivitySaveData->ID : 0; }
    std::int64_t GetStartTime() const { return _loopActivitySaveData ? _loopActivitySaveData->StartTime : 0; }
    std::int64_t GetEndTime() const { return _loopActivitySaveData ? _loopActivitySaveData->EndTime : 0; }
    // The running event's row (its rewards), or null when the table has none with its id.
    const LoopActivityData* GetLoopActivityData() const;
    bool CheckTodayHaveActivity() const { return GetId() > 0; }
    // The theme of the first row of that kind whose window holds now; -1 when none.
    int GetNextThemeId(LoopActvityId kind) const;

    // ---- Changes ---------------------------------------------------------------------------------
    // Makes the row with that id current (the cloud restore); an id not in the table changes nothing.
    void SetId(int id);
    // Developer builds only: the running event counts as ended at the next check (not saved).
    void ForceSetEnd();
    // Arms the debounced save.
    void SaveData();
    // Every record field to 0, not saved.
    void ResetSaveData();

    // True when the avatar and frame registration is due at the next check (set at each start and
    // by each new pick).
    bool CanCheckAddHeadAndHeadFrame = true;

    // Whether a row may become current at `now`: from a day before its start to its end (exclusive).
    static bool WindowHolds(const LoopActivityData& row, std::int64_t now);
    static std::int64_t NowMs();

    bool loaded() const { return _loopActivitySaveData != nullptr; }
    const LoopActivitySaveData* record() const { return _loopActivitySaveData.get(); }
    const std::vector<LoopActivityData>& rows() const { return _dataList; }
    float saveLeftTime() const { return saveRecord_.leftTime(); }

    // Test support.
    void SetRowsForTests(std::vector<LoopActivityData> rows) { _dataList = std::move(rows); }
    void SetRecordForTests(std::unique_ptr<LoopActivitySaveData> record) {
        _loopActivitySaveData = std::move(record);
    }
    void ResetForTests();

private:
    friend class Singleton<LoopActivityManager>;
    LoopActivityManager();

    void TakeRows(std::unique_ptr<std::vector<LoopActivityData>> rows, std::function<void()> callback);
    void ClearProgress(int activityId);
    void CheckRecordHeadAndHeadFrame(std::int64_t now);
    bool HeldForEndPopup(int activityId) const;
    void CheckThemeArt();

    std::vector<LoopActivityData> _dataList;
    std::unique_ptr<LoopActivitySaveData> _loopActivitySaveData;
    SavedRecord<LoopActivitySaveData> saveRecord_;
};

}  // namespace tessavel
