#pragma once
// The operator's remote configuration: a JSON file of keys with bool, number or text values,
// served as it stands with a strong ETag, so a client that sends it back gets 304. The file is
// read again on every request, so an edit takes effect at once; an edit that breaks it keeps the
// last good version served (and is logged), and removing the file answers 404.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class RemoteConfig {
public:
    static constexpr size_t kMaxFileBytes = 1u << 20;
    using Log = std::function<void(const std::string&)>;

    RemoteConfig(std::string path, Log log);

    struct Answer {
        int status = 404;  // 200, 304 or 404
        std::string body;  // for 200
        std::string etag;  // for 200 and 304
    };
    Answer Get(std::string_view ifNoneMatch);

    // Why the file cannot be served; empty when it is good or missing.
    std::string Problem() const;

    // The served form of a configuration text (compact, keys in their order); nullopt with the
    // reason in `error` when it is not a JSON object of bool, number or text values.
    static std::optional<std::string> Normalize(std::string_view text, std::string* error);
    // Whether `ifNoneMatch` (a list of tags, or "*") names `etag`.
    static bool Matches(std::string_view ifNoneMatch, std::string_view etag);

    const std::string& path() const { return path_; }

private:
    std::string path_;
    Log log_;
    std::mutex mutex_;
    std::string raw_;  // the file's bytes when last read
    bool rawTooLarge_ = false;
    std::string body_, etag_;
    bool haveGood_ = false;
};

// The quoted SHA-256 of `bytes` in hex, an entity tag.
std::string EntityTag(std::string_view bytes);

}  // namespace server
