// Feeds arbitrary text to the Base64 decoders (the engine's and the game's wrappers) and arbitrary
// bytes to the encoders. Decoded bytes must encode to the text without its white space (up to the
// unused bits of the last group) and decode back the same; encoded bytes must decode to themselves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Codec.h"
#include "persistence/EncryptDecodeUtility.h"
#include "support/FuzzSupport.h"

namespace {

using engine::Base64;
using tessavel::EncryptDecodeUtility;

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"text", Base64::Encode(std::string_view("tessavel, 你好"))},
        {"one-pad", Base64::Encode(std::string_view("ab"))},
        {"two-pad", Base64::Encode(std::string_view("a"))},
        {"lines", "aGVs\r\nbG8g\n d29y bGQ=\t"},
        {"bytes", Base64::Encode(std::string("\x00\xff\xfe\x80\x7f", 5))},
        {"loose-bits", "QR=="},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::span<const std::uint8_t> bytes(data, size);

    // Encoding any bytes decodes back to them, in both codecs.
    const std::string encoded = Base64::Encode(bytes);
    if (encoded.size() != (size + 2) / 3 * 4 || EncryptDecodeUtility::Base64EncodeBytes(bytes) != encoded ||
        EncryptDecodeUtility::Base64Encode(text) != encoded)
        std::abort();
    auto back = Base64::Decode(encoded);
    if (!back || *back != std::vector<std::uint8_t>(bytes.begin(), bytes.end())) std::abort();

    // Decoding: the engine's decoder and the game's wrappers agree.
    auto decoded = Base64::Decode(text);
    auto wrapped = EncryptDecodeUtility::Base64DecodeToBytes(text);
    auto wrappedText = EncryptDecodeUtility::Base64Decode(text);
    if (decoded.has_value() != wrapped.has_value() || decoded.has_value() != wrappedText.has_value())
        std::abort();
    if (!decoded) return 0;
    if (*wrapped != *decoded || *wrappedText != std::string(decoded->begin(), decoded->end())) std::abort();

    std::string clean;
    for (char c : text)
        if (!IsSpace(c)) clean += c;
    const std::string again = Base64::Encode(*decoded);
    if (again.size() != clean.size()) std::abort();
    // The groups match but for the last character before the padding, whose unused bits the
    // decoder ignores.
    const size_t pad = clean.size() - clean.find_last_not_of('=') - 1;
    for (size_t i = 0; i < clean.size(); ++i) {
        if (pad > 0 && i == clean.size() - pad - 1) continue;
        if (again[i] != clean[i]) std::abort();
    }
    auto twice = Base64::Decode(again);
    if (!twice || *twice != *decoded) std::abort();
    return 0;
}
