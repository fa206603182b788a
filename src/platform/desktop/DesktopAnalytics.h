#pragma once
// The desktop's analytics platform, attribution service and review prompt.
//
// Analytics events, crash reports and attribution events wait in offline queues in the save folder
// ("Analytics/queue.jsonl", "Analytics/crashes.jsonl", "Analytics/attribution.jsonl") and go to the
// game-services server's collectors (/v1/events, /v1/crashes, /v1/attribution) whenever a services
// base is set and reachable. Values are cut to the collectors' limits when queued. The remote
// configuration is GET /v1/config, answered within 10 s; with no services base a fetch fails at
// once. Main thread, except where a call says otherwise; Update runs once a frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AnalyticsPlatform.h"
#include "platform/Attribution.h"
#include "platform/ReviewClient.h"
#include "platform/desktop/EventQueue.h"

namespace engine {
class HttpRequest;
}

namespace platform {

struct DesktopServicesSettings {
    std::string saveFolder;  // the queues' folder is saveFolder + "/Analytics"
    std::string app = "tessavel";
    // Unset: GameServices::Base().
    std::function<std::string()> base;
    // Unset: GameServices::Reachable().
    std::function<bool()> reachable;
    std::function<double()> clock;                // steady seconds, for the queues' back-off
    std::function<int64_t()> nowMilliseconds;     // an event's time; unset: the system clock
    std::function<void(const std::string&)> log;  // the services' own lines, never an event's content
    engine::HttpClient* http = nullptr;
    // Whether the engine's logged errors become non-fatal crash reports.
    bool reportLoggedErrors = true;
};

// The collectors' limits, applied when an event is queued: names to 40 characters of
// [A-Za-z0-9_] (others become "_"), at most 25 parameters, text values and ids to 100 characters.
std::string CollectorName(const std::string& name);
std::string CollectorText(const std::string& text, size_t maxCharacters = 100);

class DesktopAnalytics final : public IAnalyticsPlatform {
public:
    static constexpr int kConfigTimeoutMs = 10000;

    explicit DesktopAnalytics(DesktopServicesSettings settings);
    ~DesktopAnalytics() override;

    void CheckDependencies(std::function<void(bool)> answer) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserId(const std::string& userId) override;
    void SetCollectionEnabled(bool enabled) override { collect_ = enabled; }
    void SetSessionTimeoutMinutes(int minutes) override { sessionTimeoutMinutes_ = minutes; }
    void SetCrashUserId(const std::string& userId) override;
    void SetUncaughtExceptionsFatal(bool fatal) override { uncaughtFatal_ = fatal; }
    void SetConfigDefaults(const std::vector<std::pair<std::string, std::string>>& defaults) override;
    void FetchConfig(std::function<void(bool)> done) override;
    void ActivateConfig(std::function<void()> done) override;
    RemoteFetchStatus LastFetchStatus() const override { return fetchStatus_; }
    bool GetBool(const std::string& key) const override;
    int64_t GetInt(const std::string& key) const override;
    double GetDouble(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;

    // Answers what waits and moves the queues along.
    void Update();
    // A non-fatal crash report. Any thread.
    void ReportNonFatal(const std::string& message, const std::string& stack);

    EventQueue& events() { return *events_; }
    EventQueue& crashes() { return *crashes_; }
    bool collectionEnabled() const { return collect_; }
    int sessionTimeoutMinutes() const { return sessionTimeoutMinutes_; }
    bool uncaughtExceptionsFatal() const { return uncaughtFatal_; }
    const std::string& sessionId() const { return session_; }

private:
    int64_t NowMs() const;
    std::string Base() const;
    const std::string* Value(const std::string& key) const;  // the active value's JSON text

    DesktopServicesSettings settings_;
    std::string session_;
    std::unique_ptr<EventQueue> events_;
    std::unique_ptr<EventQueue> crashes_;
    std::vector<std::function<void()>> answers_;
    std::string userId_;
    mutable std::mutex crashMutex_;
    std::string crashUserId_;
    bool collect_ = true;
    int sessionTimeoutMinutes_ = 30;
    bool uncaughtFatal_ = true;
    int logListener_ = 0;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;  // key: the value's JSON text
    std::map<std::string, std::string> active_;
    RemoteFetchStatus fetchStatus_ = RemoteFetchStatus::NoFetchYet;
    std::shared_ptr<engine::HttpRequest> fetch_;
};

class DesktopAttribution final : public IAttribution {
public:
    explicit DesktopAttribution(DesktopServicesSettings settings);

    void Initialize(const std::string& developerKey, const std::string& storeAppId) override;
    void Start() override { started_ = true; }
    void SetCustomerUserId(const std::string& userId) override { userId_ = CollectorText(userId); }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& extra) override;
    void Update() { queue_->Update(); }

    EventQueue& queue() { return *queue_; }
    bool initialized() const { return !developerKey_.empty(); }
    bool started() const { return started_; }

private:
    DesktopServicesSettings settings_;
    std::unique_ptr<EventQueue> queue_;
    // Kept for the service's own use; never logged and never sent to the collector.
    std::string developerKey_, storeAppId_;
    std::string userId_;
    bool started_ = false;
};

// Opens the store page through the link opener; without one, NoStorePage.
class DesktopReviewClient final : public IReviewClient {
public:
    // `storePage` gives the page's link, empty when there is none.
    explicit DesktopReviewClient(std::function<std::string()> storePage) : storePage_(std::move(storePage)) {}
    void RequestReview(std::function<void(ReviewError, ReviewInfo)> done) override;
    void LaunchReview(const ReviewInfo& info, std::function<void(ReviewError)> done) override;

private:
    std::function<std::string()> storePage_;
};

}  // namespace platform
