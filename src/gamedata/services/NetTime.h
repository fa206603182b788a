#pragma once
// The game's calendar clock. It keeps a base date from the time service (or, offline, the later of
// the last saved server time and the device clock) and adds the real time passed since the base
// was taken, so changing the device clock while the game runs has no effect.
//
// A set date (`SetOverride`: the command line's --now, a script's `clock` line, the developer panel)
// stands in for all of that until it is cleared: the clock then runs from that date with the game's
// time, fetches go on (and are still saved) but change nothing it answers. It is never stored.
//
// The service host is a setting; with none the clock never asks and runs from its start base.
// The host must be https: the calendar must not follow an answer anyone on the path can forge.
// Plain http is accepted only for a loopback host, which is how tests serve it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/routine/Routine.h"
#include "framework/DateTime.h"
#include "framework/Singleton.h"

namespace engine {
class Behaviour;
}

namespace tessavel {

class BaseData;

class NetTime : public Singleton<NetTime> {
public:
    static constexpr std::string_view kPath = "/api/Time/current/zone?timeZone=UTC";
    static constexpr int kTimeoutMs = 5000;
    static constexpr float kCdAfterSuccess = 20.0f;
    static constexpr float kCdAfterFailure = 1.0f;

    // Sets the service host ("https://host[:port]"); empty clears it. False (and no host) for a
    // host that is not https, or plain http to anything but a loopback address.
    bool SetHost(std::string_view host);
    const std::vector<std::string>& urls() const { return urls_; }
    static bool IsAcceptedHost(std::string_view host);

    // Sets the start base from `baseData` (may be null), registers Now with NetClock and starts
    // the first request on `host`. The record must outlive the clock's use of it.
    void Init(engine::Behaviour* host, BaseData* baseData);
    // Cancels a request under way, unregisters from NetClock and forgets the host behaviour and
    // the record; the service host stays. For a composition taken down.
    void Stop();
    // The per-frame step: posts "DateChange" whenever Now()'s date differs from the one it saw
    // last (a jump of the set date either way, midnight, a fetch), and asks the service again
    // once its cool-down is over.
    void Update();

    // From now on Now() is `local` plus the time since; before Init, start-up begins there.
    void SetOverride(DateTime local);
    // Back to the fetched (or offline) base.
    void ClearOverride();
    bool overridden() const { return override_.has_value(); }

    DateTime Now() const;
    DateTime Today() const { return Now().Date(); }
    bool HaveGetServerTime() const { return haveGetServerTime_; }
    bool initialized() const { return host_ != nullptr; }

    // "yyyy-MM-ddTHH:mm:ss" (local).
    static std::string FormatStored(const DateTime& t);
    // That form, or the invariant general form "MM/dd/yyyy HH:mm:ss" of older files.
    static std::optional<DateTime> ParseStored(std::string_view text);
    // The service's UTC text: "yyyy-MM-ddTHH:mm:ss[.fraction][Z]".
    static std::optional<DateTime> ParseServiceTime(std::string_view text);
    // "utc_datetime" when set, else "dateTime", else empty; nullopt when the text is not a JSON object.
    static std::optional<std::string> ReadReplyTime(const std::string& body);

    int urlIndex() const { return urlIndex_; }
    bool requestInFlight() const { return inFlight_; }
    int requestsStarted() const { return requestsStarted_; }
    void ResetForTests();

private:
    friend class Singleton<NetTime>;
    NetTime() = default;

    engine::Routine RequestRoutine();
    // The answer to the request under way.
    void Complete();
    void Fail();
    void DayChange();
    // Posts "DateChange" when Now()'s date is not the one seen last.
    void CheckDate();
    static DateTime DeviceNow();
    static double Seconds();

    std::vector<std::string> urls_;
    DateTime dateTime_;
    float gameRunTime_ = 0.0f;
    float getTimeCd_ = 0.0f;
    float cdTime_ = kCdAfterFailure;
    int urlIndex_ = 0;
    bool canRequestNext_ = false;
    bool inFlight_ = false;
    bool haveGetServerTime_ = false;
    int requestsStarted_ = 0;
    engine::Behaviour* host_ = nullptr;
    BaseData* baseData_ = nullptr;
    std::optional<DateTime> override_;
    double overrideAt_ = 0;
    std::optional<DateTime> seenDate_;
    engine::HttpRequestPtr request_;
    int generation_ = 0;
};

}  // namespace tessavel
