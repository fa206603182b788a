// Feeds arbitrary bytes to the bundle archive reader as a file. An archive it opens must tile the
// file exactly with its entries, name only confined keys, give back each entry's bytes, and write
// back to an archive that opens with the same table.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetKey.h"
#include "engine/assets/BundleArchive.h"
#include "support/FuzzSupport.h"

namespace {

using engine::BundleArchive;
using Files = std::vector<std::pair<std::string, std::string>>;

// Write only produces a file, so each seed goes through the same scratch file and comes back as a
// string before the next one overwrites it.
std::string Archive(const Files& files) {
    auto path = fuzz_support::ScratchFolder("bundle") / "seed.bundle";
    std::string error;
    if (!BundleArchive::Write(path, files, error)) std::abort();
    return fuzz_support::ReadFileOrDie(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    // Tested here as well, because the archives are arguments and would otherwise be built on
    // every start.
    if (std::getenv("TESSAVEL_FUZZ_SEEDS")) {
        fuzz_support::WriteSeedsIfAsked({
            {"empty.bundle", Archive({})},
            {"scene.bundle", Archive({{"Res/Prefabs/Scene.prefab.json", R"({"name": "Scene"})"},
                                      {"Res/Textures/cover.png", "cover"},
                                      {"Res/empty.txt", ""}})},
        });
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz_support::ScratchFolder("bundle");
    const auto path = folder / "input.bundle";
    fuzz_support::WriteFileOrDie(path, data, size);
    BundleArchive archive;
    std::string error;
    if (!archive.Open(path, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    Files files;
    // Next is where the coming entry must start. With no entries it is already the file size, so
    // the final check holds. An entry at offset 40 with size 5 moves it to 45.
    uint64_t next = archive.entries().empty() ? size : archive.entries().front().offset;
    for (const auto& e : archive.entries()) {
        std::string normal, why;
        if (!engine::NormalizeKey(e.path, normal, why) || normal != e.path) std::abort();
        // The offset is checked first so that size - e.offset can't wrap. Comparing with that
        // difference also avoids the sum of offset and size, which could overflow.
        if (e.offset != next || e.offset > size || e.size > size - e.offset) std::abort();
        next = e.offset + e.size;
        std::string bytes;
        if (!archive.Read(e, bytes, error)) std::abort();
        // Reads the input directly, which is in bounds only because of the check above.
        if (bytes != std::string(reinterpret_cast<const char*>(data) + e.offset, e.size)) std::abort();
        files.emplace_back(e.path, std::move(bytes));
    }
    // The last entry must end where the file ends, so no bytes may trail it.
    if (next != size) std::abort();

    const auto rewritten = folder / "rewritten.bundle";
    if (!BundleArchive::Write(rewritten, files, error)) std::abort();
    BundleArchive again;
    if (!again.Open(rewritten, error) || again.entries().size() != files.size()) std::abort();
    // Compared by index, so Write must keep the order of the files.
    for (size_t i = 0; i < files.size(); ++i)
        if (again.entries()[i].path != files[i].first || again.entries()[i].size != files[i].second.size())
            std::abort();
    return 0;
}
