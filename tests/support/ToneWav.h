#pragma once
// A mono 16-bit PCM tone as the bytes of a WAV file, for tests and benchmarks that need a real clip.
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::testing {

inline std::vector<uint8_t> ToneWav(double seconds, int rate = 22050) {
    const int samples = static_cast<int>(seconds * rate);
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(36 + samples * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16), put16(1), put16(1), put32(rate), put32(rate * 2), put16(2), put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(samples * 2);
    for (int i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    return out;
}

}  // namespace engine::testing
