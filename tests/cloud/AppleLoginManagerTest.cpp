// Sign in with Apple's helpers: the nonce drawn from random bytes, its SHA-256, and what an Apple
// sign-in keeps in the preferences.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "cloud/AppleLoginManager.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tessavel::testing {
namespace {

// Hands out `bytes` in order, then 255 (always discarded) for ever.
AppleLoginManager::ByteSource Bytes(std::vector<std::uint8_t> bytes, int* batches = nullptr) {
    auto at = std::make_shared<size_t>(0);
    return [bytes, at, batches](std::span<std::uint8_t> out) {
        if (batches) ++*batches;
        for (std::uint8_t& b : out) b = *at < bytes.size() ? bytes[(*at)++] : 255;
    };
}

TEST(AppleNonceTest, TheAlphabetHasSixtyFourCharactersWithoutW) {
    const std::string_view a = AppleLoginManager::kNonceAlphabet;
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(std::set<char>(a.begin(), a.end()).size(), 64u);
    EXPECT_EQ(a.find('W'), std::string_view::npos);
    EXPECT_EQ(a.substr(0, 10), "0123456789");
    EXPECT_EQ(a.substr(a.size() - 3), "-._");
}

TEST(AppleNonceTest, BytesPickCharactersAndThoseOfSixtyFourOrMoreAreDropped) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        int length;
        std::string nonce;
        int batches;
    };
    const Case cases[] = {
        {{0, 9, 10, 31, 32, 34, 35, 60, 61, 62, 63}, 11, "09AVXZaz-._", 1},
        {{64, 200, 1, 255, 2, 128}, 2, "12", 1},  // 64 and up skipped
        {{5, 6, 7}, 2, "56", 1},                  // stops at the length within a batch
        // The first batch gives three characters; the rest of the length waits for the next batches.
        {{0, 1, 2, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 3, 4}, 5, "01234", 2},
    };
    for (const Case& c : cases) {
        int batches = 0;
        EXPECT_EQ(AppleLoginManager::GenerateRandomString(c.length, Bytes(c.bytes, &batches)), c.nonce);
        EXPECT_EQ(batches, c.batches) << c.nonce;
    }
}

TEST(AppleNonceTest, ARandomNonceHasItsLengthInTheAlphabet) {
    for (int length : {1, 32, 300}) {
        const std::string nonce = AppleLoginManager::GenerateRandomString(length);
        ASSERT_EQ(nonce.size(), static_cast<size_t>(length));
        for (char ch : nonce)
            EXPECT_NE(AppleLoginManager::kNonceAlphabet.find(ch), std::string_view::npos) << ch;
    }
    EXPECT_NE(AppleLoginManager::GenerateRandomString(32), AppleLoginManager::GenerateRandomString(32));
    for (int length : {0, -3}) {
        try {
            AppleLoginManager::GenerateRandomString(length);
            ADD_FAILURE() << "no error for " << length;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Expected nonce to have positive length");
        }
    }
}

TEST(AppleNonceTest, TheHashedNonceIsTheLowerCaseHexOfItsSha256) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"The quick brown fox jumps over the lazy dog",
         "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"},
        {"\xC3\xA9",
         "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c"},  // UTF-8 bytes as they are
    };
    for (const auto& [nonce, hex] : vectors)
        EXPECT_EQ(AppleLoginManager::GenerateSHA256NonceFromRawNonce(nonce), hex) << nonce;
}

TEST_F(AccountTest, AnAppleSignInKeepsTheUserIdButNeverTheEmail) {
    engine::PlayerPrefs::SetString(AppleLoginManager::AppleUserEmailKey, "old@example.org");
    AppleLoginManager apple;
    apple.RecordCredential({"001234.apple", "player@example.org", "identity", "code"});
    EXPECT_EQ(engine::PlayerPrefs::GetString(AppleLoginManager::AppleUserIdKey), "001234.apple");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(AppleLoginManager::AppleUserEmailKey));
    EXPECT_TRUE(apple.appleIdCredential);
    // And here the sign-in itself is not offered: it answers false without a client.
    std::optional<bool> signedIn;
    apple.SignIn([&signedIn](bool ok) { signedIn = ok; });
    EXPECT_EQ(signedIn, false);
    EXPECT_FALSE(apple.IsInit());
    engine::PlayerPrefs::DeleteKey(AppleLoginManager::AppleUserIdKey);
}

}  // namespace
}  // namespace tessavel::testing
