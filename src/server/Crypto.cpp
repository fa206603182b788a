/*
 * Wraps OpenSSL's libcrypto so that callers pass and get plain byte strings. RandomBytes feeds
 * both RandomId and the salt in HashPassword. HashPassword writes cost, salt and hash into one
 * text, and VerifyPassword splits that text, runs Scrypt again with the same cost and salt, and
 * compares through SameBytes. The functions share no state, and a failure reported by the random
 * generator, HMAC or scrypt is thrown as std::runtime_error.
 */
#include "server/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace server {

namespace {

constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kIdAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::string Scrypt(std::string_view password, std::string_view salt, const ScryptCost& cost) {
    std::string out(kHashBytes, '\0');
    // With the default cost, N is 2^15 = 32768 and r is 8, so scrypt needs 128 * 8 * 32768 bytes =
    // 32 MiB and the limit below comes to 65 MiB. OpenSSL refuses to run when its need is above
    // the limit it is given, so the limit has to grow with the cost.
    const uint64_t n = uint64_t{1} << cost.log2N;
    // The memory scrypt needs is 128 * r * N bytes, plus a little.
    const uint64_t maxMem = 128 * uint64_t(cost.r) * n * 2 + (1u << 20);
    if (EVP_PBE_scrypt(password.data(), password.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                       salt.size(), n, uint64_t(cost.r), uint64_t(cost.p), maxMem,
                       reinterpret_cast<unsigned char*>(out.data()), out.size()) != 1)
        throw std::runtime_error("scrypt failed");
    return out;
}

// Takes the whole text or nothing: "15" passes, "15x" and "" do not. `*value` may already be
// overwritten when the answer is false.
bool ParseInt(std::string_view text, int lo, int hi, int* value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size() && *value >= lo && *value <= hi;
}

}  // namespace

std::string RandomBytes(size_t count) {
    std::string out(count, '\0');
    // RAND_bytes takes an int, so `count` must fit one. A count of 0 gives an empty string without
    // asking the generator.
    if (count && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("the random generator failed");
    return out;
}

std::string RandomId(size_t length) {
    std::string id;
    id.reserve(length);
    while (id.size() < length) {
        // 62 letters: bytes of 248 and more are dropped, so every letter is as likely.
        for (unsigned char c : RandomBytes(length)) {
            // 248 is 4 * 62. Byte 247 gives 247 % 62 = 61, the last letter; keeping 248 to 255
            // would favour the first eight letters. The outer loop draws again for whatever was
            // dropped.
            if (c >= 248) continue;
            id += kIdAlphabet[c % 62];
            if (id.size() == length) break;
        }
    }
    return id;
}

// The digest is 32 raw bytes, not text; HexText or Base64Url makes it printable.
std::string Sha256(std::string_view bytes) {
    std::string out(SHA256_DIGEST_LENGTH, '\0');
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
           reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

std::string HmacSha256(std::string_view key, std::string_view message) {
    std::string out(SHA256_DIGEST_LENGTH, '\0');
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(),
              reinterpret_cast<unsigned char*>(out.data()), &length))
        throw std::runtime_error("HMAC failed");
    out.resize(length);
    return out;
}

std::string HexText(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type matters: byte 0xAF must index 10 and 15 ("af"), where a signed char would
    // give a negative index.
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

bool SameBytes(std::string_view a, std::string_view b) {
    // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Base64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v =
            uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        out += kBase64Url[v >> 18];
        out += kBase64Url[(v >> 12) & 63];
        out += kBase64Url[(v >> 6) & 63];
        out += kBase64Url[v & 63];
    }
    // One byte left over gives two characters and two bytes give three, the missing low bits being
    // zero. "M" (0x4D) becomes 19 and 16, "TQ".
    if (const size_t rest = bytes.size() - i; rest > 0) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kBase64Url[v >> 18];
        out += kBase64Url[(v >> 12) & 63];
        if (rest == 2) out += kBase64Url[(v >> 6) & 63];
    }
    return out;
}

bool FromBase64Url(std::string_view text, std::string* bytes) {
    // A single character past a group of four carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return false;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '-') return 62;
        if (c == '_') return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0) return false;
        // Old bits fall off the top of `acc`, which does no harm: at most 12 bits are pending at
        // once. "TQ" gives 19 * 64 + 16 = 1232; shifted right by the 4 spare bits that is 77, "M".
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    // The bits left over must be zero, so each text has one decoding and one encoding.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return false;
    *bytes = std::move(out);
    return true;
}

// The cost must stay within the bounds VerifyPassword accepts, or the hash made here never
// verifies; change both together. '$' is not in the base64url alphabet, so the parts always split
// cleanly.
std::string HashPassword(std::string_view password, ScryptCost cost) {
    const std::string salt = RandomBytes(kSaltBytes);
    return "scrypt$" + std::to_string(cost.log2N) + "$" + std::to_string(cost.r) + "$" +
           std::to_string(cost.p) + "$" + Base64Url(salt) + "$" + Base64Url(Scrypt(password, salt, cost));
}

bool VerifyPassword(std::string_view password, std::string_view stored) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dollar = stored.find('$', start);
        parts.push_back(stored.substr(start, dollar == std::string_view::npos ? dollar : dollar - start));
        if (dollar == std::string_view::npos) break;
        start = dollar + 1;
    }
    ScryptCost cost;
    std::string salt, hash;
    // The bounds keep a damaged row from asking for gigabytes.
    if (parts.size() != 6 || parts[0] != "scrypt" || !ParseInt(parts[1], 10, 20, &cost.log2N) ||
        !ParseInt(parts[2], 1, 32, &cost.r) || !ParseInt(parts[3], 1, 16, &cost.p) ||
        !FromBase64Url(parts[4], &salt) || !FromBase64Url(parts[5], &hash) || hash.size() != kHashBytes)
        return false;
    return SameBytes(Scrypt(password, salt, cost), hash);
}

}  // namespace server
