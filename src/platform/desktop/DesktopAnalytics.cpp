/*
 * Implements analytics, crash reports, remote configuration, attribution and the review prompt for
 * the desktop. Events become JSON lines handed to an EventQueue, one each for analytics, crashes
 * and attribution, with its own file and endpoint. Remote configuration passes through three
 * stores: defaults_, fetched_ and active_, and a fetched value becomes visible only after
 * ActivateConfig has taken effect. Dependency and activation answers wait in answers_ until Update
 * runs them, so Update must be called regularly.
 */
#include "platform/desktop/DesktopAnalytics.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/LogListeners.h"
#include "engine/net/HttpClient.h"
#include "platform/DeviceInfo.h"
#include "platform/GameServices.h"
#include "platform/LinkOpener.h"

namespace platform {

using Json = nlohmann::ordered_json;

namespace {

// Counts distinct parameter names, while the two limits below count UTF-8 characters, not bytes.
constexpr size_t kMaxParameters = 25;
constexpr size_t kMaxMessage = 1000;
constexpr size_t kMaxStack = 16384;

// Gives "s-" and 24 hexadecimal digits, 26 characters in all. Two draws from the random device
// fill the 64-bit seed.
std::string NewSessionId() {
    std::random_device device;
    std::mt19937_64 random((uint64_t(device()) << 32) ^ device());
    static const char digits[] = "0123456789abcdef";
    std::string id = "s-";
    for (int i = 0; i < 24; ++i) id += digits[random() % 16];
    return id;
}

EventQueueSettings QueueSettings(const DesktopServicesSettings& s, const char* file, const char* endpoint,
                                 bool attribution) {
    EventQueueSettings q;
    q.file = s.saveFolder + "/Analytics/" + file;
    q.endpoint = endpoint;
    q.attribution = attribution;
    q.app = s.app;
    // The fallbacks ask GameServices on each call instead of storing its answer now, so a server
    // address that changes later is picked up.
    q.base = s.base ? s.base : [] { return GameServices::Base(); };
    q.reachable = s.reachable ? s.reachable : [] { return GameServices::Reachable(); };
    q.clock = s.clock;
    q.log = s.log;
    q.http = s.http;
    return q;
}

int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Works on bytes: the name is cut to 40, then each byte outside letters, digits and underscore
// becomes an underscore. "level-up 1" gives "level_up_1", and a two-byte letter gives two
// underscores. Different names can thus end up equal.
std::string CollectorName(const std::string& name) {
    std::string out = name.substr(0, 40);
    for (char& c : out)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            c = '_';
    return out.empty() ? "_" : out;
}

std::string CollectorText(const std::string& text, size_t maxCharacters) {
    // Whole UTF-8 characters only; a broken sequence is cut at its start.
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx and are not counted, so the cut falls on the
        // first byte of a character. With a limit of 2, "aéb" is cut at byte 3 and leaves "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == maxCharacters) return text.substr(0, i);
        ++characters;
    }
    return text;
}

// ---- DesktopAnalytics ------------------------------------------------------------------------

DesktopAnalytics::DesktopAnalytics(DesktopServicesSettings settings)
    : settings_(std::move(settings)), session_(NewSessionId()) {
    events_ = std::make_unique<EventQueue>(QueueSettings(settings_, "queue.jsonl", "/v1/events", false));
    EventQueueSettings crashes = QueueSettings(settings_, "crashes.jsonl", "/v1/crashes", false);
    // A report may carry a long stack: fewer to a batch keeps a batch under the collector's 1 MB.
    crashes.batchSize = 20;
    crashes_ = std::make_unique<EventQueue>(std::move(crashes));
    if (settings_.reportLoggedErrors)
        logListener_ = engine::LogListeners::Add(
            [this](std::string_view message, std::string_view stack, engine::LogType type) {
                // Only errors and exceptions are forwarded. The listener captures this, which is
                // why the destructor removes it before anything else.
                if (type == engine::LogType::Error || type == engine::LogType::Exception)
                    ReportNonFatal(std::string(message), std::string(stack));
            });
}

DesktopAnalytics::~DesktopAnalytics() {
    if (logListener_) engine::LogListeners::Remove(logListener_);
    if (fetch_) {
        // Taken out of the member first: should the completion callback run inside Cancel, its
        // fetch_.reset() finds an empty member while this local keeps the request alive.
        auto request = std::move(fetch_);
        request->Cancel();
    }
}

int64_t DesktopAnalytics::NowMs() const {
    return settings_.nowMilliseconds ? settings_.nowMilliseconds() : SystemNowMs();
}

std::string DesktopAnalytics::Base() const {
    return settings_.base ? settings_.base() : GameServices::Base();
}

void DesktopAnalytics::CheckDependencies(std::function<void(bool)> answer) {
    // Everything the desktop side needs is in the program: available, on the next frame.
    answers_.push_back([answer = std::move(answer)] {
        if (answer) answer(true);
    });
}

void DesktopAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!collect_) return;
    Json event = Json::object();
    event["name"] = CollectorName(name);
    Json params = Json::object();
    for (const AnalyticsParameter& p : parameters) {
        // A repeated name overwrites its earlier value and counts once. The check comes before the
        // insert, so once 25 names are stored all remaining parameters are dropped, repeats
        // included.
        if (params.size() >= kMaxParameters) break;
        const std::string key = CollectorName(p.name);
        if (const double* number = std::get_if<double>(&p.value)) {
            // JSON has no notation for NaN or infinity, so either one is sent as the string "nan".
            if (std::isfinite(*number))
                params[key] = *number;
            else
                params[key] = "nan";
        } else {
            params[key] = CollectorText(std::get<std::string>(p.value));
        }
    }
    event["params"] = std::move(params);
    event["time"] = NowMs();
    // Indent -1 keeps the event on one line. The replace handler substitutes invalid UTF-8, where
    // the default handler would throw. The user and session ids are those in force now, not at
    // sending time.
    events_->Add(event.dump(-1, ' ', false, Json::error_handler_t::replace), userId_, session_);
}

void DesktopAnalytics::SetUserId(const std::string& userId) {
    userId_ = CollectorText(userId);
}

void DesktopAnalytics::SetCrashUserId(const std::string& userId) {
    std::lock_guard lock(crashMutex_);
    crashUserId_ = CollectorText(userId);
}

void DesktopAnalytics::ReportNonFatal(const std::string& message, const std::string& stack) {
    Json event = Json::object();
    event["name"] = "non_fatal";
    event["message"] = CollectorText(message, kMaxMessage);
    event["stack"] = CollectorText(stack, kMaxStack);
    event["fatal"] = false;
    event["time"] = NowMs();
    std::string user;
    {
        // Copies the id under the lock so that SetCrashUserId cannot change it mid-read, and
        // releases the lock before the queue is called.
        std::lock_guard lock(crashMutex_);
        user = crashUserId_;
    }
    crashes_->Add(event.dump(-1, ' ', false, Json::error_handler_t::replace), std::move(user), session_);
}

void DesktopAnalytics::SetConfigDefaults(const std::vector<std::pair<std::string, std::string>>& defaults) {
    defaults_.clear();
    // Stored as JSON text like the fetched values, so the getters parse both alike. A default is
    // always a JSON string: 5 is kept as "5" with its quotes, and the numeric getters convert it.
    for (const auto& [key, value] : defaults) defaults_[key] = Json(value).dump();
}

// The flag given to done tells whether the fetch ran to an end, not whether it succeeded: a
// failure also answers true, and only a cancelled request answers false. The outcome itself is in
// fetchStatus_.
void DesktopAnalytics::FetchConfig(std::function<void(bool)> done) {
    const std::string base = Base();
    if (base.empty()) {
        // No server to ask: the fetch fails at once.
        fetchStatus_ = RemoteFetchStatus::Failure;
        // This answer comes before FetchConfig returns, unlike those queued for Update.
        if (done) done(true);
        return;
    }
    // A new fetch supersedes the one still running.
    if (fetch_) fetch_->Cancel();
    engine::HttpOptions options;
    options.timeout = std::chrono::milliseconds(kConfigTimeoutMs);
    options.connectTimeout = std::chrono::milliseconds(kConfigTimeoutMs);
    // 1 << 20 is 1,048,576 bytes.
    options.maxBodyBytes = 1u << 20;
    engine::HttpClient& http = settings_.http ? *settings_.http : engine::HttpClient::Instance();
    fetch_ =
        http.Get(base + "/v1/config", options, [this, done = std::move(done)](engine::HttpRequest& request) {
            fetch_.reset();
            // Leaves the status and the fetched values untouched, since a cancelled request says
            // nothing about the configuration.
            if (request.state() == engine::HttpState::Cancelled) {
                if (done) done(false);
                return;
            }
            fetchStatus_ = RemoteFetchStatus::Failure;
            if (request.succeeded() && request.responseCode() == 200) {
                Json config = Json::parse(request.text(), nullptr, false);
                if (!config.is_discarded() && config.is_object()) {
                    // A successful answer replaces the whole set, so keys the server no longer
                    // sends disappear. Nulls, arrays and objects are skipped: from
                    // {"speed":2.5,"list":[1]} only speed is kept, as the text 2.5.
                    fetched_.clear();
                    for (auto& [key, value] : config.items())
                        if (value.is_primitive() && !value.is_null()) fetched_[key] = value.dump();
                    fetchStatus_ = RemoteFetchStatus::Success;
                } else if (settings_.log) {
                    settings_.log("remote configuration: the answer is not a JSON object");
                }
            } else if (settings_.log) {
                settings_.log("remote configuration: " +
                              (request.error().empty() ? "HTTP " + std::to_string(request.responseCode())
                                                       : request.error()));
            }
            if (done) done(true);
        });
}

void DesktopAnalytics::ActivateConfig(std::function<void()> done) {
    answers_.push_back([this, done = std::move(done)] {
        // The status is read when Update runs this, not when activation was requested, so a fetch
        // that ends in between still counts. After a failure the previously active values stay.
        if (fetchStatus_ == RemoteFetchStatus::Success) active_ = fetched_;
        if (done) done();
    });
}

// An activated value hides the default of the same key. The pointer leads into the stored map, so
// use it before the defaults or the active values are replaced.
const std::string* DesktopAnalytics::Value(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

bool DesktopAnalytics::GetBool(const std::string& key) const {
    const std::string* text = Value(key);
    if (!text) return false;
    Json v = Json::parse(*text, nullptr, false);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    // The match is exact: "true" and "1" are true, while "True" or "yes" is false.
    if (v.is_string()) return v.get<std::string>() == "true" || v.get<std::string>() == "1";
    return false;
}

double DesktopAnalytics::GetDouble(const std::string& key) const {
    const std::string* text = Value(key);
    if (!text) return 0;
    Json v = Json::parse(*text, nullptr, false);
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        double d = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        // The whole string must be a number: "1.5" gives 1.5, but "1.5x" and " 1.5" give 0,
        // because from_chars skips no leading space.
        return ec == std::errc() && end == s.data() + s.size() ? d : 0;
    }
    return 0;
}

int64_t DesktopAnalytics::GetInt(const std::string& key) const {
    const std::string* text = Value(key);
    if (!text) return 0;
    Json v = Json::parse(*text, nullptr, false);
    if (v.is_number_integer()) return v.get<int64_t>();
    // A fractional number is truncated toward zero, so 2.9 gives 2. The string "2.9" gives 0
    // instead, as integer parsing stops at the point and leaves text over.
    if (v.is_number()) return static_cast<int64_t>(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        int64_t n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        return ec == std::errc() && end == s.data() + s.size() ? n : 0;
    }
    return 0;
}

std::string DesktopAnalytics::GetString(const std::string& key) const {
    const std::string* text = Value(key);
    if (!text) return {};
    Json v = Json::parse(*text, nullptr, false);
    // Strings lose their JSON quotes; other values come back as their JSON text, such as true or
    // 2.5.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_discarded()) return {};
    return v.dump();
}

void DesktopAnalytics::Update() {
    // Takes the list away before running it, so an answer that queues another does not disturb the
    // loop; the new one waits for the next Update.
    auto answers = std::move(answers_);
    answers_.clear();
    for (auto& answer : answers) answer();
    // Runs after the answers, so events they log are already in the queue for this update.
    events_->Update();
    crashes_->Update();
}

// ---- DesktopAttribution ----------------------------------------------------------------------

DesktopAttribution::DesktopAttribution(DesktopServicesSettings settings) : settings_(std::move(settings)) {
    queue_ =
        std::make_unique<EventQueue>(QueueSettings(settings_, "attribution.jsonl", "/v1/attribution", true));
}

void DesktopAttribution::Initialize(const std::string& developerKey, const std::string& storeAppId) {
    developerKey_ = developerKey;
    storeAppId_ = storeAppId;
}

void DesktopAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>&) {
    // The collector takes the name alone.
    Json event = Json::object();
    event["name"] = CollectorName(name);
    event["time"] = settings_.nowMilliseconds ? settings_.nowMilliseconds() : SystemNowMs();
    // The plain dump is enough here: CollectorName leaves only ASCII, so no invalid UTF-8 can
    // reach it.
    queue_->Add(event.dump(), userId_);
}

// ---- DesktopReviewClient ---------------------------------------------------------------------

void DesktopReviewClient::RequestReview(std::function<void(ReviewError, ReviewInfo)> done) {
    const std::string page = storePage_ ? storePage_() : std::string();
    if (!done) return;
    if (page.empty())
        done(ReviewError::NoStorePage, {});
    else
        done(ReviewError::None, ReviewInfo{page});
}

void DesktopReviewClient::LaunchReview(const ReviewInfo& info, std::function<void(ReviewError)> done) {
    ReviewError error = ReviewError::None;
    if (info.storePage.empty())
        error = ReviewError::NoStorePage;
    else if (!LinkOpener::Current().Open(info.storePage).empty())
        error = ReviewError::OpenFailed;
    if (done) done(error);
}

}  // namespace platform
