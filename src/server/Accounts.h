#pragma once
// Players' accounts and their cloud documents over HTTP. Every answer is JSON; a refusal is
// {"error": reason} with its status. Secrets (passwords, id tokens, session tokens, the signing
// key) are never logged, never answered back and never kept in the clear.
//
//   POST   /v1/accounts     {name, password} -> 201 {user_id, display_name}; 409 for a taken name
//   POST   /v1/signin       {name, password} -> {id_token, expires_in}; 401, 429 past the limit
//   POST   /v1/auth         {id_token} -> {user_id, display_name, session_token}; 401
//   GET    /v1/me           -> {user_id, display_name, created}
//   DELETE /v1/session      signs the session out
//   DELETE /v1/accounts/me  the account, its sessions and its documents
//   GET    /v1/docs/<path>  -> {fields} or 404 for a document that does not exist
//   POST   /v1/commit       {writes: [...]} (server/Documents.h), all or nothing -> {written}
//
// The last five need "Authorization: Bearer <session token>" (401 without a live one), and a
// session reaches only the documents under its own "AllUsers/<user id>/" (403 otherwise).
// A name is 3 to 32 of [a-z0-9._-], a password 8 to 128 characters. An id token is signed with
// HMAC-SHA256 by a key kept in the store, names the game's client id as its audience, lasts five
// minutes and is taken once. A session token is 256 random bits, stored only as its SHA-256.
// Sign-ins are limited to 10 a minute per account name and per client address.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/AccountStore.h"

namespace httplib {
class Server;
}

namespace server {

inline constexpr size_t kMinNameLength = 3;
inline constexpr size_t kMaxAccountNameLength = 32;
inline constexpr size_t kMinPasswordLength = 8;
inline constexpr size_t kMaxPasswordLength = 128;
inline constexpr size_t kUserIdLength = 20;
inline constexpr int64_t kIdTokenLifeMs = 5 * 60 * 1000;
inline constexpr int kSignInLimit = 10;
inline constexpr int64_t kSignInWindowMs = 60 * 1000;
inline constexpr size_t kMaxAccountBodyBytes = 4096;

struct AccountOptions {
    std::string clientId = "tessavel";  // the audience of every id token
    std::function<int64_t()> clock;     // milliseconds since 1970; the system's when unset
    std::function<void(const std::string&)> log;
};

struct Reply {
    int status = 200;
    std::string body;  // JSON
};

// What an id token says, once its signature is checked.
struct IdClaims {
    std::string audience;
    std::string subject;  // the user id
    std::string tokenId;  // random, unique per token
    int64_t issued = 0;   // seconds since 1970
    int64_t expires = 0;  // seconds since 1970
};
// "<header>.<claims>.<signature>", each unpadded base64url (a JSON web token, HS256).
std::string SignIdToken(std::string_view key, const IdClaims& claims);
// The claims of a token signed with `key`; none for any other text. Audience, expiry and reuse are
// the caller's checks.
std::optional<IdClaims> ReadIdToken(std::string_view key, std::string_view token);

class AccountService {
public:
    // Takes the signing key from the store, making it on the first start. Throws StoreError.
    AccountService(AccountStore& store, AccountOptions options);

    Reply CreateAccount(std::string_view body);
    Reply SignIn(std::string_view body, const std::string& clientAddress);
    Reply Authenticate(std::string_view body);
    // `authorization`: the request's Authorization header.
    Reply Me(const std::string& authorization);
    Reply SignOut(const std::string& authorization);
    Reply DeleteAccount(const std::string& authorization);
    // `path`: the document's path as it stands in the request line, undecoded.
    Reply GetDocument(const std::string& authorization, std::string_view path);
    Reply Commit(const std::string& authorization, std::string_view body);

    // The routes above on `http`.
    void AddRoutes(httplib::Server& http);

private:
    int64_t Now() const;
    // The live session's user id, or the 401 to answer.
    std::optional<std::string> SessionUser(const std::string& authorization, Reply* refusal);

    AccountStore& store_;
    AccountOptions options_;
    std::string key_;
};

}  // namespace server
