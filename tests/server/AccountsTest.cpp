// Accounts over real HTTP: sign-up, sign-in with its limits, id tokens and their checks, sessions
// and sign-out, and what an account's deletion takes; plus the hashes and encodings beneath them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Players.h"
#include "server/Accounts.h"
#include "server/Crypto.h"
#include "support/Backends.h"

namespace server {
namespace {

using namespace players;

constexpr int64_t kStart = 1798700000000;  // 2026-12-31, a fixed start for the accounts' clock

bool IsUserId(const std::string& id) {
    if (id.size() != kUserIdLength) return false;
    // isalnum accepts only values that fit an unsigned char, or EOF. Where char is signed, a byte
    // above 127 would be negative, hence the cast.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// A refused sign-in gives an empty string and no failure here, so it shows up in the caller's next
// check.
std::string IdTokenOf(const testing::GameServer& server, const std::string& name) {
    return SignIn(server, name).body.value("id_token", "");
}

// The claims of a token the server signed (the signature checked with its own key).
IdClaims ClaimsOf(testing::GameServer& server, const std::string& token) {
    // This reads the key the server already keeps. The argument does not replace a kept key, which
    // TheSigningKeyIsMadeOnceAndKeptInTheStore checks.
    auto claims = ReadIdToken(server.store().SigningKey(""), token);
    EXPECT_TRUE(claims) << token;
    // After a failed check the test goes on with default claims instead of reading an empty
    // optional.
    return claims.value_or(IdClaims{});
}

// Each TEST_P body runs once per backend, with the backend as its parameter. The tests build their
// own server or store from it, so nothing carries over from one test to the next.
class AccountsTest : public ::testing::TestWithParam<testing::Backend> {
protected:
    void SetUp() override { TESSAVEL_NEED_BACKEND(GetParam()); }
};

// A table of small stories. Each `act` plays its story against a server of its own and returns the
// last answer, whose status and error text the loop at the end compares with the row.
TEST_P(AccountsTest, AccountRequests) {
    std::string e128;  // 128 characters of two bytes each
    // The string is 256 bytes long yet must be accepted, while 129 one-byte letters are refused
    // further down. Together the two rows show that the limit counts characters, not bytes.
    for (int i = 0; i < 128; ++i) e128 += "\xC3\xA9";
    struct Case {
        const char* name;
        std::function<Answer(testing::GameServer&)> act;
        int status;
        const char* errorHas;  // for refusals
    } cases[] = {
        {"create", [](auto& s) { return CreateAccount(s, "alice"); }, 201, ""},
        {"duplicate name",
         [](auto& s) {
             CreateAccount(s, "alice");
             // The second request has another password, so the name alone decides the refusal.
             return CreateAccount(s, "alice", "another password");
         },
         409, "taken"},
        {"name too short", [](auto& s) { return CreateAccount(s, "al"); }, 400, "name must be"},
        {"name of 32", [](auto& s) { return CreateAccount(s, std::string(32, 'a')); }, 201, ""},
        {"name of 33", [](auto& s) { return CreateAccount(s, std::string(33, 'a')); }, 400, "name must be"},
        {"name with capitals", [](auto& s) { return CreateAccount(s, "Alice"); }, 400, "name must be"},
        {"name with a quote", [](auto& s) { return CreateAccount(s, "al'ce"); }, 400, "name must be"},
        {"password of 7", [](auto& s) { return CreateAccount(s, "alice", "1234567"); }, 400,
         "password must be"},
        {"password of 8", [](auto& s) { return CreateAccount(s, "alice", "12345678"); }, 201, ""},
        {"password of 128 two-byte characters", [&](auto& s) { return CreateAccount(s, "alice", e128); }, 201,
         ""},
        {"password of 129", [](auto& s) { return CreateAccount(s, "alice", std::string(129, 'p')); }, 400,
         "password must be"},
        {"not JSON", [](auto& s) { return Send(s, "POST", "/v1/accounts", "name=alice"); }, 400,
         "JSON object"},
        {"sign in",
         [](auto& s) {
             CreateAccount(s, "alice");
             return SignIn(s, "alice");
         },
         200, ""},
        {"wrong password",
         [](auto& s) {
             CreateAccount(s, "alice");
             // The error text is the same as for an unknown name in the next row, so the answer
             // does not tell whether an account exists.
             return SignIn(s, "alice", "wrong horse");
         },
         401, "wrong name or password"},
        {"unknown name", [](auto& s) { return SignIn(s, "nobody"); }, 401, "wrong name or password"},
        {"rate limit per account",
         [](auto& s) {
             CreateAccount(s, "alice");
             // Each wrong try is still answered 401. Only the try after kSignInLimit of them meets
             // the limit, and then even the right password gets 429.
             for (int i = 0; i < kSignInLimit; ++i) EXPECT_EQ(SignIn(s, "alice", "wrong horse").status, 401);
             return SignIn(s, "alice");  // the right password, but too late
         },
         429, "too many"},
        {"rate limit per account ends after a minute",
         [](auto& s) {
             CreateAccount(s, "alice");
             for (int i = 0; i < kSignInLimit; ++i) SignIn(s, "alice", "wrong horse");
             // The clock moves by exactly one window, which is already enough for the earlier
             // tries to stop counting.
             s.Advance(kSignInWindowMs);
             return SignIn(s, "alice");
         },
         200, ""},
        {"rate limit per address",
         [](auto& s) {
             CreateAccount(s, "alice");
             // Every guess uses another name, so no name comes near its limit. What fills up is
             // the count of the address they share, and it refuses alice on her first try.
             for (int i = 0; i < kSignInLimit; ++i) SignIn(s, "guess" + std::to_string(i));
             return SignIn(s, "alice");
         },
         429, "too many"},
        {"id token",
         [](auto& s) {
             CreateAccount(s, "alice");
             // Auth trades an id token for a session, so a 200 means that signature, expiry,
             // audience and account were all accepted.
             return Auth(s, IdTokenOf(s, "alice"));
         },
         200, ""},
        {"id token just before it expires",
         [](auto& s) {
             CreateAccount(s, "alice");
             const std::string token = IdTokenOf(s, "alice");
             // The expiry claim is in whole seconds, so one second before the end is the last step
             // at which the token must still work.
             s.Advance(kIdTokenLifeMs - 1000);
             return Auth(s, token);
         },
         200, ""},
        {"id token expired",
         [](auto& s) {
             CreateAccount(s, "alice");
             const std::string token = IdTokenOf(s, "alice");
             // At exactly the full lifetime the token is already expired: the end does not belong
             // to it.
             s.Advance(kIdTokenLifeMs);
             return Auth(s, token);
         },
         401, "expired"},
        {"id token with a changed signature",
         [](auto& s) {
             CreateAccount(s, "alice");
             std::string token = IdTokenOf(s, "alice");
             // Choosing between two letters makes sure that the token changes. A single fixed
             // letter would leave a token that already ends in it as it was.
             token.back() = token.back() == 'A' ? 'B' : 'A';
             return Auth(s, token);
         },
         401, "not valid"},
        {"id token naming another player",
         [](auto& s) {
             CreateAccount(s, "alice");
             CreateAccount(s, "bobby");
             const std::string alice = IdTokenOf(s, "alice");
             IdClaims claims = ClaimsOf(s, IdTokenOf(s, "bobby"));
             // Bob's claims under Alice's signature.
             const std::string forged = SignIdToken(s.store().SigningKey(""), claims);
             // rfind gives the dot before the signature. With tokens h.b.s1 for bobby's claims and
             // h.a.s2 for alice, the result is h.b.s2: well formed, but the signature was made
             // over other claims.
             const size_t dot = alice.rfind('.');
             return Auth(s, forged.substr(0, forged.rfind('.')) + alice.substr(dot));
         },
         401, "not valid"},
        {"id token signed with another key",
         [](auto& s) {
             CreateAccount(s, "alice");
             IdClaims claims = ClaimsOf(s, IdTokenOf(s, "alice"));
             // A new token id keeps the used-before check out of it, so the wrong key is the
             // reason for the refusal.
             claims.tokenId = "fresh";
             return Auth(s, SignIdToken(std::string(32, 'k'), claims));
         },
         401, "not valid"},
        {"id token of another audience",
         [](auto& s) {
             CreateAccount(s, "alice");
             IdClaims claims = ClaimsOf(s, IdTokenOf(s, "alice"));
             claims.audience = "another-game";
             claims.tokenId = "fresh";
             // Signed with the server's own key, so the token passes the signature check and gets
             // as far as the audience.
             return Auth(s, SignIdToken(s.store().SigningKey(""), claims));
         },
         401, "another client"},
        {"id token used twice",
         [](auto& s) {
             CreateAccount(s, "alice");
             const std::string token = IdTokenOf(s, "alice");
             // The first use must succeed, because it is what marks the token as used. The same
             // token is then refused although it has not expired.
             EXPECT_EQ(Auth(s, token).status, 200);
             return Auth(s, token);
         },
         401, "used before"},
        {"id token that is no token", [](auto& s) { return Auth(s, "a.b.c"); }, 401, "not valid"},
        {"me", [](auto& s) { return Send(s, "GET", "/v1/me", {}, SignUp(s, "alice").session); }, 200, ""},
        {"me without a session", [](auto& s) { return Send(s, "GET", "/v1/me"); }, 401, "sign in first"},
        {"me with a made-up session",
         [](auto& s) { return Send(s, "GET", "/v1/me", {}, std::string(43, 'x')); }, 401,
         "session has ended"},
        {"session revoked",
         [](auto& s) {
             const Player alice = SignUp(s, "alice");
             // Signing out ends the session on the server, so the same token is refused at once
             // and not after some lifetime.
             EXPECT_EQ(Send(s, "DELETE", "/v1/session", {}, alice.session).status, 200);
             return Send(s, "GET", "/v1/me", {}, alice.session);
         },
         401, "session has ended"},
        {"delete with a revoked session",
         [](auto& s) {
             const Player alice = SignUp(s, "alice");
             Send(s, "DELETE", "/v1/session", {}, alice.session);
             // The answer is kept while the store is checked, since a 401 alone would not show
             // that the account was left in place.
             Answer refused = Send(s, "DELETE", "/v1/accounts/me", {}, alice.session);
             EXPECT_TRUE(s.store().FindAccount(alice.userId)) << "the account must stay";
             return refused;
         },
         401, "session has ended"},
        {"delete, then sign in again",
         [](auto& s) {
             const Player alice = SignUp(s, "alice");
             EXPECT_EQ(Send(s, "DELETE", "/v1/accounts/me", {}, alice.session).status, 200);
             // Deleting the account ends its open session too. The sign-in after it is answered as
             // for a name that never existed.
             EXPECT_EQ(Send(s, "GET", "/v1/me", {}, alice.session).status, 401);
             return SignIn(s, "alice");
         },
         401, "wrong name or password"},
        {"id token of a deleted account",
         [](auto& s) {
             const Player alice = SignUp(s, "alice");
             // The token is taken before the deletion, so it is signed and in date. It can be
             // refused only by looking up the account it names.
             const std::string token = IdTokenOf(s, "alice");
             Send(s, "DELETE", "/v1/accounts/me", {}, alice.session);
             return Auth(s, token);
         },
         401, "no longer exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each row lets nearly all of them use the name alice, and starts the
        // sign-in counts from zero. The clock starts at kStart and moves only when a row advances
        // it.
        testing::GameServer server(GetParam());
        server.SetNow(kStart);
        const Answer answer = c.act(server);
        EXPECT_EQ(answer.status, c.status) << answer.text;
        // Error text is compared only for refusals. Rows that expect success leave errorHas empty.
        if (c.status >= 400) {
            EXPECT_NE(answer.Error().find(c.errorHas), std::string::npos) << answer.text;
        }
    }
}

TEST_P(AccountsTest, AnswersCarryWhatTheGameNeedsAndNoSecret) {
    testing::GameServer server(GetParam());
    server.SetNow(kStart);
    const Answer made = CreateAccount(server, "alice");
    ASSERT_EQ(made.status, 201) << made.text;
    const std::string userId = made.body.value("user_id", "");
    EXPECT_TRUE(IsUserId(userId)) << userId;
    EXPECT_EQ(made.body.value("display_name", ""), "alice");
    EXPECT_NE(CreateAccount(server, "bobby").body.value("user_id", ""), userId);

    const Answer signedIn = SignIn(server, "alice");
    const std::string token = signedIn.body.value("id_token", "");
    // The answer gives the lifetime in seconds, while the constant is in milliseconds.
    EXPECT_EQ(signedIn.body.value("expires_in", 0), kIdTokenLifeMs / 1000);
    const IdClaims claims = ClaimsOf(server, token);
    EXPECT_EQ(claims.audience, "tessavel");
    EXPECT_EQ(claims.subject, userId);
    // Dividing and multiplying by 1000 drops the part of a second that the claim cannot hold.
    // kStart ends in 000, so here nothing is lost.
    EXPECT_EQ(claims.expires * 1000, kStart / 1000 * 1000 + kIdTokenLifeMs);

    const Answer session = Auth(server, token);
    const std::string sessionToken = session.body.value("session_token", "");
    EXPECT_EQ(session.body.value("user_id", ""), userId);
    std::string bits;
    ASSERT_TRUE(FromBase64Url(sessionToken, &bits));
    // 32 bytes are 256 bits, and at 6 bits a character they take 43 characters. That is also the
    // length of the made-up session in the table above.
    EXPECT_EQ(bits.size(), 32u);
    const Answer me = Send(server, "GET", "/v1/me", {}, sessionToken);
    EXPECT_EQ(me.body.value("user_id", ""), userId);
    // The type of the default decides how the number is read. A plain 0 would make it an int,
    // which is too small for milliseconds since 1970.
    EXPECT_EQ(me.body.value("created", int64_t{0}), kStart);

    // The store keeps a salted slow hash and the session's hash; nothing in the clear.
    const auto account = server.store().FindAccount(userId);
    ASSERT_TRUE(account);
    // The stored text begins with the method and its three cost numbers, so a hash can be verified
    // later without knowing the settings it was made with.
    EXPECT_TRUE(account->passwordHash.starts_with("scrypt$15$8$1$")) << account->passwordHash;
    EXPECT_EQ(account->passwordHash.find("correct horse"), std::string::npos);
    // The token itself finds nothing in the store. Only the hex of its SHA-256 leads to the user,
    // so the store's contents cannot be used as session tokens.
    EXPECT_FALSE(server.store().SessionUser(sessionToken));
    EXPECT_EQ(server.store().SessionUser(HexText(Sha256(sessionToken))), userId);
    for (const std::string& line : server.log()) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find(sessionToken), std::string::npos) << line;
        EXPECT_EQ(line.find("correct horse"), std::string::npos) << line;
    }
}

// The limits count per account name and per client address apart, which one loopback client
// cannot show: the service is called with the address the route would pass.
TEST_P(AccountsTest, SignInLimitsCountPerNameAndPerAddressApart) {
    testing::BareStore bare(GetParam());
    int64_t now = kStart;
    // The clock captures `now` by reference, so changing the variable below moves the service's
    // time. Both `now` and `bare` are declared first because the service uses them for as long as
    // it lives.
    AccountService service(*bare.store, {"tessavel", [&] { return now; }, {}});
    const std::string alice = R"({"name":"alice","password":"correct horse"})";
    const std::string wrong = R"({"name":"alice","password":"wrong horse"})";
    ASSERT_EQ(service.CreateAccount(alice).status, 201);
    // Every try comes from another address, so only the count for the name alice rises.
    for (int i = 0; i < kSignInLimit; ++i)
        EXPECT_EQ(service.SignIn(wrong, "10.0.0." + std::to_string(i)).status, 401);
    EXPECT_EQ(service.SignIn(alice, "10.0.1.1").status, 429) << "a fresh address, the same name";
    EXPECT_EQ(service.SignIn(R"({"name":"bobby","password":"x"})", "10.0.1.1").status, 401)
        << "another name from that address";
    // Bobby's try was the first for this address, and these bring it to kSignInLimit. Each uses a
    // new name, n0, n1 and so on, so carol is refused because of the address alone.
    for (int i = 0; i < kSignInLimit - 1; ++i)
        service.SignIn(R"({"name":"n)" + std::to_string(i) + R"(","password":"x"})", "10.0.1.1");
    EXPECT_EQ(service.SignIn(R"({"name":"carol","password":"x"})", "10.0.1.1").status, 429)
        << "a fresh name from a busy address";
    now += kSignInWindowMs - 1;
    // One millisecond short of the window, from an address not used before, so only the count for
    // the name can refuse.
    EXPECT_EQ(service.SignIn(alice, "10.0.2.1").status, 429) << "the window is a full minute";
    now += 1;
    // One millisecond later both limits are over: alice gets in from the address that was busy.
    // The refusal just before did not start the wait again.
    EXPECT_EQ(service.SignIn(alice, "10.0.1.1").status, 200);
}

TEST_P(AccountsTest, TheSigningKeyIsMadeOnceAndKeptInTheStore) {
    testing::GameServer server(GetParam());
    const std::string key = server.store().SigningKey("");
    EXPECT_EQ(key.size(), 32u);
    // Offering a different key does not replace the first. If it did, tokens already handed out
    // would stop verifying.
    EXPECT_EQ(server.store().SigningKey(std::string(32, 'x')), key);
}

// Without this line the TEST_P bodies above would have no backend to run with.
TESSAVEL_BOTH_BACKENDS(AccountsTest);

TEST(CryptoTest, PasswordHashes) {
    // Cheaper than the 15 that the server's own hashes carry, to keep the test quick. The cost is
    // stored in the hash, so VerifyPassword does not need to be told.
    const ScryptCost cheap{10, 8, 1};
    const std::string stored = HashPassword("correct horse", cheap);
    EXPECT_TRUE(VerifyPassword("correct horse", stored));
    EXPECT_FALSE(VerifyPassword("correct horsf", stored));
    EXPECT_FALSE(VerifyPassword("", stored));
    // Each hash has its own salt.
    EXPECT_NE(HashPassword("correct horse", cheap), stored);
    // In order: nothing at all, costs with no salt or hash after them, the last two characters cut
    // off, a cost raised to 40, and another method's name. In "scrypt$10$8$1$" the last dollar
    // sign is at index 13, so the search from there keeps the salt and hash and swaps only the
    // costs. Each must give false.
    const std::vector<std::string> damaged_hashes = {
        std::string(""), std::string("scrypt$10$8$1$"), stored.substr(0, stored.size() - 2),
        "scrypt$40$8$1" + stored.substr(stored.find("$", 13)), "bcrypt" + stored.substr(6)};
    for (const std::string& damaged : damaged_hashes) {
        SCOPED_TRACE(damaged);
        EXPECT_FALSE(VerifyPassword("correct horse", damaged));
    }
}

TEST(CryptoTest, Base64UrlAndIds) {
    // The lengths 0 to 4 and 33 cover every remainder when dividing by three, which decides how
    // the last group is encoded. The explicit length 4 is needed because the bytes contain a zero,
    // where a plain C string would end.
    const std::vector<std::string> samples = {std::string(""),
                                              std::string("f"),
                                              std::string("fo"),
                                              std::string("foo"),
                                              std::string("\xff\xfe\x00\x01", 4),
                                              RandomBytes(33)};
    for (const std::string& bytes : samples) {
        std::string back;
        ASSERT_TRUE(FromBase64Url(Base64Url(bytes), &back));
        EXPECT_EQ(back, bytes);
    }
    // The 16 bits split into 62, 63 and a last group of 60 after filling up with zeros, which are
    // '-', '_' and '8'. No padding is added.
    EXPECT_EQ(Base64Url("\xfb\xff"), "-_8");
    std::string ignored;
    // The others are a lone character, which holds fewer bits than a byte, a padding sign, and the
    // '+' and '/' of ordinary Base64. The proper form of "Zh" is "Zg", the letter f.
    for (const char* bad : {"a", "ab=", "a+b/", "Zh"})  // "Zh" leaves bits set past its byte
        EXPECT_FALSE(FromBase64Url(bad, &ignored)) << bad;
    EXPECT_TRUE(IsUserId(RandomId(kUserIdLength)));
    EXPECT_NE(RandomId(kUserIdLength), RandomId(kUserIdLength));
    // These are well-known test values for SHA-256 and HMAC-SHA-256, so the helpers are checked
    // against the standard and not against themselves.
    EXPECT_EQ(HexText(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(HexText(HmacSha256("key", "The quick brown fox jumps over the lazy dog")),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

}  // namespace
}  // namespace server
