#pragma once
// The dice board event's model: its save record (the ring of 24 slots, dice, points and pass
// level), the board maps and the pass ladder, the record's debounced save, and the daily reset
// and cool-down of the dice a rewarded ad may give. The rules that change it are GameTools'
// (BoardGameRules.h). The event runs from AppConst::ChristmasStartTime to ChristmasEndTime (end
// exclusive) by the network clock, so only a set clock (`--now`, a script's `clock`) reaches it
// outside its month; it is offered once the feature is unlocked. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "events/board_game/BoardGameTables.h"
#include "events/board_game/ChristmasSaveData.h"
#include "framework/EventManager.h"
#include "framework/Singleton.h"
#include "gamedata/records/SavedRecord.h"
#include "monetization/iap/IapSeams.h"

namespace tessavel {

// It is also the purchase flow's receiver of the dice packs: an order's dice are added once, with
// the order id, in one write made at once.
class ChristmasManager final : public Singleton<ChristmasManager>, public IBoardGameDiceGrants {
public:
    using MapItem = std::unordered_map<int, MonoPolyMapTableData>;

    static constexpr const char* kMapTableKey = "Config/Christmas/ChristmasMap";
    static constexpr const char* kPassTableKey = "Config/Christmas/ChristmasPass";
    static constexpr float kSaveDelay = 1.0f;
    static constexpr std::int64_t kDayMs = 86'400'000;
    // Between two dice taken for rewarded ads.
    static constexpr std::int64_t kAdDiceCoolDownMs = 600'000;

    ~ChristmasManager();

    // ---- Life cycle ------------------------------------------------------------------------------
    // The map table, the pass table, then the save record; `callback` once the record is in. It
    // always runs: a table that cannot load (or a map 0 that cannot make a ring) closes the event,
    // logged, and the record still loads.
    void LoadChristmasData(std::function<void()> callback);
    void LoadChristmasMapData(std::function<void()> callback);
    void LoadChristmasPassData(std::function<void()> callback);
    // Builds the ring from map 0 into a record that has none.
    void CheckInitMapSlotData();
    // The frame step: the debounced save, then the daily ad-dice logic.
    void Update();
    void Update(float dt);
    // Queues a private copy of the record to be written now.
    void SaveRankInSubThread();
    // Arms the save without changing anything.
    void SaveData();
    // The record as it is now, as one part of a payment written with it (the countdown dropped).
    JournalPart Snapshot() { return saveRecord_.Snapshot(); }

    // ---- Tables ----------------------------------------------------------------------------------
    // The map of pass level `index`; past the last map, the last map (empty when there is none).
    const MapItem& GetMapItem(int index) const;
    int GetMapCount() const { return static_cast<int>(_mapItems.size()); }
    int GetPassCount() const { return static_cast<int>(_passItemList.size()); }
    // A copy of pass row `index`, clamped to the ladder (a default row when it is empty).
    MonoPolyPassTableData GetPassData(int index) const;

    // ---- The window ------------------------------------------------------------------------------
    // Running now and the feature unlocked.
    bool CheckIsOpen() const;
    // Running now, unlocked or not. Both false while the tables are unusable.
    bool CheckInTime() const;
    bool Closed() const { return closed_; }
    static std::int64_t NowMs();
    static std::int64_t TodayStartMs();

    // ---- The record's properties (the record must be loaded) -------------------------------------
    bool loaded() const { return _christmasSaveData != nullptr; }
    const ChristmasSaveData* record() const { return _christmasSaveData.get(); }

    bool HaveShowNoticePop() const { return Data().HaveShowNoticePop; }
    void SetHaveShowNoticePop(bool v);
    std::int64_t LastShowOpenTime() const { return Data().LastShowOpenTime; }
    void SetLastShowOpenTime(std::int64_t v);
    int DiceCount() const { return Data().DiceCount; }
    // Posts "UpdateChristmasDiceCount" for the next frame.
    void SetDiceCount(int v);
    // The store's purchase path: no event.
    void UpdateDiceCountWithoutNotify(int count);
    int DiceShowCount() const { return Data().DiceShowCount; }
    // Fires "UpdateFunctionBtnRedPoint" with the event's feature at once.
    void SetDiceShowCount(int v);
    std::int64_t AutoShowChristmasGiftTime() const { return Data().AutoShowChristmasGiftTime; }
    void SetAutoShowChristmasGiftTime(std::int64_t v);
    bool HaveShowEnd() const { return Data().HaveShowEnd; }
    void SetHaveShowEnd(bool v);
    int CurMonoPolyMoney() const { return Data().CurMonoPolyMoney; }
    void SetCurMonoPolyMoney(int v);
    int CurLevel() const { return Data().CurLevel; }
    void SetCurLevel(int v);
    MonopolyBaseSlotData* CurrSlot() const { return Data().CurSlot; }
    void SetCurrSlot(MonopolyBaseSlotData* slot);
    MonopolyBaseSlotData* LastSlot() const { return Data().LastSlot; }
    void SetLastSlot(MonopolyBaseSlotData* slot);
    // The ring in index order; null before it is built.
    const std::vector<std::unique_ptr<MonopolyBaseSlotData>>* MapSlotData() const;
    int GetPassRewardCount() const { return Data().GetPassRewardCount; }
    void SetGetPassRewardCount(int v);
    int LastEventType() const { return Data().LastEventType; }
    void SetLastEventType(int v);
    int RollIndex() const { return Data().RollIndex; }
    void SetRollIndex(int v);
    int LastGameType() const { return Data().LastGameType; }
    void SetLastGameType(int v);
    int MonopolyGetBigReward() const { return Data().MonopolyGetBigReward; }
    void SetMonopolyGetBigReward(int v);
    bool IsMaxLevel() const { return Data().IsMaxLevel; }
    void SetIsMaxLevel(bool v);
    int UseDiceCount() const { return Data().UseDiceCount; }
    void SetUseDiceCount(int v);
    bool HaveDoubleCard() const { return Data().HaveDoubleCard; }
    void SetHaveDoubleCard(bool v);
    int GuideStep() const { return Data().GuideStep; }
    void SetGuideStep(int v);
    std::int64_t LastWatchRvGetDiceDayStartTime() const { return Data().LastWatchRvGetDiceDayStartTime; }
    void SetLastWatchRvGetDiceDayStartTime(std::int64_t v);
    std::int64_t LastWatchRvGetDiceLastTime() const { return Data().LastWatchRvGetDiceLastTime; }
    void SetLastWatchRvGetDiceLastTime(std::int64_t v);
    int WatchRvGetDiceCount() const { return Data().WatchRvGetDiceCount; }
    void SetWatchRvGetDiceCount(int v);
    bool CanWatchAdGetDice() const { return Data().CanWatchAdGetDice; }
    void SetCanWatchAdGetDice(bool v);
    bool EndCanShowIcon() const { return Data().EndCanShowIcon; }
    void SetEndCanShowIcon(bool v);
    std::int64_t LastAutoShowBuyDiceTime() const { return Data().LastAutoShowBuyDiceTime; }
    void SetLastAutoShowBuyDiceTime(std::int64_t v);
    // Completed pass levels whose rewards were paid (GetPassRewardCount counts the completed ones).
    int PaidPassLevels() const { return Data().PaidPassLevels; }
    void SetPaidPassLevels(int v);

    // ---- The dice packs bought (IBoardGameDiceGrants) --------------------------------------------
    // Whether the record is there to take them.
    bool Available() const override { return loaded(); }
    bool HasOrder(const std::string& orderId) const override;
    int Count() const override { return loaded() ? DiceCount() : 0; }
    int ShowCount() const override { return loaded() ? DiceShowCount() : 0; }
    void SetShowCount(int count) override;
    // The order's dice and its id in the record, written at once; false for an empty or known order
    // or without the record.
    bool Add(const std::string& orderId, int count, bool notify) override;
    // Posts "UpdateChristmasDiceCount".
    void NotifyCount() override;

    // ---- The rewarded video's die -------------------------------------------------------------------
    // Fired with the count (1) once a video's die is in the record.
    static constexpr const char* kVideoDieGranted = "ChristmasVideoDieGranted";
    // A one-time ticket for the die of the video the shop is about to show; it travels as the
    // video's data.
    std::string NewVideoDieTicket();
    // The video's reward: for a ticket issued and not yet spent, the die and the day's video
    // counters, written at once, then kVideoDieGranted; anything else (no ticket, a foreign or a
    // spent one, no record) grants nothing. True when it granted.
    bool GrantVideoDie(const EventObject& data);
    // The handler of "ChristmasDiceRVLoadSuccess" the event registers.
    static void OnVideoReward(const EventObject& data);

    // Not saved: the pass slider must animate after the current move (the start slot paid).
    bool NeedShowProgressAnim = false;
    // Not saved: a double card is being played in the current move.
    bool InUseDoubleCard = false;

    float saveLeftTime() const { return saveRecord_.leftTime(); }

    // Test support.
    void ResetForTests();
    void SetTablesForTests(std::vector<std::vector<MonoPolyMapTableData>> maps,
                           std::vector<MonoPolyPassTableData> pass);
    void SetRecordForTests(std::unique_ptr<ChristmasSaveData> record);

private:
    friend class Singleton<ChristmasManager>;
    ChristmasManager();

    ChristmasSaveData& Data() const;
    void TakeMaps(std::unique_ptr<std::vector<std::vector<MonoPolyMapTableData>>> maps);
    void TakePass(std::unique_ptr<std::vector<MonoPolyPassTableData>> rows);
    // Why the tables cannot run the event; empty when they can.
    std::string TablesFault() const;
    void TakeRecord(std::unique_ptr<ChristmasSaveData> record, bool isNew);
    void CheckAdDice();
    void Arm() { saveRecord_.Save(false); }

    std::unique_ptr<ChristmasSaveData> _christmasSaveData;
    std::vector<MapItem> _mapItems;
    std::vector<MonoPolyPassTableData> _passItemList;
    bool _canCheckLogic = false;
    bool closed_ = false;
    // What made map 0 unusable at load (rows sharing an index); empty when sound.
    std::string mapFault_;
    SavedRecord<ChristmasSaveData> saveRecord_;
    // Tickets issued and not spent; a new run starts with none.
    std::vector<std::string> videoTickets_;
    std::uint64_t ticketSerial_ = 0;
};

}  // namespace tessavel
