#pragma once
// The dig event: WaBaoManager owns the saved record (written a second after the last change, also
// while another loop event runs, so nothing paid is lost), the theme's three tables (parsed on the
// worker; a table that gives no usable rows fails the load), the levels, covers, stickers and
// wands of a loop, the event window, and the readiness of a theme: its sticker art checked against
// the content server once a run, fetched one download at a time, and the cell art of the dig
// screen. Every instant is local milliseconds of the network clock. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Sprite.h"
#include "events/dig/WaBaoData.h"
#include "framework/Singleton.h"
#include "gamedata/records/SavedRecord.h"
#include "monetization/iap/IapSeams.h"

namespace tessavel {

class WaBaoManager final : public Singleton<WaBaoManager>, public IDigWandGrants {
public:
    static constexpr const char* kItemListPrefix = "Assets/AssetBundles/Config/WaBao/WaBaoItemList_";
    static constexpr const char* kLevelListPrefix = "Assets/AssetBundles/Config/WaBao/WaBaoLevelList_";
    static constexpr const char* kLibraryPrefix = "Assets/AssetBundles/Config/WaBao/WaBaoLibrary_";
    static constexpr const char* kStickerPrefix = "Assets/Textures/Texture/WaBaoItem/";
    static constexpr const char* kPanelArtPrefix = "Assets/Textures/Texture/Wabao/";
    static constexpr const char* kPoolRootName = "Wabao";
    static constexpr float kSaveDelay = 1.0f;
    static constexpr int kDefaultLevelCount = 15;
    static constexpr int kSummerLevelCount = 13;

    using BoolCallback = std::function<void(bool)>;

    ~WaBaoManager();

    // ---- Record, tables and save (every setter arms the save) -------------------------------------
    // The host behaviour runs the check and download routines; its child "Wabao" holds pooled effects.
    void Init(engine::Behaviour* host);
    void LoadWaBaoData(std::function<void()> callback);
    void LoadWaBaoConfig(int themeId, BoolCallback callback);
    void LoadWaBaoItemList(int themeId, BoolCallback callback);
    void LoadWaBaoLevelList(int themeId, BoolCallback callback);
    void LoadWaBaoLibraryList(int themeId, BoolCallback callback);
    void SaveData() { saveRecord_.Save(false); }
    // The record as it stands, for a payment that writes it with the player's (gamedata/game/Payment.h).
    JournalPart RecordForPayment() { return saveRecord_.Snapshot(); }
    // The day start (local ms) of now.
    static std::int64_t TodayStartMs();
    // Writes now.
    void SaveRankInSubThread() { saveRecord_.Save(true); }
    void Update();
    void Update(float dt);
    // A new loop of the event: progress, wands and pop-up flags start over; the guide, the skip
    // and the downloaded themes are kept; the tables reload for the loop's theme.
    void ClearLoopData();

    bool loaded() const { return _waBaoSaveData != nullptr; }
    const WaBaoSaveData* record() const { return _waBaoSaveData.get(); }
    float saveLeftTime() const { return saveRecord_.leftTime(); }
    bool TablesHeld() const;

    WaBaoItemData GetItemData(const std::string& id) const;
    int GetTieZhiTotalCount() const { return static_cast<int>(_waBaoItemMap.size()); }
    int GetCollectTieZhiSetCount() const;
    std::string GetBookProgress() const;
    // Collected over total; 0 for a theme without stickers.
    float GetPercent() const;

    // ---- Levels -----------------------------------------------------------------------------------
    std::vector<WaBaoCellData>& GetWabaoCells();
    std::vector<WaBaoCellData>& GetWabaoCells_Level1_D1();
    // Null when the tables do not hold the row.
    const WaBaoLevelData* GetCurrLevelData() const;
    bool HaveHistoryData(int levelIndex) const;
    WaBaoHistoryLevelData GetHistoryData(int levelIndex) const;
    const WaBaoLevelData* GetHistoryLevelData(int levelIndex) const;
    int LevelIndex() const { return _waBaoSaveData ? _waBaoSaveData->LevelIndex : 0; }
    int CellDataIndex() const { return _waBaoSaveData ? _waBaoSaveData->CellDataIndex : 0; }
    void CurrentLevelOver();
    bool CheckUseLibrary() const;
    void SetLevel(int index);
    int MaxLevelCount = kDefaultLevelCount;

    // ---- Cells and stickers -----------------------------------------------------------------------
    WaBaoCellData GetCellData(int index) const;
    void RemoveCover(int index);
    int GetAllCoverCount() const;
    bool CheckIdCoverEqualZero(const std::string& id) const;
    void ResetCellDataWithId(const std::string& id);
    bool CheckAllOver() const;
    bool CheckHaveCollectTieZhi(const std::string& id) const;
    void AddColletTieZhi(const std::string& id);
    // Whether special reward 0 (gallery picture, item 13), 1 (frame, 11) or 2 (avatar, 10) is earned.
    bool CheckGetReward(int index) const;

    // ---- Wands ------------------------------------------------------------------------------------
    int MagicWandCount() const { return Field(&WaBaoSaveData::MagicWandCount); }
    // Posts "UpdateMagicWandCount".
    void SetMagicWandCount(int count);
    void UpdateMagicWandCountWithoutNotify(int count);
    int MagicWandShowCount() const { return Field(&WaBaoSaveData::MagicWandShowCount); }
    // Fires "UpdateFunctionBtnRedPoint" for the event's button.
    void SetMagicWandShowCount(int count);

    // ---- The wand packs bought (IDigWandGrants) ---------------------------------------------------
    bool Available() const override { return loaded(); }
    bool HasOrder(const std::string& orderId) const override;
    int Count() const override { return MagicWandCount(); }
    int ShowCount() const override { return MagicWandShowCount(); }
    void SetShowCount(int count) override { SetMagicWandShowCount(count); }
    // The wands and their order id in one write, queued at once; an order applied already, an
    // empty id or no record applies nothing.
    bool Add(const std::string& orderId, int count, bool notify) override;
    // Posts "UpdateMagicWandCount".
    void NotifyCount() override;

    // ---- Window -----------------------------------------------------------------------------------
    static std::int64_t NowMs();
    // Now lies in [start, end) of the current loop event.
    bool CheckInTime() const;
    // In time and the feature unlocked.
    bool CheckIsOpen() const;
    // The dig event is the current loop event.
    static bool DigEventCurrent();

    // ---- Plain fields -----------------------------------------------------------------------------
#define TESSAVEL_WABAO_FIELD(Type, Name)                               \
    Type Name() const { return Field(&WaBaoSaveData::Name); }          \
    void Set##Name(Type v) { SetField(&WaBaoSaveData::Name, v); }
    TESSAVEL_WABAO_FIELD(bool, HaveShowNoticePop)
    TESSAVEL_WABAO_FIELD(bool, HaveShowOpenPop)
    TESSAVEL_WABAO_FIELD(std::int64_t, AutoShowWaBaoGiftTime)
    TESSAVEL_WABAO_FIELD(bool, HaveShowEnd)
    TESSAVEL_WABAO_FIELD(std::int64_t, LastWatchRvGetMagicDayStartTime)
    TESSAVEL_WABAO_FIELD(std::int64_t, LastWatchRvGetMagicLastTime)
    TESSAVEL_WABAO_FIELD(int, WatchRvGetMagicCount)
    TESSAVEL_WABAO_FIELD(bool, CanWatchAdGetMagicWand)
    TESSAVEL_WABAO_FIELD(int, FireworkBouquetProgressCount)
    TESSAVEL_WABAO_FIELD(int, FireworkBouquetLeftCount)
    TESSAVEL_WABAO_FIELD(bool, EndCanShowIcon)
    TESSAVEL_WABAO_FIELD(int, GuideStep)
    TESSAVEL_WABAO_FIELD(int, UseMagnetWandCount)
    TESSAVEL_WABAO_FIELD(int, CurrStageUseMagnetWandCount)
    TESSAVEL_WABAO_FIELD(int, CurrStageTieZhiCount)
    TESSAVEL_WABAO_FIELD(bool, BaseResDownloadOver)
    TESSAVEL_WABAO_FIELD(bool, JumpOverGuide)
    TESSAVEL_WABAO_FIELD(std::int64_t, LastAutoShowBuyMagicWandTime)
#undef TESSAVEL_WABAO_FIELD

    // ---- Theme resources --------------------------------------------------------------------------
    // The gate every entry into the event passes: true once the theme's art is current and its
    // tables are held.
    void LoadConfigAndCheckRes(int themeId, BoolCallback callback);
    bool IsReady(int themeId) const;
    // Restarts the check (drop changed art, fetch what is missing); reports to the pending receiver.
    void CheckRemoveOldAndDownloadNewWithThemeId(int themeId);
    void SetRemoveOldResCallback(BoolCallback callback) { _checkRemoveOldResCallback = std::move(callback); }
    bool HasPendingCheckReceiver() const { return static_cast<bool>(_checkRemoveOldResCallback); }
    void CheckDownloadThemeRes(int themeId, BoolCallback downloadCallback);
    engine::Routine DownloadResCoroutine(std::string path, BoolCallback downloadCallback);
    engine::Routine CheckNeedRemoveRes(std::string path, BoolCallback callback);
    void AddThemeDownloadRes(int themeId);
    void RemoveThemDownloadRes(int themeId);
    void ClearThemeDownloadResList();
    bool IsDownloading() const { return _isDownloading; }
    static std::string ProbeKey(int themeId);

    // The dig screen's cell art of the running theme.
    void InitHandles();
    void UnLoadHandles();
    engine::Sprite* GetCellItemBgSprite(int index) const;
    engine::Sprite* GetCellItemCoverSprite(int index) const;
    engine::Sprite* GetCellItemBgBgSprite() const;
    engine::GameObject* GetShakeParticle();
    void RecycleShakeParticle(engine::GameObject* obj);

    // ---- Test support -----------------------------------------------------------------------------
    void SetRecordForTests(std::unique_ptr<WaBaoSaveData> record) { _waBaoSaveData = std::move(record); }
    void SetTablesForTests(std::vector<WaBaoItemData> items, std::vector<WaBaoLevelData> levels,
                           std::vector<WaBaoLevelData> library);
    void ResetForTests();

private:
    friend class Singleton<WaBaoManager>;
    WaBaoManager();

    template <class V>
    V Field(V WaBaoSaveData::*member) const {
        return _waBaoSaveData ? _waBaoSaveData.get()->*member : V{};
    }
    template <class V>
    void SetField(V WaBaoSaveData::*member, V value) {
        if (!_waBaoSaveData) return;
        _waBaoSaveData.get()->*member = value;
        SaveData();
    }
    void TakeRecord(std::unique_ptr<WaBaoSaveData> record, bool isNew);
    using LevelList = std::vector<WaBaoLevelData>;
    void LoadLevelTable(const char* prefix, const char* failure, int themeId,
                        std::unique_ptr<LevelList> WaBaoManager::*held, BoolCallback callback);
    // Drops the rows whose cells do not fit their grid or name a sticker the items lack; false when
    // none is left.
    bool KeepUsableRows(std::unique_ptr<LevelList>& list, const char* name);
    engine::Routine CheckRoutine(int themeId);
    void ReportCheck(bool ok);
    bool StartOnHost(engine::Routine routine);
    const WaBaoLevelData* LibraryRow(int index) const;
    const WaBaoLevelData* ListRow(int index) const;

    std::unique_ptr<WaBaoSaveData> _waBaoSaveData;
    std::unordered_map<std::string, WaBaoItemData> _waBaoItemMap;
    std::unique_ptr<LevelList> _waBaoConfigLevelList;
    std::unique_ptr<LevelList> _waBaoConfigLibraryList;
    // Bumped when the tables are dropped, so a load still in flight is not kept.
    int generation_ = 0;

    engine::Ref<engine::Behaviour> host_;
    engine::Ref<engine::GameObject> _poolRoot;
    // A loaded sprite and the reference on its asset, given back at unload.
    struct SpriteHandle {
        std::string key;
        std::shared_ptr<engine::Asset> asset;
        engine::Sprite* sprite = nullptr;
    };
    static SpriteHandle LoadSprite(const std::string& key);
    static void ReleaseSprite(SpriteHandle& handle);
    std::vector<SpriteHandle> _cellItemBgSprites;
    std::vector<SpriteHandle> _cellItemCoverSprites;
    SpriteHandle _cellItemBgBgSpriteHandle;
    std::shared_ptr<engine::Template> _shakeParticleHandle;
    std::vector<engine::Ref<engine::GameObject>> _shakeParticlePool;
    BoolCallback _checkRemoveOldResCallback;
    engine::RoutineHandle _checkRemoveOldResCourotine;
    bool _isDownloading = false;

    SavedRecord<WaBaoSaveData> saveRecord_;
};

}  // namespace tessavel
