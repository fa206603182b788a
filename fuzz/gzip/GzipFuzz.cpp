// Feeds arbitrary bytes to gzip decompression. Output must respect the size cap exactly (a cap of
// the output's size passes, one byte less fails), compress back to the same bytes, and every
// refusal must carry a reason.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/io/Codec.h"
#include "support/FuzzSupport.h"

namespace {

using engine::Gzip;

constexpr size_t kCap = 1u << 20;

std::string Compressed(std::string_view text, int level = 6) {
    auto bytes = Gzip::Compress(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), level);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"hello.gz", Compressed("hello, tessavel")},
        {"empty.gz", Compressed("")},
        {"two-members.gz", Compressed("first ") + Compressed("second", 9)},
        {"padded.gz", Compressed(std::string(300, 'a'), 1) + std::string(8, '\0')},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const uint8_t> bytes(data, size);
    std::string error;
    auto out = Gzip::Decompress(bytes, &error, kCap);
    if (!out) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (out->size() > kCap) std::abort();
    if (!Gzip::Decompress(bytes, nullptr, out->size())) std::abort();
    if (!out->empty() && Gzip::Decompress(bytes, nullptr, out->size() - 1)) std::abort();
    auto round = Gzip::Decompress(Gzip::Compress(*out));
    if (!round || *round != *out) std::abort();
    return 0;
}
