/*
 * Converts byte buffers held in memory: gzip through zlib, MD5 through the system's md5.h, and
 * Base64 by hand. The functions share no state, and each releases its zlib stream or file
 * descriptor on every path out. Failure is a return value: nullopt where the result is optional,
 * an empty vector from Gzip::Compress. The text and hex variants are thin layers over the byte
 * versions.
 */
#include "engine/io/Codec.h"

#include <fcntl.h>
#include <md5.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>

namespace engine {

// An empty result means failure, because even empty input compresses to a gzip header and trailer.
std::vector<uint8_t> Gzip::Compress(std::span<const uint8_t> data, int level) {
    z_stream zs{};
    // 15 window bits + 16 selects the gzip wrapper.
    if (deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflate is called just once with Z_FINISH, so the buffer has to hold the whole result up
    // front; it is cut to total_out afterwards.
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    return out;
}

std::optional<std::vector<uint8_t>> Gzip::Decompress(std::span<const uint8_t> data, std::string* error,
                                                     size_t maxOutput) {
    auto fail = [error](std::string message) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // 18 bytes is the smallest possible member: a 10-byte header and an 8-byte trailer. The next
    // two tests check the gzip signature.
    if (data.size() < 18 || data[0] != 0x1f || data[1] != 0x8b) return fail("not gzip data");
    std::vector<uint8_t> out;
    size_t offset = 0;
    uint8_t buffer[64 * 1024];
    // Members follow each other; each must end cleanly.
    while (offset < data.size()) {
        z_stream zs{};
        if (inflateInit2(&zs, 15 + 16) != Z_OK) return fail("inflate init failed");
        zs.next_in = const_cast<Bytef*>(data.data() + offset);
        zs.avail_in = static_cast<uInt>(data.size() - offset);
        int rc = Z_OK;
        // Each pass yields at most one buffer of output. If the input runs out before the member
        // ends, inflate can make no progress and returns Z_BUF_ERROR, which is reported as
        // truncation.
        while (rc != Z_STREAM_END) {
            zs.next_out = buffer;
            zs.avail_out = sizeof buffer;
            rc = inflate(&zs, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END) {
                std::string reason = rc == Z_BUF_ERROR
                                         ? "truncated gzip data"
                                         : std::string("damaged gzip data: ") + (zs.msg ? zs.msg : "");
                inflateEnd(&zs);
                return fail(reason);
            }
            size_t produced = sizeof buffer - zs.avail_out;
            // Checked before appending, so `out` never grows past the limit. `out` spans the
            // members, so the limit applies to their total size.
            if (out.size() + produced > maxOutput) {
                inflateEnd(&zs);
                return fail("gzip data inflates beyond " + std::to_string(maxOutput) + " bytes");
            }
            out.insert(out.end(), buffer, buffer + produced);
        }
        // avail_in is what this member left unread: with 100 bytes of data and 30 unread, the next
        // member starts at offset 70.
        offset = data.size() - zs.avail_in;
        inflateEnd(&zs);
        // Trailing zero padding after the last member is tolerated, as gzip does.
        bool onlyZeros = true;
        // At the exact end of the data the loop doesn't run and the flag stays true. Any nonzero
        // byte sends the rest round again as another member, and if that fails the output so far
        // is discarded.
        for (size_t i = offset; i < data.size() && onlyZeros; ++i) onlyZeros = data[i] == 0;
        if (onlyZeros) break;
    }
    return out;
}

Md5::Digest Md5::Compute(std::span<const uint8_t> data) {
    MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, data.data(), data.size());
    Digest digest;
    MD5Final(digest.data(), &ctx);
    return digest;
}

std::string Md5::ToHex(const Digest& digest, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (uint8_t b : digest) {
        // High half first: 0x3A becomes "3A".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Md5::Hex(std::span<const uint8_t> data, bool upperCase) {
    return ToHex(Compute(data), upperCase);
}

std::string Md5::Hex(std::string_view text, bool upperCase) {
    return Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), upperCase);
}

// Reads in 64 KB pieces, so memory use doesn't grow with the file. An empty file gives the digest
// of zero bytes, not nullopt.
std::optional<std::string> Md5::FileHex(const std::string& path, bool upperCase) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    MD5_CTX ctx;
    MD5Init(&ctx);
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived; trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        MD5Update(&ctx, buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    Digest digest;
    MD5Final(digest.data(), &ctx);
    return ToHex(digest, upperCase);
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet, with -1 for anything outside it; the two must change together.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64::Encode(std::span<const uint8_t> data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit indexes. "Man" is 0x4D616E, giving 19, 22,
        // 5, 46 and so "TWFu".
        uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = data.size() - i;
    // One or two bytes are left, and the missing ones count as zero bits. "M" becomes "TQ==" and
    // "Ma" becomes "TWE=".
    if (rest > 0) {
        uint32_t v = data[i] << 16;
        if (rest == 2) v |= data[i + 1] << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') clean += c;
    // Tested after white space is gone, so line breaks don't affect the length. Empty text passes
    // and decodes to an empty vector.
    if (clean.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        bool last = i + 4 == clean.size();
        int pad = 0;
        int s[4];
        for (int k = 0; k < 4; ++k) {
            char c = clean[i + k];
            // Padding is accepted only as the third or fourth character of the last group. An '='
            // anywhere else is refused, by the test below or by Sextet.
            if (c == '=' && last && k >= 2) {
                ++pad;
                s[k] = 0;
                continue;
            }
            if (pad > 0) return std::nullopt;  // data after padding
            s[k] = Sextet(c);
            if (s[k] < 0) return std::nullopt;
        }
        uint32_t v = (s[0] << 18) | (s[1] << 12) | (s[2] << 6) | s[3];
        out.push_back(static_cast<uint8_t>(v >> 16));
        // Each '=' removes one output byte. "TQ==" gives 0x4D0000 with pad 2, so only 0x4D is
        // written.
        if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

std::optional<std::string> Base64::DecodeToString(std::string_view text) {
    auto bytes = Decode(text);
    if (!bytes) return std::nullopt;
    // Built from a range, so zero bytes in the decoded data are kept.
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
