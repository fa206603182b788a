/*
 * Turns the bytes of a commit into a list of DocWrite and back. ParseCommit calls ReadCommit,
 * which caps the body, parses it with a depth limit and passes each entry to ReadWrite, which
 * reads its path through ReadPath and ParseDocPath. A broken rule at any depth throws Refusal, and
 * ParseCommit turns that into a status and a reason, so one bad write refuses the whole commit.
 */
#include "server/Documents.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

using Json = nlohmann::ordered_json;

// Thrown by Refuse and caught only in ParseCommit, so it does not leave this code.
struct Refusal {
    int status;
    std::string reason;
};
// Thrown from the parse callback. It is not a Json::exception, so ReadCommit can tell excessive
// nesting (413) from malformed JSON (400).
struct TooDeep {};

[[noreturn]] void Refuse(std::string reason, int status = 400) {
    throw Refusal{status, std::move(reason)};
}

// Spelled out for ASCII because std::isalnum depends on the locale and is undefined for negative
// char values.
bool IsAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Levels of lists and objects in `value`, itself included (a number is 0).
int Depth(const Json& value) {
    if (!value.is_structured()) return 0;
    int deepest = 0;
    // {"a": [1]} has depth 2: the number is 0, the list 1, the object 2. The recursion is bounded
    // because ReadCommit has already limited the nesting while parsing.
    for (const auto& item : value) deepest = std::max(deepest, Depth(item));
    return deepest + 1;
}

// `where` ends with a dot, so a reason reads like "writes[0].set.path is missing".
DocPath ReadPath(const Json& object, const std::string& where) {
    auto it = object.find("path");
    if (it == object.end()) Refuse(where + "path is missing");
    DocPath path;
    if (!it->is_string() || !ParseDocPath(it->get_ref<const std::string&>(), &path))
        Refuse(where + "path must be AllUsers/<user id>/Data/<Name>, Name of 1 to " +
               std::to_string(kMaxDocNameLength) + " of A-Z a-z 0-9 _");
    return path;
}

DocWrite ReadWrite(const Json& item, size_t index) {
    const std::string where = "writes[" + std::to_string(index) + "]";
    // Exactly one key is allowed, so an entry with both "set" and "delete", or with an extra key
    // beside them, is refused.
    if (!item.is_object() || item.size() != 1 || (!item.contains("set") && !item.contains("delete")))
        Refuse(where + " must be {\"set\": ...} or {\"delete\": ...}");
    DocWrite write;
    if (auto set = item.find("set"); set != item.end()) {
        if (!set->is_object()) Refuse(where + ".set must be an object");
        write.path = ReadPath(*set, where + ".set.");
        auto fields = set->find("fields");
        if (fields == set->end()) Refuse(where + ".set.fields is missing");
        if (!fields->is_object()) Refuse(where + ".set.fields must be an object");
        // The number of fields and the depth are checked before the fields are written out as
        // text.
        if (fields->size() > kMaxDocumentFields)
            Refuse(where + " has more than " + std::to_string(kMaxDocumentFields) + " fields", 413);
        if (Depth(*fields) > kMaxDocumentDepth)
            Refuse(where + " is nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels", 413);
        // The size cap applies to this compact text, the form that is stored, so whitespace the
        // client sent does not count. The ordered Json type keeps the keys in the order sent.
        write.fields = fields->dump();
        if (write.fields.size() > kMaxDocumentBytes)
            Refuse(where + " is larger than " + std::to_string(kMaxDocumentBytes) + " bytes", 413);
    } else {
        const Json& del = item["delete"];
        if (!del.is_object()) Refuse(where + ".delete must be an object");
        write.op = DocWrite::Op::Delete;
        write.path = ReadPath(del, where + ".delete.");
    }
    return write;
}

std::vector<DocWrite> ReadCommit(std::string_view body) {
    // Checked before parsing, so an oversized body costs no parse.
    if (body.size() > kMaxCommitBytes)
        Refuse("body larger than " + std::to_string(kMaxCommitBytes) + " bytes", 413);
    // Root, writes, a write, its set and the fields come before a document's own levels; the
    // bound stops a body of brackets while it is read, the exact cap is checked per document.
    constexpr int kParseDepth = 4 + kMaxDocumentDepth + 1;
    Json root;
    try {
        root = Json::parse(body, [](int depth, Json::parse_event_t, Json&) {
            // The bound is 4 + 6 + 1 = 11. It is looser than the cap on a document, which
            // ReadWrite then applies exactly.
            if (depth > kParseDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        Refuse("a document is nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels", 413);
    } catch (const Json::exception&) {
        Refuse("not valid JSON");
    }
    // The shape is checked from the outside in, since each lookup relies on the type tested just
    // before it.
    if (!root.is_object()) Refuse("the commit must be a JSON object");
    auto writes = root.find("writes");
    if (writes == root.end()) Refuse("writes is missing");
    if (!writes->is_array()) Refuse("writes must be a list");
    if (writes->empty()) Refuse("writes is empty");
    if (writes->size() > kMaxWrites)
        Refuse("more than " + std::to_string(kMaxWrites) + " writes in one commit", 413);
    std::vector<DocWrite> out;
    out.reserve(writes->size());
    for (size_t i = 0; i < writes->size(); ++i) out.push_back(ReadWrite((*writes)[i], i));
    return out;
}

}  // namespace

// "AllUsers/u1/Data/Save_1" gives userId "u1" and name "Save_1". `*path` is written only when the
// whole text has passed.
bool ParseDocPath(std::string_view text, DocPath* path) {
    constexpr std::string_view kRoot = "AllUsers/";
    constexpr std::string_view kData = "/Data/";
    if (!text.starts_with(kRoot)) return false;
    text.remove_prefix(kRoot.size());
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    const std::string_view user = text.substr(0, slash);
    if (user.empty() || user.size() > kMaxUserIdLength) return false;
    for (char c : user)
        if (!IsAlnum(c)) return false;
    // The slash itself stays in the text because kData begins with one.
    text.remove_prefix(slash);
    if (!text.starts_with(kData)) return false;
    text.remove_prefix(kData.size());
    if (text.empty() || text.size() > kMaxDocNameLength) return false;
    // A slash fails this test too, so a longer path is refused.
    for (char c : text)
        if (!IsAlnum(c) && c != '_') return false;
    path->userId = std::string(user);
    path->name = std::string(text);
    return true;
}

CommitResult ParseCommit(std::string_view body) {
    CommitResult result;
    try {
        result.writes = ReadCommit(body);
    } catch (const Refusal& refusal) {
        // `writes` stays unset here, which is how a caller sees the refusal; on success status and
        // reason keep their defaults.
        result.status = refusal.status;
        result.reason = refusal.reason;
    }
    return result;
}

std::string WriteCommit(const std::vector<DocWrite>& writes) {
    Json list = Json::array();
    for (const DocWrite& w : writes) {
        // The fields are parsed again so that they nest as an object and not as a quoted string.
        // They must therefore hold valid JSON, otherwise Json::parse throws.
        if (w.op == DocWrite::Op::Set)
            list.push_back({{"set", {{"path", w.path.Text()}, {"fields", Json::parse(w.fields)}}}});
        else
            list.push_back({{"delete", {{"path", w.path.Text()}}}});
    }
    return Json{{"writes", std::move(list)}}.dump();
}

}  // namespace server
