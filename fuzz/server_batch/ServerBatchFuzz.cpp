// Feeds arbitrary bytes to server::ParseBatch, the reader of every batch a client posts. The first
// byte picks the kind. A refusal must carry 400 or 413 and a reason; an accepted batch must keep
// every cap, and written back (WriteBatch) must read again to the same records.
//
// Seeds are written by the target itself: TESSAVEL_FUZZ_SEEDS=<folder> tessavel_server_batch_fuzz.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/Batch.h"

namespace {

using server::Kind;

// The server has no engine, so it does not share fuzz/support's helpers; this is their seed writer.
void WriteSeedsIfAsked() {
    // An unset or empty variable means a normal run, and the function returns without touching the
    // disk.
    const char* folder = std::getenv("TESSAVEL_FUZZ_SEEDS");
    if (!folder || !*folder) return;
    // Each seed starts with the selector byte that LLVMFuzzerTestOneInput takes off, followed by
    // the JSON body. Without that byte the opening brace would be consumed as the selector and the
    // rest would no longer be the intended JSON.
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"analytics.bin",
         std::string(1, '\0') +
             R"({"batch_id":"b1","app":"tessavel","user_id":"u","session_id":"s","events":[)"
             R"({"name":"level_start","params":{"level":"3","value":1.99},"time":1767000000000},)"
             R"({"name":"level_end","time":1}]})"},
        {"attribution.bin",
         std::string(1, '\1') +
             R"({"batch_id":"a-1","app":"tessavel","customer_user_id":"u","events":[{"name":"noads_buy","time":5}]})"},
        {"crashes.bin",
         std::string(1, '\2') +
             R"({"batch_id":"c:1","app":"tessavel","user_id":"u","session_id":"s","events":[)"
             R"({"name":"uncaught_exception","message":"boom \u00e9","stack":"at A\nat B","fatal":true,"time":9}]})"},
        {"unknown-fields.bin",
         std::string(1, '\0') +
             R"({"x":[[1]],"batch_id":"b","app":"t","user_id":"","session_id":"","events":[{"name":"n","time":0,"y":{}}]})"},
    };
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds) {
        std::FILE* f = std::fopen((std::filesystem::path(folder) / name).c_str(), "wb");
        // A file that can't be opened and a short write both abort, so a truncated seed is not
        // left behind unnoticed.
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
        std::fclose(f);
    }
    std::printf("wrote %zu seeds to %s\n", seeds.size(), folder);
    // Exiting here, inside LLVMFuzzerInitialize, keeps the fuzzer from starting after a run that
    // was only meant to write seeds.
    std::exit(0);
}

// Runs on accepted batches only. The batch id is measured in bytes with size(), the other texts
// through CharacterCount. Only the id and the event list must be non-empty; an empty app, user id
// or session id passes.
void CheckCaps(const server::Batch& b) {
    using namespace server;
    if (b.batchId.empty() || b.batchId.size() > kMaxBatchIdLength ||
        CharacterCount(b.app) > kMaxValueLength || CharacterCount(b.userId) > kMaxValueLength ||
        CharacterCount(b.sessionId) > kMaxValueLength || b.events.empty() || b.events.size() > kMaxEvents)
        std::abort();
    for (const Event& e : b.events) {
        // Both ends of the time range are valid: 0 and kMaxTime pass, -1 and kMaxTime + 1 abort.
        if (!IsValidName(e.name) || e.time < 0 || e.time > kMaxTime || e.params.size() > kMaxParams ||
            CharacterCount(e.message) > kMaxMessageLength || CharacterCount(e.stack) > kMaxStackLength)
            std::abort();
        // Fields that belong to another kind must stay at their empty values: params are for
        // analytics, while message, stack and fatal are for crashes. An attribution event may
        // therefore carry none of them.
        if (b.kind != Kind::Analytics && !e.params.empty()) std::abort();
        if (b.kind != Kind::Crashes && (!e.message.empty() || !e.stack.empty() || e.fatal)) std::abort();
        for (const Param& p : e.params) {
            if (!IsValidName(p.name)) std::abort();
            // Only string values have a length cap; for another alternative get_if gives null and
            // the check is skipped.
            if (const auto* text = std::get_if<std::string>(&p.value);
                text && CharacterCount(*text) > kMaxValueLength)
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The remainder keeps the value within 0 to 2 whatever the byte is; 7 selects the same kind as
    // 1.
    const Kind kind = static_cast<Kind>(data[0] % 3);
    // A one-byte input gives an empty body, which still goes to the parser.
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    server::ParseResult parsed = server::ParseBatch(kind, body);
    if (!parsed.batch) {
        if ((parsed.status != 400 && parsed.status != 413) || parsed.reason.empty()) std::abort();
        return 0;
    }
    if (parsed.status != 200 || !parsed.reason.empty() || parsed.batch->kind != kind) std::abort();
    CheckCaps(*parsed.batch);
    const std::string written = server::WriteBatch(*parsed.batch);
    server::ParseResult again = server::ParseBatch(kind, written);
    // The comparison is between the two parsed batches, not between the input and the written
    // text, since the input may differ in spacing or hold unknown fields. The batch is tested for
    // presence before it is dereferenced.
    if (!again.batch || *again.batch != *parsed.batch) std::abort();
    return 0;
}
