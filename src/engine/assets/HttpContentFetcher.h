#pragma once
// Fetches content over http(s) through the engine's HTTP client (TLS always verified there).
#include <memory>
#include <string>

#include "engine/assets/ContentFetcher.h"
#include "engine/net/HttpClient.h"

namespace engine {

class HttpContentFetcher final : public IContentFetcher {
public:
    // Uses the game's shared client unless given one (which must outlive the fetcher).
    explicit HttpContentFetcher(HttpClient* client = nullptr, HttpOptions options = {});

    bool Handles(const std::string& url) const override;
    void FetchText(const std::string& url, TextDone done) override;
    void Download(const std::string& url, const std::string& destination, Progress progress,
                  Done done) override;
    void Poll() override;
    bool busy() const override { return *pending_ > 0; }

private:
    HttpClient& client() const { return client_ ? *client_ : HttpClient::Instance(); }

    HttpClient* client_;
    HttpOptions options_;
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

}  // namespace engine
