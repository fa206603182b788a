#include "engine/assets/ContentFetcher.h"

#include <cctype>
#include <filesystem>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

bool FileContentFetcher::PathOf(const std::string& url, std::string& path) {
    static const std::string kScheme = "file://";
    if (url.compare(0, kScheme.size(), kScheme) != 0) return false;
    std::string rest = url.substr(kScheme.size());
    path.clear();
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            path.push_back(static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            path.push_back(rest[i]);
        }
    }
    // A decoded %00 would cut the path short in calls that take a C string.
    return !path.empty() && path.find('\0') == std::string::npos;
}

bool FileContentFetcher::Handles(const std::string& url) const {
    std::string path;
    return PathOf(url, path);
}

// done must be callable, because Poll invokes it without a check.
void FileContentFetcher::FetchText(const std::string& url, TextDone done) {
    texts_.push_back({url, std::move(done)});
}

void FileContentFetcher::Download(const std::string& url, const std::string& destination, Progress progress,
                                  Done done) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->destination = destination;
    t->progress = std::move(progress);
    t->done = std::move(done);
    transfers_.push_back(std::move(t));
}

bool FileContentFetcher::Step(Transfer& t) {
    auto fail = [&](const std::string& why) {
        // Closed before the removal, since some platforms won't delete an open file.
        t.out.reset();
        std::error_code ec;
        fs::remove(t.destination, ec);
        if (t.done) t.done(false, why);
        return true;
    };
    // The files are opened on the first Step, not in Download, so open errors also arrive through
    // done.
    if (!t.started) {
        t.started = true;
        std::string path;
        if (!PathOf(t.url, path)) return fail("not a file URL: " + t.url);
        std::error_code ec;
        t.total = fs::file_size(path, ec);
        if (ec) return fail("cannot read " + t.url);
        t.in = std::make_unique<std::ifstream>(path, std::ios::binary);
        t.out = std::make_unique<std::ofstream>(t.destination, std::ios::binary | std::ios::trunc);
        if (!*t.in) return fail("cannot read " + t.url);
        if (!*t.out) return fail("cannot write " + t.destination);
    }
    std::vector<char> buf(static_cast<size_t>(std::min<uint64_t>(bytesPerPoll_, 1 << 20)));
    uint64_t budget = bytesPerPoll_;
    while (budget > 0 && t.copied < t.total) {
        // Bounded by the poll's budget, the buffer and what is left. With a budget of 1,048,576
        // bytes and full reads, a file of 2,500,000 takes three polls, the last copying 402,848.
        size_t want = static_cast<size_t>(std::min<uint64_t>({budget, buf.size(), t.total - t.copied}));
        t.in->read(buf.data(), static_cast<std::streamsize>(want));
        auto got = static_cast<size_t>(t.in->gcount());
        if (got == 0) return fail("read error on " + t.url);
        t.out->write(buf.data(), static_cast<std::streamsize>(got));
        if (!*t.out) return fail("cannot write " + t.destination);
        t.copied += got;
        budget -= got;
    }
    // An empty file skips the loop, reports 0 of 0 and can succeed in its first Step.
    if (t.progress) t.progress(t.copied, t.total);
    if (t.copied < t.total) return false;
    t.out->close();
    // Closing flushes, so a failed last write shows up here, before success is reported.
    if (!*t.out) return fail("cannot write " + t.destination);
    t.out.reset();
    if (t.done) t.done(true, {});
    return true;
}

void FileContentFetcher::Poll() {
    auto texts = std::move(texts_);
    texts_.clear();
    for (auto& job : texts) {
        std::string path;
        if (!PathOf(job.url, path)) {
            job.done(false, {}, "not a file URL: " + job.url);
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            job.done(false, {}, "cannot read " + job.url);
            continue;
        }
        std::ostringstream body;
        body << in.rdbuf();
        job.done(true, body.str(), {});
    }
    // Callbacks may start new transfers; those wait for the next poll.
    auto transfers = std::move(transfers_);
    transfers_.clear();
    std::vector<std::unique_ptr<Transfer>> keep;
    for (auto& t : transfers)
        if (!Step(*t)) keep.push_back(std::move(t));
    // Downloads queued by callbacks during the loop go behind the unfinished ones.
    for (auto& t : transfers_) keep.push_back(std::move(t));
    transfers_ = std::move(keep);
}

}  // namespace engine
