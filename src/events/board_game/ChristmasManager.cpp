/*
 * Keeps the board event's single save record and the two tables behind it, and turns changes made
 * through the setters into saves. Loading runs map table, pass table, record: the tables decide
 * whether the event is closed, and a record without a ring gets one from map 0. From then on
 * properties go through Data(), setters arm a delayed save that Update counts down, and dice from
 * purchases or videos are queued for writing at once. Other code hears of changes through
 * EventManager, where some events are posted and others fired inside the call.
 */
#include "events/board_game/ChristmasManager.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/core/Time.h"
#include "events/board_game/ChristmasSaveTasks.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/tables/ConfigTableLoader.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {

// GetMapItem returns a reference, so its empty answer needs an object that outlives the call; a
// local one would dangle.
const ChristmasManager::MapItem& EmptyMap() {
    static const ChristmasManager::MapItem empty;
    return empty;
}

}  // namespace

// The save helper is given functions, not data: the lambda looks at the record pointer when it is
// called, so it still works after TakeRecord has put another record in place. Without a record it
// hands over null.
ChristmasManager::ChristmasManager()
    : saveRecord_(
          &FileConfig::GetChristmasSaveDataPath, SavedRecord<ChristmasSaveData>::Projected{},
          [this]() -> std::unique_ptr<ChristmasSaveData> {
              return _christmasSaveData ? CopyChristmasForSave(*_christmasSaveData) : nullptr;
          },
          kSaveDelay) {}

ChristmasManager::~ChristmasManager() = default;

// The save is cancelled first, so a countdown armed for the old record does not run on after it is
// gone. The ticket serial keeps counting.
void ChristmasManager::ResetForTests() {
    saveRecord_.Cancel();
    _christmasSaveData.reset();
    _mapItems.clear();
    _passItemList.clear();
    _canCheckLogic = false;
    closed_ = false;
    mapFault_.clear();
    NeedShowProgressAnim = false;
    InUseDoubleCard = false;
    videoTickets_.clear();
}

void ChristmasManager::SetTablesForTests(std::vector<std::vector<MonoPolyMapTableData>> maps,
                                         std::vector<MonoPolyPassTableData> pass) {
    // The test tables pass through the same two functions as loaded ones, so duplicate slots and
    // the closed flag behave as in a real start.
    TakeMaps(std::make_unique<std::vector<std::vector<MonoPolyMapTableData>>>(std::move(maps)));
    TakePass(std::make_unique<std::vector<MonoPolyPassTableData>>(std::move(pass)));
    const std::string fault = TablesFault();
    closed_ = !fault.empty();
}

// Builds no ring, unlike TakeRecord; a test that needs one calls CheckInitMapSlotData after the
// tables are set. A null record also stops the ad-dice logic.
void ChristmasManager::SetRecordForTests(std::unique_ptr<ChristmasSaveData> record) {
    _christmasSaveData = std::move(record);
    _canCheckLogic = _christmasSaveData != nullptr;
    if (_christmasSaveData && _christmasSaveData->PaidPassLevels < 0)
        _christmasSaveData->PaidPassLevels = _christmasSaveData->GetPassRewardCount;
}

// Every property getter and setter comes through here. Without a record they get one shared
// scratch object, reset on each call: getters then read defaults, and a setter's value is lost at
// the next call instead of crashing the game.
ChristmasSaveData& ChristmasManager::Data() const {
    // The properties are used only once the load chain has finished (start-up waits for it).
    if (!_christmasSaveData) {
        LogUtility::LogError("board game: the record was used before it was loaded");
        static ChristmasSaveData scratch;
        scratch = {};
        return scratch;
    }
    return *_christmasSaveData;
}

std::int64_t ChristmasManager::NowMs() {
    return TimeUtility::GetTargetDataTimestamp(NetClock::Instance().Now());
}

std::int64_t ChristmasManager::TodayStartMs() {
    return TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now());
}

// ---- The load chain --------------------------------------------------------------------------------

void ChristmasManager::LoadChristmasData(std::function<void()> callback) {
    // Each load starts the next from its own callback, which keeps the order even when a load
    // answers later. The lambdas are mutable so that the caller's callback can be moved along the
    // chain.
    LoadChristmasMapData([this, callback = std::move(callback)]() mutable {
        LoadChristmasPassData([this, callback = std::move(callback)]() mutable {
            // Judged only here, because the check needs both tables. Both branches set the flag,
            // so a later load with sound tables opens the event again.
            if (const std::string fault = TablesFault(); !fault.empty()) {
                closed_ = true;
                LogUtility::LogError("board game: the event is closed: " + fault);
            } else {
                closed_ = false;
            }
            // The closed flag has to be settled before this task answers, since TakeRecord reads
            // it when it decides whether to build a ring.
            TaskManager::Instance().AddThreadTask(std::make_shared<LoadChristmasSaveDataTask>(
                FileConfig::GetChristmasSaveDataPath(true),
                [this, callback = std::move(callback)](std::unique_ptr<ChristmasSaveData> record, bool isNew) {
                    // The record goes in first so that the callback can already use the
                    // properties. The ad-dice check in Update stays off until the callback has
                    // returned.
                    TakeRecord(std::move(record), isNew);
                    if (callback) callback();
                    _canCheckLogic = true;
                }));
        });
    });
}

void ChristmasManager::LoadChristmasMapData(std::function<void()> callback) {
    // The loader answers a table that cannot load or parse with an empty one (logged).
    ConfigTableLoader::Load<std::vector<MonoPolyMapTableData>>(
        kMapTableKey, [this, callback = std::move(callback)](
                          std::unique_ptr<std::vector<std::vector<MonoPolyMapTableData>>> maps) {
            TakeMaps(std::move(maps));
            if (callback) callback();
        });
}

void ChristmasManager::LoadChristmasPassData(std::function<void()> callback) {
    ConfigTableLoader::Load<MonoPolyPassTableData>(
        kPassTableKey,
        [this, callback = std::move(callback)](std::unique_ptr<std::vector<MonoPolyPassTableData>> rows) {
            TakePass(std::move(rows));
            if (callback) callback();
        });
}

// Turns each map's row list into a lookup by slot index, so the order of rows in the table does
// not matter. A null argument leaves no map, which TablesFault then reports.
void ChristmasManager::TakeMaps(std::unique_ptr<std::vector<std::vector<MonoPolyMapTableData>>> maps) {
    _mapItems.clear();
    mapFault_.clear();
    if (!maps) return;
    for (size_t m = 0; m < maps->size(); ++m) {
        MapItem map;
        for (const MonoPolyMapTableData& row : (*maps)[m]) {
            // emplace does not overwrite: if slot 5 comes twice, the second call returns false in
            // `second` and the first row stays.
            if (!map.emplace(row.SlotIndex, row).second) {
                LogUtility::LogError("board game: map " + std::to_string(m) + " holds slot " +
                                     std::to_string(row.SlotIndex) + " twice; the first row is kept");
                // Only map 0 is used to build the ring, so a duplicate there closes the event,
                // while one in a later map is just logged.
                if (m == 0) mapFault_ = "map 0 holds slot " + std::to_string(row.SlotIndex) + " twice";
            }
        }
        _mapItems.push_back(std::move(map));
    }
    maps->clear();
}

// A level that pays nothing is kept, because a row's position is its level; dropping it would
// shift all later levels.
void ChristmasManager::TakePass(std::unique_ptr<std::vector<MonoPolyPassTableData>> rows) {
    _passItemList.clear();
    if (rows) _passItemList = std::move(*rows);
    for (size_t i = 0; i < _passItemList.size(); ++i)
        if (!_passItemList[i].Rewards || _passItemList[i].Rewards->empty())
            LogUtility::LogWarning("board game: pass level " + std::to_string(i) + " pays nothing");
}

// The order matters: front() may be called only once the list is known to hold a map. The text
// serves both as the flag and as the logged reason.
std::string ChristmasManager::TablesFault() const {
    if (_mapItems.empty()) return std::string("the map table ") + kMapTableKey + " holds no map";
    if (_mapItems.front().empty()) return "map 0 holds no slot";
    if (!mapFault_.empty()) return mapFault_;
    if (_passItemList.empty()) return std::string("the pass table ") + kPassTableKey + " holds no level";
    return {};
}

// A null record becomes a default one, so loaded() is true from here on. The starting dice are
// written straight into the fields, with the shown count equal to the real one, so no dice event
// goes out during loading.
void ChristmasManager::TakeRecord(std::unique_ptr<ChristmasSaveData> record, bool isNew) {
    _christmasSaveData = record ? std::move(record) : std::make_unique<ChristmasSaveData>();
    if (isNew) {
        SetEndCanShowIcon(true);
        Data().DiceCount = AppConst::DefaultChristmasDiceCount;
        Data().DiceShowCount = AppConst::DefaultChristmasDiceCount;
        Arm();
    }
    // A file from before the paid levels were counted: what it completed was paid then.
    if (Data().PaidPassLevels < 0) Data().PaidPassLevels = Data().GetPassRewardCount;
    // A stored record without a ring (saved while the event was closed) gets one as well.
    CheckInitMapSlotData();
}

// Does nothing when a ring exists, so it may be called repeatedly without losing the stored slots.
// Otherwise it makes the slots in index order, links them both ways and closes them into a circle.
void ChristmasManager::CheckInitMapSlotData() {
    if (!_christmasSaveData || _christmasSaveData->MapSlotData) return;
    // A closed event has no map to build from; the ring waits for a start with sound tables.
    if (closed_ || _mapItems.empty()) return;
    const MapItem& map = GetMapItem(0);
    auto ring = ListCache::GetFreeList<std::unique_ptr<MonopolyBaseSlotData>>(64);
    // The ring index leads, not the table: an index without a row gets a default row carrying just
    // that index, and rows beyond the ring size are ignored. Position and slot index therefore
    // agree.
    for (int index = 0; index < kChristmasRingSize; ++index) {
        MonoPolyMapTableData row;
        row.SlotIndex = index;
        if (auto it = map.find(index); it != map.end()) row = it->second;
        std::unique_ptr<MonopolyBaseSlotData> slot = MakeRingSlot(index, row);
        if (!slot) {
            // A prison or unknown type has no slot; a plain one keeps the ring whole.
            LogUtility::LogError("board game: slot " + std::to_string(index) + " of map 0 has type " +
                                 std::to_string(row.SlotType) + ", which the ring does not hold; a plain slot instead");
            MonoPolyMapTableData plain;
            plain.SlotIndex = index;
            slot = MakeRingSlot(index, plain);
        }
        // The links are raw pointers to heap objects owned by the list. They stay valid when the
        // vector grows or is moved into the record, because only the owning pointers move.
        if (!ring->empty()) {
            ring->back()->SetNextSlot(slot.get());
            slot->SetPreSlot(ring->back().get());
        }
        ring->push_back(std::move(slot));
    }
    // With 24 slots, slot 23 leads on to slot 0 and slot 0 back to slot 23, so a move never meets
    // an end.
    ring->back()->SetNextSlot(ring->front().get());
    ring->front()->SetPreSlot(ring->back().get());
    // Taken before the move below, after which the list can no longer be relied on to hold the
    // slots.
    MonopolyBaseSlotData* first = ring->front().get();
    _christmasSaveData->MapSlotData.emplace(std::move(*ring));
    // Current and last slot both start at slot 0, meaning no move has been made. The setters also
    // arm the save that stores the new ring.
    SetCurrSlot(first);
    SetLastSlot(first);
}

// ---- The frame step and the save -------------------------------------------------------------------

void ChristmasManager::Update() {
    Update(engine::Time::deltaTime());
}

void ChristmasManager::Update(float dt) {
    saveRecord_.Update(dt);
    CheckAdDice();
}

// True asks for the write now, where Arm passes false and waits for the delay.
void ChristmasManager::SaveRankInSubThread() {
    if (!_christmasSaveData) return;
    saveRecord_.Save(true);
}

void ChristmasManager::SaveData() {
    Arm();
}

// Runs every frame but acts from one day before the start until the end. It either begins a new
// day or, on the same day, offers the next ad die once the cool-down is over.
void ChristmasManager::CheckAdDice() {
    if (!_canCheckLogic || !_christmasSaveData) return;
    const std::int64_t now = NowMs();
    if (now < AppConst::ChristmasStartTime - kDayMs || now >= AppConst::ChristmasEndTime) return;
    ChristmasSaveData& data = *_christmasSaveData;
    const std::int64_t dayStart = TodayStartMs();
    // The stored day start is raised to today's, so the reset happens once a day. A clock set back
    // to an earlier day does not trigger it.
    if (data.LastWatchRvGetDiceDayStartTime < dayStart) {
        data.WatchRvGetDiceCount = 0;
        data.LastWatchRvGetDiceDayStartTime = dayStart;
        data.LastWatchRvGetDiceLastTime = 0;
        data.CanWatchAdGetDice = true;
        EventManager::Instance().FireNameEvent(EventName::RefreshChristmasGetDice);
        Arm();
        return;
    }
    // The comparison is strict: with the last time at 1,000,000 ms, the die is offered from
    // 1,600,001, not at 1,600,000. Setting the flag below ends the condition, so the refresh event
    // is not fired again every frame.
    if (data.WatchRvGetDiceCount < AppConst::WatchRvGetChristmasDiceCountOneDay && !data.CanWatchAdGetDice &&
        now - data.LastWatchRvGetDiceLastTime > kAdDiceCoolDownMs) {
        data.LastWatchRvGetDiceLastTime = now;
        data.CanWatchAdGetDice = true;
        EventManager::Instance().FireNameEvent(EventName::RefreshChristmasGetDice);
    }
}

// ---- Tables ----------------------------------------------------------------------------------------

const ChristmasManager::MapItem& ChristmasManager::GetMapItem(int index) const {
    // With three maps, index 5 gives map 2 and index -1 gives map 0. The reference holds only
    // until the map table is taken again.
    if (_mapItems.empty()) return EmptyMap();
    if (index < 0) index = 0;
    if (index >= static_cast<int>(_mapItems.size())) index = static_cast<int>(_mapItems.size()) - 1;
    return _mapItems[static_cast<size_t>(index)];
}

// Returned by value, so the caller's row survives a reload of the table. Only an index past the
// end is logged; a negative one quietly becomes 0.
MonoPolyPassTableData ChristmasManager::GetPassData(int index) const {
    if (_passItemList.empty()) return {};
    if (index < 0) index = 0;
    if (index >= GetPassCount()) {
        LogUtility::LogWarning("board game: pass level " + std::to_string(index) + " read as the last one");
        index = GetPassCount() - 1;
    }
    return _passItemList[static_cast<size_t>(index)];
}

// ---- The window ------------------------------------------------------------------------------------

bool ChristmasManager::CheckInTime() const {
    if (closed_) return false;
    const std::int64_t now = NowMs();
    return AppConst::ChristmasStartTime <= now && now < AppConst::ChristmasEndTime;
}

bool ChristmasManager::CheckIsOpen() const {
    // The time is tested first, so outside the window the unlock service is not asked.
    return CheckInTime() && GameDataServices::Instance().featureUnlocks().CheckCanUnlock(FunctionType::Christmas);
}

// ---- Properties ------------------------------------------------------------------------------------

const std::vector<std::unique_ptr<MonopolyBaseSlotData>>* ChristmasManager::MapSlotData() const {
    // The record keeps ownership of the ring; the pointer must not be held across a change of
    // record.
    const ChristmasSaveData& data = Data();
    return data.MapSlotData ? &*data.MapSlotData : nullptr;
}

// The field and its setter share a name, so one line defines a property. These setters arm the
// save even for an unchanged value and send no event; properties that announce a change are
// written out further down.
#define TESSAVEL_CHRISTMAS_SETTER(Name, Type) \
    void ChristmasManager::Set##Name(Type v) { \
        Data().Name = v;                         \
        Arm();                                   \
    }

TESSAVEL_CHRISTMAS_SETTER(HaveShowNoticePop, bool)
TESSAVEL_CHRISTMAS_SETTER(LastShowOpenTime, std::int64_t)
TESSAVEL_CHRISTMAS_SETTER(AutoShowChristmasGiftTime, std::int64_t)
TESSAVEL_CHRISTMAS_SETTER(HaveShowEnd, bool)
TESSAVEL_CHRISTMAS_SETTER(CurMonoPolyMoney, int)
TESSAVEL_CHRISTMAS_SETTER(CurLevel, int)
TESSAVEL_CHRISTMAS_SETTER(GetPassRewardCount, int)
TESSAVEL_CHRISTMAS_SETTER(LastEventType, int)
TESSAVEL_CHRISTMAS_SETTER(RollIndex, int)
TESSAVEL_CHRISTMAS_SETTER(LastGameType, int)
TESSAVEL_CHRISTMAS_SETTER(MonopolyGetBigReward, int)
TESSAVEL_CHRISTMAS_SETTER(IsMaxLevel, bool)
TESSAVEL_CHRISTMAS_SETTER(UseDiceCount, int)
TESSAVEL_CHRISTMAS_SETTER(HaveDoubleCard, bool)
TESSAVEL_CHRISTMAS_SETTER(GuideStep, int)
TESSAVEL_CHRISTMAS_SETTER(LastWatchRvGetDiceDayStartTime, std::int64_t)
TESSAVEL_CHRISTMAS_SETTER(LastWatchRvGetDiceLastTime, std::int64_t)
TESSAVEL_CHRISTMAS_SETTER(WatchRvGetDiceCount, int)
TESSAVEL_CHRISTMAS_SETTER(CanWatchAdGetDice, bool)
TESSAVEL_CHRISTMAS_SETTER(EndCanShowIcon, bool)
TESSAVEL_CHRISTMAS_SETTER(LastAutoShowBuyDiceTime, std::int64_t)
TESSAVEL_CHRISTMAS_SETTER(PaidPassLevels, int)

#undef TESSAVEL_CHRISTMAS_SETTER

void ChristmasManager::SetDiceCount(int v) {
    Data().DiceCount = v;
    Arm();
    EventManager::Instance().PostNameEvent(EventName::UpdateChristmasDiceCount);
}

void ChristmasManager::UpdateDiceCountWithoutNotify(int count) {
    Data().DiceCount = count;
    Arm();
}

// The count is stored before the event because firing runs the handlers inside this call, and they
// must already read the new value.
void ChristmasManager::SetDiceShowCount(int v) {
    Data().DiceShowCount = v;
    Arm();
    EventManager::Instance().FireValueEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, FunctionType::Christmas);
}

// The list of orders is optional, and a missing one means no order yet. A linear search is enough
// because Add caps its length.
bool ChristmasManager::HasOrder(const std::string& orderId) const {
    if (!loaded() || orderId.empty()) return false;
    const auto& orders = Data().PaidOrderIds;
    return orders && std::find(orders->begin(), orders->end(), orderId) != orders->end();
}

// The purchase flow may call before the record is loaded; the guard keeps the value from going to
// the scratch record.
void ChristmasManager::SetShowCount(int count) {
    if (loaded()) SetDiceShowCount(count);
}

// The order id makes a repeated delivery count once: with 5 dice, order A for 10 gives 15 and
// true, and the same order again gives false and leaves 15.
bool ChristmasManager::Add(const std::string& orderId, int count, bool notify) {
    if (!loaded() || orderId.empty() || HasOrder(orderId)) return false;
    ChristmasSaveData& data = Data();
    auto& orders = data.PaidOrderIds;
    if (!orders) orders.emplace();
    orders->push_back(orderId);
    // New ids go to the back, so the oldest are dropped from the front, and HasOrder knows only
    // the latest kMaxPaidOrders.
    if (orders->size() > ChristmasSaveData::kMaxPaidOrders)
        orders->erase(orders->begin(), orders->begin() + std::ptrdiff_t(orders->size() - ChristmasSaveData::kMaxPaidOrders));
    if (notify)
        SetDiceCount(data.DiceCount + count);
    else
        UpdateDiceCountWithoutNotify(data.DiceCount + count);
    // The dice and their order in one write, queued now.
    SaveRankInSubThread();
    return true;
}

// The counterpart of Add with `notify` false: the caller can announce the new count later, at a
// moment it chooses.
void ChristmasManager::NotifyCount() {
    EventManager::Instance().PostNameEvent(EventName::UpdateChristmasDiceCount);
}

// The record stores a plain pointer here and does not own the slot through it, so the slot must
// belong to the record's own ring.
void ChristmasManager::SetCurrSlot(MonopolyBaseSlotData* slot) {
    Data().CurSlot = slot;
    Arm();
}

void ChristmasManager::SetLastSlot(MonopolyBaseSlotData* slot) {
    Data().LastSlot = slot;
    Arm();
}

// ---- The rewarded video's die -------------------------------------------------------------------------

std::string ChristmasManager::NewVideoDieTicket() {
    std::random_device device;
    // Two 32-bit draws fill the upper and lower half of the 64-bit number.
    const std::uint64_t secret = (std::uint64_t(device()) << 32) ^ device();
    char text[48];
    // The longest text is 5 characters of prefix, 20 digits, a dash and 16 hex digits: 42 and the
    // terminator, which fits in 48. The serial keeps tickets of one run distinct even if the
    // random parts were equal.
    std::snprintf(text, sizeof text, "dice-%llu-%016llx", static_cast<unsigned long long>(++ticketSerial_),
                  static_cast<unsigned long long>(secret));
    videoTickets_.emplace_back(text);
    // A few unanswered requests at most are worth keeping.
    if (videoTickets_.size() > 8) videoTickets_.erase(videoTickets_.begin());
    // The trimming above removes the oldest ticket at the front, so the last one is still the
    // ticket just made.
    return videoTickets_.back();
}

bool ChristmasManager::GrantVideoDie(const EventObject& data) {
    // The pointer form of any_cast gives null for data of another type, where the reference form
    // would throw.
    const std::string* ticket = std::any_cast<std::string>(&data);
    if (!ticket || !loaded()) return false;
    const auto at = std::find(videoTickets_.begin(), videoTickets_.end(), *ticket);
    if (at == videoTickets_.end()) {
        LogUtility::LogWarning("board game: a video reward without a ticket of this run grants nothing");
        return false;
    }
    // The ticket is spent before anything is granted, so a second call with it finds nothing, even
    // one made by a handler of the events below.
    videoTickets_.erase(at);
    ChristmasSaveData& data_ = Data();
    // The fields are written directly, because the setters would send events while the record is
    // only half updated. From 4 dice, both the real and the shown count become 5.
    data_.DiceCount += 1;
    data_.DiceShowCount = data_.DiceCount;
    // Marking today as the counted day keeps CheckAdDice from treating it as a new day and
    // clearing the counter raised below.
    data_.LastWatchRvGetDiceDayStartTime = TodayStartMs();
    data_.LastWatchRvGetDiceLastTime = NowMs();
    data_.WatchRvGetDiceCount += 1;
    // Tested after the increment, so the day's last permitted video switches the offer off, and
    // the count test in CheckAdDice keeps it off until the next day.
    data_.CanWatchAdGetDice = data_.WatchRvGetDiceCount < AppConst::WatchRvGetChristmasDiceCountOneDay;
    // The die and its counters in one write, now.
    SaveRankInSubThread();
    // Events come last, so handlers that run at once see the complete record, with its write
    // already requested.
    EventManager& events = EventManager::Instance();
    events.PostNameEvent(EventName::UpdateChristmasDiceCount);
    events.FireValueEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, FunctionType::Christmas);
    events.FireValueEvent<int>(kVideoDieGranted, 1);
    return true;
}

// Static, so it can be registered as a plain function; it passes the data to the singleton and
// drops the result, since an event handler has no one to return it to.
void ChristmasManager::OnVideoReward(const EventObject& data) {
    Instance().GrantVideoDie(data);
}

}  // namespace tessavel
