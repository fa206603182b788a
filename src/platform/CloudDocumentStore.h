#pragma once
// The cloud document store: documents named by a path ("AllUsers/<user id>/Data/AllModel"), each a
// flat map of fields. A read answers the fields, that the document does not exist (told apart from
// a failure), a failure with its message, or that it was cancelled; a commit writes a batch of sets
// (the document becomes exactly the map given) and deletes, all or nothing. Every answer arrives on
// the main thread, on a later frame. A phone build brings the platform's own store behind this; the
// desktop's is platform/desktop/account/HttpDocumentStore.
//
// Field values: integers (a store may answer any integer as 64 bits; the reader narrows to its
// field), booleans, text, lists of integers, lists of small maps, and maps keyed by decimal text.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

using DocumentFields = std::unordered_map<std::string, nlohmann::json>;

struct DocumentRead {
    enum class Outcome { Found, Missing, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    DocumentFields fields;  // Found
    std::string message;    // Failed: why
};

struct DocumentWrite {
    enum class Op { Set, Delete };
    Op op = Op::Set;
    std::string path;
    DocumentFields fields;  // Set: the whole document

    static DocumentWrite Set(std::string path, DocumentFields fields) {
        return {Op::Set, std::move(path), std::move(fields)};
    }
    static DocumentWrite Delete(std::string path) { return {Op::Delete, std::move(path), {}}; }
};

struct DocumentCommit {
    enum class Outcome { Succeeded, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    std::string message;  // Failed: why
};

class ICloudDocumentStore {
public:
    using ReadDone = std::function<void(const DocumentRead&)>;
    using CommitDone = std::function<void(const DocumentCommit&)>;
    virtual ~ICloudDocumentStore() = default;
    // `done` runs once, on the main thread, on a later frame.
    virtual void Read(const std::string& path, ReadDone done) = 0;
    // The writes land together or not at all; `done` runs once, on a later frame.
    virtual void Commit(std::vector<DocumentWrite> writes, CommitDone done) = 0;
};

// No cloud store: every read and commit fails.
class NoCloudDocumentStore final : public ICloudDocumentStore {
public:
    static constexpr const char* kMessage = "no cloud store";
    void Read(const std::string& path, ReadDone done) override;
    void Commit(std::vector<DocumentWrite> writes, CommitDone done) override;
};

namespace CloudDocumentStore {
ICloudDocumentStore& Current();
// Null restores NoCloudDocumentStore. The caller keeps `store` alive while installed.
void Install(ICloudDocumentStore* store);
}  // namespace CloudDocumentStore

}  // namespace platform
