#pragma once
// What the game asks of the ads, the rewarded videos, the store, the sign-in and the analytics
// services. Each question is a small
// interface; the composition root installs an implementation of each before the start-up runs, and
// the start-up refuses to run while one is missing. Until then every call through a missing one is
// logged as an error and answers "none". Main thread only.
#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace engine {
class Behaviour;
}

namespace tessavel {

class KeepGameData;

using EventParameters = std::unordered_map<std::string, std::string>;

// The analytics and attribution senders.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // Starts the analytics, remote-configuration and review services on the root's routines.
    virtual void StartServices(engine::Behaviour* root) = 0;
    // One event; `parameters` is empty for an event without any. `analyticsOnly` keeps it from the
    // attribution service.
    virtual void LogEvent(std::string_view name, const EventParameters& parameters, bool analyticsOnly) = 0;
};

// The ad stacks.
class IAds {
public:
    virtual ~IAds() = default;
    // Starts the chosen ad stack on the root's routines, once the start-up chain reaches the ads.
    virtual void Init(engine::Behaviour* root) = 0;
    virtual bool CanPlayIntAd() const = 0;
    // The repeating time-out check of the ads being loaded.
    virtual void CheckAdTimeOut() = 0;
    virtual void SetBannerShow(bool show) = 0;
    // The banner's height in canvas units; 0 while none has been measured.
    virtual float BannerHeight() const = 0;
    virtual void DestroyBannerAndInt() = 0;
    virtual void Destroy() = 0;
    // Re-applies the game's sound switches to the ads' audio.
    virtual void UpdateAppMuted() = 0;
    // The first load of the banner, the interstitial or the rewarded video, once the ad stack is up
    // and the format has unlocked; later calls do nothing.
    virtual void CheckLoadBanner() = 0;
    virtual void CheckLoadInt() = 0;
    virtual void CheckLoadRv() = 0;
};

// The rewarded videos: every feature that pays for a watched video asks here, and only here.
class IRewardedVideos {
public:
    virtual ~IRewardedVideos() = default;
    // Whether a video can play now; when not and `withTip`, the ads show their own network or
    // retry tip.
    virtual bool CheckRvAdReady(bool withTip) = 0;
    // Plays the video. Once it has paid (watched to the end), `successEvent` is posted for a later
    // frame with `data` as its payload; a video closed early or failed posts nothing.
    virtual void ShowRvAd(std::any data, std::string_view tag, std::string_view point,
                          std::string_view successEvent) = 0;
};

// Whether the developer switch that grants a video's reward without the video may be honoured:
// only in a developer run.
bool HonourRvJumpOver(bool rvJumpOver, bool debugMode);

// What the store answers to a purchase. The goods never come with it: on `Bought` the purchase
// flow hands the order to the product's grant receiver (`PurchaseGrants`).
struct PurchaseAnswer {
    enum class Result { Bought, Pending, Cancelled, Failed, Unavailable };
    Result result = Result::Unavailable;
    std::string productId;
    std::string orderId;  // Bought (and Pending when the store gave one)
    int tipKey = 0;       // the tip to show the player, 0 for none
};

// The store: every pack and offer buys through it.
class IPurchases {
public:
    virtual ~IPurchases() = default;
    using Answer = std::function<void(const PurchaseAnswer&)>;
    // Starts the purchase; `answer` runs once, on a later frame.
    virtual void Buy(std::string_view productId, Answer answer) = 0;
    // Asks the store for the purchases the player owns already; each comes back through the
    // grant receivers.
    virtual void Restore() = 0;
    // The product's price as the store shows it; none until the store has reported (the layout's
    // text then stays).
    virtual std::optional<std::string> Price(std::string_view productId) const = 0;
    // The same price as a decimal number in text ("4.99"), for the discounts shown between two
    // prices; none until the store has reported it.
    virtual std::optional<std::string> DecimalPrice(std::string_view) const { return std::nullopt; }
    // Whether the order is a real purchase of that product; `done` runs once, on a later frame.
    virtual void Verify(std::string_view orderId, std::string_view productId, std::function<void(bool)> done) = 0;
    // True for a store whose purchase flow grants every delivered order itself (the grant
    // receivers are then not called again for a Bought answer).
    virtual bool GrantsOnDelivery() const { return false; }
};

// Each product's grant receiver: what the purchase flow calls with the order id once a purchase
// (or a restored one) is bought. A feature adds its receiver for the products it sells.
class PurchaseGrants {
public:
    using Receiver = std::function<void(const std::string& orderId)>;
    // Replaces the product's receiver; an empty one removes it.
    void Add(std::string productId, Receiver receiver);
    bool Has(std::string_view productId) const { return receivers_.find(productId) != receivers_.end(); }
    // Calls the product's receiver with the order; false (logged as an error) when it has none.
    bool Grant(std::string_view productId, const std::string& orderId) const;
    void Clear() { receivers_.clear(); }

private:
    std::map<std::string, Receiver, std::less<>> receivers_;
};

// The player's sign-in.
class ISignIn {
public:
    virtual ~ISignIn() = default;
    virtual bool InLogin() const = 0;
    // Starts the sign-in service (and registers the cloud models) during the start-up chain.
    virtual void InitAuth() = 0;
};

// The cloud save's account check that the start-up chain runs once sign-in has started.
class ICloudStartCheck {
public:
    virtual ~ICloudStartCheck() = default;
    virtual void CheckSyncAccountData() = 0;
};

// ---- Neutral answers, installed by the composition while the services have not landed ---------

// Sends nothing: the events are kept in memory, the latest kMaxKept.
class KeptAnalytics final : public IAnalytics {
public:
    static constexpr size_t kMaxKept = 4096;
    struct Sent {
        std::string name;
        EventParameters parameters;
        bool analyticsOnly = false;
    };

    void StartServices(engine::Behaviour*) override {}
    void LogEvent(std::string_view name, const EventParameters& parameters, bool analyticsOnly) override;

    const std::deque<Sent>& sent() const { return sent_; }
    std::vector<std::string> SentNames() const;
    void Clear() { sent_.clear(); }

private:
    std::deque<Sent> sent_;
};

// No ad stack: no ad is ever ready and there is nothing to show, check or destroy.
class NoAds final : public IAds {
public:
    void Init(engine::Behaviour*) override {}
    bool CanPlayIntAd() const override { return false; }
    void CheckAdTimeOut() override {}
    void SetBannerShow(bool) override {}
    float BannerHeight() const override { return 0; }
    void DestroyBannerAndInt() override {}
    void Destroy() override {}
    void UpdateAppMuted() override {}
    void CheckLoadBanner() override {}
    void CheckLoadInt() override {}
    void CheckLoadRv() override {}
};

// No ad network runs: a test video that is always ready and pays at once, its success event
// posted for the next frame, as a watched video's is.
class TestRewardedVideos final : public IRewardedVideos {
public:
    bool CheckRvAdReady(bool) override { return true; }
    void ShowRvAd(std::any data, std::string_view tag, std::string_view point,
                  std::string_view successEvent) override;

    int videos = 0;
    std::string lastTag, lastPoint;
};

// No store: no prices, and every purchase is unavailable (tip 1000024) on the next frame; a
// restore finds nothing and no order verifies.
class NoStore final : public IPurchases {
public:
    static constexpr int kUnavailableTip = 1000024;
    void Buy(std::string_view productId, Answer answer) override;
    void Restore() override {}
    std::optional<std::string> Price(std::string_view) const override { return std::nullopt; }
    void Verify(std::string_view orderId, std::string_view productId, std::function<void(bool)> done) override;
};

class NobodySignedIn final : public ISignIn {
public:
    bool InLogin() const override { return false; }
    void InitAuth() override {}
};

// No cloud save: nothing to check.
class NoCloudStartCheck final : public ICloudStartCheck {
public:
    void CheckSyncAccountData() override {}
};

// ---- What answers while nothing is installed: an error each time, and "none" ------------------

class MissingAnalytics final : public IAnalytics {
public:
    void StartServices(engine::Behaviour*) override;
    void LogEvent(std::string_view name, const EventParameters&, bool) override;
};

class MissingAds final : public IAds {
public:
    void Init(engine::Behaviour*) override;
    bool CanPlayIntAd() const override;
    void CheckAdTimeOut() override;
    void SetBannerShow(bool) override;
    float BannerHeight() const override;
    void DestroyBannerAndInt() override;
    void Destroy() override;
    void UpdateAppMuted() override;
    void CheckLoadBanner() override;
    void CheckLoadInt() override;
    void CheckLoadRv() override;
};

class MissingSignIn final : public ISignIn {
public:
    bool InLogin() const override;
    void InitAuth() override;
};

class AppServices : public Singleton<AppServices> {
public:
    // Not owned; null uninstalls.
    void SetAnalytics(IAnalytics* analytics) { analytics_.Install(analytics); }
    void SetAds(IAds* ads) { ads_.Install(ads); }
    void SetSignIn(ISignIn* signIn) { signIn_.Install(signIn); }
    void SetCloudStartCheck(ICloudStartCheck* check) { cloudStartCheck_.Install(check); }
    void InstallNeutralCloudStartCheck() { cloudStartCheck_.InstallNeutral(); }
    void SetRewardedVideos(IRewardedVideos* videos) { rewardedVideos_.Install(videos); }
    void SetPurchases(IPurchases* purchases) { purchases_.Install(purchases); }
    // The neutral answers, chosen on purpose while no ad network or store runs.
    void InstallNeutralVideosAndStore() {
        rewardedVideos_.InstallNeutral();
        purchases_.InstallNeutral();
    }

    IAnalytics& analytics() const { return analytics_.get(); }
    IAds& ads() const { return ads_.get(); }
    IRewardedVideos& rewardedVideos() const { return rewardedVideos_.get(); }
    IPurchases& purchases() const { return purchases_.get(); }
    PurchaseGrants& purchaseGrants() { return grants_; }
    // The purchase flow: buys through the store and, once bought, hands the order to the product's
    // grant receiver (which records the goods with the order id in one save), then tells `after`
    // what the store answered (a tip to show among it).
    void Buy(std::string_view productId, IPurchases::Answer after);
    TestRewardedVideos& testVideos() const { return rewardedVideos_.neutral(); }
    ISignIn& signIn() const { return signIn_.get(); }
    ICloudStartCheck& cloudStartCheck() const { return cloudStartCheck_.get(); }

    // The names of the services not installed, in a fixed order.
    std::vector<std::string> Missing() const;

    void ResetForTests() {
        SetAnalytics(nullptr);
        SetAds(nullptr);
        SetSignIn(nullptr);
        SetCloudStartCheck(nullptr);
        SetRewardedVideos(nullptr);
        SetPurchases(nullptr);
        rewardedVideos_.neutral() = TestRewardedVideos{};
        grants_.Clear();
    }

private:
    friend class Singleton<AppServices>;
    AppServices() = default;

    Seam<IAnalytics, MissingAnalytics> analytics_{"AppServices.analytics"};
    Seam<IAds, MissingAds> ads_{"AppServices.ads"};
    Seam<ISignIn, MissingSignIn> signIn_{"AppServices.signIn"};
    Seam<ICloudStartCheck, NoCloudStartCheck> cloudStartCheck_{"AppServices.cloudStartCheck"};
    Seam<IRewardedVideos, TestRewardedVideos> rewardedVideos_{"AppServices.rewardedVideos"};
    Seam<IPurchases, NoStore> purchases_{"AppServices.purchases"};
    PurchaseGrants grants_;
};

}  // namespace tessavel
