#pragma once
// The accounts' requests as the tests send them, over real HTTP to a server: an in-process
// testing::GameServer or anything else with the port() it listens on at 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/GameServer.h"

namespace server::players {

using Json = nlohmann::ordered_json;

struct Answer {
    int status = 0;  // 0: no answer at all
    Json body;
    std::string text;
    std::string Error() const {
        return body.is_object() && body.contains("error") ? body["error"].get<std::string>() : "";
    }
};

template <typename Server>
inline Answer Send(const Server& server, const std::string& method, const std::string& path,
                   const std::string& body = {}, const std::string& session = {}) {
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(60);
    httplib::Headers headers;
    if (!session.empty()) headers.emplace("Authorization", "Bearer " + session);
    httplib::Result res = method == "GET"    ? client.Get(path.c_str(), headers)
                          : method == "POST" ? client.Post(path.c_str(), headers, body, "application/json")
                                             : client.Delete(path.c_str(), headers, body, "application/json");
    Answer answer;
    if (!res) return answer;
    answer.status = res->status;
    answer.text = res->body;
    answer.body = Json::parse(res->body, nullptr, false);
    return answer;
}

template <typename Server>
inline Answer CreateAccount(const Server& server, const std::string& name,
                            const std::string& password = "correct horse") {
    return Send(server, "POST", "/v1/accounts", Json{{"name", name}, {"password", password}}.dump());
}

template <typename Server>
inline Answer SignIn(const Server& server, const std::string& name,
                     const std::string& password = "correct horse") {
    return Send(server, "POST", "/v1/signin", Json{{"name", name}, {"password", password}}.dump());
}

template <typename Server>
inline Answer Auth(const Server& server, const std::string& idToken) {
    return Send(server, "POST", "/v1/auth", Json{{"id_token", idToken}}.dump());
}

struct Player {
    std::string userId, session;
};

// A new account, signed in: its user id and a session token.
template <typename Server>
inline Player SignUp(const Server& server, const std::string& name) {
    Answer made = CreateAccount(server, name);
    EXPECT_EQ(made.status, 201) << made.text;
    Answer token = SignIn(server, name);
    EXPECT_EQ(token.status, 200) << token.text;
    Answer session = Auth(server, token.body.value("id_token", ""));
    EXPECT_EQ(session.status, 200) << session.text;
    return {session.body.value("user_id", ""), session.body.value("session_token", "")};
}

inline std::string DocPathOf(const Player& player, const std::string& name) {
    return "AllUsers/" + player.userId + "/Data/" + name;
}

inline Json SetWrite(const std::string& path, const Json& fields) {
    return {{"set", {{"path", path}, {"fields", fields}}}};
}

inline Json DeleteWrite(const std::string& path) {
    return {{"delete", {{"path", path}}}};
}

template <typename Server>
inline Answer Commit(const Server& server, const Player& player, const Json& writes) {
    return Send(server, "POST", "/v1/commit", Json{{"writes", writes}}.dump(), player.session);
}

template <typename Server>
inline Answer Read(const Server& server, const Player& player, const std::string& path) {
    return Send(server, "GET", "/v1/docs/" + path, {}, player.session);
}

}  // namespace server::players
