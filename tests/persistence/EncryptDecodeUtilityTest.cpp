// Digests and codecs against known vectors, and the read-buffer pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/StringBuilderCache.h"
#include "persistence/BytePool.h"
#include "persistence/EncryptDecodeUtility.h"
#include "persistence/FileTestSupport.h"
#include "persistence/FileUtility.h"

namespace {

using tessavel::BytePool;
using tessavel::EncryptDecodeUtility;
using tessavel::testing::LogCapture;

// Copies the text byte for byte with no terminator, so "拼图" becomes its six UTF-8 bytes and not
// two characters.
std::vector<uint8_t> Of(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(EncryptDecodeUtilityTest, Md5IsUpperCaseHexInAPooledBuilder) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
    };
    for (const auto& [input, hex] : vectors) {
        auto sb = EncryptDecodeUtility::Md5Encode(Of(input));
        EXPECT_EQ(sb->ToString(), hex);
        // The move hands the builder back to the cache, so its text has to be compared before this
        // and sb not read after it.
        tessavel::StringBuilderCache::RecycleStringBuilder(std::move(sb));
    }
}

TEST(EncryptDecodeUtilityTest, Base64Vectors) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {"拼图", "5ou85Zu+"},
    };
    for (const auto& [text, encoded] : vectors) {
        EXPECT_EQ(EncryptDecodeUtility::Base64Encode(text), encoded);
        EXPECT_EQ(EncryptDecodeUtility::Base64EncodeBytes(Of(text)), encoded);
        EXPECT_EQ(EncryptDecodeUtility::Base64Decode(encoded), text);
        EXPECT_EQ(EncryptDecodeUtility::Base64DecodeToBytes(encoded), Of(text));
    }
    // The capture starts only now, so the count of two below belongs to the two refused texts
    // alone: one with a sign outside the alphabet, one whose three characters are no full group of
    // four.
    LogCapture log;
    EXPECT_FALSE(EncryptDecodeUtility::Base64Decode("Zm9v!"));
    EXPECT_FALSE(EncryptDecodeUtility::Base64DecodeToBytes("Zm9"));
    EXPECT_EQ(log.errors().size(), 2u);
}

TEST(EncryptDecodeUtilityTest, GzipRoundTripsAndRefusesDamage) {
    std::vector<uint8_t> large(300'000);
    // The low byte of the shifted product gives varied but repeatable data. The length, 300,000 or
    // 0x0493E0, needs three bytes of the size field.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    for (const auto& input : {std::vector<uint8_t>{}, Of("hello hello hello"), large}) {
        auto packed = EncryptDecodeUtility::CompressBytes(input);
        // A gzip header takes ten bytes and the trailer eight, even for empty input. Asserting
        // this first keeps the indexes n - 4 to n - 1 inside the buffer.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        // The trailer's size field holds the length.
        const size_t n = packed.size();
        // The field is little-endian: 300,000 is stored as E0 93 04 00.
        EXPECT_EQ(static_cast<size_t>(packed[n - 4] | packed[n - 3] << 8 | packed[n - 2] << 16 |
                                      packed[n - 1] << 24),
                  input.size());
        EXPECT_EQ(EncryptDecodeUtility::DecompressBytes(packed), input);
    }
    LogCapture log;
    auto packed = EncryptDecodeUtility::CompressBytes(large);
    auto cut = packed;
    cut.resize(cut.size() / 2);
    auto lying = packed;
    // The top byte of the size is 0 here, so the flip sets it to 0x40 and the claimed length grows
    // by 1,073,741,824 while the compressed data stays intact.
    lying[lying.size() - 1] ^= 0x40;  // the trailer claims another length
    for (const auto& bad : {std::vector<uint8_t>{1, 2, 3}, cut, lying, std::vector<uint8_t>(40, 0)}) {
        // Without the clear, an error logged for an earlier input would satisfy the check for this
        // one.
        log.Clear();
        EXPECT_FALSE(EncryptDecodeUtility::DecompressBytes(bad));
        EXPECT_TRUE(log.HasError("DecompressBytes"));
    }
}

TEST(BytePoolTest, KeepsTwoBuffersPerSizeClassUpToTheLimit) {
    BytePool pool(2'097'152, 2);
    auto a = pool.Rent(1000);
    EXPECT_EQ(a.size(), 1024u);
    auto b = pool.Rent(1024);
    // 600 rounds up to 1024 like the other two, so three buffers of one class go back and the
    // third is dropped.
    auto c = pool.Rent(600);
    pool.Return(std::move(a));
    pool.Return(std::move(b));
    pool.Return(std::move(c));
    EXPECT_EQ(pool.Pooled(1024), 2u);
    auto again = pool.Rent(900);
    EXPECT_EQ(pool.Pooled(1024), 1u);

    // One byte over the limit gets a buffer of exactly the requested size, which is not kept on
    // return. 2,000,000 below rounds up to the limit itself and is kept.
    auto big = pool.Rent(2'097'153);
    EXPECT_EQ(big.size(), 2'097'153u);
    pool.Return(std::move(big));
    EXPECT_EQ(pool.Pooled(2'097'153), 0u);
    auto top = pool.Rent(2'000'000);
    EXPECT_EQ(top.size(), 2'097'152u);
    pool.Return(std::move(top));
    EXPECT_EQ(pool.Pooled(2'097'152), 1u);
    // A buffer of no class size is not one of the pool's.
    pool.Return(std::vector<uint8_t>(1000));
    // A size of 1000 is counted under its class, 1024. The one buffer there is left from before,
    // as "again" is still rented; had the odd buffer been taken in, the count would be 2.
    EXPECT_EQ(pool.Pooled(1000), 1u);
}

TEST(BytePoolTest, PictureDecodingReturnsItsBuffer) {
    tessavel::testing::TempFolder dir;
    auto texture = engine::Texture2D(5, 4, engine::TextureFormat::RGBA32);
    auto png = texture.EncodeToPNG();
    ASSERT_FALSE(png.bytes.empty());
    const std::string path = dir / "p.png";
    tessavel::testing::WriteFile(path, png.bytes);
    auto& pool = tessavel::FileUtility::CreateTexturePool();
    // The pool is shared and outlives a single call, so it is emptied for the counts below to show
    // this test's buffers only.
    pool.Clear();
    auto loaded = tessavel::FileUtility::CreateTextureWithFile(path, true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 5);
    EXPECT_EQ(loaded->height(), 4);
    EXPECT_EQ(loaded->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(pool.Pooled(png.bytes.size()), 1u);

    LogCapture log;
    tessavel::testing::WriteFile(path, {1, 2, 3, 4});
    EXPECT_FALSE(tessavel::FileUtility::CreateTextureWithFile(path, false));
    EXPECT_TRUE(log.HasError("CreateTextureWithData"));
    // A failed decode has to give its buffer back as well, or each damaged picture would cost the
    // pool one.
    EXPECT_EQ(pool.Pooled(4), 1u);
}

}  // namespace
