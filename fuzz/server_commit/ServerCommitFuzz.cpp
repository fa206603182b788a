// Feeds arbitrary bytes to server::ParseCommit, the reader of every commit a player posts. A
// refusal must carry 400 or 413 and a reason; an accepted commit must keep every cap and name only
// well-formed paths, and written back (WriteCommit) must read again to the same writes.
//
// Seeds are written by the target itself: TESSAVEL_FUZZ_SEEDS=<folder> tessavel_server_commit_fuzz.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/Documents.h"

namespace {

// The server has no engine, so it does not share fuzz/support's helpers; this is their seed writer.
void WriteSeedsIfAsked() {
    const char* folder = std::getenv("TESSAVEL_FUZZ_SEEDS");
    if (!folder || !*folder) return;
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"set.json",
         R"({"writes":[{"set":{"path":"AllUsers/u1/Data/AllModel","fields":{"UserData.Gold":120,)"
         R"("SaveData.TimeStamp":1798700000123,"UserData.ShowAd":false,"UserData.NickName":"Ana",)"
         R"("FragmentData.UnlockCollectionIdList":[1,2],"UserData.HeadList":[{"HeadFrameId":3,"EndTime":9}]}}}]})"},
        {"set-and-delete.json",
         R"({"writes":[{"set":{"path":"AllUsers/u1/Data/Device","fields":{"Device.Id":"1798"}}},)"
         R"({"delete":{"path":"AllUsers/u1/Data/AllModel"}}]})"},
        {"numbers.json",
         R"({"writes":[{"set":{"path":"AllUsers/u1/Data/N","fields":{"a":18446744073709551615,)"
         R"("b":-9223372036854775808,"c":1e308,"d":0.1,"e":null,"f":{"17":[[[1]]]}}}}]})"},
        {"bad-path.json", R"({"writes":[{"delete":{"path":"AllUsers/u/Data/../../x"}}]})"},
    };
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds) {
        std::FILE* f = std::fopen((std::filesystem::path(folder) / name).c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
        std::fclose(f);
    }
    std::printf("wrote %zu seeds to %s\n", seeds.size(), folder);
    std::exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    server::CommitResult parsed = server::ParseCommit(body);
    if (!parsed.writes) {
        if ((parsed.status != 400 && parsed.status != 413) || parsed.reason.empty()) std::abort();
        return 0;
    }
    if (parsed.status != 200 || !parsed.reason.empty()) std::abort();
    const auto& writes = *parsed.writes;
    if (writes.empty() || writes.size() > server::kMaxWrites) std::abort();
    for (const server::DocWrite& w : writes) {
        server::DocPath again;
        if (!server::ParseDocPath(w.path.Text(), &again) || again != w.path) std::abort();
        if (w.op == server::DocWrite::Op::Set) {
            if (w.fields.empty() || w.fields.front() != '{' || w.fields.size() > server::kMaxDocumentBytes)
                std::abort();
        } else if (!w.fields.empty()) {
            std::abort();
        }
    }
    server::CommitResult back = server::ParseCommit(server::WriteCommit(writes));
    if (!back.writes || *back.writes != writes) std::abort();
    return 0;
}
