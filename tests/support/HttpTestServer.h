#pragma once
// A real HTTP server on 127.0.0.1 that serves the files of a folder, for download tests, and takes
// POST, PUT and DELETE requests, which it records (method, path, headers, body) for the test to
// read and answers 200 {"received": <body bytes>}. It runs on its own threads from construction
// to destruction and picks a free port.
//
// Switches change how later requests are answered:
//   SetDelay(ms)          wait before answering (a slow server); the wait ends early on shutdown
//   SetHold(on)           while on, hold every request unanswered until it is turned off (or shutdown)
//   SetTrickle(bytes, ms) send bodies in pieces of `bytes` with a pause after each
//   SetStatus(path, code) answer `path` (or every path when "*") with an error status
//   SetCutOff(fraction)   announce the full length but close after that part of the body
//   SetBody(path, body)   answer GETs of `path` (query ignored) with a fixed body instead of a file
// All but SetBody apply to every method. Counters report what the server saw: requests, and the most requests
// it handled at once.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace engine::testing {

// A POST, PUT or DELETE as the server received it.
struct RecordedRequest {
    std::string method;
    std::string path;  // without the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // A header by name, any case; empty when it was not sent.
    std::string header(std::string_view name) const;
};

class HttpTestServer {
public:
    explicit HttpTestServer(std::string root);
    // Serves over TLS with the given PEM certificate and key ("https://127.0.0.1:<port>/").
    HttpTestServer(std::string root, const std::string& certFile, const std::string& keyFile);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/<path>"
    std::string Url(const std::string& path) const;

    void SetDelay(std::chrono::milliseconds delay);
    void SetHold(bool hold);
    void SetTrickle(size_t bytesPerPiece, std::chrono::milliseconds pause);
    void SetStatus(const std::string& path, int status);
    void SetCutOff(double fraction);  // >= 1 sends whole bodies
    void SetBody(const std::string& path, std::string body, std::string contentType = "application/json");
    void Reset();  // back to plain serving (held requests go on); counters stay

    // Every POST, PUT and DELETE so far, in the order they arrived (held ones included).
    std::vector<RecordedRequest> recorded() const;

    int requestCount() const { return requests_.load(); }
    int maxInFlight() const { return maxInFlight_.load(); }
    int inFlight() const { return inFlight_.load(); }

private:
    void Start();
    // Until the server's loop runs (or has ended); false when it did not run within a minute.
    bool WaitUntilListening() const;

    struct Settings {
        std::chrono::milliseconds delay{0};
        size_t trickleBytes = 0;
        std::chrono::milliseconds tricklePause{0};
        std::map<std::string, int> status;
        std::map<std::string, std::pair<std::string, std::string>> bodies;
        double cutOff = 1.0;
    };
    Settings settings() const;
    // Sleeps up to `d`; false when the server is stopping.
    bool Sleep(std::chrono::milliseconds d);
    // Waits while requests are held; false when the server is stopping.
    bool WaitWhileHeld();
    // The hold, delay and forced status every method goes through; false when that answered.
    bool Admit(const std::string& rel, Settings& s, httplib::Response& res);
    // `body` as the answer, cut off as the settings say.
    void Answer(httplib::Response& res, std::string body, const char* contentType, const Settings& s);
    void OnWrite(const httplib::Request& req, httplib::Response& res);

    std::string root_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    int port_ = 0;
    bool tls_ = false;
    mutable std::mutex mutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    bool hold_ = false;
    Settings settings_;
    std::vector<RecordedRequest> recorded_;
    std::atomic<int> requests_{0};
    std::atomic<int> inFlight_{0};
    std::atomic<int> maxInFlight_{0};
};

}  // namespace engine::testing
