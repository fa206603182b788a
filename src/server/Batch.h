#pragma once
// The batches the game's services post: analytics events, attribution events and crash reports.
// A batch is read from outside bytes, so every count and length is capped here before anything
// is stored; a refusal names its reason and carries the status the client gets (400, or 413 for
// a batch too large).
//
//   analytics    {batch_id, app, user_id, session_id, events: [{name, params: {key: text|number}, time}]}
//   attribution  {batch_id, app, customer_user_id, events: [{name, time}]}
//   crashes      {batch_id, app, user_id, session_id, events: [{name, message, stack, fatal, time}]}
//
// `time` is whole milliseconds since 1970 (UTC). Fields a kind does not name are ignored.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

enum class Kind { Analytics, Attribution, Crashes };

// "analytics", "attribution", "crashes".
std::string_view KindName(Kind kind);
std::optional<Kind> KindFromName(std::string_view name);

inline constexpr size_t kMaxBodyBytes = 1u << 20;
inline constexpr size_t kMaxEvents = 500;
inline constexpr size_t kMaxNameLength = 40;  // event and parameter names: [A-Za-z0-9_]
inline constexpr size_t kMaxParams = 25;
inline constexpr size_t kMaxValueLength = 100;  // characters of a text value, and of app and user ids
inline constexpr size_t kMaxBatchIdLength = 64;
inline constexpr size_t kMaxMessageLength = 1000;     // a crash's message
inline constexpr size_t kMaxStackLength = 16384;      // a crash's stack trace
inline constexpr int kMaxDepth = 8;                   // nesting of the JSON, unknown fields included
inline constexpr int64_t kMaxTime = 253402300799999;  // 9999-12-31T23:59:59.999Z

struct Param {
    std::string name;
    std::variant<std::string, double> value;
    bool operator==(const Param&) const = default;
};

struct Event {
    std::string name;
    int64_t time = 0;
    std::vector<Param> params;  // analytics, in the order sent
    std::string message;        // crashes
    std::string stack;          // crashes
    bool fatal = false;         // crashes
    bool operator==(const Event&) const = default;
};

struct Batch {
    Kind kind = Kind::Analytics;
    std::string batchId;
    std::string app;
    std::string userId;     // attribution: the customer user id
    std::string sessionId;  // empty for attribution
    std::vector<Event> events;
    bool operator==(const Batch&) const = default;
};

struct ParseResult {
    std::optional<Batch> batch;  // set when accepted
    int status = 200;            // 400 or 413 when refused
    std::string reason;          // why it was refused
};

ParseResult ParseBatch(Kind kind, std::string_view body);
// The batch as the client sends it; ParseBatch reads it back to the same batch.
std::string WriteBatch(const Batch& batch);

// Whether `name` is 1 to kMaxNameLength characters of [A-Za-z0-9_].
bool IsValidName(std::string_view name);
// UTF-8 characters in `text` (bytes that do not continue a character).
size_t CharacterCount(std::string_view text);

}  // namespace server
