#pragma once
// The level pass: timed periods from the table, each a run of rounds of five level-count
// milestones. Every won level counts one step in the running round; milestones are claimable once
// the round's purchase is made; a fully claimed round makes way for a fresh one at the next local
// midnight, and the period ends (after its paid, waiting milestones are collected) a second after
// its end. It owns the table, the saved record (debounced 1 s), the grant receiver of the pass's
// product and the developer panel's answers. Times are local milliseconds of the network clock.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "daily/pass/LevelPromotionData.h"
#include "framework/Singleton.h"
#include "gamedata/records/SavedRecord.h"

namespace tessavel {

class LevelPromotionManager final : public Singleton<LevelPromotionManager> {
public:
    static constexpr const char* kTableKey = "Config/LevelPromotion/LevelPromotion";
    static constexpr const char* kProductId = "quorvane.tessavel.coins.sale";
    static constexpr int kMilestones = 5;
    static constexpr std::int64_t kDayMs = 86'400'000;
    // The period ends this long after its end time.
    static constexpr std::int64_t kEndGraceMs = 1000;

    ~LevelPromotionManager();

    // ---- Life cycle ------------------------------------------------------------------------------
    // The table, then the record; `callback` once both are in. A table that cannot be loaded
    // leaves the pass off and calls nothing back.
    void LoadConfig(std::function<void()> callback);
    // The frame step: the save countdown, then the next-round or the period-end test.
    void Update();
    void Update(float dt);
    // Starts a period when one is due, then refreshes the current row.
    void CheckData();

    // ---- Queries ---------------------------------------------------------------------------------
    const LevelPromotionData& GetCurrentConfig();
    std::int64_t GetEndTime() const { return _currentConfig.EndTime; }
    const std::vector<LevelPromotionItemData>& GetTasks() const { return _currentConfig.List; }
    bool CheckIsOpen() const;
    int GetWaitGetAwardCount() const;
    bool CheckCanGetAward(int index) const;
    bool CheckHaveGetAward(int index) const;
    // Whether milestone `index` is reached by the round's count.
    bool Reached(int index) const;
    // The levels the milestones before `index` need together.
    int LevelsBefore(int index) const;
    bool HasExtraAward() const;
    const std::vector<std::int32_t>& GetAwardindexList() const;

    // ---- Changes ---------------------------------------------------------------------------------
    void AddCompleteLevelCount();
    void AddGetAwardIndex(int index);
    void SyncAddAwardIndex(int index);
    // Empties the claimed list without any other effect (cloud restore).
    void ClearAwardIndexList();
    void EndPromotion();
    void ResetData();
    void SaveData();
    // The claim's record as one part of the payment that pays its coins (its countdown dropped).
    JournalPart RecordForPayment() { return saveRecord_.Snapshot(); }

    // The grant receiver of the pass product: a verified order pays the running round's purchase,
    // once per round; an order already used, an empty one or one without a running round changes
    // nothing. False when nothing changed.
    bool OnPurchaseVerified(const std::string& orderId);
    // A downloaded purchase flag: counts only once its order verifies for the round it came with.
    void RestorePurchase(std::string orderId);

    // ---- Record fields ---------------------------------------------------------------------------
    bool AllEnd() const { return _data && _data->AllEnd; }
    void SetAllEnd(bool v);
    bool HaveCharged() const { return _data && _data->HaveCharged; }
    void SetHaveCharged(bool v);
    int RoundIndex() const { return _data ? _data->RoundIndex : 0; }
    void SetRoundIndex(int v);
    int TotalCompleteLevelCount() const { return _data ? _data->TotalCompleteLevelCount : 0; }
    void SetTotalCompleteLevelCount(int v);
    std::int64_t DataRefreshTime() const { return _data ? _data->DataRefreshTime : 0; }
    void SetDataRefreshTime(std::int64_t v);
    bool RoundEnd() const { return _data && _data->RoundEnd; }
    void SetRoundEnd(bool v);
    bool FlagExtraAward() const { return _data && _data->FlagExtraAward; }
    void SetFlagExtraAward(bool v);
    int Id() const { return _data ? _data->Id : 0; }
    const std::string& ChargeOrderId() const;

    // The developer panel: a test order through the grant receiver (developer builds only); false
    // when it paid nothing.
    bool GrantTestOrder();

    static std::int64_t NowMs();

    bool loaded() const { return _data != nullptr; }
    const LevelPromotionSaveData* record() const { return _data.get(); }
    const std::vector<LevelPromotionData>& rows() const { return _rows; }
    float saveLeftTime() const { return saveRecord_.leftTime(); }

    // Test support.
    void SetRowsForTests(std::vector<LevelPromotionData> rows) { _rows = std::move(rows); }
    void SetRecordForTests(std::unique_ptr<LevelPromotionSaveData> record);
    void ResetForTests();

private:
    friend class Singleton<LevelPromotionManager>;
    LevelPromotionManager();

    void TakeRecord(std::unique_ptr<LevelPromotionSaveData> record, bool isNew);
    const LevelPromotionData* RowWithId(int id) const;
    void Arm() { saveRecord_.Save(false); }

    std::vector<LevelPromotionData> _rows;
    LevelPromotionData _currentConfig;
    std::unique_ptr<LevelPromotionSaveData> _data;
    bool _canUpdate = false;
    SavedRecord<LevelPromotionSaveData> saveRecord_;
};

}  // namespace tessavel
