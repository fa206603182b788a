#pragma once
// An offline queue of outgoing events for one collector of the game-services server: JSON lines in a
// file of the save folder, written by the queue's own worker thread, sent in batches over HTTP.
//
// - At most maxEvents events or maxBytes of lines; beyond that the oldest are dropped and counted.
// - A damaged line of the file is skipped (and logged) when the queue is read back.
// - With a services base and reachability, batches of up to batchSize events are POSTed to the
//   endpoint, one in flight. A batch gets its id before it leaves, and the id is written to the
//   file before the request starts, so a batch resent after a crash carries the same id and the
//   server stores it once.
// - Events leave the file only after a 2xx answer. A transfer error, a 5xx, 408 or 429 keeps them
//   and waits (5 s, doubling up to 5 min) before the next try; any other 4xx drops the batch (one
//   bad event cannot stop the queue) and is logged.
//
// Add may be called from any thread; Update, from the main thread once a frame.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {
class HttpClient;
class HttpRequest;
}  // namespace engine

namespace platform {

struct EventQueueSettings {
    std::string file;      // the JSON-lines file
    std::string endpoint;  // "/v1/events"
    // The body's user field: "user_id" with "session_id" (analytics, crashes) or "customer_user_id".
    bool attribution = false;
    std::string app = "tessavel";
    size_t maxEvents = 10000;
    size_t maxBytes = 5u << 20;
    size_t batchSize = 100;
    double firstBackoffSeconds = 5;
    double maxBackoffSeconds = 300;
    // The services base ("http://127.0.0.1:8787"), empty for none: read before each send.
    std::function<std::string()> base;
    // Whether the services can be reached now; unset counts as yes.
    std::function<bool()> reachable;
    // Seconds on a steady clock; unset uses the system's steady clock.
    std::function<double()> clock;
    // Where the queue's lines go; unset drops them. Never given an event's content.
    std::function<void(const std::string&)> log;
    // Unset uses engine::HttpClient::Instance().
    engine::HttpClient* http = nullptr;
};

class EventQueue {
public:
    // Reads back what the file holds.
    explicit EventQueue(EventQueueSettings settings);
    // Cancels a request in flight (its events stay) and writes the file a last time.
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // One event: `eventJson` is its JSON object as the collector reads it; `user` and `session`
    // travel in the batch around it. Any thread.
    void Add(std::string eventJson, std::string user, std::string session = {});
    // Starts the next batch when one is due. Main thread.
    void Update();
    // Waits until the file holds the queue as it stands.
    void Flush();

    size_t size() const;
    // Events dropped so far: over the caps, or refused by the collector.
    size_t dropped() const;
    // Damaged lines skipped when the file was read.
    size_t damagedLines() const { return damaged_; }
    bool sending() const { return inFlight_ != nullptr; }
    // When the next try may start, on the settings' clock; 0 when none waits.
    double retryAt() const { return retryAt_; }

private:
    struct Entry {
        std::string batch;
        std::string user;
        std::string session;
        std::string event;
        size_t bytes = 0;
    };
    std::string Line(const Entry& e) const;
    void Load();
    void Changed();  // with mutex_ held
    void Worker();
    void WriteFile(const std::string& text);
    double Now() const;
    void Log(const std::string& line) const;
    void FormBatch();
    void Send();
    void Answered(engine::HttpRequest& request);

    EventQueueSettings settings_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<Entry> entries_;
    size_t bytes_ = 0;
    size_t dropped_ = 0;
    size_t damaged_ = 0;
    uint64_t generation_ = 0;
    uint64_t writtenGeneration_ = 0;
    bool stop_ = false;

    // Main thread only.
    std::string batchId_;           // the batch formed at the front, empty when none
    size_t batchCount_ = 0;         // its events at the front of entries_
    uint64_t batchGeneration_ = 0;  // the file holds its id from this generation on
    std::shared_ptr<engine::HttpRequest> inFlight_;
    double backoff_ = 0;
    double retryAt_ = 0;
    uint64_t batchSerial_ = 0;
    std::string idPrefix_;
    bool closing_ = false;

    std::thread worker_;
};

}  // namespace platform
