/*
 * Runs pictures through the PNG and JPEG codec and checks what comes back. Gradient supplies the
 * source pictures for round trips, while the other helpers build or alter encoded bytes with zlib,
 * libpng and libjpeg, so that the decoder also meets input its own encoder would not write. The
 * tests share no state. They hold the codec to one contract: a result is either ok, or it has a
 * non-empty error and an empty image.
 */
#include "engine/assets/ImageCodec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
// jpeglib.h needs stdio first.
#include <jpeglib.h>

#include <cstdlib>

namespace engine {
namespace {

// A smooth picture with varying alpha: JPEG keeps it close, PNG exactly.
PixelImage Gradient(int w, int h) {
    // Both sides must be at least 2, because the red and green ramps divide by w - 1 and h - 1.
    // Alpha drops by 2 per column and stays within a byte up to 128 columns: at w = 64 the last
    // column has 255 - 126 = 129.
    PixelImage image = PixelImage::Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(
                x, y,
                Color32(static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)),
                        static_cast<uint8_t>((x + y) * 127 / (w + h)), static_cast<uint8_t>(255 - x * 2)));
    return image;
}

// Averages the absolute difference over the red, green and blue bytes. Alpha is skipped because
// JPEG cannot store it. Both pictures must be four bytes per pixel and of equal size, since b is
// read at a's indexes, and a must not be empty or the division is 0 / 0.
double MeanColourError(const PixelImage& a, const PixelImage& b) {
    double sum = 0;
    for (size_t i = 0; i < a.data.size(); i += 4)
        for (int c = 0; c < 3; ++c) sum += std::abs(int(a.data[i + c]) - int(b.data[i + c]));
    // Three colour samples per four bytes: 64x48 has 12288 bytes, so the sum is divided by 9216.
    return sum / (a.data.size() / 4 * 3);
}

// Writes the high byte first, the order PNG uses for its integers: 40000 becomes 00 00 9c 40.
void Append32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// Lays out a PNG chunk as length, type, payload and CRC. The length counts the payload alone, but
// the CRC covers type and payload, which is why those two are joined in one buffer first. The type
// must have at least four characters.
void AppendChunk(std::vector<uint8_t>& out, const char* type, std::vector<uint8_t> payload) {
    std::vector<uint8_t> chunk(type, type + 4);
    chunk.insert(chunk.end(), payload.begin(), payload.end());
    Append32(out, static_cast<uint32_t>(payload.size()));
    out.insert(out.end(), chunk.begin(), chunk.end());
    Append32(out, static_cast<uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
}

// A header that announces a size, followed by pixel data for one row at most.
std::vector<uint8_t> PngHeaderOnly(uint32_t w, uint32_t h) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    std::vector<uint8_t> header;
    Append32(header, w);
    Append32(header, h);
    // After width and height, IHDR has five one-byte fields: bit depth, colour type, compression,
    // filter and interlace. Here they say 8 bits per channel, RGBA, not interlaced.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    AppendChunk(out, "IHDR", header);
    AppendChunk(out, "IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    AppendChunk(out, "IEND", {});
    return out;
}

// Rewrites the frame size in a JPEG's SOF0 marker.
std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, uint16_t w, uint16_t h) {
    // Starts after the two-byte start marker and looks for ff c0 byte by byte. From the marker,
    // the segment length is at +2, the sample precision at +4, the height at +5 and the width at
    // +7, both high byte first: 60000 is stored as ea 60. The loop bound keeps these writes inside
    // the buffer.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
            jpeg[i + 5] = h >> 8, jpeg[i + 6] = h & 0xff;
            jpeg[i + 7] = w >> 8, jpeg[i + 8] = w & 0xff;
            return jpeg;
        }
    }
    // ADD_FAILURE records the failure without returning, so it works in a function that returns a
    // value, where the ASSERT macros do not compile.
    ADD_FAILURE() << "no SOF0 marker";
    return jpeg;
}

// A grey picture as a one-channel PNG or JPEG, as other tools write them.
std::vector<uint8_t> GreyPng(const std::vector<uint8_t>& grey, int w, int h) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = w, png.height = h, png.format = PNG_FORMAT_GRAY;
    png_alloc_size_t size = 0;
    // Called with a null buffer, libpng only reports the size needed. The second call writes into
    // a buffer of that size, and the vector is then cut to the length really used. A row stride of
    // 0 lets libpng work it out from width and format.
    png_image_write_to_memory(&png, nullptr, &size, 0, grey.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&png, out.data(), &size, 0, grey.data(), 0, nullptr);
    out.resize(size);
    return out;
}

std::vector<uint8_t> GreyJpeg(const std::vector<uint8_t>& grey, int w, int h) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The standard libjpeg error handler ends the process on a fatal error, so callers must pass
    // at least w * h bytes and valid sizes.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the output itself and enlarges it as needed. The
    // pointer and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    // These must be set before jpeg_set_defaults, which chooses the JPEG colour space from
    // in_color_space.
    cinfo.image_width = w, cinfo.image_height = h, cinfo.input_components = 1,
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes non-const rows but only reads them when compressing. jpeg_write_scanlines
        // advances next_scanline, which moves the loop on.
        JSAMPROW row = const_cast<JSAMPROW>(&grey[cinfo.next_scanline * w]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    // jpeg_destroy_compress does not free the output buffer. It came from malloc, so it goes back
    // through free once copied.
    std::free(buffer);
    return out;
}

TEST(ImageCodecTest, PngRoundTripIsExact) {
    // Unequal sides make swapped width and height show up.
    PixelImage source = Gradient(37, 23);
    auto encoded = ImageCodec::EncodePng(source);
    ASSERT_TRUE(encoded.ok()) << encoded.error;
    EXPECT_EQ(ImageCodec::Sniff(encoded.bytes), ImageFileType::Png);
    auto decoded = ImageCodec::Decode(encoded.bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.image.width, 37);
    EXPECT_EQ(decoded.image.height, 23);
    EXPECT_EQ(decoded.image.data, source.data);
}

TEST(ImageCodecTest, JpegRoundTripIsCloseAndQualityMatters) {
    PixelImage source = Gradient(64, 48);
    auto high = ImageCodec::EncodeJpeg(source, 95);
    auto low = ImageCodec::EncodeJpeg(source, 20);
    ASSERT_TRUE(high.ok() && low.ok());
    EXPECT_LT(low.bytes.size(), high.bytes.size());
    auto decoded = ImageCodec::Decode(high.bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    ASSERT_EQ(decoded.image.width, 64);
    ASSERT_EQ(decoded.image.height, 48);
    EXPECT_LT(MeanColourError(decoded.image, source), 3.0);
    // JPEG has no alpha, so the decoder must fill in 255 even though the source's alpha varies.
    for (size_t i = 3; i < decoded.image.data.size(); i += 4) ASSERT_EQ(decoded.image.data[i], 255);

    auto info = ImageCodec::ReadInfo(high.bytes);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type, ImageFileType::Jpeg);
    EXPECT_EQ(info->width, 64);
    EXPECT_EQ(info->height, 48);
}

TEST(ImageCodecTest, GreyPicturesDecodeToRgba) {
    const int w = 16, h = 8;
    std::vector<uint8_t> grey(w * h);
    // Each row is the same ramp from 0 to 15 * 16 = 240, which fits in a byte.
    for (int i = 0; i < w * h; ++i) grey[i] = static_cast<uint8_t>(i % w * 16);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // PNG must match exactly, while JPEG at quality 95 may be off by up to 6 levels.
        int tolerance;
    } cases[] = {{"png", GreyPng(grey, w, h), 0}, {"jpeg", GreyJpeg(grey, w, h), 6}};
    for (const auto& c : cases) {
        auto decoded = ImageCodec::Decode(c.bytes);
        ASSERT_TRUE(decoded.ok()) << c.name << ": " << decoded.error;
        ASSERT_EQ(decoded.image.width, w);
        for (int i = 0; i < w * h; ++i) {
            Color32 p = decoded.image.At(i % w, i / w);
            ASSERT_EQ(p.r, p.g) << c.name;
            ASSERT_EQ(p.g, p.b) << c.name;
            ASSERT_NEAR(p.r, grey[i], c.tolerance) << c.name << " pixel " << i;
            ASSERT_EQ(p.a, 255) << c.name;
        }
    }
}

TEST(ImageCodecTest, EncodesRgb24AndRejectsBadImages) {
    PixelImage rgb;
    rgb.width = 2, rgb.height = 1, rgb.format = TextureFormat::RGB24;
    // Three bytes per pixel without padding: one red and one blue pixel. Decoding gives RGBA, with
    // the missing alpha filled in as 255.
    rgb.data = {255, 0, 0, 0, 0, 255};
    auto png = ImageCodec::EncodePng(rgb);
    ASSERT_TRUE(png.ok()) << png.error;
    auto back = ImageCodec::Decode(png.bytes);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.image.At(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(back.image.At(1, 0), Color32(0, 0, 255, 255));

    PixelImage shortData = PixelImage::Blank(4, 4);
    // A 4x4 RGBA picture needs 64 bytes but only 10 are left, so the encoder has to compare the
    // data with the size before reading rows.
    shortData.data.resize(10);
    EXPECT_FALSE(ImageCodec::EncodePng(shortData).ok());
    EXPECT_FALSE(ImageCodec::EncodeJpeg(PixelImage{}).ok());
}

TEST(ImageCodecTest, DamagedAndTruncatedDataGiveErrors) {
    auto png = ImageCodec::EncodePng(Gradient(40, 40)).bytes;
    auto jpeg = ImageCodec::EncodeJpeg(Gradient(64, 64), 90).bytes;
    auto truncate = [](std::vector<uint8_t> v, double f) {
        v.resize(static_cast<size_t>(v.size() * f));
        return v;
    };
    auto pngBadCrc = png;
    // XOR with a non-zero value is sure to change the byte, whatever it was.
    pngBadCrc[pngBadCrc.size() / 2] ^= 0x5a;  // inside the pixel data
    auto jpegScrambled = jpeg;
    // 0xff introduces a marker in JPEG, so a run of 40 breaks up the coded data.
    for (size_t i = jpeg.size() / 2; i < jpeg.size() / 2 + 40; ++i) jpegScrambled[i] = 0xff;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a picture", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png truncated", truncate(png, 0.6)},
        {"png damaged", pngBadCrc},
        {"jpeg marker only", {0xff, 0xd8, 0xff}},
        {"jpeg truncated", truncate(jpeg, 0.5)},
        {"jpeg scrambled", jpegScrambled},
    };
    for (const auto& c : cases) {
        auto result = ImageCodec::Decode(c.bytes);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        // A picture decoded halfway must not be handed out along with the error.
        EXPECT_TRUE(result.image.empty()) << c.name;
    }
}

TEST(ImageCodecTest, OversizedPicturesRejectedFromTheHeader) {
    DecodeLimits limits;
    // The 5000x10 case has few pixels but is too wide, so it shows that the sides are limited on
    // their own. At four bytes per pixel, 40000x30000 would take 4.8 GB.
    limits.maxWidth = limits.maxHeight = 4096;
    auto smallJpeg = ImageCodec::EncodeJpeg(Gradient(16, 16)).bytes;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int width, height;
    } cases[] = {
        // These hold no pixel data: only a check of the header can give the size error.
        {"png", PngHeaderOnly(40000, 30000), 40000, 30000},
        {"png wide", PngHeaderOnly(5000, 10), 5000, 10},
        {"jpeg", WithJpegSize(smallJpeg, 60000, 60000), 60000, 60000},
    };
    for (const auto& c : cases) {
        // ReadInfo takes no limits and still reports the announced size of a picture that Decode
        // refuses.
        auto info = ImageCodec::ReadInfo(c.bytes);
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->width, c.width) << c.name;
        EXPECT_EQ(info->height, c.height) << c.name;
        auto result = ImageCodec::Decode(c.bytes, limits);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error.find("exceeds"), std::string::npos) << c.name << ": " << result.error;
    }
    // 16x16 is 256 pixels, over the limit of 100. The same bytes decode under the 4096 limits, so
    // the limit alone causes the refusal.
    DecodeLimits pixels;
    pixels.maxPixels = 100;
    EXPECT_FALSE(ImageCodec::Decode(smallJpeg, pixels).ok()) << "16x16 is over 100 pixels";
    EXPECT_TRUE(ImageCodec::Decode(smallJpeg, limits).ok());
}

// Bytes from outside may be anything: mutated and cut pictures give a picture or an error, and a
// decoded picture always has the size its header announced.
TEST(ImageCodecTest, MutatedPicturesGiveAPictureOrAnError) {
    const std::vector<uint8_t> seeds[] = {ImageCodec::EncodePng(Gradient(48, 32)).bytes,
                                          ImageCodec::EncodeJpeg(Gradient(48, 32), 80).bytes};
    // A fixed start makes a failing round repeatable. The xorshift state must not be zero, since
    // it would then stay zero.
    uint32_t state = 2463534242u;
    auto next = [&] {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        return state;
    };
    int decoded = 0, rejected = 0;
    for (const auto& seed : seeds) {
        for (int round = 0; round < 200; ++round) {
            auto bytes = seed;
            int flips = 1 + static_cast<int>(next() % 8);
            // A byte may be picked twice or get its old value, so a round can leave the picture
            // intact and decoding may succeed.
            for (int i = 0; i < flips; ++i) bytes[next() % bytes.size()] = static_cast<uint8_t>(next());
            // Every fourth round also cuts the data to a length from 0 to size - 1, so empty input
            // is possible.
            if (round % 4 == 0) bytes.resize(next() % bytes.size());
            auto result = ImageCodec::Decode(bytes);
            if (result.ok()) {
                ++decoded;
                // The cast comes first so that the product is computed in size_t and not in int.
                ASSERT_EQ(result.image.data.size(),
                          static_cast<size_t>(result.image.width) * result.image.height * 4);
            } else {
                ++rejected;
                ASSERT_FALSE(result.error.empty());
                ASSERT_TRUE(result.image.empty());
            }
        }
    }
    EXPECT_GT(rejected, 0);
}

TEST(ImageCodecTest, AsyncMatchesSync) {
    PixelImage source = Gradient(50, 30);
    auto png = ImageCodec::EncodePngAsync(source).get();
    auto jpeg = ImageCodec::EncodeJpegAsync(source, 80).get();
    ASSERT_TRUE(png.ok() && jpeg.ok());
    // Encoding the same picture at the same quality must give identical bytes, whichever way it is
    // called.
    EXPECT_EQ(jpeg.bytes, ImageCodec::EncodeJpeg(source, 80).bytes);
    auto decoded = ImageCodec::DecodeAsync(png.bytes).get();
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.image.data, source.data);
    // Bad input arrives as an ordinary failed result, not as an exception out of get().
    auto bad = ImageCodec::DecodeAsync({1, 2, 3}).get();
    EXPECT_FALSE(bad.ok());
}

}  // namespace
}  // namespace engine
