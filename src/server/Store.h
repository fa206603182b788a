#pragma once
// Where the server keeps what clients post. The handlers see only this interface, so another
// backend can take the SQLite one's place without touching them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/AccountStore.h"
#include "server/Batch.h"

namespace server {

// A store that cannot do its work; the message says why, and never holds a client's data.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A store that could not do this request now but may do the next one (a lost connection, a
// conflict that outlasted its retries): nothing of the request was kept. Answered 503.
class StoreBusy : public StoreError {
public:
    using StoreError::StoreError;
};

struct AddResult {
    bool duplicate = false;  // a batch of the same kind and id was stored before: nothing stored now
    size_t stored = 0;       // events stored by this call
};

// One stored event with the batch it came in.
struct Record {
    Kind kind = Kind::Analytics;
    std::string batchId, app, userId, sessionId;
    int64_t received = 0;  // milliseconds since 1970 when the server stored it
    Event event;
};

struct Query {
    std::optional<Kind> kind;  // none: every kind
    std::string name;          // empty: every name
    size_t last = 0;           // 0: every record; else only the last this many
};

class Store : public AccountStore {
public:
    virtual ~Store() = default;
    // Stores a batch and its events at once, or nothing when its id was stored before. Safe to call
    // from several threads. Throws StoreError.
    virtual AddResult Add(const Batch& batch, int64_t receivedMs) = 0;
    // The matching records, oldest first. Throws StoreError.
    virtual std::vector<Record> Find(const Query& query) = 0;
};

// A record as one line of JSON, what `tessavel-server events` prints.
std::string RecordLine(const Record& record);
// An analytics event's parameters as the stores keep them (a JSON object), and back.
std::string ParamsText(const std::vector<Param>& params);
std::vector<Param> ParamsFrom(const std::string& text);

}  // namespace server
