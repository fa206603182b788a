#pragma once
// What the game asks of the ads, the sign-in and the analytics services. Each question is a small
// interface; the composition root installs an implementation of each before the start-up runs, and
// the start-up refuses to run while one is missing. Until then every call through a missing one is
// logged as an error and answers "none". Main thread only.
#include <cstddef>
#include <deque>
#include <functional>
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
    virtual bool CheckRvAdReady() const = 0;
    virtual bool CanPlayIntAd() const = 0;
    // The repeating time-out check of the ads being loaded.
    virtual void CheckAdTimeOut() = 0;
    virtual void SetBannerShow(bool show) = 0;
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

// The player's sign-in.
class ISignIn {
public:
    virtual ~ISignIn() = default;
    virtual bool InLogin() const = 0;
};

// ---- Neutral answers, installed by the composition while the services have not landed ---------

// Sends nothing: the events are kept in memory, the latest kMaxKept, and in debug mode entered in
// KeepGameData.DevelopEventData as the senders do (a name with an empty list for an event without
// parameters, a copy of the parameters otherwise).
class KeptAnalytics final : public IAnalytics {
public:
    static constexpr size_t kMaxKept = 4096;
    struct Sent {
        std::string name;
        EventParameters parameters;
        bool analyticsOnly = false;
    };

    // The run-time record whose event log debug mode fills; null keeps none.
    explicit KeptAnalytics(std::function<KeepGameData*()> record = {}) : record_(std::move(record)) {}

    void StartServices(engine::Behaviour*) override {}
    void LogEvent(std::string_view name, const EventParameters& parameters, bool analyticsOnly) override;

    const std::deque<Sent>& sent() const { return sent_; }
    std::vector<std::string> SentNames() const;
    void Clear() { sent_.clear(); }

private:
    std::function<KeepGameData*()> record_;
    std::deque<Sent> sent_;
};

// No ad stack: no ad is ever ready and there is nothing to show, check or destroy.
class NoAds final : public IAds {
public:
    bool CheckRvAdReady() const override { return false; }
    bool CanPlayIntAd() const override { return false; }
    void CheckAdTimeOut() override {}
    void SetBannerShow(bool) override {}
    void DestroyBannerAndInt() override {}
    void Destroy() override {}
    void UpdateAppMuted() override {}
    void CheckLoadBanner() override {}
    void CheckLoadInt() override {}
    void CheckLoadRv() override {}
};

class NobodySignedIn final : public ISignIn {
public:
    bool InLogin() const override { return false; }
};

// ---- What answers while nothing is installed: an error each time, and "none" ------------------

class MissingAnalytics final : public IAnalytics {
public:
    void StartServices(engine::Behaviour*) override;
    void LogEvent(std::string_view name, const EventParameters&, bool) override;
};

class MissingAds final : public IAds {
public:
    bool CheckRvAdReady() const override;
    bool CanPlayIntAd() const override;
    void CheckAdTimeOut() override;
    void SetBannerShow(bool) override;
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
};

class AppServices : public Singleton<AppServices> {
public:
    // Not owned; null uninstalls.
    void SetAnalytics(IAnalytics* analytics) { analytics_.Install(analytics); }
    void SetAds(IAds* ads) { ads_.Install(ads); }
    void SetSignIn(ISignIn* signIn) { signIn_.Install(signIn); }

    IAnalytics& analytics() const { return analytics_.get(); }
    IAds& ads() const { return ads_.get(); }
    ISignIn& signIn() const { return signIn_.get(); }

    // The names of the services not installed, in a fixed order.
    std::vector<std::string> Missing() const;

    void ResetForTests() {
        SetAnalytics(nullptr);
        SetAds(nullptr);
        SetSignIn(nullptr);
    }

private:
    friend class Singleton<AppServices>;
    AppServices() = default;

    Seam<IAnalytics, MissingAnalytics> analytics_{"AppServices.analytics"};
    Seam<IAds, MissingAds> ads_{"AppServices.ads"};
    Seam<ISignIn, MissingSignIn> signIn_{"AppServices.signIn"};
};

}  // namespace tessavel
