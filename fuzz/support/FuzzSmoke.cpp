// Runs one fuzz target once over its seeds, for the test suite: the target's own seeds (written by
// its LLVMFuzzerInitialize when TESSAVEL_FUZZ_SEEDS names a folder, in a child process since the
// target exits after writing them) and every file of the folders named after it. A crash or an
// abort on a seed fails the run, and so does a target without any seed.
//
//   tessavel_fuzz_smoke <target> [seed folder ...]
//
// Everything the target writes to the temporary folder stays in a folder of the run's own, removed
// at the end.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/FuzzSmoke.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The target's own seeds, written into `folder` by a child process; false when the child failed.
bool WriteOwnSeeds(const fuzz_smoke::Target& target, const fs::path& folder, int argc, char** argv) {
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::setenv("TESSAVEL_FUZZ_SEEDS", folder.c_str(), 1);
        target.initialize(&argc, &argv);
        // A target that has no seeds of its own comes back here.
        std::fflush(nullptr);
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <target> [seed folder ...]\n", argv[0]);
        return 2;
    }
    const fuzz_smoke::Target* target = nullptr;
    for (const auto* t = fuzz_smoke::kTargets; t->name; ++t)
        if (std::strcmp(t->name, argv[1]) == 0) target = t;
    if (!target) {
        std::fprintf(stderr, "no fuzz target %s\n", argv[1]);
        return 2;
    }

    std::string scratchTemplate = (fs::temp_directory_path() / "tessavel-fuzz-smoke-XXXXXX").string();
    if (!::mkdtemp(scratchTemplate.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path scratch = scratchTemplate;
    const fs::path seedFolder = scratch / "seeds";
    fs::create_directories(seedFolder);
    fs::create_directories(scratch / "tmp");
    ::setenv("TMPDIR", (scratch / "tmp").c_str(), 1);
    ::unsetenv("TESSAVEL_FUZZ_SEEDS");

    int status = 0;
    if (!WriteOwnSeeds(*target, seedFolder, argc, argv)) {
        std::fprintf(stderr, "%s: writing its seeds failed\n", target->name);
        status = 1;
    }
    std::vector<fs::path> seeds = FilesBelow(seedFolder);
    for (int i = 2; i < argc; ++i) {
        auto more = FilesBelow(argv[i]);
        if (more.empty()) std::fprintf(stderr, "%s: no seeds in %s\n", target->name, argv[i]);
        seeds.insert(seeds.end(), more.begin(), more.end());
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no seeds\n", target->name);
        status = 1;
    }

    if (status == 0) {
        target->initialize(&argc, &argv);
        // The empty input first: every reader meets it.
        target->testOneInput(reinterpret_cast<const std::uint8_t*>(""), 0);
        for (const auto& seed : seeds) {
            const std::string bytes = ReadAll(seed);
            // A heap copy of the exact size, so a read past the end is caught as under the fuzzer.
            std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
            if (input.empty()) continue;
            target->testOneInput(input.data(), input.size());
        }
        std::printf("%s: %zu seeds ran\n", target->name, seeds.size());
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return status;
}
