/*
 * Builds byte streams through chained appends and edits finished ones in place. Each Bytes call
 * adds to the same vector and returns the object, so the order of calls is the order in the
 * stream. Text and Ref make byte sequences that Find can locate and Patch can swap.
 */
#pragma once
// Building and patching streams byte by byte in tests.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tessavel::testing {

struct Bytes {
    std::vector<std::uint8_t> data;

    Bytes& u8(std::uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        // Low byte first whatever the host's order: 1 gives 01 00 00 00 and -1 gives four FF
        // bytes.
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    Bytes& i64(std::int64_t v) {
        auto u = static_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) data.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    // Length-prefixed UTF-8, the prefix in 7-bit groups.
    Bytes& str(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        // Low seven bits first, with the high bit set while more follow: a size of 300 gives AC
        // 02.
        while (n >= 0x80) {
            data.push_back(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        data.push_back(static_cast<std::uint8_t>(n));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // Adds the characters alone, without the length prefix that str writes.
    Bytes& raw(std::string_view s) {
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // Stream header with root 1, format 1.0.
    Bytes& header() { return u8(0).i32(1).i32(-1).i32(1).i32(0); }
    Bytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
};

inline std::size_t Find(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& needle,
                        std::size_t from = 0) {
    // `from` must not exceed the size of `bytes`; the result counts from the start of `bytes`, not
    // from `from`.
    auto it = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), needle.begin(), needle.end());
    return it == bytes.end() ? std::string_view::npos : static_cast<std::size_t>(it - bytes.begin());
}

inline std::vector<std::uint8_t> Text(std::string_view s) { return {s.begin(), s.end()}; }

// Overwrites the first occurrence of `needle` with `replacement` (same length); false when absent.
inline bool Patch(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& needle,
                  const std::vector<std::uint8_t>& replacement) {
    std::size_t at = Find(bytes, needle);
    // Both checks come before the copy, so a refused patch leaves the bytes unchanged.
    if (at == std::string_view::npos || needle.size() != replacement.size()) return false;
    std::copy(replacement.begin(), replacement.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

// The bytes of a member reference to `id`.
inline std::vector<std::uint8_t> Ref(std::int32_t id) {
    Bytes b;
    // Five bytes: Ref(3) gives 09 03 00 00 00.
    b.u8(9).i32(id);
    return b.data;
}

}  // namespace tessavel::testing
