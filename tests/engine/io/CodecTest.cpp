/*
 * Checks the gzip, MD5 and Base64 helpers against known vectors, by round trips and with malformed
 * input. Decoders return an optional, so a failure is an empty result, and the gzip tests also
 * require an error text with it. Where a test needs a value in any case, value_or supplies a
 * marker that cannot equal the expected data. Generated inputs come from fixed formulas or a fixed
 * seed, so a failure repeats on the next run.
 */
#include "engine/io/Codec.h"

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "support/TempDir.h"

namespace engine {
namespace {

std::vector<uint8_t> B(std::string_view s) {
    return {s.begin(), s.end()};
}

// `printf hello | gzip -n`
const std::vector<uint8_t> kHelloGzip = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0x03, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x07, 0x00, 0x86,
                                         0xa6, 0x10, 0x36, 0x05, 0x00, 0x00, 0x00};

TEST(GzipTest, DecompressesKnownVector) {
    auto out = Gzip::Decompress(kHelloGzip);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, B("hello"));
}

TEST(GzipTest, RoundTripsAndIsReadableAsGzip) {
    std::vector<uint8_t> data;
    // The product peaks at 299999 * 7919 = 2375692081, which still fits in 32 unsigned bits.
    for (uint32_t i = 0; i < 300000; ++i) data.push_back(static_cast<uint8_t>((i * 7919u) % 251u));
    for (const auto& input : {std::vector<uint8_t>{}, B("x"), data}) {
        auto packed = Gzip::Compress(input);
        // A gzip member has at least a 10-byte header and an 8-byte trailer, so even empty input
        // packs to 18 bytes or more.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        // The trailer's size field holds the input length, little-endian.
        size_t n = packed.size();
        // The top byte is widened to unsigned first, since a shift by 24 as a signed int could
        // reach the sign bit.
        uint32_t isize =
            packed[n - 4] | packed[n - 3] << 8 | packed[n - 2] << 16 | uint32_t(packed[n - 1]) << 24;
        EXPECT_EQ(isize, input.size());
        auto back = Gzip::Decompress(packed);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, input);
    }
}

// Gzip allows members back to back, so decompression must go on after the first trailer instead of
// stopping at "abc".
TEST(GzipTest, ConcatenatedMembersInflateInOrder) {
    auto a = Gzip::Compress(B("abc"));
    auto b = Gzip::Compress(B("def"));
    a.insert(a.end(), b.begin(), b.end());
    EXPECT_EQ(Gzip::Decompress(a).value_or(B("<failed>")), B("abcdef"));
}

TEST(GzipTest, RejectsDamagedTruncatedAndOversizedInput) {
    auto packed = Gzip::Compress(std::vector<uint8_t>(100000, 'a'));
    auto truncated = std::vector<uint8_t>(packed.begin(), packed.begin() + packed.size() / 2);
    auto damaged = packed;
    // The last 8 bytes are the CRC and then the size, 4 bytes each, so size - 6 falls inside the
    // CRC and the compressed data stays intact.
    damaged[packed.size() - 6] ^= 0xff;  // the CRC
    struct Case {
        const char* name;
        std::vector<uint8_t> input;
        size_t limit;
    } cases[] = {
        {"empty", {}, 1u << 20},
        {"short", {0x1f, 0x8b, 0x08}, 1u << 20},
        {"not gzip", B("plain text that is long enough"), 1u << 20},
        {"truncated", truncated, 1u << 20},
        {"bad crc", damaged, 1u << 20},
        {"too large", packed, 99999},
    };
    // The "too large" case is a valid stream of 100000 bytes with a limit one below that, so the
    // limit alone must reject it.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Gzip::Decompress(c.input, &error, c.limit)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(GzipTest, MutatedStreamsGiveDataOrAnError) {
    std::vector<uint8_t> data(5000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 97);
    const auto packed = Gzip::Compress(data);
    uint32_t state = 88172645u;
    int accepted = 0;
    for (int round = 0; round < 300; ++round) {
        // A xorshift generator with a fixed seed: the same 300 mutations are tried on each run.
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        auto bytes = packed;
        // The mask lies between 1 and 255, never 0, so the chosen byte really changes.
        bytes[state % bytes.size()] ^= static_cast<uint8_t>(1 + (state >> 24) % 255);
        std::string error;
        auto out = Gzip::Decompress(bytes, &error, 10000);
        if (out) {
            ++accepted;  // a flip in a field the format does not check (the OS byte, the time)
            EXPECT_EQ(*out, data);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // At least one mutation must have been rejected, or the loop would prove nothing about error
    // handling.
    EXPECT_LT(accepted, 300);
}

TEST(Md5Test, KnownVectors) {
    struct Case {
        std::string_view input;
        const char* hex;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
    };
    // Hex gives upper case by default; passing false selects lower case.
    for (const auto& c : cases) EXPECT_EQ(Md5::Hex(c.input), c.hex) << c.input;
    EXPECT_EQ(Md5::Hex(std::string_view("abc"), false), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5Test, FileDigestMatchesContentDigest) {
    testing::TempDir dir;
    std::vector<uint8_t> data(200000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31);
    ASSERT_TRUE(File::WriteAtomic(dir / "f", data));
    EXPECT_EQ(Md5::FileHex(dir / "f").value_or(""), Md5::Hex(data));
    EXPECT_FALSE(Md5::FileHex(dir / "missing"));
}

TEST(Base64Test, KnownVectorsBothWays) {
    struct Case {
        std::string_view plain, encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64::DecodeToString(c.encoded).value_or("<failed>"), c.plain);
    }
    // Covers each byte value, including zero and those above 127. As 256 = 85 * 3 + 1, the text
    // also ends in two padding signs.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)).value_or(std::vector<uint8_t>{}), all);
    // A line break inside the text is skipped, not treated as a bad character.
    EXPECT_EQ(Base64::DecodeToString("Zm9v\nYmFy").value_or(""), "foobar");
}

// Covers missing padding, too few symbols ("Z===" carries 6 bits, less than a byte), a foreign
// character, data after padding, padding alone, and a length that leaves one symbol over.
TEST(Base64Test, RejectsMalformedText) {
    for (std::string_view bad : {"Zg=", "Z===", "Zm9v!mFy", "Zg==Zg==", "Zm=v", "====", "abcde"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

}  // namespace
}  // namespace engine
