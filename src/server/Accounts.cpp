/*
 * Answers the account and document calls of the HTTP service: a call checks its JSON body or
 * bearer header step by step and returns a status with a JSON text, and AddRoutes ties the calls
 * to their paths. Signing in takes two steps: SignIn checks the password and gives a short-lived
 * signed id token, then Authenticate trades that token, once, for a session token. Later calls
 * find the player by that session and touch only that player's data. Lasting state is in the
 * store; the service itself holds the signing key and its options. A StoreError becomes a 503 or a
 * 500.
 */
#include "server/Accounts.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "server/Batch.h"
#include "server/Crypto.h"
#include "server/Store.h"

namespace server {

namespace {

using Json = nlohmann::json;

// ReadIdToken compares this text byte for byte, so even a changed space or key order makes the
// tokens already given out invalid.
constexpr std::string_view kTokenHeader = R"({"alg":"HS256","typ":"JWT"})";
constexpr const char* kIssuer = "tessavel-server";
constexpr size_t kSessionTokenBytes = 32;
constexpr size_t kSigningKeyBytes = 32;

Reply Error(int status, const std::string& reason) {
    return {status, Json{{"error", reason}}.dump()};
}

// The body as a JSON object, or the refusal to answer.
std::optional<Json> ReadBody(std::string_view body, Reply* refusal) {
    // The size is checked before parsing, so an oversized body costs no parse. `refusal` is
    // written only when none is returned.
    if (body.size() > kMaxAccountBodyBytes) {
        *refusal = Error(413, "body larger than " + std::to_string(kMaxAccountBodyBytes) + " bytes");
        return std::nullopt;
    }
    // The `false` turns parse exceptions off: broken text gives a discarded value, which is not an
    // object, so it gets the same 400 as an array or a number.
    Json root = Json::parse(body, nullptr, false);
    if (!root.is_object()) {
        *refusal = Error(400, "the body must be a JSON object");
        return std::nullopt;
    }
    return root;
}

// A text field, or none when it is missing or not text.
std::optional<std::string> TextField(const Json& object, const char* name) {
    auto it = object.find(name);
    // The type is checked before the read because get<std::string>() throws on another type, and
    // the callers catch only StoreError.
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Capitals are refused, not folded: "anna" passes and "Anna" does not, so no two names differ only
// in case.
bool IsAccountName(std::string_view name) {
    if (name.size() < kMinNameLength || name.size() > kMaxAccountNameLength) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

std::string SessionHash(std::string_view token) {
    return HexText(Sha256(token));
}

// The token of "Bearer <token>".
std::optional<std::string_view> BearerToken(std::string_view header) {
    constexpr std::string_view kScheme = "Bearer ";
    // The match is exact: "bearer x" gives none. The returned view points into `header`, which
    // must outlive it.
    if (!header.starts_with(kScheme)) return std::nullopt;
    std::string_view token = header.substr(kScheme.size());
    if (token.empty() || token.size() > 256) return std::nullopt;
    return token;
}

Reply StoreFailure(const AccountOptions& options, const StoreError& e) {
    // The store's own message goes to the log only; the client gets a general text.
    if (options.log) options.log(std::string("the store failed: ") + e.what());
    // A lost connection or a conflict past its retries kept nothing: the client may try again.
    if (dynamic_cast<const StoreBusy*>(&e)) return Error(503, "the store is busy: try again");
    return Error(500, "the store cannot answer now");
}

// Answers with `reply`, and the bearer challenge a 401 carries.
void Answer(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    if (reply.status == 401) res.set_header("WWW-Authenticate", "Bearer");
    // Replies can carry id and session tokens, so no cache may keep them.
    res.set_header("Cache-Control", "no-store");
    res.set_content(reply.body, "application/json");
}

}  // namespace

std::string SignIdToken(std::string_view key, const IdClaims& claims) {
    Json payload{{"iss", kIssuer},        {"aud", claims.audience}, {"sub", claims.subject},
                 {"jti", claims.tokenId}, {"iat", claims.issued},   {"exp", claims.expires}};
    // The signature covers the encoded text, not the JSON, so the reader can check the very bytes
    // it received without encoding anything again.
    const std::string signedPart = Base64Url(kTokenHeader) + "." + Base64Url(payload.dump());
    return signedPart + "." + Base64Url(HmacSha256(key, signedPart));
}

std::optional<IdClaims> ReadIdToken(std::string_view key, std::string_view token) {
    const size_t first = token.find('.');
    // Exactly two dots are accepted. In "a.b.c" they are at 1 and 3; "a.b" and "a.b.c.d" give
    // none.
    const size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        return std::nullopt;
    std::string header, payload, signature;
    // Only this server's own header is taken, so no other algorithm can be asked for.
    if (!FromBase64Url(token.substr(0, first), &header) || header != kTokenHeader ||
        !FromBase64Url(token.substr(second + 1), &signature) ||
        !SameBytes(signature, HmacSha256(key, token.substr(0, second))) ||
        !FromBase64Url(token.substr(first + 1, second - first - 1), &payload))
        return std::nullopt;
    const Json claims = Json::parse(payload, nullptr, false);
    if (!claims.is_object()) return std::nullopt;
    auto text = [&](const char* name) { return TextField(claims, name); };
    auto number = [&](const char* name) -> std::optional<int64_t> {
        auto it = claims.find(name);
        if (it == claims.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int64_t>();
    };
    const auto iss = text("iss"), aud = text("aud"), sub = text("sub"), jti = text("jti");
    const auto iat = number("iat"), exp = number("exp");
    // Every claim must be present and of its type. Audience and expiry are only read here;
    // Authenticate compares them with the client id and the clock.
    if (!iss || *iss != kIssuer || !aud || !sub || !jti || !iat || !exp) return std::nullopt;
    return IdClaims{*aud, *sub, *jti, *iat, *exp};
}

AccountService::AccountService(AccountStore& store, AccountOptions options)
    : store_(store), options_(std::move(options)) {
    // A fresh key is drawn at each start but used only if the store has none, so id tokens stay
    // valid across restarts. A store failure here leaves the constructor as a StoreError.
    key_ = store_.SigningKey(RandomBytes(kSigningKeyBytes));
}

int64_t AccountService::Now() const {
    if (options_.clock) return options_.clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<std::string> AccountService::SessionUser(const std::string& authorization, Reply* refusal) {
    const auto token = BearerToken(authorization);
    std::optional<std::string> user;
    if (token) user = store_.SessionUser(SessionHash(*token));
    // Both cases are a 401; the text tells a missing or malformed header from a token the store
    // does not know.
    if (!user) *refusal = Error(401, token ? "the session has ended: sign in again" : "sign in first");
    return user;
}

// The try wraps the whole function, as in the calls below, so a StoreError from any step ends in
// the one catch.
Reply AccountService::CreateAccount(std::string_view body) try {
    Reply refusal;
    const auto root = ReadBody(body, &refusal);
    if (!root) return refusal;
    const auto name = TextField(*root, "name");
    const auto password = TextField(*root, "password");
    if (!name || !IsAccountName(*name)) return Error(400, "name must be 3 to 32 of a-z 0-9 . _ -");
    if (!password || CharacterCount(*password) < kMinPasswordLength ||
        CharacterCount(*password) > kMaxPasswordLength)
        return Error(400, "password must be 8 to 128 characters");
    // Spares the costly password hash for a name already taken. It does not reserve the name: the
    // store's answer in the loop decides.
    if (store_.FindAccountByName(*name)) return Error(409, "that name is taken");
    Account account;
    account.name = *name;
    account.displayName = *name;
    account.passwordHash = HashPassword(*password);
    account.created = Now();
    // A user id drawn twice (62^20 ids) or a name taken since the check above is refused by the
    // store; a second id is drawn once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        account.userId = RandomId(kUserIdLength);
        if (store_.CreateAccount(account)) {
            if (options_.log) options_.log("account " + account.userId + " created");
            return {201, Json{{"user_id", account.userId}, {"display_name", account.displayName}}.dump()};
        }
        // The store's false does not say which was taken, so the name is looked up again: found
        // means 409, otherwise the id clashed and the loop draws another.
        if (store_.FindAccountByName(*name)) return Error(409, "that name is taken");
    }
    return Error(500, "cannot make a user id");
} catch (const StoreError& e) {
    return StoreFailure(options_, e);
}

Reply AccountService::SignIn(std::string_view body, const std::string& clientAddress) try {
    Reply refusal;
    const auto root = ReadBody(body, &refusal);
    if (!root) return refusal;
    const auto name = TextField(*root, "name");
    const auto password = TextField(*root, "password");
    if (!name || !password) return Error(400, "name and password are needed");
    const int64_t now = Now();
    // Counted before the password is checked, so right and wrong attempts both use up the limit,
    // per name and per address. The prefixes keep a name and an address with the same text apart.
    if (!store_.TryAttempt({"name:" + *name, "address:" + clientAddress}, now, now - kSignInWindowMs,
                           kSignInLimit))
        return Error(429, "too many sign-in attempts: wait a minute");
    const auto account = store_.FindAccountByName(*name);
    // An over-long password is refused before the costly hash. The three cases share one reply,
    // which does not say what was wrong.
    if (!account || CharacterCount(*password) > kMaxPasswordLength ||
        !VerifyPassword(*password, account->passwordHash))
        return Error(401, "wrong name or password");
    IdClaims claims;
    claims.audience = options_.clientId;
    claims.subject = account->userId;
    claims.tokenId = RandomId(32);
    // Token times are whole seconds while the clock is in milliseconds: 5,900 ms becomes 5 s, so a
    // token lives up to a second less than kIdTokenLifeMs.
    claims.issued = now / 1000;
    claims.expires = claims.issued + kIdTokenLifeMs / 1000;
    return {200, Json{{"id_token", SignIdToken(key_, claims)}, {"expires_in", kIdTokenLifeMs / 1000}}.dump()};
} catch (const StoreError& e) {
    return StoreFailure(options_, e);
}

Reply AccountService::Authenticate(std::string_view body) try {
    Reply refusal;
    const auto root = ReadBody(body, &refusal);
    if (!root) return refusal;
    const auto token = TextField(*root, "id_token");
    if (!token) return Error(400, "id_token is needed");
    const int64_t now = Now();
    const auto claims = ReadIdToken(key_, *token);
    if (!claims) return Error(401, "the id token is not valid");
    if (claims->audience != options_.clientId) return Error(401, "the id token is for another client");
    // The moment of expiry already counts as expired: with `expires` 65 the token passes at 64,999
    // ms and fails at 65,000.
    if (now >= claims->expires * 1000) return Error(401, "the id token has expired: sign in again");
    // Last of the token checks because it changes the store: a token refused above is not marked.
    // From here on it is spent, even if a later step fails.
    if (!store_.UseTokenId(claims->tokenId, claims->expires * 1000, now))
        return Error(401, "the id token was used before: sign in again");
    const auto account = store_.FindAccount(claims->subject);
    if (!account) return Error(401, "the account no longer exists");
    // This reply is the only place the session token appears in clear; the store gets its hash, so
    // it cannot be sent again.
    const std::string session = Base64Url(RandomBytes(kSessionTokenBytes));
    store_.AddSession(SessionHash(session), account->userId, now);
    return {
        200,
        Json{{"user_id", account->userId}, {"display_name", account->displayName}, {"session_token", session}}
            .dump()};
} catch (const StoreError& e) {
    return StoreFailure(options_, e);
}

Reply AccountService::Me(const std::string& authorization) try {
    Reply refusal;
    const auto user = SessionUser(authorization, &refusal);
    if (!user) return refusal;
    const auto account = store_.FindAccount(*user);
    if (!account) return Error(401, "the account no longer exists");
    return {200, Json{{"user_id", account->userId},
                      {"display_name", account->displayName},
                      {"created", account->created}}
                     .dump()};
} catch (const StoreError& e) {
    return StoreFailure(options_, e);
}

Reply AccountService::SignOut(const std::string& authorization) try {
    Reply refusal;
    if (!SessionUser(authorization, &refusal)) return refusal;
    // The header can be read again without a check, since SessionUser has just found a token in
    // it. The result is ignored: a session already gone is signed out too.
    store_.DeleteSession(SessionHash(*BearerToken(authorization)));
    return {200, Json{{"signed_out", true}}.dump()};
} catch (const StoreError& e) {
    return StoreFailure(options_, e);
}

Reply AccountService::DeleteAccount(const std::string& authorization) try {
    Reply refusal;
    const auto user = SessionUser(authorization, &refusal);
    if (!user) return refusal;
    if (!store_.DeleteAccount(*user)) return Error(401, "the account no longer exists");
    if (options_.log) options_.log("account " + *user + " deleted");
    return {200, Json{{"deleted", true}}.dump()};
} catch (const StoreError& e) {
    return StoreFailure(options_, e);
}

Reply AccountService::GetDocument(const std::string& authorization, std::string_view path) try {
    Reply refusal;
    const auto user = SessionUser(authorization, &refusal);
    if (!user) return refusal;
    DocPath doc;
    // The path is read as sent: an escape (%2F and the like) never names a document.
    if (!ParseDocPath(path, &doc))
        return Error(400,
                     "the path must be AllUsers/<user id>/Data/<Name>, Name of 1 to 64 of A-Z a-z 0-9 _");
    // Checked before the store is asked, so another player's path gives 403 whether or not the
    // document exists.
    if (doc.userId != *user) return Error(403, "a player reaches only their own documents");
    const auto fields = store_.GetDocument(doc);
    if (!fields) return Error(404, "no such document");
    // The fields are stored as JSON text and pasted in unparsed: {"a":1} becomes
    // {"fields":{"a":1}}.
    return {200, "{\"fields\":" + *fields + "}"};
} catch (const StoreError& e) {
    return StoreFailure(options_, e);
}

Reply AccountService::Commit(const std::string& authorization, std::string_view body) try {
    Reply refusal;
    const auto user = SessionUser(authorization, &refusal);
    if (!user) return refusal;
    CommitResult parsed = ParseCommit(body);
    if (!parsed.writes) return Error(parsed.status, parsed.reason);
    // All paths are checked before anything is written, so one foreign path refuses the whole
    // batch.
    for (const DocWrite& w : *parsed.writes)
        if (w.path.userId != *user) return Error(403, "a player reaches only their own documents");
    if (!store_.Commit(*parsed.writes, Now())) return Error(401, "the account no longer exists");
    return {200, Json{{"written", parsed.writes->size()}}.dump()};
} catch (const StoreError& e) {
    return StoreFailure(options_, e);
}

// The handlers capture `this`, so the service must outlive the server's use of these routes.
void AccountService::AddRoutes(httplib::Server& http) {
    using Req = httplib::Request;
    using Res = httplib::Response;
    // A missing header reads as an empty string, which BearerToken turns into none and the call
    // into a 401.
    auto auth = [](const Req& req) { return req.get_header_value("Authorization"); };
    http.Post("/v1/accounts", [this](const Req& req, Res& res) { Answer(res, CreateAccount(req.body)); });
    http.Post("/v1/signin",
              [this](const Req& req, Res& res) { Answer(res, SignIn(req.body, req.remote_addr)); });
    http.Post("/v1/auth", [this](const Req& req, Res& res) { Answer(res, Authenticate(req.body)); });
    http.Get("/v1/me", [this, auth](const Req& req, Res& res) { Answer(res, Me(auth(req))); });
    http.Delete("/v1/session", [this, auth](const Req& req, Res& res) { Answer(res, SignOut(auth(req))); });
    http.Delete("/v1/accounts/me",
                [this, auth](const Req& req, Res& res) { Answer(res, DeleteAccount(auth(req))); });
    http.Get("/v1/docs/.*", [this, auth](const Req& req, Res& res) {
        // The request line's own text: the decoded path would let "%2F" stand for "/".
        std::string_view raw = req.target.empty() ? std::string_view(req.path) : std::string_view(req.target);
        raw = raw.substr(0, raw.find('?'));
        constexpr std::string_view kPrefix = "/v1/docs/";
        // The min keeps the cut within the text, as remove_prefix past the end is undefined.
        // "/v1/docs/AllUsers/u1/Data/Save?x=1" loses its query above and its first 9 characters
        // here, leaving "AllUsers/u1/Data/Save".
        raw.remove_prefix(std::min(raw.size(), kPrefix.size()));
        Answer(res, GetDocument(auth(req), raw));
    });
    http.Post("/v1/commit",
              [this, auth](const Req& req, Res& res) { Answer(res, Commit(auth(req), req.body)); });
}

}  // namespace server
