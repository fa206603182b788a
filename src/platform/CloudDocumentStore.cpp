/*
 * Answers the installed document store, or one that fails each read and commit through a callback
 * queued with RunNextFrame, so callers meet the same delayed order of events either way.
 */
#include "platform/CloudDocumentStore.h"

#include <utility>

#include "platform/PurchaseService.h"

namespace platform {

namespace {
ICloudDocumentStore* g_store = nullptr;
}  // namespace

void NoCloudDocumentStore::Read(const std::string&, ReadDone done) {
    // The callback is moved into the queued task because the parameter is gone by then.
    RunNextFrame([done = std::move(done)] {
        if (done) done({DocumentRead::Outcome::Failed, {}, kMessage});
    });
}

void NoCloudDocumentStore::Commit(std::vector<DocumentWrite>, CommitDone done) {
    RunNextFrame([done = std::move(done)] {
        if (done) done({DocumentCommit::Outcome::Failed, kMessage});
    });
}

ICloudDocumentStore& CloudDocumentStore::Current() {
    static NoCloudDocumentStore neutral;
    return g_store ? *g_store : neutral;
}

void CloudDocumentStore::Install(ICloudDocumentStore* store) {
    g_store = store;
}

}  // namespace platform
