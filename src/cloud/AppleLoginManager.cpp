/*
 * Answers an Apple sign-in with false while the platform test fails, and holds the parts a sign-in
 * is built from: a nonce drawn from OpenSSL's random source, its SHA-256 digest as hex, and the
 * keeping of a received credential. On a supported platform SignIn leaves the nonce in rawNonce,
 * and LoginToFirebase looks for the credential that RecordCredential stored.
 */
#include "cloud/AppleLoginManager.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

#include "base/const/AppConst.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {
constexpr size_t kBatch = 16;

// RAND_bytes answers 1 on success. Any other result throws, so no nonce is built from a buffer
// that was not filled.
void CryptoBytes(std::span<std::uint8_t> out) {
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        throw std::runtime_error("Unable to generate nonce: the random source failed");
}
}  // namespace

void AppleLoginManager::Init() {
    if (AppConst::LogOpen) LogUtility::Log("[Apple] Enter Apple Login Init");
    if (AppConst::LogOpen) LogUtility::Log("[Apple] Apple Login Init Over");
}

void AppleLoginManager::SignIn(std::function<void(bool)> action) {
    if (AppConst::LogOpen)
        LogUtility::Log("[Apple] Is Can Init:{0}", IsCurrentPlatformSupported() ? "True" : "False");
    if (!IsCurrentPlatformSupported()) {
        if (action) action(false);
        return;
    }
    rawNonce = GenerateRandomString(32);
}

void AppleLoginManager::LoginToFirebase(std::function<void(bool)> action) {
    if (!appleIdCredential) {
        if (AppConst::LogOpen) LogUtility::Log("[Apple] LoginToFirebase: no Apple credential");
        return;
    }
    // Without a client there is no provider to sign in with.
    if (action) action(false);
}

void AppleLoginManager::RecordCredential(const AppleIdCredential& credential) {
    appleIdCredential = credential;
    engine::PlayerPrefs::SetString(AppleUserIdKey, credential.user);
    // An e-mail kept by an earlier build goes too.
    if (engine::PlayerPrefs::HasKey(AppleUserEmailKey)) engine::PlayerPrefs::DeleteKey(AppleUserEmailKey);
}

std::string AppleLoginManager::GenerateRandomString(int length) {
    return GenerateRandomString(length, &CryptoBytes);
}

std::string AppleLoginManager::GenerateRandomString(int length, const ByteSource& source) {
    if (length < 1) throw std::invalid_argument("Expected nonce to have positive length");
    std::string result;
    result.reserve(static_cast<size_t>(length));
    std::array<std::uint8_t, kBatch> batch{};
    // Ends only when the nonce is full, so a custom source has to deliver bytes below 64 sooner or
    // later.
    while (static_cast<int>(result.size()) < length) {
        source(batch);
        for (std::uint8_t b : batch) {
            if (static_cast<int>(result.size()) == length) break;
            // Bytes outside the alphabet are thrown away, which keeps the 64 characters equally
            // likely: byte 10 gives 'A', byte 64 gives nothing. About one random byte in four
            // passes, so a batch of 16 yields some 4 characters.
            if (static_cast<size_t>(b) < kNonceAlphabet.size()) result.push_back(kNonceAlphabet[b]);
        }
    }
    return result;
}

std::string AppleLoginManager::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(rawNonce.data(), rawNonce.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High nibble first: byte 0x2f becomes "2f", and the 32-byte digest becomes 64 characters.
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 15]);
    }
    return hex;
}

}  // namespace tessavel
