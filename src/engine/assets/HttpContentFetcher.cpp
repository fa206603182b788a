/*
 * Passes text fetches and file downloads to an HttpClient and counts those still running, which
 * busy() reports. The count goes up before a request starts and down when it completes, failed or
 * not.
 */
#include "engine/assets/HttpContentFetcher.h"

namespace engine {

HttpContentFetcher::HttpContentFetcher(HttpClient* client, HttpOptions options)
    : client_(client), options_(std::move(options)) {}

bool HttpContentFetcher::Handles(const std::string& url) const {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void HttpContentFetcher::FetchText(const std::string& url, TextDone done) {
    ++*pending_;
    // Held weakly so that a reply arriving after the fetcher is destroyed skips the count; done
    // still runs.
    std::weak_ptr<int> pending = pending_;
    client().Get(url, options_, [pending, done = std::move(done)](HttpRequest& r) {
        if (auto p = pending.lock()) --*p;
        if (done) r.succeeded() ? done(true, r.text(), {}) : done(false, {}, r.error());
    });
}

void HttpContentFetcher::Download(const std::string& url, const std::string& destination, Progress progress,
                                  Done done) {
    ++*pending_;
    std::weak_ptr<int> pending = pending_;
    client().Download(
        url, destination, options_,
        [pending, done = std::move(done)](HttpRequest& r) {
            if (auto p = pending.lock()) --*p;
            if (done) done(r.succeeded(), r.error());
        },
        [progress = std::move(progress)](uint64_t received, int64_t total) {
            // A negative total is reported as 0; a plain cast would turn -1 into
            // 18446744073709551615.
            if (progress) progress(received, total < 0 ? 0 : static_cast<uint64_t>(total));
        });
}

void HttpContentFetcher::Poll() {
    client().Poll();
}

}  // namespace engine
