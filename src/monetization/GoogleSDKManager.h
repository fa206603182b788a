#pragma once
// The start-up chain of the outside services, first half: starts the analytics platform (crash
// reporter, analytics, remote configuration), binds the player's id, starts sign-in and the cloud
// save's account check, reads the remote configuration into the run-time flags and decides once
// per run whether the regional ad stack serves the player; then hands over to AppsFlyerManager.
// It also owns the analytics queue (one event leaves every sixth frame) and the review prompt.
// Main thread only.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Signal.h"
#include "framework/Singleton.h"
#include "platform/AnalyticsPlatform.h"
#include "platform/ReviewClient.h"

namespace engine {
class Behaviour;
}

namespace tessavel {

struct FireBaseLogEventBaseData {
    std::string EventName;
    // Null for an event without parameters.
    std::optional<std::vector<platform::AnalyticsParameter>> Parameters;
};

class GoogleSDKManager : public Singleton<GoogleSDKManager> {
public:
    static constexpr int MAX_DELAY_FRAME_COUNT = 5;
    // The chain moves on at the latest this long after the remote request...
    static constexpr float kRemoteFallbackSeconds = 10.0f;
    // ...and a remote answer moves it on no earlier than this long after the request.
    static constexpr double kRemoteMinimumSeconds = 5.0;
    static constexpr int kSessionTimeoutMinutes = 500;

    ~GoogleSDKManager();

    // Once, when the account data has loaded, with the persistent root behaviour.
    void Init(engine::Behaviour* go);
    // The per-frame step: the event pump.
    void Update();
    // Queue one analytics event while AppConst::SendEvent is set.
    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, std::vector<platform::AnalyticsParameter> parameters);
    bool CanLogEvent() const { return _fireBaseAvailable && !_fireBaseIsInitialing; }
    // Gives the player's id to analytics and the crash reporter.
    void BindUserId();
    void Review();
    // Moves the chain on to the attribution service, once.
    void DoNextLogic(bool isRussiaUser);
    bool FileBaseDataGetOver() const { return _haveDoNextLogic; }

    // The remote "SpecialDevices" text, announced once the keys are read.
    Signal<std::string> SpecialDevicesRead;

    bool initialising() const { return _fireBaseIsInitialing; }
    bool available() const { return _fireBaseAvailable; }
    // Whether the remote request has been made this run.
    bool remoteRequested() const { return remoteRequested_; }
    const std::deque<FireBaseLogEventBaseData>& queued() const { return _fireBaseLogEventList; }
    void ResetForTests();

private:
    friend class Singleton<GoogleSDKManager>;
    GoogleSDKManager() = default;

    void StartUp();
    void Availability(int step);
    void RequestRemoteConfig();
    void ReadRemoteKeys(double requestedAt);

    engine::Behaviour* host_ = nullptr;
    platform::IReviewClient* _reviewManager = nullptr;
    bool _fireBaseIsInitialing = false;
    bool _fireBaseAvailable = false;
    bool _haveDoNextLogic = false;
    bool remoteRequested_ = false;
    std::deque<FireBaseLogEventBaseData> _fireBaseLogEventList;
    int _sendEventLeftFrameCount = 0;
    // Grows with each reset, so a delayed step of an earlier run does nothing.
    int run_ = 0;
};

}  // namespace tessavel
