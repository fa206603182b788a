/*
 * Runs the level pass: picks the due period from the table, counts finished levels towards the
 * milestones, records claims and purchases, and starts new rounds or ends the period as time
 * passes. LoadConfig must finish first; then CheckData chooses the row and copies it to
 * _currentConfig, which Update and the milestone queries work from. Until a row is chosen, Update
 * only serves the pending save. The saved record in _data holds the player's state and is written
 * through saveRecord_, while buttons and panels are told of changes by events.
 */
#include "daily/pass/LevelPromotionManager.h"

#include <algorithm>
#include <utility>

#include "base/const/AppConst.h"
#include "board/core/LevelFlowServices.h"
#include "daily/pass/LevelPassRules.h"
#include "engine/core/Time.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ui/AlertUIPanels.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/RecordTasks.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/tables/ConfigTableLoader.h"
#include "gameui/shell/AppUiServices.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {

const LevelPromotionData kNoRow{};
const std::vector<std::int32_t> kNoClaims{};
const std::string kNoOrder{};

void PostButtonCheck() {
    EventManager::Instance().PostNameEvent(EventName::CheckLevelPromotionFunctionBtn);
}

}  // namespace

// The save asks for _data through the lambda because TakeRecord and the test hooks replace the
// object; a stored pointer would go stale.
LevelPromotionManager::LevelPromotionManager()
    : saveRecord_(
          &FileConfig::GetLevelPromotionSaveDataPath, [this] { return _data.get(); }, 1.0f,
          SavedRecordOptions<LevelPromotionSaveData>{}.Capacity(512)) {}

LevelPromotionManager::~LevelPromotionManager() = default;

void LevelPromotionManager::ResetForTests() {
    saveRecord_.Cancel();
    _rows.clear();
    _currentConfig = LevelPromotionData{};
    _data.reset();
    _canUpdate = false;
}

void LevelPromotionManager::SetRecordForTests(std::unique_ptr<LevelPromotionSaveData> record) {
    _data = std::move(record);
    _canUpdate = _data != nullptr;
}

std::int64_t LevelPromotionManager::NowMs() {
    return TimeUtility::GetTargetDataTimestamp(NetClock::Instance().Now());
}

// ---- Life cycle ----------------------------------------------------------------------------------

void LevelPromotionManager::LoadConfig(std::function<void()> callback) {
    ConfigTableLoader::LoadText(kTableKey, [this, callback = std::move(callback)](std::string text,
                                                                                  bool ok) mutable {
        if (!ok) {
            // Nothing more: the pass stays off and start-up goes on by its own time limit.
            LogUtility::LogError("level pass: the table " + std::string(kTableKey) + " could not be loaded");
            return;
        }
        TaskManager::Instance().AddThreadTask(std::make_shared<LoadListTDataWithTextTask<LevelPromotionData>>(
            std::move(text), [this, callback = std::move(callback)](
                                 std::unique_ptr<std::vector<LevelPromotionData>> rows) mutable {
                _rows.clear();
                if (rows) {
                    for (LevelPromotionData& row : *rows) {
                        // The milestone queries read five entries of every row they may show.
                        if (static_cast<int>(row.List.size()) < kMilestones) {
                            LogUtility::LogError("level pass: row " + std::to_string(row.ID) + " has " +
                                                 std::to_string(row.List.size()) +
                                                 " milestones, fewer than five; it is left out");
                            continue;
                        }
                        _rows.push_back(std::move(row));
                    }
                }
                // The record is read after the rows are in place, because TakeRecord looks the
                // saved period up in them. The callback runs once both steps are through.
                TaskManager::Instance().AddThreadTask(
                    std::make_shared<records::FlaggedRecordLoadTask<LevelPromotionSaveData>>(
                        FileConfig::GetLevelPromotionSaveDataPath(true),
                        [this, callback = std::move(callback)](std::unique_ptr<LevelPromotionSaveData> record,
                                                               bool isNew) {
                            TakeRecord(std::move(record), isNew);
                            if (callback) callback();
                        }));
            }));
    });
}

void LevelPromotionManager::TakeRecord(std::unique_ptr<LevelPromotionSaveData> record, bool isNew) {
    // Without a record the defaults apply: Id 0 and AllEnd true, a closed pass that CheckData can
    // start.
    _data = record ? std::move(record) : std::make_unique<LevelPromotionSaveData>();
    if (isNew) {
        _data->GetAwardIndexList.clear();
        Arm();
    }
    // A period whose row has left the table could never end: it ends now.
    if (_data->Id != 0 && !_data->AllEnd && !RowWithId(_data->Id)) {
        LogUtility::LogWarning("level pass: the saved period " + std::to_string(_data->Id) +
                               " has no row in the table; it ends");
        EndPromotion();
    }
    _canUpdate = true;
}

void LevelPromotionManager::Update() {
    Update(engine::Time::deltaTime());
}

void LevelPromotionManager::Update(float dt) {
    if (!_canUpdate || !_data) return;
    saveRecord_.Update(dt);
    const std::int64_t now = NowMs();
    if (_currentConfig.StartTime <= now && now < _currentConfig.EndTime) {
        // The next round inside the same period: RoundIndex goes up here because ResetData leaves
        // it alone. A refresh time of 0 means that no new round is due, so the current one goes
        // on.
        if (_data->DataRefreshTime >= 1 && now > _data->DataRefreshTime) {
            ++_data->RoundIndex;
            ResetData();
            Arm();
            PostButtonCheck();
        }
        return;
    }
    // An EndTime of 0 means that no row has been chosen yet. After its window a period lingers for
    // kEndGraceMs before the steps below may end it.
    if (_currentConfig.EndTime < 1 || now < _currentConfig.EndTime + kEndGraceMs) return;
    if (_data->AllEnd) return;
    PopQueueManager& pops = PopQueueManager::Instance();
    // A bought pass is not ended over unclaimed milestones: the panel is queued instead, and later
    // calls come back here until nothing waits. An unbought pass skips this and ends directly.
    if (_data->HaveCharged) {
        if (pops.HavePopType(PopType::LevelPromotion)) return;
        if (GetWaitGetAwardCount() >= 1) {
            pops.AddPopType(PopType::LevelPromotion);
            return;
        }
    }
    EndPromotion();
}

void LevelPromotionManager::CheckData() {
    if (!_data) return;
    // A period whose row has left the table ends here too.
    if (_data->Id != 0 && !_data->AllEnd && !RowWithId(_data->Id)) EndPromotion();
    // A new period starts only when the last one has ended; a row whose window opens earlier has
    // to wait. With overlapping windows the first in table order wins.
    if (_data->AllEnd) {
        const std::int64_t now = NowMs();
        const LevelPromotionData* due = nullptr;
        for (const LevelPromotionData& row : _rows)
            if (row.StartTime <= now && now < row.EndTime) {
                due = &row;
                break;
            }
        // Id 0 stands for no period, so a row with an ID below 1 is never started.
        if (due && due->ID >= 1 && (_data->Id == 0 || due->ID != _data->Id)) {
            _data->Id = due->ID;
            _data->RoundIndex = 0;
            _data->AllEnd = false;
            ResetData();
            if (FragmentData* flags = GameDataManager::Instance().FragmentData.get()) {
                flags->HaveShowLevelPromotionIconUnlockAnim = false;
                GameDataManager::Instance().SaveFragmentData();
            }
            Arm();
        }
    }
    // This is a copy, so a later change of Id has no effect on the milestone sums until CheckData
    // runs again. With no period running, GetCurrentConfig hands back _currentConfig itself and
    // the last row stays.
    _currentConfig = GetCurrentConfig();
}

// ---- Queries -------------------------------------------------------------------------------------

const LevelPromotionData* LevelPromotionManager::RowWithId(int id) const {
    for (const LevelPromotionData& row : _rows)
        if (row.ID == id) return &row;
    return nullptr;
}

const LevelPromotionData& LevelPromotionManager::GetCurrentConfig() {
    if (_data)
        if (const LevelPromotionData* row = RowWithId(_data->Id)) return *row;
    return _currentConfig;
}

// The clock plays no part here: past its window a period still counts as open until EndPromotion
// closes it.
bool LevelPromotionManager::CheckIsOpen() const {
    return _data && _data->Id != 0 && !_data->AllEnd &&
           GameDataServices::Instance().featureUnlocks().CheckCanUnlock(FunctionType::LevelPromotion);
}

// With goals of 5, 10 and 15 levels, index 2 gives 15, so Reached(2) needs 30 levels in total. An
// index past the end adds up the whole list, and one of 0 or less gives 0.
int LevelPromotionManager::LevelsBefore(int index) const {
    int sum = 0;
    const int n = std::min<int>(index, static_cast<int>(_currentConfig.List.size()));
    for (int i = 0; i < n; ++i) sum += _currentConfig.List[size_t(i)].LevelCount;
    return sum;
}

bool LevelPromotionManager::Reached(int index) const {
    if (!_data || index < 0 || index >= static_cast<int>(_currentConfig.List.size())) return false;
    return _data->TotalCompleteLevelCount >=
           LevelsBefore(index) + _currentConfig.List[size_t(index)].LevelCount;
}

bool LevelPromotionManager::CheckHaveGetAward(int index) const {
    if (!_data) return false;
    const auto& list = _data->GetAwardIndexList;
    return std::find(list.begin(), list.end(), index) != list.end();
}

// Says nothing about the purchase: whoever pays out has to check that as well.
// GetWaitGetAwardCount therefore includes milestones that are reached but still locked.
bool LevelPromotionManager::CheckCanGetAward(int index) const {
    return Reached(index) && !CheckHaveGetAward(index);
}

int LevelPromotionManager::GetWaitGetAwardCount() const {
    int n = 0;
    for (int i = 0; i < kMilestones; ++i)
        if (CheckCanGetAward(i)) ++n;
    return n;
}

bool LevelPromotionManager::HasExtraAward() const {
    LevelFlowServices& flow = LevelFlowServices::Instance();
    switch (AppUiServices::Instance().loopActivities().GetLoopActvityId()) {
        case LoopActvityId::Wabao:
            return flow.dig().WaBaoIsOpen();
        case LoopActvityId::Merge:
            return flow.loopMerge().NewMergeIsOpen();
        default:
            return false;
    }
}

const std::vector<std::int32_t>& LevelPromotionManager::GetAwardindexList() const {
    return _data ? _data->GetAwardIndexList : kNoClaims;
}

const std::string& LevelPromotionManager::ChargeOrderId() const {
    return _data && _data->ChargeOrderId ? *_data->ChargeOrderId : kNoOrder;
}

// ---- Changes -------------------------------------------------------------------------------------

void LevelPromotionManager::AddCompleteLevelCount() {
    // Levels finished between the fifth claim and the start of the next round count for neither.
    if (!_data || !CheckIsOpen() || _data->RoundEnd) return;
    ++_data->TotalCompleteLevelCount;
    Arm();
}

// Repeats are dropped, as the length of the list decides when the round is complete; for the same
// reason an index must be one of 0 to 4. The fifth claim sets the time Update waits for and closes
// the round to further levels.
void LevelPromotionManager::AddGetAwardIndex(int index) {
    if (!_data || CheckHaveGetAward(index)) return;
    _data->GetAwardIndexList.push_back(index);
    if (static_cast<int>(_data->GetAwardIndexList.size()) >= kMilestones) {
        _data->DataRefreshTime = TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now()) + kDayMs;
        _data->RoundEnd = true;
        EventManager::Instance().PostNameEvent(EventName::HideLevelPromotionFunctionBtn);
    }
    DelayTaskManager::Instance().DoNextFrame([] {
        EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint,
                                                FunctionType::LevelPromotion);
    });
    Arm();
}

// Adds a claim without the effects of AddGetAwardIndex: no save is asked for, no event goes out
// and a fifth entry does not end the round. A caller that needs those has to set the fields and
// call SaveData itself.
void LevelPromotionManager::SyncAddAwardIndex(int index) {
    if (!_data || CheckHaveGetAward(index)) return;
    _data->GetAwardIndexList.push_back(index);
}

void LevelPromotionManager::ClearAwardIndexList() {
    if (_data) _data->GetAwardIndexList.clear();
}

// Id and AllEnd change together, since CheckIsOpen and CheckData read both. Milestones not yet
// claimed are lost with the reset.
void LevelPromotionManager::EndPromotion() {
    if (!_data) return;
    _data->Id = 0;
    _data->AllEnd = true;
    ResetData();
    Arm();
    PostButtonCheck();
}

// RoundIndex, Id and ChargeOrderId stay: callers handle the first two as they need, and the kept
// order id stops the same order from paying the next round.
void LevelPromotionManager::ResetData() {
    if (!_data) return;
    _data->TotalCompleteLevelCount = 0;
    _data->HaveCharged = false;
    _data->GetAwardIndexList.clear();
    _data->DataRefreshTime = 0;
    _data->RoundEnd = false;
    Arm();
}

void LevelPromotionManager::SaveData() {
    Arm();
}

bool LevelPromotionManager::OnPurchaseVerified(const std::string& orderId) {
    if (!_data) {
        LogUtility::LogError("level pass: order " + orderId + " arrived before the pass was loaded");
        return false;
    }
    if (orderId.empty()) {
        LogUtility::LogError("level pass: a purchase without an order id pays nothing");
        return false;
    }
    // An empty optional differs from every string, so a first purchase passes. Only the last paid
    // order is remembered.
    if (orderId == _data->ChargeOrderId) {
        LogUtility::LogWarning("level pass: order " + orderId + " was used already");
        return false;
    }
    if (_data->Id == 0 || _data->AllEnd) {
        LogUtility::LogError("level pass: order " + orderId + " arrived with no period running");
        return false;
    }
    if (_data->HaveCharged) {
        LogUtility::LogWarning("level pass: the round is bought already; order " + orderId +
                               " changes nothing");
        return false;
    }
    _data->HaveCharged = true;
    // The event's state at the moment of purchase is stored, so it can still be read once the
    // event is over.
    _data->FlagExtraAward = HasExtraAward();
    _data->ChargeOrderId = orderId;
    // The purchase and its order are on disk together, at once.
    saveRecord_.Save(true);
    GameDataServices::Instance().cloudSave().SetDirty();
    // The store's confirmation; its button refreshes an open pass.
    LocalizationManager& texts = LocalizationManager::Instance();
    const std::string title = texts.GetLocalizationString(levelpass::kPurchasedTitleKey);
    const std::string content = texts.GetLocalizationString(levelpass::kPurchasedTextKey);
    const std::string ok = texts.GetLocalizationString(levelpass::kOkKey);
    // The panel is shown asynchronously, so the texts are captured by value, and the function
    // returns without waiting for the player's tap.
    UIManager::Instance().ShowPanelAsync(
        SingleBtnAlertUIPanel::kPanelName, {}, true, {}, {}, [title, content, ok](UIPanel* p) {
            static_cast<SingleBtnAlertUIPanel*>(p)->SetInfo(title, content, ok, [] {
                EventManager::Instance().PostNameEvent(EventName::RefreshLevelPromotionUI);
            });
        });
    return true;
}

void LevelPromotionManager::RestorePurchase(std::string orderId) {
    if (!_data || orderId.empty() || orderId == _data->ChargeOrderId) {
        if (_data && orderId.empty())
            LogUtility::LogWarning("level pass: a restored purchase without its order is not counted");
        return;
    }
    // The answer to the check may come later. Period and round are noted now, so that an order
    // cannot pay for a round that began while the check ran.
    const int id = _data->Id;
    const int round = _data->RoundIndex;
    AppServices::Instance().purchases().Verify(orderId, kProductId, [this, orderId, id, round](bool ok) {
        if (!_data || _data->Id != id || _data->RoundIndex != round) return;
        if (!ok) {
            LogUtility::LogWarning("level pass: the restored order " + orderId + " does not verify");
            return;
        }
        // Tested again, since another purchase may have paid the round during the check.
        if (_data->HaveCharged || orderId == _data->ChargeOrderId) return;
        _data->HaveCharged = true;
        _data->ChargeOrderId = orderId;
        Arm();
        EventManager::Instance().PostNameEvent(EventName::RefreshLevelPromotionUI);
    });
}

bool LevelPromotionManager::GrantTestOrder() {
    if (!AppConst::DebugMode) return false;
    // The time in the id sets it apart from the last order, so the used-order test lets it
    // through, while the other conditions of a real purchase still apply.
    return OnPurchaseVerified("debug-" + std::to_string(NowMs()) + "-" + std::to_string(RoundIndex()));
}

// ---- Record fields -------------------------------------------------------------------------------

#define TESSAVEL_PASS_SETTER(Setter, Field, Type) \
    void LevelPromotionManager::Setter(Type v) {  \
        if (!_data) return;                       \
        _data->Field = v;                         \
        Arm();                                    \
    }
// Each setter changes its one field and asks for a save, with no event and no other field touched;
// SetAllEnd, for example, does not do the reset that EndPromotion does. Without a record they do
// nothing.
TESSAVEL_PASS_SETTER(SetAllEnd, AllEnd, bool)
TESSAVEL_PASS_SETTER(SetHaveCharged, HaveCharged, bool)
TESSAVEL_PASS_SETTER(SetRoundIndex, RoundIndex, int)
TESSAVEL_PASS_SETTER(SetTotalCompleteLevelCount, TotalCompleteLevelCount, int)
TESSAVEL_PASS_SETTER(SetDataRefreshTime, DataRefreshTime, std::int64_t)
TESSAVEL_PASS_SETTER(SetRoundEnd, RoundEnd, bool)
TESSAVEL_PASS_SETTER(SetFlagExtraAward, FlagExtraAward, bool)
#undef TESSAVEL_PASS_SETTER

}  // namespace tessavel
