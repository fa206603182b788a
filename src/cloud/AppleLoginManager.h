#pragma once
// Sign in with Apple. No platform this game runs on offers it, so the client is never created and
// the sign-in answers false; the nonce helpers stand for the day one does.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace tessavel {

// What an Apple sign-in hands back.
struct AppleIdCredential {
    std::string user;
    std::string email;  // never kept
    std::string identityToken;
    std::string authorizationCode;
};

class AppleLoginManager {
public:
    static constexpr const char* AppleUserIdKey = "AppleUserId";
    static constexpr const char* AppleUserEmailKey = "AppleUserEmail";
    static constexpr const char* AppleUserFullNameKey = "AppleUserFullName";
    static constexpr const char* AppleUserStateKey = "AppleUserState";
    // The 64 characters a nonce is drawn from ("W" left out).
    static constexpr std::string_view kNonceAlphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";

    // Fills its span with random bytes.
    using ByteSource = std::function<void(std::span<std::uint8_t>)>;

    bool IsCurrentPlatformSupported() const { return false; }
    // The client exists; it is only made where the platform supports it.
    bool IsInit() const { return false; }
    void Init();
    // The client's own per-frame step (it delivers its callbacks); nothing without a client.
    void Update() {}
    void SignIn(std::function<void(bool)> action);
    void LoginToFirebase(std::function<void(bool)> action);
    void SignOut() {}

    // After an Apple sign-in: the credential kept for the authentication, and the Apple user id (only
    // that: the e-mail stays out of the preferences).
    void RecordCredential(const AppleIdCredential& credential);

    // A nonce of `length` characters from a cryptographic source (or `source`); throws
    // std::invalid_argument "Expected nonce to have positive length" below 1.
    static std::string GenerateRandomString(int length);
    static std::string GenerateRandomString(int length, const ByteSource& source);
    // SHA-256 of the nonce's UTF-8 bytes, lower-case hex.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);

    std::optional<AppleIdCredential> appleIdCredential;
    std::string rawNonce;
    std::string UserName;
    std::string UserId;
};

}  // namespace tessavel
