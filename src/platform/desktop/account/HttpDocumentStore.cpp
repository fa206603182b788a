/*
 * Reads single documents and commits lists of writes over HTTP, under the session token that
 * DesktopAuthService leaves in the secret store. Read and Commit check the paths first, then hand
 * the request to Send, which reduces the outcome to a Reply that they turn into their own results.
 * The token is looked up afresh for each request, so a sign-in or sign-out takes effect on the
 * next one without the two classes calling each other. A 401 goes through Refused, which drops the
 * stored session before the caller hears of the failure.
 */
#include "platform/desktop/account/HttpDocumentStore.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Application.h"
#include "engine/net/HttpClient.h"
#include "platform/GameServices.h"
#include "platform/PurchaseService.h"
#include "platform/desktop/account/DesktopAuthService.h"

namespace platform {

namespace {

using Json = nlohmann::json;

constexpr const char* kNoBase = "the game services are not set";
constexpr const char* kNoSession = "nobody is signed in";

// Spelled out as ASCII ranges, so the result does not depend on the locale and bytes of accented
// letters are refused.
bool IsIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The server's own reason, or why it could not be reached.
std::string Reason(const engine::HttpRequest& request) {
    if (request.responseCode() >= 400) {
        const Json body = Json::parse(request.text(), nullptr, false);
        if (body.is_object()) {
            auto it = body.find("error");
            if (it != body.end() && it->is_string() && !it->get<std::string>().empty())
                return it->get<std::string>();
        }
        // Reached when the body is not a JSON object or its "error" is missing, empty or not a
        // string; a 502 with an HTML page reads "the game services refused (HTTP 502)".
        return "the game services refused (HTTP " + std::to_string(request.responseCode()) + ")";
    }
    return "the game services cannot be reached: " + request.error();
}

Json FieldsJson(const DocumentFields& fields) {
    // Starts as an object because a default Json is null: a document with no fields must go out as
    // {} and not as null.
    Json object = Json::object();
    for (const auto& [key, value] : fields) object[key] = value;
    return object;
}

}  // namespace

HttpDocumentStore::HttpDocumentStore(HttpDocumentStoreSettings settings) : settings_(std::move(settings)) {
    std::weak_ptr<bool> alive = alive_;
    quitListener_ = engine::Application::Instance().AddQuitListener([this, alive] {
        if (alive.lock()) CancelAll();
    });
}

HttpDocumentStore::~HttpDocumentStore() {
    engine::Application::Instance().RemoveListener(quitListener_);
    // Must precede the cancelling, so that the completions return before they use any member.
    // Callers still waiting for those requests get no answer.
    alive_.reset();
    // Their completions run at once and find the store gone.
    const auto running = std::move(running_);
    for (const auto& request : running) request->Cancel();
}

// Accepts "AllUsers/<id>/Data/<name>", both parts 1 to 64 characters long. For
// "AllUsers/u1/Data/save_1" the rest after the prefix is "u1/Data/save_1", the marker is found at
// 2, and the name starts at 2 + 6 = 8. Read appends the path to its URL unescaped, so the narrow
// character set also keeps out "?", "%", "." and further slashes.
bool HttpDocumentStore::IsDocumentPath(std::string_view path) {
    constexpr std::string_view kUsers = "AllUsers/";
    constexpr std::string_view kData = "/Data/";
    if (!path.starts_with(kUsers)) return false;
    path.remove_prefix(kUsers.size());
    const size_t data = path.find(kData);
    // Position 0 means an empty id, as in "AllUsers//Data/x". The position is also the id's
    // length, hence the limit of 64.
    if (data == std::string_view::npos || data == 0 || data > 64) return false;
    for (char c : path.substr(0, data))
        if (!IsIdChar(c)) return false;
    const std::string_view name = path.substr(data + kData.size());
    if (name.empty() || name.size() > 64) return false;
    // The underscore is allowed in the name but not in the id. A second "/Data/" would land in the
    // name and fail here on its slash.
    for (char c : name)
        if (!IsIdChar(c) && c != '_') return false;
    return true;
}

// Nothing is returned for an answer without a "fields" object, which Read reports as a failure. An
// empty "fields" object is a valid document with no fields.
std::optional<DocumentFields> HttpDocumentStore::ReadFields(std::string_view body) {
    const Json answer = Json::parse(body, nullptr, false);
    if (!answer.is_object()) return std::nullopt;
    auto fields = answer.find("fields");
    if (fields == answer.end() || !fields->is_object()) return std::nullopt;
    DocumentFields out;
    out.reserve(fields->size());
    for (auto it = fields->begin(); it != fields->end(); ++it) out.emplace(it.key(), it.value());
    return out;
}

// Keeps the order of the writes. Deleting one document gives
// {"writes":[{"delete":{"path":"AllUsers/u1/Data/save"}}]}; a set carries "fields" beside the
// path.
std::string HttpDocumentStore::CommitBody(const std::vector<DocumentWrite>& writes) {
    Json list = Json::array();
    for (const DocumentWrite& write : writes) {
        if (write.op == DocumentWrite::Op::Set)
            list.push_back({{"set", {{"path", write.path}, {"fields", FieldsJson(write.fields)}}}});
        else
            list.push_back({{"delete", {{"path", write.path}}}});
    }
    return Json{{"writes", std::move(list)}}.dump();
}

// Reads the entry that DesktopAuthService::Keep writes, so the key and the name "session_token"
// must match there. An unreadable entry counts as nobody signed in and is left in place.
std::optional<std::string> HttpDocumentStore::SessionToken() const {
    if (!settings_.secrets) return std::nullopt;
    const auto kept = settings_.secrets->Get(DesktopAuthService::kSecretKey);
    if (!kept) return std::nullopt;
    const Json session = Json::parse(*kept, nullptr, false);
    if (!session.is_object()) return std::nullopt;
    auto it = session.find("session_token");
    if (it == session.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
    return it->get<std::string>();
}

std::string HttpDocumentStore::Base() const {
    return settings_.base ? settings_.base() : GameServices::Base();
}

void HttpDocumentStore::Log(const std::string& line) const {
    if (settings_.log) settings_.log(line);
}

// Every outcome reaches done as a Reply, unless the store is destroyed while the request runs, and
// done is not called before Send returns.
void HttpDocumentStore::Send(const std::string& method, const std::string& path, std::string body,
                             std::function<void(const Reply&)> done) {
    const std::optional<std::string> token = SessionToken();
    const std::string base = Base();
    if (!token || base.empty()) {
        // With both missing, the unset base is the reason given. NotSent leaves the code at 0, so
        // it cannot be taken for a server's answer.
        Reply reply{Reply::Kind::NotSent, 0, {}, base.empty() ? kNoBase : kNoSession};
        RunNextFrame([done = std::move(done), reply] { done(reply); });
        return;
    }
    engine::HttpClient& http = settings_.http ? *settings_.http : engine::HttpClient::Instance();
    engine::HttpOptions options;
    options.timeout = std::chrono::milliseconds(kTimeoutMs);
    options.connectTimeout = std::chrono::milliseconds(kTimeoutMs);
    options.maxBodyBytes = kMaxBodyBytes;
    options.headers.emplace_back("Authorization", "Bearer " + *token);
    std::weak_ptr<bool> alive = alive_;
    // A request the client finishes while it is being queued still answers on a later frame.
    auto queuing = std::make_shared<bool>(true);
    // Keeps the token the request was sent with, since the stored one may be another by the time
    // the answer comes.
    auto complete = [this, alive, queuing, token = *token, done = std::move(done)](engine::HttpRequest& request) {
        if (!alive.lock()) return;
        std::erase_if(running_, [&request](const auto& r) { return r.get() == &request; });
        Reply reply;
        reply.code = request.responseCode();
        if (request.succeeded()) {
            reply.kind = Reply::Kind::Answered;
            reply.body = request.text();
        } else if (request.state() == engine::HttpState::Cancelled) {
            reply.kind = Reply::Kind::Cancelled;
        } else {
            reply.kind = Reply::Kind::Failed;
            reply.why = Reason(request);
        }
        // Comes before done, so a caller that reacts to the failure by sending again already finds
        // the refused session gone.
        if (reply.code == 401) Refused(token);
        if (!*queuing) return done(reply);
        // The store may be destroyed between this frame and the next, so alive is tested again.
        RunNextFrame([alive, done, reply] {
            if (alive.lock()) done(reply);
        });
    };
    const std::string url = base + path;
    std::shared_ptr<engine::HttpRequest> request;
    if (method == "GET")
        request = http.Get(url, options, std::move(complete));
    else
        request = http.Post(url, std::move(body), "application/json", options, std::move(complete));
    *queuing = false;
    // A request already done has run its completion and would never be erased from running_ if it
    // were added now.
    if (request && !request->isDone()) running_.push_back(request);
}

void HttpDocumentStore::Read(const std::string& path, ReadDone done) {
    auto answer = [done = std::move(done)](DocumentRead read) {
        if (done) done(read);
    };
    if (!IsDocumentPath(path)) {
        Log("cloud store: refused to read a malformed document path");
        RunNextFrame([answer] { answer({DocumentRead::Outcome::Failed, {}, "not a document path"}); });
        return;
    }
    Send("GET", "/v1/docs/" + path, {}, [answer](const Reply& reply) {
        switch (reply.kind) {
            case Reply::Kind::Cancelled:
                return answer({DocumentRead::Outcome::Cancelled, {}, {}});
            case Reply::Kind::NotSent:
                return answer({DocumentRead::Outcome::Failed, {}, reply.why});
            case Reply::Kind::Failed:
                // The server's 404 is an ordinary result, no such document, and is kept apart from
                // failures so that callers can tell a new player from a broken connection.
                if (reply.code == 404) return answer({DocumentRead::Outcome::Missing, {}, {}});
                return answer({DocumentRead::Outcome::Failed, {}, reply.why});
            case Reply::Kind::Answered:
                break;
        }
        // A successful status is not enough: a body without a "fields" object answers Failed and
        // not Found with nothing in it.
        std::optional<DocumentFields> fields = ReadFields(reply.body);
        if (!fields) return answer({DocumentRead::Outcome::Failed, {}, "the game services answered no document"});
        answer({DocumentRead::Outcome::Found, std::move(*fields), {}});
    });
}

void HttpDocumentStore::Commit(std::vector<DocumentWrite> writes, CommitDone done) {
    auto answer = [done = std::move(done)](DocumentCommit commit) {
        if (done) done(commit);
    };
    // All paths are checked before anything is sent, so one malformed path stops the whole list
    // and none of its writes goes out.
    for (const DocumentWrite& write : writes) {
        if (IsDocumentPath(write.path)) continue;
        Log("cloud store: refused to commit to a malformed document path");
        RunNextFrame([answer] { answer({DocumentCommit::Outcome::Failed, "not a document path"}); });
        return;
    }
    // Nothing to write succeeds without a request, and so also with nobody signed in or no base
    // set.
    if (writes.empty()) {
        RunNextFrame([answer] { answer({DocumentCommit::Outcome::Succeeded, {}}); });
        return;
    }
    Send("POST", "/v1/commit", CommitBody(writes), [answer](const Reply& reply) {
        switch (reply.kind) {
            case Reply::Kind::Answered:
                return answer({DocumentCommit::Outcome::Succeeded, {}});
            case Reply::Kind::Cancelled:
                return answer({DocumentCommit::Outcome::Cancelled, {}});
            // Covers NotSent and Failed, which both carry their reason in why.
            default:
                return answer({DocumentCommit::Outcome::Failed, reply.why});
        }
    });
}

void HttpDocumentStore::CancelAll() {
    // A copy, because each cancelled request's completion erases it from running_ during the loop.
    const auto running = running_;
    for (const auto& request : running) request->Cancel();
}

void HttpDocumentStore::Refused(const std::string& token) {
    // Also ends the repeats: when two requests under one token both get a 401, the first removes
    // the entry and the second finds no token, so sessionRefused is called once.
    if (SessionToken() != token) return;  // signed out or in again meanwhile
    Log("cloud store: the session was refused; the player is signed out");
    if (settings_.secrets && !settings_.secrets->Remove(DesktopAuthService::kSecretKey))
        Log("cloud store: the refused session could not be removed");
    // Called after the removal, so whoever is told finds the store already cleared.
    if (settings_.sessionRefused) settings_.sessionRefused();
}

}  // namespace platform
