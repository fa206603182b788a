// Feeds arbitrary bytes to the record reader for every root shape the game stores. Whatever reads
// back must write, read and write again to the same bytes (bytes, not values: NaN != NaN).
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/nrbf/FixtureRecords.h"
#include "support/FuzzSupport.h"

namespace {

using namespace tessavel::fixtures;
namespace nrbf = tessavel::nrbf;

template <class T>
void Check(std::span<const std::uint8_t> bytes) {
    nrbf::ReadLimits limits;
    limits.maxElements = 1u << 20;
    auto first = nrbf::Read<T>(bytes, limits);
    if (!first.ok()) {
        if (first.error.code == nrbf::ErrorCode::None) std::abort();
        return;
    }
    auto written = nrbf::Write(*first);
    if (!written.ok()) std::abort();
    auto second = nrbf::Read<T>(*written);
    if (!second.ok()) std::abort();
    auto again = nrbf::Write(*second);
    if (!again.ok() || *again != *written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    Check<FxPlayer>(bytes);
    Check<FxBoard>(bytes);
    Check<FxTable>(bytes);
    Check<FxConfig>(bytes);
    Check<FxSettings>(bytes);
    Check<FxLevels>(bytes);
    Check<FxDifficulties>(bytes);
    Check<FxCombos>(bytes);
    Check<FxRing>(bytes);
    return 0;
}
