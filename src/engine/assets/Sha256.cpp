/*
 * Computes SHA-256 over bytes in memory or over a file read in 64 KiB pieces, and both ways turn
 * the digest into text through Hex.
 */
#include "engine/assets/Sha256.h"

#include <sys/types.h>

#include <sha2.h>

#include <fstream>
#include <vector>

namespace engine {

namespace {

std::string Hex(const uint8_t* digest) {
    static const char* const kDigits = "0123456789abcdef";
    std::string out;
    out.reserve(SHA256_DIGEST_LENGTH * 2);
    for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) {
        // High nibble first, so the byte 0x3A becomes "3a".
        out.push_back(kDigits[digest[i] >> 4]);
        out.push_back(kDigits[digest[i] & 0xF]);
    }
    return out;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    SHA2_CTX ctx;
    SHA256Init(&ctx);
    SHA256Update(&ctx, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256Final(digest, &ctx);
    return Hex(digest);
}

bool Sha256File(const std::string& path, std::string& hex) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    SHA2_CTX ctx;
    SHA256Init(&ctx);
    std::vector<char> buf(1 << 16);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        std::streamsize n = in.gcount();
        // The last read can come up short and put the stream in a failed state, yet the gcount()
        // bytes it delivered still belong to the digest.
        if (n > 0) SHA256Update(&ctx, reinterpret_cast<const uint8_t*>(buf.data()), static_cast<size_t>(n));
    }
    // Reaching the end also stops the loop, so bad() is what tells a read error; hex is left
    // untouched then.
    if (in.bad()) return false;
    uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256Final(digest, &ctx);
    hex = Hex(digest);
    return true;
}

}  // namespace engine
