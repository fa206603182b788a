#pragma once
// Players' cloud documents: their paths and the commits that write them. A commit is read from
// outside bytes, so its form and every cap are checked here before anything is stored; a refusal
// names its reason and carries the status the client gets (400, or 413 past a cap).
//
//   path    "AllUsers/<user id>/Data/<Name>", Name of 1 to 64 of [A-Za-z0-9_]
//   commit  {"writes": [{"set": {"path": P, "fields": {...}}} | {"delete": {"path": P}}, ...]}
//
// A document is a JSON object of any values; numbers keep their type (integers exact to 64 bits).
// Which player may touch a path is the server's check, not the reader's.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

inline constexpr size_t kMaxDocumentBytes = 1u << 20;  // the fields as stored (compact JSON)
inline constexpr size_t kMaxDocumentFields = 4000;     // keys of the fields object
inline constexpr int kMaxDocumentDepth = 6;            // the fields object is level 1
inline constexpr size_t kMaxWrites = 16;
inline constexpr size_t kMaxDocNameLength = 64;
inline constexpr size_t kMaxUserIdLength = 64;
// Room for a full batch of the largest documents with their paths.
inline constexpr size_t kMaxCommitBytes = kMaxWrites * (kMaxDocumentBytes + 4096);

struct DocPath {
    std::string userId;
    std::string name;
    std::string Text() const { return "AllUsers/" + userId + "/Data/" + name; }
    bool operator==(const DocPath&) const = default;
};

// Reads exactly "AllUsers/<id>/Data/<Name>" (id 1 to 64 of [A-Za-z0-9]); false for any other text,
// so "..", empty parts, further slashes and escapes never name a document.
bool ParseDocPath(std::string_view text, DocPath* path);

struct DocWrite {
    enum class Op { Set, Delete };
    Op op = Op::Set;
    DocPath path;
    std::string fields;  // Set: the document as compact JSON
    bool operator==(const DocWrite&) const = default;
};

struct CommitResult {
    std::optional<std::vector<DocWrite>> writes;  // set when accepted, in the order sent
    int status = 200;                             // 400 or 413 when refused
    std::string reason;
};

CommitResult ParseCommit(std::string_view body);
// The commit as the client sends it; ParseCommit reads it back to the same writes.
std::string WriteCommit(const std::vector<DocWrite>& writes);

}  // namespace server
