/*
 * Serves files below a root folder, or bodies set by a test, over HTTP or HTTPS on a free local
 * port, and misbehaves on request. Reads and writes both pass through Admit, which counts, holds,
 * delays or refuses them; file contents and write replies then go out through Answer, which can
 * slow or cut the body. Tests change the settings from their own thread while workers serve, so
 * these are guarded by one mutex and each request works on its own copy. One condition variable
 * wakes held and sleeping workers for a release or a stop.
 */
#include "support/HttpTestServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine::testing {
namespace {

std::string ReadWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

HttpTestServer::HttpTestServer(std::string root)
    : root_(std::move(root)), server_(std::make_unique<httplib::Server>()) {
    Start();
}

HttpTestServer::HttpTestServer(std::string root, const std::string& certFile, const std::string& keyFile)
    : root_(std::move(root)),
      server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())),
      tls_(true) {
    if (!server_->is_valid()) throw std::runtime_error("HttpTestServer: cannot load " + certFile);
    Start();
}

void HttpTestServer::Start() {
    // One request per connection: a kept-alive connection holds its worker in the server's idle wait,
    // and stopping the server would then take the whole keep-alive time (seconds) per test.
    server_->set_keep_alive_max_count(1);
    server_->Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        // Admit raises the in-flight count whatever it returns; this lowers it again on every way
        // out of the handler.
        struct Leave {
            std::atomic<int>& n;
            ~Leave() { --n; }
        } leave{inFlight_};
        Settings s;
        std::string rel = req.matches[1];
        if (!Admit(rel, s, res)) return;
        // A body set by SetBody wins over a file of the same path and skips Answer, so trickling
        // and cutting off do not apply to it.
        if (auto canned = s.bodies.find(rel); canned != s.bodies.end()) {
            res.set_content(canned->second.first, canned->second.second.c_str());
            return;
        }
        std::filesystem::path file = std::filesystem::path(root_) / rel;
        std::error_code ec;
        auto canonical = std::filesystem::weakly_canonical(file, ec);
        auto base = std::filesystem::weakly_canonical(root_, ec);
        bool inside = !ec && canonical.string().rfind(base.string(), 0) == 0;
        if (rel.find("..") != std::string::npos || !inside ||
            !std::filesystem::is_regular_file(canonical, ec)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        Answer(res, ReadWhole(canonical), "application/octet-stream", s);
    });
    auto write = [this](const httplib::Request& req, httplib::Response& res) { OnWrite(req, res); };
    server_->Post(R"(/(.*))", write);
    server_->Put(R"(/(.*))", write);
    server_->Delete(R"(/(.*))", write);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("HttpTestServer: cannot bind 127.0.0.1");
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Tells WaitUntilListening that the loop is over, so it does not wait out its minute for a
        // server that failed to listen.
        listenEnded_ = true;
    });
    // The server's stop() does nothing until its loop runs, so a server stopped before then would
    // never end: wait for the loop, however long a loaded machine takes to start the thread.
    if (!WaitUntilListening()) throw std::runtime_error("HttpTestServer: the server did not start");
}

// Returns false when the response is already decided. The settings are copied only after the hold
// ends, so changes made while a request is held still apply to it.
bool HttpTestServer::Admit(const std::string& rel, Settings& s, httplib::Response& res) {
    ++requests_;
    int now = ++inFlight_;
    // Raises the maximum without a lock. With seen 2 and now 3 it stores 3; if another worker
    // stored 4 meanwhile, the failed exchange reloads seen as 4 and the loop ends.
    for (int seen = maxInFlight_.load(); now > seen && !maxInFlight_.compare_exchange_weak(seen, now);) {
    }
    if (!WaitWhileHeld()) {
        res.status = 503;
        return false;
    }
    s = settings();
    if (s.delay.count() > 0 && !Sleep(s.delay)) {
        res.status = 503;
        return false;
    }
    auto statusFor = [&](const std::string& key) {
        auto it = s.status.find(key);
        return it == s.status.end() ? 0 : it->second;
    };
    // A status for the exact path beats the one for "*", and 0 counts as none.
    int forced = statusFor(rel) ? statusFor(rel) : statusFor("*");
    if (forced) {
        res.status = forced;
        res.set_content("forced status", "text/plain");
        return false;
    }
    return true;
}

void HttpTestServer::Answer(httplib::Response& res, std::string text, const char* contentType,
                            const Settings& s) {
    // Shared because the provider runs after the handler has returned, when a local string would
    // be gone.
    auto body = std::make_shared<std::string>(std::move(text));
    // The full size is still announced as the length. With 1000 bytes and a cut-off of 0.5 the
    // limit is 500, so the client sees the connection close halfway through.
    size_t limit =
        s.cutOff >= 1.0 ? body->size() : static_cast<size_t>(static_cast<double>(body->size()) * s.cutOff);
    size_t piece = s.trickleBytes > 0 ? s.trickleBytes : 64 * 1024;
    res.set_content_provider(
        body->size(), contentType,
        [this, body, limit, piece, s](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset >= limit) return false;  // closes the connection mid-body
            // For a limit of 500 and pieces of 200 the calls write 200, 200 and 100 bytes; the
            // next call finds the limit reached.
            size_t n = std::min({length, piece, limit - offset});
            if (!sink.write(body->data() + offset, n)) return false;
            if (s.tricklePause.count() > 0 && !Sleep(s.tricklePause)) return false;
            return true;
        });
}

void HttpTestServer::OnWrite(const httplib::Request& req, httplib::Response& res) {
    struct Leave {
        std::atomic<int>& n;
        ~Leave() { --n; }
    } leave{inFlight_};
    // Recorded before Admit, so requests that are held or answered with a forced status are listed
    // too.
    RecordedRequest record{req.method, req.path, {}, req.body};
    for (const auto& [name, value] : req.headers) record.headers.emplace_back(name, value);
    {
        std::lock_guard lock(mutex_);
        recorded_.push_back(std::move(record));
    }
    Settings s;
    if (!Admit(req.matches[1], s, res)) return;
    Answer(res, "{\"received\":" + std::to_string(req.body.size()) + "}", "application/json", s);
}

std::vector<RecordedRequest> HttpTestServer::recorded() const {
    std::lock_guard lock(mutex_);
    return recorded_;
}

// Ignores case in the name and returns the first match. A missing header and an empty one both
// give an empty string.
std::string RecordedRequest::header(std::string_view name) const {
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const auto& [key, value] : headers)
        if (same(key, name)) return value;
    return {};
}

// False when the loop ended early or did not start within a minute.
bool HttpTestServer::WaitUntilListening() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!server_->is_running() && !listenEnded_) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server_->is_running();
}

HttpTestServer::~HttpTestServer() {
    {
        std::lock_guard lock(mutex_);
        // Set before stopping the server, so held and sleeping workers wake and return; otherwise
        // the join could wait for them.
        stopping_ = true;
    }
    stopSignal_.notify_all();
    WaitUntilListening();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string HttpTestServer::Url(const std::string& path) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + "/" + path;
}

void HttpTestServer::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    settings_.delay = delay;
}

void HttpTestServer::SetHold(bool hold) {
    {
        std::lock_guard lock(mutex_);
        hold_ = hold;
    }
    stopSignal_.notify_all();
}

void HttpTestServer::SetTrickle(size_t bytesPerPiece, std::chrono::milliseconds pause) {
    std::lock_guard lock(mutex_);
    settings_.trickleBytes = bytesPerPiece;
    settings_.tricklePause = pause;
}

void HttpTestServer::SetStatus(const std::string& path, int status) {
    std::lock_guard lock(mutex_);
    settings_.status[path] = status;
}

void HttpTestServer::SetBody(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(mutex_);
    settings_.bodies[path] = {std::move(body), std::move(contentType)};
}

void HttpTestServer::SetCutOff(double fraction) {
    std::lock_guard lock(mutex_);
    settings_.cutOff = fraction;
}

// Clears settings and releases held requests, but keeps the counters and the recorded requests.
void HttpTestServer::Reset() {
    {
        std::lock_guard lock(mutex_);
        settings_ = Settings{};
        hold_ = false;
    }
    stopSignal_.notify_all();
}

HttpTestServer::Settings HttpTestServer::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

bool HttpTestServer::WaitWhileHeld() {
    std::unique_lock lock(mutex_);
    stopSignal_.wait(lock, [this] { return stopping_ || !hold_; });
    return !stopping_;
}

bool HttpTestServer::Sleep(std::chrono::milliseconds d) {
    std::unique_lock lock(mutex_);
    // The wait yields true only when stopping, so true from here means the whole pause passed.
    // Wake-ups from SetHold or Reset do not shorten it.
    return !stopSignal_.wait_for(lock, d, [this] { return stopping_; });
}

}  // namespace engine::testing
