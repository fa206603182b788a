#pragma once
// Fetching content (bundle catalogues and bundles) from the content server. The store talks to
// this interface; the HTTP client plugs in beside the file:// fetcher, which serves a local content
// folder (the default server, and the one tests use).
//
// Callbacks run on the main thread, from Poll(), which the asset store calls every frame.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class IContentFetcher {
public:
    using TextDone = std::function<void(bool ok, std::string body, std::string error)>;
    using Progress = std::function<void(uint64_t received, uint64_t total)>;
    using Done = std::function<void(bool ok, std::string error)>;

    virtual ~IContentFetcher() = default;
    // Whether this fetcher serves the URL's scheme.
    virtual bool Handles(const std::string& url) const = 0;
    // A small text, read whole (the catalogue).
    virtual void FetchText(const std::string& url, TextDone done) = 0;
    // A file written to `destination`, with progress.
    virtual void Download(const std::string& url, const std::string& destination, Progress progress,
                          Done done) = 0;
    // Moves transfers on and runs their callbacks.
    virtual void Poll() = 0;
    virtual bool busy() const = 0;
};

// file:// URLs. Copies a slice of each transfer per Poll, so a large bundle takes some frames and
// reports progress as it goes.
class FileContentFetcher final : public IContentFetcher {
public:
    explicit FileContentFetcher(uint64_t bytesPerPoll = 1 << 20) : bytesPerPoll_(bytesPerPoll) {}

    // The local path of a file:// URL; false for other URLs.
    static bool PathOf(const std::string& url, std::string& path);

    bool Handles(const std::string& url) const override;
    void FetchText(const std::string& url, TextDone done) override;
    void Download(const std::string& url, const std::string& destination, Progress progress,
                  Done done) override;
    void Poll() override;
    bool busy() const override { return !texts_.empty() || !transfers_.empty(); }

private:
    struct TextJob {
        std::string url;
        TextDone done;
    };
    struct Transfer {
        std::string url;
        std::string destination;
        Progress progress;
        Done done;
        std::unique_ptr<std::ifstream> in;
        std::unique_ptr<std::ofstream> out;
        uint64_t total = 0;
        uint64_t copied = 0;
        bool started = false;
    };
    // Advances one transfer; true when it has ended.
    bool Step(Transfer& t);

    uint64_t bytesPerPoll_;
    std::vector<TextJob> texts_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
