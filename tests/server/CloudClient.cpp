// A player's first cloud save through the game's own HTTP client (engine::HttpClient), against the
// tessavel-server binary: `--services URL --out FILE`. It makes an account, signs in, takes a
// session, commits the whole-progress and device documents in one batch and reads them back, and
// checks that another player's prefix is refused and a missing document is told apart. It writes
// the user id and the progress document's fields (compact JSON) to FILE, one a line, for the
// `tessavel-server docs` check that follows; exits 1 with the reason on the first step that fails.
#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/net/HttpClient.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

struct Reply {
    long status = 0;
    Json body;
    std::string error;
};

class Services {
public:
    explicit Services(std::string base) : base_(std::move(base)) {}
    void SetSession(const std::string& token) { session_ = token; }

    Reply Send(const std::string& method, const std::string& path, const std::string& body = {}) {
        engine::HttpOptions options;
        if (!session_.empty()) options.headers.emplace_back("Authorization", "Bearer " + session_);
        engine::HttpRequestPtr request;
        if (method == "GET")
            request = client_.Get(base_ + path, options);
        else if (method == "POST")
            request = client_.Post(base_ + path, body, "application/json", options);
        else
            request = client_.Delete(base_ + path, body, "application/json", options);
        if (!client_.WaitAll(60s)) return {0, {}, "no answer in 60 s"};
        return {request->responseCode(), Json::parse(request->text(), nullptr, false), request->error()};
    }

private:
    std::string base_, session_;
    engine::HttpClient client_;
};

// The whole-progress document as the game's upload assembles it: 70 keys of every kind it writes.
Json Progress() {
    Json f = Json::object();
    f["UserData.NickName"] = "Ana";
    f["UserData.Gold"] = 1250;
    f["UserData.ShowAd"] = false;
    f["AppVersion"] = "1.0.0";
    f["UserData.HeadFrameList"] = {{{"HeadFrameId", 3}, {"EndTime", int64_t{1798700000000}}}};
    f["UserData.HeadList"] = Json::array();
    f["FragmentData.LimitRemoveAdEndTime"] = int64_t{9007199254740993};
    f["FragmentData.UnlockCollectionIdList"] = {1, 4, 9};
    f["NewMerge.BoxMap"] = {{"17", 2}, {"18", 0}};
    f["SaveData.TimeStamp"] = int64_t{1798728359618};
    for (int i = 0; f.size() < 70; ++i) f["LevelPromotion.Flag" + std::to_string(i)] = i % 2 == 0;
    return f;
}

int Fail(const std::string& step, const Reply& reply) {
    std::cerr << "cloud client: " << step << " failed: HTTP " << reply.status << " " << reply.body.dump()
              << " " << reply.error << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string services, out;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--services") services = argv[++i];
        if (a == "--out") out = argv[++i];
    }
    if (services.empty() || out.empty()) {
        std::cerr << "cloud client: needs --out FILE and --services URL\n";
        return 2;
    }
    Services api(services);
    const std::string account = Json{{"name", "e2e.player"}, {"password", "a long pass phrase"}}.dump();
    if (Reply r = api.Send("POST", "/v1/accounts", account); r.status != 201) return Fail("sign-up", r);
    const Reply signedIn = api.Send("POST", "/v1/signin", account);
    if (signedIn.status != 200) return Fail("sign-in", signedIn);
    const Reply session =
        api.Send("POST", "/v1/auth", Json{{"id_token", signedIn.body.value("id_token", "")}}.dump());
    if (session.status != 200) return Fail("the session", session);
    const std::string user = session.body.value("user_id", "");
    api.SetSession(session.body.value("session_token", ""));

    const std::string progress = "AllUsers/" + user + "/Data/AllModel";
    const std::string device = "AllUsers/" + user + "/Data/Device";
    if (Reply r = api.Send("GET", "/v1/docs/" + progress); r.status != 404) return Fail("the first read", r);
    const Json writes = {{{"set", {{"path", progress}, {"fields", Progress()}}}},
                         {{"set", {{"path", device}, {"fields", {{"Device.Id", "1798700000000"}}}}}}};
    if (Reply r = api.Send("POST", "/v1/commit", Json{{"writes", writes}}.dump()); r.status != 200)
        return Fail("the commit", r);
    const Reply back = api.Send("GET", "/v1/docs/" + progress);
    if (back.status != 200 || back.body["fields"] != Progress()) return Fail("the read-back", back);
    if (Reply r = api.Send("GET", "/v1/docs/" + device); r.body["fields"]["Device.Id"] != "1798700000000")
        return Fail("the device read-back", r);
    if (Reply r = api.Send("GET", "/v1/docs/AllUsers/someoneelse0000000000/Data/AllModel"); r.status != 403)
        return Fail("another player's prefix", r);
    if (Reply r = api.Send("GET", "/v1/me"); r.body.value("display_name", "") != "e2e.player")
        return Fail("the account", r);

    std::ofstream file(out, std::ios::trunc);
    file << user << "\n" << Progress().dump() << "\n";
    if (!file.flush()) {
        std::cerr << "cloud client: cannot write " << out << "\n";
        return 1;
    }
    std::cout << "cloud client: " << user << " saved and read back " << Progress().size() << " keys\n";
    return 0;
}
