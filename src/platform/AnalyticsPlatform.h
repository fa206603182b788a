#pragma once
// The analytics platform as the game's start-up and senders see it: an asynchronous dependency
// check, analytics events with text or number parameters, the crash reporter, and the remote
// configuration. Every answer arrives on the main thread, on a later frame. A phone build brings the
// platform's own SDK behind this; the desktop's side is platform/desktop/DesktopAnalytics.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

enum class RemoteFetchStatus { NoFetchYet, Success, Failure };

class IAnalyticsPlatform {
public:
    virtual ~IAnalyticsPlatform() = default;

    // Whether the platform can run here; `answer` runs once, on the main thread, on a later frame.
    virtual void CheckDependencies(std::function<void(bool available)> answer) = 0;

    // Analytics.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetSessionTimeoutMinutes(int minutes) = 0;

    // The crash reporter; errors the engine's log hears are reported as non-fatal.
    virtual void SetCrashUserId(const std::string& userId) = 0;
    virtual void SetUncaughtExceptionsFatal(bool fatal) = 0;

    // Remote configuration. Fetch and activate answer once each, on the main thread, on a later
    // frame; `completed` is false when the fetch could not run to its end. A key the activated
    // configuration does not hold reads as false, 0 or empty text (or its default).
    virtual void SetConfigDefaults(const std::vector<std::pair<std::string, std::string>>& defaults) = 0;
    virtual void FetchConfig(std::function<void(bool completed)> done) = 0;
    virtual void ActivateConfig(std::function<void()> done) = 0;
    virtual RemoteFetchStatus LastFetchStatus() const = 0;
    virtual bool GetBool(const std::string& key) const = 0;
    virtual int64_t GetInt(const std::string& key) const = 0;
    virtual double GetDouble(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
};

// No analytics platform: it is never available, and a fetch fails.
class NoAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    void CheckDependencies(std::function<void(bool)> answer) override;
    void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}
    void SetUserId(const std::string&) override {}
    void SetCollectionEnabled(bool) override {}
    void SetSessionTimeoutMinutes(int) override {}
    void SetCrashUserId(const std::string&) override {}
    void SetUncaughtExceptionsFatal(bool) override {}
    void SetConfigDefaults(const std::vector<std::pair<std::string, std::string>>&) override {}
    void FetchConfig(std::function<void(bool)> done) override;
    void ActivateConfig(std::function<void()> done) override;
    RemoteFetchStatus LastFetchStatus() const override {
        return fetched_ ? RemoteFetchStatus::Failure : RemoteFetchStatus::NoFetchYet;
    }
    bool GetBool(const std::string&) const override { return false; }
    int64_t GetInt(const std::string&) const override { return 0; }
    double GetDouble(const std::string&) const override { return 0; }
    std::string GetString(const std::string&) const override { return {}; }

private:
    bool fetched_ = false;
};

class AnalyticsPlatform {
public:
    static IAnalyticsPlatform& Current();
    // Null restores NoAnalyticsPlatform. The caller keeps `platform` alive while installed.
    static void Install(IAnalyticsPlatform* platform);
};

}  // namespace platform
