#pragma once
// The server's few cryptographic pieces, on OpenSSL's libcrypto: random bytes and ids, SHA-256,
// HMAC-SHA256, scrypt password hashes and unpadded base64url. Nothing here logs or keeps a secret.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// `count` bytes from the system's cryptographic generator. Throws std::runtime_error when it fails.
std::string RandomBytes(size_t count);
// `length` characters of [A-Za-z0-9], uniformly drawn from RandomBytes.
std::string RandomId(size_t length);

std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view message);
std::string HexText(std::string_view bytes);
// Whether `a` and `b` are equal, in a time that depends only on their lengths.
bool SameBytes(std::string_view a, std::string_view b);

// Unpadded base64url (RFC 4648, section 5). Decode answers false for any other character, padding or
// a length no encoding has.
std::string Base64Url(std::string_view bytes);
bool FromBase64Url(std::string_view text, std::string* bytes);

// A password kept as "scrypt$<log2 N>$<r>$<p>$<salt>$<hash>" (salt and hash in base64url), with a
// fresh 16-byte salt. The cost is kept with the hash, so a later change of cost still verifies
// what was stored before.
struct ScryptCost {
    int log2N = 15;
    int r = 8;
    int p = 1;
};
std::string HashPassword(std::string_view password, ScryptCost cost = {});
// False for a wrong password and for a stored text that is not such a hash.
bool VerifyPassword(std::string_view password, std::string_view stored);

}  // namespace server
