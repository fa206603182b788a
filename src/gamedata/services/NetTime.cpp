/*
 * Keeps the game's calendar as a base time plus the run time elapsed since that base was taken.
 * Init picks the base from the device clock or a later stored time, makes Now the source of
 * NetClock and starts the first request if a service URL is set. Update then watches for a new
 * date and starts further requests once their wait is over. Each reply goes to Complete, which
 * moves the base, or to Fail, which leaves it running and schedules another try. A generation
 * counter ties a waiting routine to its request, so that one outlived by Stop or Init changes
 * nothing.
 */
#include "gamedata/services/NetTime.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "base/const/AppConst.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "framework/DeviceClock.h"
#include "framework/EventManager.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/BaseData.h"

namespace tessavel {

namespace {

// Each character is checked because from_chars alone would accept "-5" as a number and would stop
// quietly at the 'x' of "1x".
bool ReadInt(std::string_view text, size_t pos, size_t len, int& out) {
    if (pos + len > text.size()) return false;
    const char* b = text.data() + pos;
    for (size_t i = 0; i < len; ++i)
        if (b[i] < '0' || b[i] > '9') return false;
    return std::from_chars(b, b + len, out).ec == std::errc{};
}

// The parsers check digits and separators only. A field out of range shows up as the constructor's
// exception, which becomes an empty result here.
std::optional<DateTime> Make(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    try {
        return DateTime(y, mo, d, h, mi, s, ms);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// "yyyy-MM-ddTHH:mm:ss"; `rest` gets what follows.
std::optional<DateTime> ParseIso(std::string_view t, std::string_view& rest) {
    int y, mo, d, h, mi, s;
    if (t.size() < 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    if (!ReadInt(t, 0, 4, y) || !ReadInt(t, 5, 2, mo) || !ReadInt(t, 8, 2, d) || !ReadInt(t, 11, 2, h) ||
        !ReadInt(t, 14, 2, mi) || !ReadInt(t, 17, 2, s))
        return std::nullopt;
    // For "2024-05-01T10:20:30.5Z" this leaves ".5Z", and the caller decides which endings it
    // takes.
    rest = t.substr(19);
    return Make(y, mo, d, h, mi, s);
}

bool IsLoopback(std::string_view hostPort) {
    std::string_view host = hostPort;
    // A bracketed IPv6 address has colons of its own, so it is cut at ']' instead of the first
    // ':'. "[::1]:8080" gives "[::1]", as "localhost:8080" gives "localhost" below.
    if (host.starts_with("[")) {
        host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
        return host == "[::1]";
    }
    host = host.substr(0, host.find(':'));
    return host == "localhost" || host == "127.0.0.1";
}

}  // namespace

bool NetTime::IsAcceptedHost(std::string_view host) {
    auto authority = [](std::string_view rest) { return rest.substr(0, rest.find('/')); };
    if (host.starts_with("https://")) return !authority(host.substr(8)).empty();
    if (host.starts_with("http://")) {
        std::string_view a = authority(host.substr(7));
        return !a.empty() && IsLoopback(a);
    }
    return false;
}

bool NetTime::SetHost(std::string_view host) {
    // The old URL goes before the new one is judged, so an empty or refused host leaves the
    // calendar without a service. Empty still returns true, as it is a valid choice.
    urls_.clear();
    if (host.empty()) return true;
    if (!IsAcceptedHost(host)) {
        LogUtility::LogWarning("Time service host refused (https only, or http to a loopback host): {0}",
                               std::string(host));
        return false;
    }
    while (host.ends_with('/')) host.remove_suffix(1);
    urls_.push_back(std::string(host) + std::string(kPath));
    return true;
}

DateTime NetTime::DeviceNow() {
    return DateTime::Now();
}

double NetTime::Seconds() {
    return engine::Time::realtimeSinceStartupAsDouble();
}

void NetTime::SetOverride(DateTime local) {
    override_ = local;
    // The moment of setting is kept so that the set calendar runs on: set to 23:59:50, it reads
    // 00:00:05 of the next day 15 seconds later. The base is untouched, so ClearOverride returns
    // to it.
    overrideAt_ = Seconds();
    LogUtility::Log("The calendar is set to {0}", FormatStored(local));
}

void NetTime::ClearOverride() {
    if (!override_) return;
    override_.reset();
    LogUtility::Log("The calendar runs from its own base again");
}

std::string NetTime::FormatStored(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

std::optional<DateTime> NetTime::ParseStored(std::string_view text) {
    std::string_view rest;
    // Text after the seconds, even a "Z" or a fraction, makes a stored time unreadable;
    // FormatStored writes neither.
    if (auto iso = ParseIso(text, rest)) return rest.empty() ? iso : std::nullopt;
    // Invariant general form: "MM/dd/yyyy HH:mm:ss".
    int y, mo, d, h, mi, s;
    if (text.size() == 19 && text[2] == '/' && text[5] == '/' && text[10] == ' ' && text[13] == ':' &&
        text[16] == ':' && ReadInt(text, 0, 2, mo) && ReadInt(text, 3, 2, d) && ReadInt(text, 6, 4, y) &&
        ReadInt(text, 11, 2, h) && ReadInt(text, 14, 2, mi) && ReadInt(text, 17, 2, s))
        return Make(y, mo, d, h, mi, s);
    return std::nullopt;
}

std::optional<DateTime> NetTime::ParseServiceTime(std::string_view text) {
    std::string_view rest;
    auto t = ParseIso(text, rest);
    if (!t) return std::nullopt;
    int ms = 0;
    if (rest.starts_with('.')) {
        size_t n = 1;
        while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
        if (n == 1) return std::nullopt;
        // Milliseconds from the first three digits of the fraction.
        std::string digits(rest.substr(1, n - 1));
        // Pads or cuts to three digits: ".5" becomes "500" and ".1234567" becomes "123".
        digits.resize(3, '0');
        ms = std::stoi(digits);
        rest = rest.substr(n);
    }
    // Only "Z" or nothing may follow. An offset such as "+02:00" is refused, because the result is
    // taken as UTC.
    if (rest == "Z") rest = {};
    if (!rest.empty()) return std::nullopt;
    return t->AddMilliseconds(ms);
}

// Empty optional for a body that is no JSON object, an empty string when neither key holds text,
// otherwise the time as sent. Complete ends in Fail for the first two alike, since an empty string
// does not parse.
std::optional<std::string> NetTime::ReadReplyTime(const std::string& body) {
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    for (const char* key : {"utc_datetime", "dateTime"}) {
        auto it = j.find(key);
        if (it != j.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            return it->get<std::string>();
    }
    return std::string();
}

void NetTime::Init(engine::Behaviour* host, BaseData* baseData) {
    // Drops a request still under way and raises the generation, so an older routine cannot write
    // into the base set below.
    Stop();
    host_ = host;
    baseData_ = baseData;
    DateTime device = DeviceNow();
    dateTime_ = device;
    if (baseData_ && baseData_->LastServerTime && !baseData_->LastServerTime->empty()) {
        if (auto saved = ParseStored(*baseData_->LastServerTime)) {
            // The stored time wins only if it is later, which keeps the calendar from falling
            // behind it when the device clock is set back. Stored 10 May with the device at 8 May
            // starts at 10 May; with the device at 12 May, the device counts.
            if (*saved > device) dateTime_ = *saved;
        } else {
            LogUtility::LogWarning("LastServerTime unreadable, the device clock stands in: {0}",
                                   *baseData_->LastServerTime);
        }
    }
    // Must be set before Now() is called on the next line, which measures from it. Noting today's
    // date there keeps the first CheckDate from reporting a change.
    gameRunTime_ = engine::Time::realtimeSinceStartup();
    seenDate_ = Now().Date();
    NetClock::Instance().SetSource([this] { return Now(); });
    // canRequestNext_ stays false on this way out, so a host set later is first asked after
    // another Init.
    if (urls_.empty()) {
        LogUtility::Log("No time service host: the calendar runs offline from {0}", dateTime_.ToString());
        return;
    }
    if (host_) host_->StartCoroutine(RequestRoutine());
}

DateTime NetTime::Now() const {
    // The override comes first and holds even without a host. Without either, the device clock
    // answers directly; otherwise base plus elapsed time does, and the device clock is not read.
    if (override_) return override_->AddSeconds(Seconds() - overrideAt_);
    if (!host_) return DeviceNow();
    float elapsed = engine::Time::realtimeSinceStartup() - gameRunTime_;
    return dateTime_.AddSeconds(elapsed);
}

void NetTime::Update() {
    if (!host_) return;
    // Checked before the URL test, so the date change is also reported while the calendar runs
    // offline.
    CheckDate();
    if (urls_.empty() || !canRequestNext_) return;
    // getTimeCd_ is a point on the engine's clock, not a duration.
    if (engine::Time::time() > getTimeCd_) host_->StartCoroutine(RequestRoutine());
}

void NetTime::Fail() {
    // Moves on to the next URL and wraps round; with the single URL that SetHost stores, the index
    // stays 0.
    urlIndex_ = urls_.empty() ? 0 : (urlIndex_ + 1) % static_cast<int>(urls_.size());
    cdTime_ = kCdAfterFailure;
    canRequestNext_ = true;
    inFlight_ = false;
    getTimeCd_ = engine::Time::time() + kCdAfterFailure;
    request_.reset();
}

void NetTime::CheckDate() {
    const DateTime today = Now().Date();
    if (seenDate_ && *seenDate_ == today) return;
    const bool changed = seenDate_.has_value();
    // Noted before the event goes out, so a listener that leads back here does not raise it twice.
    // A jump over several days, or backwards, raises one event.
    seenDate_ = today;
    if (changed) DayChange();
}

void NetTime::DayChange() {
    if (AppConst::LogOpen) LogUtility::Log("Date changed");
    EventManager::Instance().PostNameEvent("DateChange", false);
}

engine::Routine NetTime::RequestRoutine() {
    // Stays false until Complete or Fail sets it, which keeps Update from starting a second
    // request beside this one.
    canRequestNext_ = false;
    inFlight_ = true;
    ++requestsStarted_;
    if (urlIndex_ >= static_cast<int>(urls_.size())) urlIndex_ = 0;
    engine::HttpOptions options;
    options.timeout = std::chrono::milliseconds(kTimeoutMs);
    options.connectTimeout = std::chrono::milliseconds(kTimeoutMs);
    request_ = engine::HttpClient::Instance().Get(urls_[urlIndex_], options);
    const int generation = ++generation_;
    // The routine keeps no request of its own: a Stop or a new Init drops it, and this answer is
    // then no longer the clock's.
    co_await engine::Wait::Until(
        [this, generation] { return generation != generation_ || !request_ || request_->isDone(); });
    // The wait also ends when the request was dropped or replaced. The flags then belong to
    // whoever did that and are left alone.
    if (generation == generation_ && request_) Complete();
}

void NetTime::Complete() {
    // Refers into request_, so it is read before Fail or the reset further down lets the request
    // go.
    const engine::HttpRequest& req = *request_;
    const bool testTime = GameDataManager::Instance().KeepGameData.UseTestTime();
    if (!req.succeeded()) {
        if (AppConst::LogOpen) {
            LogUtility::LogWarning("Network time failed, url => {0} {1}", req.url(), req.error());
            if (testTime) {
                dateTime_ = DeviceNow();
                gameRunTime_ = engine::Time::realtimeSinceStartup();
                CheckDate();
            }
        }
        Fail();
        return;
    }
    std::optional<std::string> text = ReadReplyTime(req.text());
    std::optional<DateTime> utc = text ? ParseServiceTime(*text) : std::nullopt;
    if (!utc) {
        Fail();
        return;
    }
    const DateTime old = dateTime_;
    const int64_t utcMs = utc->Milliseconds();
    // The offset is asked for the reply's own instant, so it fits that date: 12:00 UTC with an
    // offset of 7200000 ms gives 14:00.
    DateTime base = DateTime::FromMilliseconds(utcMs + DeviceClock::Instance().OffsetMilliseconds(utcMs));
    if (AppConst::LogOpen) LogUtility::Log("Network time {0}, before {1}", base.ToString(), old.ToString());
    if (testTime) base = DeviceNow();
    dateTime_ = base;
    // The next Init compares this with the device clock. In test time it holds the device's time,
    // because `base` has been replaced by then.
    if (baseData_) baseData_->LastServerTime = FormatStored(base);
    if (AppConst::LogOpen) LogUtility::Log("Time refreshed {0} url index {1}", base.ToString(), urlIndex_);
    // Base and start mark belong together: both must be new before CheckDate calls Now(), or the
    // time elapsed since the old base would be added to the new one.
    gameRunTime_ = engine::Time::realtimeSinceStartup();
    cdTime_ = kCdAfterSuccess;
    CheckDate();
    haveGetServerTime_ = true;
    request_.reset();
    inFlight_ = false;
    canRequestNext_ = true;
    getTimeCd_ = engine::Time::time() + cdTime_;
}

void NetTime::Stop() {
    // A routine still waiting sees the changed number, wakes and ends without touching anything.
    ++generation_;
    if (request_) request_->Cancel();
    request_.reset();
    // Tested before host_ is cleared below; without a host, the source of NetClock stays as it is.
    if (host_) NetClock::Instance().SetSource({});
    host_ = nullptr;
    baseData_ = nullptr;
    inFlight_ = false;
    canRequestNext_ = false;
}

void NetTime::ResetForTests() {
    // Stop keeps the URLs, the override and the base, so they are cleared here. The generation is
    // not reset, so a routine left from an earlier test still finds a number other than its own.
    Stop();
    urls_.clear();
    dateTime_ = DateTime();
    gameRunTime_ = 0.0f;
    getTimeCd_ = 0.0f;
    cdTime_ = kCdAfterFailure;
    urlIndex_ = 0;
    canRequestNext_ = false;
    inFlight_ = false;
    haveGetServerTime_ = false;
    requestsStarted_ = 0;
    override_.reset();
    overrideAt_ = 0;
    seenDate_.reset();
    host_ = nullptr;
    baseData_ = nullptr;
}

}  // namespace tessavel
