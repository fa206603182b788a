/*
 * Serves one JSON file over HTTP semantics, reading it from disk on each Get but parsing it only
 * when its bytes differ from the last read or no good version is held. Normalize turns the text
 * into the compact body, EntityTag hashes that body, and Matches decides between 304 and 200. The
 * cached body, tag and last-read bytes are shared between requests under one mutex.
 */
#include "server/RemoteConfig.h"

#include <openssl/evp.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace server {

namespace {

// nullopt when the file is missing; "" is an empty file. A file over the cap reads as too large.
std::optional<std::string> ReadCapped(const std::string& path, bool* tooLarge) {
    *tooLarge = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[16384];
    // The last, short read sets the fail state, so gcount() is what keeps the file's tail from
    // being lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        if (bytes.size() > RemoteConfig::kMaxFileBytes) {
            *tooLarge = true;
            return std::string();
        }
    }
    return bytes;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string EntityTag(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string tag = "\"";
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first: byte 0xAF becomes "af", so a 32-byte digest gives 64 digits between
        // the quotes.
        tag += hex[digest[i] >> 4];
        tag += hex[digest[i] & 15];
    }
    return tag + "\"";
}

RemoteConfig::RemoteConfig(std::string path, Log log) : path_(std::move(path)), log_(std::move(log)) {}

std::optional<std::string> RemoteConfig::Normalize(std::string_view text, std::string* error) {
    using Json = nlohmann::ordered_json;
    // The false turns parse exceptions off; bad text, an empty file included, comes back as a
    // discarded value.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        *error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        *error = "not a JSON object";
        return std::nullopt;
    }
    for (const auto& [key, value] : root.items()) {
        if (key.empty()) {
            *error = "a key is empty";
            return std::nullopt;
        }
        if (!value.is_boolean() && !value.is_number() && !value.is_string()) {
            *error = "\"" + key + "\" must be true, false, a number or text";
            return std::nullopt;
        }
    }
    // The tag is taken over this form, so an edit to whitespace alone keeps clients' tags
    // matching, while reordering keys changes them.
    return root.dump();
}

bool RemoteConfig::Matches(std::string_view ifNoneMatch, std::string_view etag) {
    while (!ifNoneMatch.empty()) {
        size_t comma = ifNoneMatch.find(',');
        std::string_view tag = Trim(ifNoneMatch.substr(0, comma));
        if (tag == "*") return true;
        // A weak comparison: W/"x" names the same entity as "x".
        if (tag.starts_with("W/")) tag.remove_prefix(2);
        if (tag == etag) return true;
        if (comma == std::string_view::npos) break;
        ifNoneMatch.remove_prefix(comma + 1);
    }
    return false;
}

// Takes no lock because it reads the file afresh and leaves the cached state alone.
std::string RemoteConfig::Problem() const {
    bool tooLarge = false;
    auto bytes = ReadCapped(path_, &tooLarge);
    if (!bytes) return {};
    if (tooLarge) return path_ + " is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    std::string error;
    if (!Normalize(*bytes, &error)) return path_ + ": " + error;
    return {};
}

RemoteConfig::Answer RemoteConfig::Get(std::string_view ifNoneMatch) {
    std::lock_guard lock(mutex_);
    bool tooLarge = false;
    auto bytes = ReadCapped(path_, &tooLarge);
    if (!bytes) {
        // Removal also forgets the good version, so a broken file put here later gets 404 rather
        // than the old body.
        raw_.clear();
        rawTooLarge_ = false;
        haveGood_ = false;
        return {};
    }
    // An oversized file counts as changed only on the first read that finds it so, which keeps the
    // log to one line instead of one per request.
    const bool changed = tooLarge ? !rawTooLarge_ : rawTooLarge_ || *bytes != raw_;
    if (changed || !haveGood_) {
        std::string error = tooLarge ? "larger than " + std::to_string(kMaxFileBytes) + " bytes" : "";
        std::optional<std::string> body;
        if (!tooLarge) body = Normalize(*bytes, &error);
        if (body) {
            body_ = std::move(*body);
            etag_ = EntityTag(body_);
            haveGood_ = true;
        } else if (changed && log_) {
            log_(path_ + " is not served (" + error + ")" +
                 (haveGood_ ? "; the last good one still is" : ""));
        }
        // Bad bytes are remembered too, and moved only after Normalize has read them.
        raw_ = tooLarge ? std::string() : std::move(*bytes);
        rawTooLarge_ = tooLarge;
    }
    if (!haveGood_) return {};
    if (Matches(ifNoneMatch, etag_)) return {304, {}, etag_};
    return {200, body_, etag_};
}

}  // namespace server
