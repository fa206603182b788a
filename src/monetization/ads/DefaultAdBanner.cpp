/*
 * Runs one banner view at a time through creation, delayed request, display and teardown. Load
 * replaces the old view and RequestLater asks for the ad; OnLoaded then applies the wanted
 * visibility, which SetShow changes. Because the work hops across delays and later frames, each
 * continuation first checks that the object still lives, and mostly also that its view or
 * generation is still current. Destroy invalidates all pending requests.
 */
#include "monetization/ads/DefaultAdBanner.h"

#include "engine/core/Debug.h"
#include "gamedata/records/KeepGameData.h"
#include "platform/AdSdk.h"

namespace tessavel {

namespace {
constexpr const char* AdFreeWarning = "广告 - 广告已经禁用，不会显示Banner";
constexpr const char* LowMemory = "可用内存不足，直接返回";
}  // namespace

DefaultAdBanner::~DefaultAdBanner() {
    *alive_ = false;
    // With *alive_ already false, Destroy skips the setBannerState port, so the owner gets no call
    // while this object is going away.
    Destroy();
}

void DefaultAdBanner::Load(bool init) {
    if (ports_.deviceForbidsBanner()) return;  // the banner there, if any, stays
    Destroy();
    if (!ports_.canShowAd()) {
        engine::Debug::LogWarning(AdFreeWarning);
        return;
    }
    if (ports_.lowEndDevice()) return;
    if (!ports_.canDoBannerMemory()) {
        engine::Debug::Log(LowMemory);
        return;
    }
    view_ = ports_.sdk->CreateBanner(ports_.unitId);
    if (!view_) return;
    // A view starts hidden and is shown only once isShow_ is true, so an ad can load in the
    // background.
    view_->Hide();
    std::weak_ptr<bool> alive = alive_;
    // The raw pointer is only compared, never dereferenced: a late callback from a replaced view
    // fails the test and cannot clear the new view's loading_.
    auto* view = view_.get();
    view_->OnBannerAdLoaded = [this, alive, view] {
        if (alive.expired() || view_.get() != view) return;
        loading_ = false;
        ports_.post([this, alive] {
            ports_.delay(0.2f, [this, alive] {
                if (!alive.expired()) OnLoaded();
            });
        });
    };
    view_->OnBannerAdLoadFailed = [this, alive, view](const platform::AdError& error) {
        if (alive.expired() || view_.get() != view) return;
        loading_ = false;
        engine::Debug::LogWarning("广告 - Banner load failed: " + error.message);
    };
    view_->OnAdPaid = [this, alive, view](const platform::AdValue& value) {
        if (alive.expired() || view_.get() != view) return;
        engine::Debug::Log("广告 - Banner OnAdPaid");
        OnPaid(PaidValueFromMicros(value.valueMicros), value.currencyCode);
    };
    RequestLater(init);
}

void DefaultAdBanner::RequestLater(bool init) {
    // Destroy raises the counter too. From 0, Load makes it 1 in Destroy and 2 here; a second Load
    // reaches 4, so the first request, holding 2, gives up when its delay ends.
    const int generation = ++generation_;
    std::weak_ptr<bool> alive = alive_;
    ports_.delay(init ? 0.0f : 2.0f, [this, alive, generation] {
        if (alive.expired() || generation != generation_ || loading_) return;
        if (!ports_.canDoBannerMemory()) {
            engine::Debug::Log(LowMemory);
            return;
        }
        engine::Debug::Log("广告 - Banner 请求加载广告");
        ports_.post([this, alive, generation] {
            // Checked again because the banner may have been destroyed or replaced between the
            // delay and this later frame.
            if (alive.expired() || generation != generation_ || !view_) return;
            if (!ports_.canShowAd()) {
                Refuse();
                return;
            }
            loading_ = true;
            engine::Debug::Log("广告 - Banner 开始加载广告");
            view_->LoadAd();
            if (isShow_) view_->Show();
        });
    });
}

void DefaultAdBanner::OnLoaded() {
    // The wish is used once. Setting the count to 0 lets later loads keep the isShow_ that SetShow
    // has left.
    if (ports_.keep->RecordBannerCount > 0) {
        ports_.keep->RecordBannerCount = 0;
        isShow_ = ports_.keep->RecordBannerState;
    }
    if (!view_) return;
    if (!ports_.canShowAd()) {
        Refuse();
        return;
    }
    if (isShow_) {
        view_->Show();
        Measure();
    }
}

void DefaultAdBanner::SetShow(bool show) {
    if (!ports_.canShowAd()) {
        Refuse();
        return;
    }
    // Repeating the current state does nothing, so hiding a banner that was never shown leaves its
    // preloaded view alive.
    if (show == isShow_) return;
    isShow_ = show;
    if (show) {
        if (view_) {
            view_->Show();
            Measure();
        }
    } else {
        // Hiding destroys the view instead of keeping it. A later SetShow(true) then only records
        // the wish, and a new Load is needed before anything appears.
        Destroy();
    }
}

void DefaultAdBanner::Refuse() {
    engine::Debug::LogWarning(AdFreeWarning);
    Destroy();
}

void DefaultAdBanner::Destroy() {
    if (view_) {
        engine::Debug::Log("广告 - Banner 准备销毁");
        // The callbacks are detached before the view is torn down, so it cannot call back into
        // this object during or after Destroy.
        view_->OnBannerAdLoaded = nullptr;
        view_->OnBannerAdLoadFailed = nullptr;
        view_->OnAdPaid = nullptr;
        view_->Destroy();
        view_.reset();
        meter_.NewView();
        if (*alive_) ports_.setBannerState(false);
        loading_ = false;
    }
    // Raised even without a view, since a request may still be waiting.
    ++generation_;  // stops a pending delayed request
}

void DefaultAdBanner::Measure() {
    // Measured once per run: a later banner keeps the first height.
    if (!view_ || meter_.Height() > 0) return;
    switch (meter_.Measure(view_->GetHeightInPixels(), ports_.uiScale())) {
    case BannerHeightMeter::Result::Measured:
        ports_.heightMeasured(meter_.Height());
        break;
    case BannerHeightMeter::Result::RetryLater: {
        std::weak_ptr<bool> alive = alive_;
        auto* view = view_.get();
        // The retry is tied to this view; if the banner is replaced within the second, the new one
        // starts its own measuring when shown.
        ports_.delay(1.0f, [this, alive, view] {
            if (!alive.expired() && view_.get() == view) Measure();
        });
        break;
    }
    case BannerHeightMeter::Result::GaveUp:
    case BannerHeightMeter::Result::Skipped:
        break;
    }
}

void DefaultAdBanner::OnPaid(double value, std::string currency) {
    paidValue_ = value;
    paidCurrency_ = std::move(currency);
    std::weak_ptr<bool> alive = alive_;
    ports_.post([this, alive] {
        ports_.delay(0.2f, [this, alive] {
            if (alive.expired() || !view_) return;
            // Set before the response info is read, so the state turns true even when missing info
            // stops the reporting below.
            ports_.setBannerState(true);
            const auto info = view_->GetResponseInfo();
            if (!info) return;
            ports_.sendPaid(PaidImpressionEvents(
                {"Admob", info->sourceName, ports_.unitId, "Banner", paidValue_, paidCurrency_, std::nullopt}));
            ports_.recordRevenue(paidValue_);
        });
    });
}

}  // namespace tessavel
