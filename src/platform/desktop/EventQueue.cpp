/*
 * Keeps events in a deque that mirrors a file and moves them through three stages: added, tagged
 * with a batch id, removed after a final answer. Add and the main thread change entries_ under
 * mutex_ and raise generation_; the worker thread writes a snapshot and sets writtenGeneration_ to
 * the generation it covered. Update forms a batch at the front of the deque, holds it back until
 * those counters show its id was handled by the worker, then calls Send. Answered either sets a
 * retry time for the same batch or removes it, so that the next can form.
 */
#include "platform/desktop/EventQueue.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"

namespace platform {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Sixteen hex digits that begin each batch id of this run. batchSerial_ starts from zero in each
// process, so without the prefix two runs would both produce a batch "1" and the ids would
// collide.
std::string RandomPrefix() {
    std::random_device device;
    std::mt19937_64 random((uint64_t(device()) << 32) ^ device() ^
                           uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) text += digits[random() % 16];
    return text;
}

// Statuses after which the same batch is worth sending again; 0 stands for a transfer that got no
// HTTP status. So 503 is tried again, while 400 drops the batch.
bool Retryable(long status) {
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

}  // namespace

EventQueue::EventQueue(EventQueueSettings settings)
    : settings_(std::move(settings)), idPrefix_(RandomPrefix()) {
    // A size of 0 would form batches that have an id but no events, and the queue would never
    // drain.
    if (settings_.batchSize == 0) settings_.batchSize = 1;
    backoff_ = settings_.firstBackoffSeconds;
    // The file is read before the worker starts, so it cannot be rewritten while it is being read.
    Load();
    worker_ = std::thread([this] { Worker(); });
}

EventQueue::~EventQueue() {
    // Set before Cancel, so that Answered returns at once if the cancellation reaches it and the
    // batch stays in the queue.
    closing_ = true;
    if (inFlight_) {
        auto request = std::move(inFlight_);
        request->Cancel();
    }
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex: otherwise the worker could test stop_, miss the change and then
        // sleep through the notification.
        stop_ = true;
    }
    wake_.notify_all();
    // The worker writes any pending change before it looks at stop_, so this join also waits for
    // the last write.
    if (worker_.joinable()) worker_.join();
}

double EventQueue::Now() const {
    if (settings_.clock) return settings_.clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void EventQueue::Log(const std::string& line) const {
    if (settings_.log) settings_.log(line);
}

// Builds one line by cutting the closing brace off the header object and appending the event:
// {"user":"u1"} becomes {"user":"u1","event":{...}}. Load must be able to read back whatever is
// written here.
std::string EventQueue::Line(const Entry& e) const {
    // The event text was checked when it was added or read, so it is spliced in as it stands.
    Json head = Json::object();
    if (!e.batch.empty()) head["batch"] = e.batch;
    head["user"] = e.user;
    if (!settings_.attribution) head["session"] = e.session;
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw on a bad user or session string.
    std::string text = head.dump(-1, ' ', false, Json::error_handler_t::replace);
    text.pop_back();
    return text + ",\"event\":" + e.event + "}";
}

void EventQueue::Load() {
    std::ifstream in(settings_.file, std::ios::binary);
    if (!in) return;
    std::string line;
    size_t number = 0;
    std::deque<Entry> read;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        // With exceptions turned off, a malformed line gives a discarded value, which the check
        // below counts as damaged.
        Json item = Json::parse(line, nullptr, false);
        const bool good = !item.is_discarded() && item.is_object() && item.contains("event") &&
                          item["event"].is_object() && item["event"].contains("name") &&
                          item["event"]["name"].is_string() && item.value("user", Json()).is_string() &&
                          (!item.contains("batch") || item["batch"].is_string()) &&
                          (!item.contains("session") || item["session"].is_string());
        if (!good) {
            ++damaged_;
            continue;
        }
        Entry e;
        e.batch = item.value("batch", std::string());
        e.user = item["user"].get<std::string>();
        e.session = item.value("session", std::string());
        e.event = item["event"].dump();
        // The extra byte is the newline that Worker puts after each line. The same figure is
        // subtracted when the entry goes, which keeps bytes_ balanced.
        e.bytes = Line(e).size() + 1;
        read.push_back(std::move(e));
    }
    if (damaged_ > 0)
        Log(settings_.file + ": skipped " + std::to_string(damaged_) + " damaged line(s) of " +
            std::to_string(number));
    std::lock_guard lock(mutex_);
    for (Entry& e : read) {
        bytes_ += e.bytes;
        entries_.push_back(std::move(e));
    }
    // Over the caps (an older build's file): the oldest go.
    while (!entries_.empty() && (entries_.size() > settings_.maxEvents || bytes_ > settings_.maxBytes)) {
        bytes_ -= entries_.front().bytes;
        entries_.pop_front();
        ++dropped_;
    }
    // Raises the generation so that the worker rewrites the file without the damaged lines.
    if (damaged_ > 0) Changed();
}

// Several changes made before the worker wakes end in one write, because it compares counters and
// does not count notifications.
void EventQueue::Changed() {
    ++generation_;
    wake_.notify_one();
}

void EventQueue::Add(std::string eventJson, std::string user, std::string session) {
    Entry e;
    e.user = std::move(user);
    e.session = std::move(session);
    e.event = std::move(eventJson);
    e.bytes = Line(e).size() + 1;
    size_t droppedNow = 0;
    {
        std::lock_guard lock(mutex_);
        bytes_ += e.bytes;
        entries_.push_back(std::move(e));
        // The oldest go first, but never events of the batch on its way.
        while (entries_.size() > batchCount_ + 1 &&
               (entries_.size() > settings_.maxEvents || bytes_ > settings_.maxBytes)) {
            // Index batchCount_ is the first entry behind the current batch. With 100 events in
            // the batch, entry 100 goes first, and the loop's +1 keeps the event just added even
            // if it exceeds maxBytes alone.
            auto oldest = entries_.begin() + static_cast<std::ptrdiff_t>(batchCount_);
            bytes_ -= oldest->bytes;
            entries_.erase(oldest);
            ++dropped_;
            ++droppedNow;
        }
        Changed();
    }
    // Logged after the lock is released: mutex_ is not recursive, so a log callback that asks for
    // size() or dropped() would otherwise deadlock.
    if (droppedNow > 0)
        Log(settings_.file + ": full, dropped the oldest " + std::to_string(droppedNow) + " event(s)");
}

size_t EventQueue::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

size_t EventQueue::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void EventQueue::Flush() {
    std::unique_lock lock(mutex_);
    // Fixes the goal at the time of the call, so events that other threads keep adding do not
    // prolong the wait.
    const uint64_t target = generation_;
    written_.wait(lock, [&] { return writtenGeneration_ >= target || stop_; });
}

void EventQueue::Worker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || generation_ > writtenGeneration_; });
        // Tested before stop_, so changes still pending at shutdown are written first.
        if (generation_ > writtenGeneration_) {
            // Remembers which state the snapshot holds. If it is 7 and an Add during the write
            // makes generation_ 8, writtenGeneration_ becomes 7 and the loop writes once more.
            const uint64_t generation = generation_;
            std::string text;
            for (const Entry& e : entries_) text += Line(e) + "\n";
            // Disk work happens without the lock, so Add and Update do not wait for it.
            lock.unlock();
            WriteFile(text);
            lock.lock();
            writtenGeneration_ = generation;
            written_.notify_all();
            continue;
        }
        if (stop_) return;
    }
}

// Writes to a temporary file and renames it over the real one, so an interrupted write leaves the
// previous file in place. An empty queue removes the file, which Load reads as no events.
void EventQueue::WriteFile(const std::string& text) {
    std::error_code ec;
    const fs::path path(settings_.file);
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (text.empty()) {
        fs::remove(path, ec);
        return;
    }
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed before the test, so that a failure held back by buffering, such as a full disk,
        // shows in the stream state.
        out.flush();
        if (!out) {
            Log(settings_.file + ": cannot write the queue");
            fs::remove(temporary, ec);
            return;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) Log(settings_.file + ": cannot write the queue (" + ec.message() + ")");
}

void EventQueue::FormBatch() {
    std::lock_guard lock(mutex_);
    if (entries_.empty()) return;
    const Entry& first = entries_.front();
    // Counts the entries at the front that form the batch. A new batch takes neighbours with the
    // same user and session, because the request names just one of each: events of u1, u1, u2 give
    // a batch of two.
    size_t count = 0;
    if (!first.batch.empty()) {
        // A batch formed before (this run or before a crash) goes again as it stood.
        batchId_ = first.batch;
        while (count < entries_.size() && entries_[count].batch == batchId_) ++count;
    } else {
        batchId_ = idPrefix_ + "-" + std::to_string(++batchSerial_);
        while (count < entries_.size() && count < settings_.batchSize && entries_[count].batch.empty() &&
               entries_[count].user == first.user && entries_[count].session == first.session) {
            // The id is stored in the entry, so Line writes it to the file and Load can find the
            // batch again.
            entries_[count].batch = batchId_;
            ++count;
        }
        Changed();
    }
    batchCount_ = count;
    // For a new batch this is the generation Changed has just raised; Update compares it with
    // writtenGeneration_ before sending.
    batchGeneration_ = generation_;
}

void EventQueue::Update() {
    if (inFlight_ || closing_) return;
    if (retryAt_ > 0 && Now() < retryAt_) return;
    const std::string base = settings_.base ? settings_.base() : std::string();
    if (base.empty()) return;
    if (settings_.reachable && !settings_.reachable()) return;
    // batchId_ is kept through retries, so a batch that failed skips this step and goes out under
    // its old id.
    if (batchId_.empty()) FormBatch();
    if (batchId_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        // The id is in the file before the batch leaves.
        if (writtenGeneration_ < batchGeneration_) return;
    }
    Send();
}

void EventQueue::Send() {
    std::string body;
    {
        // Add may change the deque from another thread while the body is built. The front entry
        // exists, since a batch holds at least one event and Add does not drop its events.
        std::lock_guard lock(mutex_);
        const Entry& first = entries_.front();
        Json head = Json::object();
        head["batch_id"] = batchId_;
        head["app"] = settings_.app;
        if (settings_.attribution) {
            head["customer_user_id"] = first.user;
        } else {
            head["user_id"] = first.user;
            head["session_id"] = first.session;
        }
        body = head.dump(-1, ' ', false, Json::error_handler_t::replace);
        // The closing brace comes off so that the stored event texts can be appended without
        // parsing them again.
        body.pop_back();
        body += ",\"events\":[";
        for (size_t i = 0; i < batchCount_; ++i) {
            if (i) body += ',';
            body += entries_[i].event;
        }
        body += "]}";
    }
    engine::HttpClient& http = settings_.http ? *settings_.http : engine::HttpClient::Instance();
    const std::string base = settings_.base();
    engine::HttpOptions options;
    options.timeout = std::chrono::seconds(30);
    inFlight_ = http.Post(base + settings_.endpoint, std::move(body), "application/json", options,
                          [this](engine::HttpRequest& request) { Answered(request); });
}

void EventQueue::Answered(engine::HttpRequest& request) {
    if (closing_ || request.state() == engine::HttpState::Cancelled) return;
    // Clears the way for Update, which starts nothing while a request is held.
    inFlight_.reset();
    const long status = request.responseCode();
    const bool ok = request.succeeded() && status >= 200 && status < 300;
    if (!ok && Retryable(status)) {
        retryAt_ = Now() + backoff_;
        Log(settings_.endpoint + ": batch not delivered (" +
            (request.error().empty() ? "HTTP " + std::to_string(status) : request.error()) +
            "), next try in " + std::to_string(static_cast<int>(backoff_)) + " s");
        // With the default settings the waits run 5, 10, 20, 40, 80, 160 and then 300 seconds,
        // since 320 is over the maximum.
        backoff_ = std::min(backoff_ * 2, settings_.maxBackoffSeconds);
        return;
    }
    retryAt_ = 0;
    backoff_ = settings_.firstBackoffSeconds;
    size_t removed = 0;
    {
        std::lock_guard lock(mutex_);
        // The batch is still the first batchCount_ entries: Add appends at the back and drops only
        // from behind the batch.
        while (!entries_.empty() && removed < batchCount_) {
            bytes_ -= entries_.front().bytes;
            entries_.pop_front();
            ++removed;
        }
        if (!ok) dropped_ += removed;
        // Reset under the lock, because Add reads it from other threads to learn which entries it
        // must leave alone.
        batchCount_ = 0;
        Changed();
    }
    if (!ok)
        Log(settings_.endpoint + ": the collector refused a batch of " + std::to_string(removed) +
            " event(s) (HTTP " + std::to_string(status) + "), dropped");
    // An empty id makes the next Update form a new batch.
    batchId_.clear();
}

}  // namespace platform
