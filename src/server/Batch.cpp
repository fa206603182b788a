/*
 * Turns a posted JSON body into a checked Batch, and writes a Batch back out as JSON. ParseBatch
 * hands the body to ReadBatch, which checks its size, parses it, checks the fields of the batch
 * itself and then has ReadEvent read the events one by one. Input that fails a check is reported
 * by throwing a Refusal, so the first failed check ends the reading, and ParseBatch turns it into
 * a status and a reason. WriteBatch spells the same field names for each kind, so a field changed
 * on one side has to change on the other too.
 */
#include "server/Batch.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace server {

namespace {

using Json = nlohmann::ordered_json;

struct Refusal {
    int status;
    std::string reason;
};

// Thrown out of the parser's callback to stop a parse midway. It does not derive from
// Json::exception, which lets ReadBatch tell deep nesting from broken JSON.
struct TooDeep {};

// Ends the reading by throwing, so the lines after a failed check can rely on what was checked,
// such as a pointer from Field not being null.
[[noreturn]] void Refuse(std::string reason, int status = 400) {
    throw Refusal{status, std::move(reason)};
}

// Null means the key is absent. A key sent as JSON null gives a pointer to a null value, which the
// caller has to test for itself. The pointer leads into `object` and must not outlive it.
const Json* Field(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// A missing optional field reads as empty text, but a field that is present must be a string, so
// null is refused even for an optional one. The limit counts characters: 100 letters of two bytes
// each still pass a limit of 100.
std::string Text(const Json& object, const char* name, size_t maxCharacters, bool required,
                 const std::string& where) {
    const Json* value = Field(object, name);
    if (!value) {
        if (required) Refuse(where + std::string(name) + " is missing");
        return {};
    }
    if (!value->is_string()) Refuse(where + std::string(name) + " must be text");
    const auto& text = value->get_ref<const std::string&>();
    if (CharacterCount(text) > maxCharacters)
        Refuse(where + std::string(name) + " is longer than " + std::to_string(maxCharacters) +
               " characters");
    return text;
}

bool IsBatchIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

// `index` serves the reasons alone: with index 3, an event without a name is refused as
// "events[3].name is missing".
Event ReadEvent(Kind kind, const Json& item, size_t index) {
    const std::string where = "events[" + std::to_string(index) + "].";
    if (!item.is_object()) Refuse("events[" + std::to_string(index) + "] must be an object");
    Event event;
    const Json* name = Field(item, "name");
    if (!name) Refuse(where + "name is missing");
    if (!name->is_string() || !IsValidName(name->get_ref<const std::string&>()))
        Refuse(where + "name must be 1 to " + std::to_string(kMaxNameLength) + " of A-Z a-z 0-9 _");
    event.name = name->get<std::string>();

    const Json* time = Field(item, "time");
    if (!time) Refuse(where + "time is missing");
    // Only numbers written as integers pass; 1000.0 and 1e3 parse as floating point and are
    // refused. An unsigned value is compared as uint64_t first, because one past the int64_t range
    // has no faithful int64_t to compare.
    if (!time->is_number_integer() ||
        (time->is_number_unsigned() && time->get<uint64_t>() > uint64_t(kMaxTime)) ||
        time->get<int64_t>() < 0 || time->get<int64_t>() > kMaxTime)
        Refuse(where + "time must be whole milliseconds since 1970");
    event.time = time->get<int64_t>();

    if (kind == Kind::Analytics) {
        // Params sent as null count as not sent, and the event keeps an empty list.
        if (const Json* params = Field(item, "params"); params && !params->is_null()) {
            if (!params->is_object()) Refuse(where + "params must be an object");
            if (params->size() > kMaxParams)
                Refuse(where + "params has more than " + std::to_string(kMaxParams) + " parameters");
            for (const auto& [key, value] : params->items()) {
                if (!IsValidName(key))
                    Refuse(where + "params: a name must be 1 to " + std::to_string(kMaxNameLength) +
                           " of A-Z a-z 0-9 _");
                Param param{key, std::string()};
                if (value.is_string()) {
                    const auto& text = value.get_ref<const std::string&>();
                    if (CharacterCount(text) > kMaxValueLength)
                        Refuse(where + "params." + key + " is longer than " +
                               std::to_string(kMaxValueLength) + " characters");
                    param.value = text;
                } else if (value.is_number()) {
                    // Integers become doubles as well, so 5 is held as 5.0.
                    const double number = value.get<double>();
                    if (!std::isfinite(number)) Refuse(where + "params." + key + " is not a finite number");
                    param.value = number;
                } else {
                    Refuse(where + "params." + key + " must be text or a number");
                }
                event.params.push_back(std::move(param));
            }
        }
    } else if (kind == Kind::Crashes) {
        event.message = Text(item, "message", kMaxMessageLength, false, where);
        event.stack = Text(item, "stack", kMaxStackLength, false, where);
        if (const Json* fatal = Field(item, "fatal"); fatal && !fatal->is_null()) {
            if (!fatal->is_boolean()) Refuse(where + "fatal must be true or false");
            event.fatal = fatal->get<bool>();
        }
    }
    return event;
}

Batch ReadBatch(Kind kind, std::string_view body) {
    // Comes before the parse, so an oversized body is turned away without building a JSON tree
    // from it.
    if (body.size() > kMaxBodyBytes)
        Refuse("body larger than " + std::to_string(kMaxBodyBytes) + " bytes", 413);
    Json root;
    try {
        // The depth is capped while parsing, so a body of nested brackets costs no more than its size.
        root = Json::parse(body, [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        Refuse("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const Json::exception&) {
        Refuse("not valid JSON");
    }
    if (!root.is_object()) Refuse("the batch must be a JSON object");
    Batch batch;
    batch.kind = kind;
    batch.batchId = Text(root, "batch_id", kMaxBatchIdLength, true, "");
    // Text accepts an empty string, so the batch id needs this test of its own; an empty app or
    // user_id is let through.
    if (batch.batchId.empty()) Refuse("batch_id is empty");
    for (char c : batch.batchId)
        if (!IsBatchIdChar(c)) Refuse("batch_id must be of A-Z a-z 0-9 _ - . :");
    batch.app = Text(root, "app", kMaxValueLength, true, "");
    if (kind == Kind::Attribution) {
        batch.userId = Text(root, "customer_user_id", kMaxValueLength, true, "");
    } else {
        batch.userId = Text(root, "user_id", kMaxValueLength, true, "");
        batch.sessionId = Text(root, "session_id", kMaxValueLength, true, "");
    }
    const Json* events = Field(root, "events");
    if (!events) Refuse("events is missing");
    if (!events->is_array()) Refuse("events must be a list");
    // The count is checked before space is reserved and before any event is read.
    if (events->size() > kMaxEvents)
        Refuse("more than " + std::to_string(kMaxEvents) + " events in one batch", 413);
    if (events->empty()) Refuse("events is empty");
    batch.events.reserve(events->size());
    for (size_t i = 0; i < events->size(); ++i) batch.events.push_back(ReadEvent(kind, (*events)[i], i));
    return batch;
}

}  // namespace

std::string_view KindName(Kind kind) {
    switch (kind) {
        case Kind::Analytics:
            return "analytics";
        case Kind::Attribution:
            return "attribution";
        case Kind::Crashes:
            return "crashes";
    }
    return "analytics";
}

// Compares with KindName's own spellings, so the match is exact and case-sensitive. A new kind has
// to be added to this list as well as to the switch there.
std::optional<Kind> KindFromName(std::string_view name) {
    for (Kind kind : {Kind::Analytics, Kind::Attribution, Kind::Crashes})
        if (KindName(kind) == name) return kind;
    return std::nullopt;
}

// The length is taken in bytes, which equals characters here because the allowed set is plain
// ASCII.
bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Skips continuation bytes, those of the form 10xxxxxx. For "é", bytes C3 A9, C3 counts and A9
// does not (A9 & C0 is 80), giving 1.
size_t CharacterCount(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// On a refusal `batch` stays unset and status and reason are filled; on success the status keeps
// its default of 200.
ParseResult ParseBatch(Kind kind, std::string_view body) {
    ParseResult result;
    try {
        result.batch = ReadBatch(kind, body);
    } catch (const Refusal& refusal) {
        result.status = refusal.status;
        result.reason = refusal.reason;
    }
    return result;
}

std::string WriteBatch(const Batch& batch) {
    Json root;
    root["batch_id"] = batch.batchId;
    root["app"] = batch.app;
    if (batch.kind == Kind::Attribution) {
        root["customer_user_id"] = batch.userId;
    } else {
        root["user_id"] = batch.userId;
        root["session_id"] = batch.sessionId;
    }
    // Starting from an explicit array, like the explicit object for params below, makes an empty
    // one print as [] or {} and not as null, which ReadBatch would refuse for events.
    Json events = Json::array();
    for (const Event& e : batch.events) {
        Json item;
        item["name"] = e.name;
        item["time"] = e.time;
        if (batch.kind == Kind::Analytics) {
            Json params = Json::object();
            // The visit writes the value as text or as a number, whichever it holds. The JSON
            // object keeps insertion order, so the params come back in the same order, which
            // Batch's equality depends on.
            for (const Param& p : e.params) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
            item["params"] = std::move(params);
        } else if (batch.kind == Kind::Crashes) {
            item["message"] = e.message;
            item["stack"] = e.stack;
            item["fatal"] = e.fatal;
        }
        events.push_back(std::move(item));
    }
    root["events"] = std::move(events);
    return root.dump();
}

}  // namespace server
