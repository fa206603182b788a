/*
 * Stands up the three regional house networks for a test and lets it drive them by stepped time.
 * SetUp points RegionalAdEnv at fixed screen values and at members a test may change; Make then
 * builds and installs the networks, and StartBigo follows it where network B has to be ready.
 * Adapters report into an EventLog through the record it hands out, while their ads appear as
 * scene objects that the static helpers find by path. Three clocks run apart: frames drives the
 * networks, DelayClock runs postponed work, and wall answers the environment's question for the
 * time.
 */
#pragma once
// The regional stack's parts over the desktop's house channels of the three networks, under
// stepped frames on the null backend, with a wall clock of the test's own (the waterfall's
// time-out reads it) and delayed work on a stepped clock.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "monetization/regional/AdsIdData.h"
#include "monetization/regional/AdsWaterfall.h"
#include "monetization/regional/BaseAds.h"
#include "monetization/regional/RegionalAdapters.h"
#include "platform/RegionalAdNetworks.h"
#include "platform/desktop/ads/HouseRegionalNetworks.h"
#include "platform/desktop/ads/PlatformOverlay.h"

namespace regionaltests {

// Holds a single full-screen creative, so interstitials and rewarded videos draw on the same one.
inline std::vector<platform::HouseCreative> Creatives() {
    using Kind = platform::HouseCreative::Kind;
    return {
        {"fullscreen-daily", Kind::FullScreen, "Ads/House/FullScreen/daily", "House", 1230000, "Daily", ""},
        {"banner-daily", Kind::Banner, "Ads/House/Banner/daily", "House", 52000, "Daily", ""},
    };
}

// Delayed work at game seconds, run in time order.
class DelayClock {
public:
    double now = 0;
    // The delay counts from now. The rising seq settles ties, so items due at the same time run in
    // the order they were added.
    void At(double seconds, std::function<void()> fn) { queue_.push_back({now + seconds, seq_++, std::move(fn)}); }
    // Runs everything due up to `until`, then stands there.
    void RunUntil(double until) {
        // Searches the whole queue again on each pass, because an item may add others. Work that
        // queues itself again every 2 s runs at 2, 4, 6 and 8 in a single RunUntil(8).
        for (;;) {
            auto it = queue_.end();
            // Picks the earliest due item. The 1e-9 absorbs rounding: 0.1 + 0.2 lies slightly
            // above 0.3 and still counts as due at 0.3.
            for (auto i = queue_.begin(); i != queue_.end(); ++i)
                if (i->time <= until + 1e-9 && (it == queue_.end() || i->time < it->time ||
                                                 (i->time == it->time && i->seq < it->seq)))
                    it = i;
            if (it == queue_.end()) break;
            // Moved out and erased before the call, since the function may add to queue_ and so
            // invalidate the iterator.
            auto item = std::move(*it);
            queue_.erase(it);
            // Set before the call, so that a delay asked for inside the function counts from the
            // item's own time and not from until.
            now = item.time;
            item.fn();
        }
        now = until;
    }
    // Due times in the order of adding, which need not be the order of running.
    std::vector<double> Times() const {
        std::vector<double> times;
        for (const auto& i : queue_) times.push_back(i.time);
        return times;
    }
    std::size_t size() const { return queue_.size(); }

private:
    struct Item {
        double time;
        int seq;
        std::function<void()> fn;
    };
    std::vector<Item> queue_;
    int seq_ = 0;
};

// What an adapter reported, in order.
struct EventLog {
    std::vector<std::string> lines;
    int loads = 0, failures = 0, closes = 0, rewards = 0, opens = 0;
    std::string lastFailure;

    // The handlers point at this log, so it must outlive the record and stay where it is.
    std::shared_ptr<tessavel::BaseAdsEvent> Record() {
        auto record = std::make_shared<tessavel::BaseAdsEvent>();
        record->OnLoadEvent = [this](const std::string& id) {
            ++loads;
            lines.push_back("load " + id);
        };
        record->OnFailedToLoadEvent = [this](const std::string& error) {
            ++failures;
            lastFailure = error;
            lines.push_back("failed " + error);
        };
        // Openings are counted but leave no line, so they do not disturb checks on the order of
        // lines.
        record->OnOpeningEvent = [this] { ++opens; };
        record->OnClosedEvent = [this] {
            ++closes;
            lines.push_back("closed");
        };
        // The amount is dropped; only the text is kept.
        record->OnUserEarnedRewardEvent = [this](const std::string& text, double) {
            ++rewards;
            lines.push_back("reward " + text);
        };
        return record;
    }
};

class RegionalAdsTest : public ::testing::Test {
protected:
    // Given to both the environment and the house networks, so the two sides work out the same
    // banner size.
    static constexpr float kDpi = 440;

    void SetUp() override {
        engine::UISystem::Instance().Install();
        // These states belong to the process and not to the fixture, so they are cleared here as
        // well as in TearDown.
        tessavel::AdsIdData::ResetForTests();
        tessavel::InitAds_Bigo::ResetForTests();
        tessavel::InitAds_Yandex::ResetForTests();
        tessavel::RegionalAdEnv& env = tessavel::RegionalAdEnv::Get();
        // Has to come before the assignments below, which it would otherwise undo.
        env.Reset();
        env.logOpen = [] { return false; };
        // Reads the member at each call, so a test can change switches after SetUp. The consent
        // and the wall clock work the same way.
        env.switches = [this] { return switches; };
        env.dpi = [] { return kDpi; };
        env.screenWidth = [] { return 1080; };
        env.screenHeight = [] { return 1920; };
        env.safeAreaWidth = [] { return 1080.0f; };
        env.consent = [this] { return consent; };
        env.now = [this] { return wall; };
    }
    void TearDown() override {
        // The installed pointers lead into networks, so they are withdrawn before it is destroyed.
        platform::RegionalAdNetworks::Install(nullptr, nullptr, nullptr);
        networks.reset();
        // Drops the functions that captured this fixture before it goes away.
        tessavel::RegionalAdEnv::Get().Reset();
        // Removes adapters a test put in with SetForTests, which would otherwise reach the next
        // test.
        tessavel::AdapterRegistry::Instance().ResetForTests();
        tessavel::AdsIdData::ResetForTests();
        tessavel::InitAds_Bigo::ResetForTests();
        tessavel::InitAds_Yandex::ResetForTests();
    }

    // The three house channels on `plan`, each answering after its latency.
    void Make(platform::AdPlan plan = {}) {
        platform::HouseRegionalSettings settings;
        settings.plan = std::move(plan);
        settings.dpi = kDpi;
        settings.creatives = Creatives();
        settings.playSound = [](const std::string&, float) {};
        networks = std::make_unique<platform::HouseRegionalNetworks>(overlay, std::move(settings));
        // Belongs directly after the line above: on a second Make the installed pointers refer to
        // the replaced networks until this runs.
        platform::RegionalAdNetworks::Install(&networks->bigo(), &networks->yandex(), &networks->myTarget());
    }
    // A unit's outcomes are used up one per request: Fill followed by NoFill loads the first time
    // and fails the second.
    static platform::AdPlan Plan(std::initializer_list<std::pair<std::string, std::vector<platform::AdOutcome>>> units) {
        platform::AdPlan plan;
        for (const auto& [unit, outcomes] : units) plan.Set(unit, outcomes);
        return plan;
    }
    // Network B reports ready 2 s after its start-up.
    void StartBigo() {
        tessavel::InitAds_Bigo::Init();
        frames.StepSeconds(2.1f);
        // A fatal failure here leaves this helper only, not the test that called it.
        ASSERT_TRUE(tessavel::InitAds_Bigo::IsReady());
    }

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    static bool Active(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        engine::GameObject* go = Find(path);
        engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        // The marker keeps a missing object or text apart from a text that is empty.
        return text ? text->text() : std::string("<none>");
    }
    // Presses the full-screen ad's close button once it shows.
    void CloseAd() {
        ASSERT_TRUE(frames.StepUntil([] { return Active("PlatformOverlay/HouseAd/Close"); }));
        Find("PlatformOverlay/HouseAd/Close")->GetComponent<engine::Button>()->Press();
        // Lets the press take effect before the caller checks what was reported.
        frames.Step();
    }

    engine::testing::FrameStepper frames;
    // Declared before networks, which is built on it and must be destroyed first.
    platform::PlatformOverlay overlay;
    std::unique_ptr<platform::HouseRegionalNetworks> networks;
    tessavel::RegionalDebugSwitches switches;
    platform::BigoConsent consent;
    // A fixed moment 18250 days after the clock's epoch. Stepping frames does not move it; a test
    // has to change it.
    std::chrono::system_clock::time_point wall = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50);
};

}  // namespace regionaltests
