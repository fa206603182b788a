#pragma once
// The player's own record: item counts, name and ids, the chosen avatar and frame with the owned
// ones and their expiry, ad state and last choices. Saved whole as UserData.bin in the account
// folder; members keep their stored names and order. Main thread only: the worker thread writes
// a private copy.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/data/ItemType.h"
#include "base/nrbf/Nrbf.h"

namespace tessavel {

// An owned avatar or frame; EndTime is the network-time ms at which ownership ends, -1 for never.
struct HeadFrameSaveData {
    std::int32_t HeadFrameId = 0;
    std::int64_t EndTime = 0;

    bool operator==(const HeadFrameSaveData&) const = default;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<HeadFrameSaveData>("HeadFrameSaveData",
                                              nrbf::Member("HeadFrameId", &HeadFrameSaveData::HeadFrameId),
                                              nrbf::Member("EndTime", &HeadFrameSaveData::EndTime));
    }
};

// Rating-prompt state.
struct EvaluationData {
    bool CanAutoShow = false;
    std::optional<std::vector<std::int32_t>> HaveShowDifficultyList;
    std::int64_t LastShowLoginTime = 0;

    // Offered at most once a day (by the start of today, milliseconds) and never after a rating.
    bool CanShow(std::int64_t todayStart) const { return CanAutoShow && LastShowLoginTime < todayStart; }

    bool operator==(const EvaluationData&) const = default;
    static constexpr auto NrbfLayout() {
        using E = EvaluationData;
        return nrbf::Class<E>("EvaluationData", nrbf::Member("CanAutoShow", &E::CanAutoShow),
                              nrbf::Member("HaveShowDifficultyList", &E::HaveShowDifficultyList),
                              nrbf::Member("LastShowLoginTime", &E::LastShowLoginTime));
    }
};

class UserData {
public:
    static constexpr int DefaultHeadFrameId = 1000;

    UserData();

    bool NewPlayer = true;
    std::optional<std::string> UserName;
    std::int32_t LoginType = 0;
    // Count of each ItemType by its integer value; an absent key holds 0.
    std::optional<std::unordered_map<std::int32_t, std::int32_t>> ItemMap;
    std::int32_t GameBgIndex = 1;
    bool ShowAd = true;
    std::int64_t FristLoginTime = 0;
    std::optional<tessavel::EvaluationData> EvaluationData;
    std::int32_t LastSelectDifficulty = 0;
    bool CanShowChangeGameBgGuide = true;
    std::int64_t LastShowTaskTime = 0;
    bool NewPlayerFirstSelectDifficulty = true;
    std::int32_t LastSelectGameMode = 0;
    std::int32_t HeadId = 0;
    std::int32_t HeadFrameId = 0;
    std::optional<std::string> UserId;
    std::int32_t ModifyDailyLevelId = 0;
    std::int32_t PreRecordGoldCount = 0;
    // Newest first.
    std::optional<std::vector<HeadFrameSaveData>> HeadFrameOwnList;
    std::optional<std::vector<HeadFrameSaveData>> HeadOwnList;
    bool HaveModifyUserInfo = false;
    std::optional<std::string> DeviceId;
    // The store orders whose coins or ad-free mode this record holds, the latest kMaxPaidOrders,
    // oldest first; written with what they paid for.
    std::optional<std::vector<std::string>> PaidOrderIds;
    static constexpr size_t kMaxPaidOrders = 200;

    // Adds a signed amount (the balance stops at 0) and gives the change actually made, which is
    // what the coin tasks hear about: taking 50 from 30 spends 30.
    int UpdateItemCount(ItemType itemType, int count, bool withNotify = true, bool autoSave = true,
                        float delayNotifyTime = 0.0f);
    // Stores the count as given, for restored cloud data.
    void SetItemCount(ItemType itemType, int count);
    int GetItemCount(ItemType itemType) const;
    bool CheckContainsItem(ItemType itemType) const;
    void ClearAllItems();

    // `time` is the ownership length in ms from network now, -1 for ever. A re-grant replaces the
    // old end time and moves the entry to the front.
    void AddHead(int id, std::int64_t time);
    void AddHeadFrame(int id, std::int64_t time);
    bool CheckHaveHead(int id) const;
    bool ContainHeadFrame(int id) const;
    // Drops expired avatars and frames; the chosen ones fall back to none and the default frame.
    void UpdateTime();

    void ChangeGameBgIndex(int index);
    void UpdateUserName(const std::string& userName, bool canSyncData);
    void UpdateHeadId(int headId, bool canSyncData);
    void UpdateHeadFrameId(int headFrameId, bool canSyncData);
    void SetShowAd(bool showAd, bool canSyncData);
    void SetDeviceId(const std::string& value);
    bool HasPaidOrder(const std::string& orderId) const;
    // Keeps the order among the paid ones (dropping the oldest past kMaxPaidOrders); saves nothing.
    void AddPaidOrder(const std::string& orderId);
    // Made on first use.
    std::string GetDeviceId();

    // Repair after a load: missing parts, chapter avatars for a player without any, name, id and
    // frame. Schedules no save of its own.
    void CheckData();

    static constexpr auto NrbfLayout() {
        using U = UserData;
        return nrbf::Class<U>(
            "UserData", nrbf::Member("NewPlayer", &U::NewPlayer), nrbf::Member("UserName", &U::UserName),
            nrbf::Member("LoginType", &U::LoginType), nrbf::Member("ItemMap", &U::ItemMap),
            nrbf::Member("GameBgIndex", &U::GameBgIndex), nrbf::Member("ShowAd", &U::ShowAd),
            nrbf::Member("FristLoginTime", &U::FristLoginTime), nrbf::Member("EvaluationData", &U::EvaluationData),
            nrbf::Member("LastSelectDifficulty", &U::LastSelectDifficulty),
            nrbf::Member("CanShowChangeGameBgGuide", &U::CanShowChangeGameBgGuide),
            nrbf::Member("LastShowTaskTime", &U::LastShowTaskTime),
            nrbf::Member("NewPlayerFirstSelectDifficulty", &U::NewPlayerFirstSelectDifficulty),
            nrbf::Member("LastSelectGameMode", &U::LastSelectGameMode), nrbf::Member("HeadId", &U::HeadId),
            nrbf::Member("HeadFrameId", &U::HeadFrameId), nrbf::Member("UserId", &U::UserId),
            nrbf::Member("ModifyDailyLevelId", &U::ModifyDailyLevelId),
            nrbf::Member("PreRecordGoldCount", &U::PreRecordGoldCount),
            nrbf::Member("HeadFrameOwnList", &U::HeadFrameOwnList), nrbf::Member("HeadOwnList", &U::HeadOwnList),
            nrbf::Member("HaveModifyUserInfo", &U::HaveModifyUserInfo), nrbf::Member("DeviceId", &U::DeviceId),
            nrbf::Member("PaidOrderIds", &U::PaidOrderIds));
    }

private:
    static void Grant(std::vector<HeadFrameSaveData>& list, int id, std::int64_t time);
    // Removes expired entries; true when any went. `chosen` falls back to `fallback` when it went.
    static bool DropExpired(std::vector<HeadFrameSaveData>& list, std::int64_t now, std::int32_t& chosen,
                            std::int32_t fallback);
};

// Legacy records that only their load tasks make.
struct ChargeSaveData {
    bool ShowAd = false;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<ChargeSaveData>("ChargeSaveData", nrbf::Member("ShowAd", &ChargeSaveData::ShowAd));
    }
};

// Stand-in for the daily features' open-close event record, which brings its members with it.
struct DailyOpenCloseEvent {
    static constexpr auto NrbfLayout() { return nrbf::Class<DailyOpenCloseEvent>("DailyOpenCloseEvent"); }
};

struct PointEventData {
    std::optional<tessavel::DailyOpenCloseEvent> DailyOpenCloseEvent;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<PointEventData>("PointEventData",
                                           nrbf::Member("DailyOpenCloseEvent", &PointEventData::DailyOpenCloseEvent));
    }
};

}  // namespace tessavel
