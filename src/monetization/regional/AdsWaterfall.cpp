/*
 * Serves one ad format by walking a unit list with one live adapter at a time. Init stores the
 * list and the event record, wraps four of the record's callbacks and makes the first adapter;
 * from then on those callbacks move index_ and drop the adapter, and the next Load makes the one
 * for the new position. Adapters come from the registry by a name built from the waterfall's type
 * and the entry's channel. The list is held by pointer, so it must outlive the waterfall.
 */
#include "monetization/regional/AdsWaterfall.h"

#include "framework/StringFormat.h"

#include "monetization/regional/RegionalAdapters.h"

namespace tessavel {

namespace {
template <class T>
AdapterRegistry::Factory Make() {
    return [] { return std::static_pointer_cast<IBaseAds>(std::make_shared<T>()); };
}
}  // namespace

AdapterRegistry::AdapterRegistry() {
    // Each key must equal the text GetClassName builds for that waterfall and channel; otherwise
    // Create returns null and the entry gets no adapter.
    factories_ = {
        {"RewardAds_Yandex", Make<RewardAds_Yandex>()},
        {"RewardAds_Bigo", Make<RewardAds_Bigo>()},
        {"RewardAds_MyTarget", Make<RewardAds_MyTarget>()},
        {"InterstitialAds_Yandex", Make<InterstitialAds_Yandex>()},
        {"InterstitialAds_Bigo", Make<InterstitialAds_Bigo>()},
        {"InterstitialAds_MyTarget", Make<InterstitialAds_MyTarget>()},
        {"BannerAds_Yandex", Make<BannerAds_Yandex>()},
        {"BannerAds_Bigo", Make<BannerAds_Bigo>()},
        {"BannerAds_MyTarget", Make<BannerAds_MyTarget>()},
    };
}

AdapterRegistry& AdapterRegistry::Instance() {
    static AdapterRegistry registry;
    return registry;
}

std::shared_ptr<IBaseAds> AdapterRegistry::Create(const std::string& name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

// TypeName is virtual, so the banner waterfall asks for "BannerAds_" names with this same code.
std::string RewardAds::GetClassName(AdsChannel channel) const {
    return tessavel::Format("{0}_{1}", TypeName(), ChannelName(channel));
}

bool RewardAds::Init(const std::vector<RecordAdsIdData>* ids, std::shared_ptr<BaseAdsEvent> adsEvent) {
    if (!ids || ids->empty()) {
        RegionalLogError("ids is Null or Count == 0");
        return false;
    }
    index_ = 0;
    adsIdList_ = ids;
    recordEvent_ = adsEvent ? std::move(adsEvent) : std::make_shared<BaseAdsEvent>();
    // The wrappers are written into the caller's record and capture this. Pass a fresh record to
    // each Init: one wrapped twice would move index_ two places on a single failure. It must raise
    // no events once the waterfall is gone.
    Extend(*recordEvent_);
    if (!MakeAndInit()) RegionalLogError("反射实例化出来的为空");
    return true;
}

void RewardAds::Extend(BaseAdsEvent& record) {
    auto onLoad = record.OnLoadEvent;
    record.OnLoadEvent = [this, onLoad](const std::string& unitId) {
        // The loaded adapter stays in ads_ although the position goes back. If entries 0 and 1
        // fail and 2 loads, the ad of entry 2 is still the one shown, and entry 0 is tried after
        // it is dropped.
        index_ = 0;
        recordIndex_ = 0;
        RegionalLog(tessavel::Format("{0} OnLoadEvent>>>>>> index ：{1};recordIndex:{2}", TypeName(), index_, recordIndex_));
        if (onLoad) onLoad(unitId);
    };
    auto onFailed = record.OnFailedToLoadEvent;
    record.OnFailedToLoadEvent = [this, onFailed](const std::string& error) {
        ++index_;
        RegionalLog(
            tessavel::Format("{0} OnFailedToLoadEvent index ：{1};recordIndex:{2}", TypeName(), index_, recordIndex_));
        if (onFailed) onFailed(error);
        DropAdapter();
    };
    auto onClosed = record.OnClosedEvent;
    record.OnClosedEvent = [this, onClosed] {
        if (onClosed) onClosed();
        DropAdapter();
    };
    auto onFailedToShow = record.OnFailedToShowEvent;
    record.OnFailedToShowEvent = [this, onFailedToShow](const std::string& error) {
        if (onFailedToShow) onFailedToShow(error);
        DropAdapter();
    };
}

// ads_ is already empty when Destroy runs, so an event raised from inside Destroy finds nothing to
// drop a second time.
void RewardAds::DropAdapter() {
    // Kept alive until the adapter's own callback has returned.
    std::shared_ptr<IBaseAds> ads = std::move(ads_);
    if (ads) ads->Destroy();
}

bool RewardAds::LookUp(int position) {
    const auto& list = *adsIdList_;
    const int size = static_cast<int>(list.size());
    // Wraps the position, since index_ keeps growing with each failure until a load succeeds. With
    // 3 entries, position 4 gives entry 1 and -1 gives entry 2. Init refuses an empty list, so
    // size is not 0 here.
    curAdsData_ = list[static_cast<std::size_t>(((position % size) + size) % size)];
    recordIndex_ = position;
    if (ads_) return true;
    const std::string name = GetClassName(curAdsData_->AdsChannel);
    ads_ = AdapterRegistry::Instance().Create(name);
    if (!ads_) {
        RegionalLogError("Instance is Null!; Activator.CreateInstance class name is；" + name);
        return false;
    }
    return true;
}

bool RewardAds::MakeAndInit() {
    const bool existed = ads_ != nullptr;
    if (!LookUp(index_)) return false;
    if (!existed) ads_->Init(curAdsData_->AdsId, recordEvent_);
    return true;
}

void RewardAds::Load() {
    if (!adsIdList_) return;
    if (!ads_ && !MakeAndInit()) {
        RegionalLogError("反射实例化出来的为空");
        return;
    }
    // The adapter may report failure from inside its own Load, which empties ads_; this copy keeps
    // it alive until the call returns.
    std::shared_ptr<IBaseAds> ads = ads_;
    const bool loaded = ads->IsLoad();
    const bool loading = ads->IsLoading();
    RegionalLog(tessavel::Format("{0} Start Load ,index:{1},adsChannel:{2},{3},load {4},loading {5}", TypeName(), index_,
                            ChannelName(curAdsData_->AdsChannel), AdsIdText(curAdsData_->AdsId), loaded, loading));
    const auto now = RegionalAdEnv::Get().now();
    if (!loaded && !loading) {
        recordDateTime_ = now;
        ads->Load();
        return;
    }
    if (!loading) return;  // loaded: it waits to be shown
    if (recordDateTime_ == std::chrono::system_clock::time_point::min() || now < recordDateTime_) {
        // A load this waterfall did not start, or the clock was set back: the count starts again.
        recordDateTime_ = now;
    } else if (now - recordDateTime_ > kLoadTimeOut) {
        // The comparison is strict: at exactly 50 s the load goes on, at 51 s it is given up. The
        // time-out raises no failure event itself; the nested Load finds ads_ empty and makes the
        // next entry's adapter.
        DropAdapter();
        ++index_;
        Load();
    }
}

// The list and the record are kept, so a later Load starts again at the first entry without
// another Init.
void RewardAds::Destroy() {
    DropAdapter();
    index_ = 0;
    recordIndex_ = 0;
    recordDateTime_ = std::chrono::system_clock::time_point::min();
}

void RewardAds::Show() {
    if (auto ads = ads_) ads->Show();
}

void RewardAds::Hide() {
    if (auto ads = ads_) ads->Hide();
}

std::optional<std::string> RewardAds::GetMediationAdapterClassName() const {
    if (!ads_) return std::nullopt;
    return ads_->GetMediationAdapterClassName();
}

}  // namespace tessavel
