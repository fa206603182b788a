#pragma once
// A waterfall fills one ad format from its ordered unit list: it keeps a position, makes the
// adapter of the entry there, moves on after a failure or a load that takes too long, goes back to
// the first entry after every successful load and drops the adapter after each show. The time-out
// is not a timer: a load still running more than 50 s after it started is given up by the next Load.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monetization/regional/AdsIdData.h"
#include "monetization/regional/BaseAds.h"

namespace tessavel {

// The adapter types by name ("RewardAds_Yandex", …): the nine adapters.
class AdapterRegistry {
public:
    using Factory = std::function<std::shared_ptr<IBaseAds>()>;
    static AdapterRegistry& Instance();
    // None for a name without an adapter.
    std::shared_ptr<IBaseAds> Create(const std::string& name) const;
    bool Has(const std::string& name) const { return factories_.contains(name); }
    // Tests put a scripted adapter in a name's place; ResetForTests brings the nine back.
    void SetForTests(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
    void ResetForTests() { *this = AdapterRegistry(); }

private:
    AdapterRegistry();
    std::map<std::string, Factory> factories_;
};

class RewardAds {
public:
    static constexpr std::chrono::seconds kLoadTimeOut{50};

    virtual ~RewardAds() = default;
    virtual std::string TypeName() const { return "RewardAds"; }
    // The adapter's name for an entry of a channel: "<waterfall>_<channel>".
    virtual std::string GetClassName(AdsChannel channel) const;

    // False (with an error logged) for a missing or empty list.
    bool Init(const std::vector<RecordAdsIdData>* ids, std::shared_ptr<BaseAdsEvent> adsEvent);
    void Load();
    void Destroy();
    bool IsLoad() const { return ads_ && ads_->IsLoad(); }
    bool IsLoading() const { return ads_ && ads_->IsLoading(); }
    bool IsShowing() const { return ads_ && ads_->IsShowing(); }
    void Show();
    void Hide();
    std::optional<std::string> GetMediationAdapterClassName() const;

    int index() const { return index_; }
    int recordIndex() const { return recordIndex_; }
    IBaseAds* adapter() const { return ads_.get(); }
    const RecordAdsIdData* current() const { return curAdsData_ ? &*curAdsData_ : nullptr; }

protected:
    std::shared_ptr<IBaseAds> ads_;

private:
    void Extend(BaseAdsEvent& record);
    // Makes (or keeps) the adapter of a position; false when none can be made.
    bool LookUp(int position);
    bool MakeAndInit();
    void DropAdapter();

    std::optional<RecordAdsIdData> curAdsData_;
    const std::vector<RecordAdsIdData>* adsIdList_ = nullptr;
    std::shared_ptr<BaseAdsEvent> recordEvent_;
    int index_ = 0;
    int recordIndex_ = 0;
    std::chrono::system_clock::time_point recordDateTime_ = std::chrono::system_clock::time_point::min();
};

class InterstitialAds final : public RewardAds {
public:
    std::string TypeName() const override { return "InterstitialAds"; }
};

class BannerAds final : public RewardAds {
public:
    std::string TypeName() const override { return "BannerAds"; }
    // The adapter's height, 0 without adapter.
    int Heigh() const { return ads_ ? ads_->Height() : 0; }
};

}  // namespace tessavel
