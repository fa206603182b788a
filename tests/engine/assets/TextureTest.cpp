/*
 * Covers textures held in main memory: pixel formats, raw and encoded data, resizing, cropping,
 * masking, sampling, render targets and loading by key. Nearly every test builds a small picture
 * by hand, often with FromRows, sends it through one operation and compares exact colours worked
 * out beforehand. Two rules come back throughout: a format that lacks a channel loses it when
 * pixels are written, and input that does not fit is refused. The test of large pixels also
 * depends on the process-wide count of bytes waiting to be freed, so it drains that queue before
 * measuring.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/assets/AssetStore.h"
#include "engine/assets/RenderTexture.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/DeferredFree.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// The colours are listed row by row from the top, and there must be at least w * h of them. With w
// = 4, entry 5 lands at x = 5 % 4 = 1, y = 5 / 4 = 1.
PixelImage FromRows(int w, int h, std::vector<Color32> colors) {
    PixelImage image = PixelImage::Blank(w, h);
    for (int i = 0; i < w * h; ++i) image.Set(i % w, i / w, colors[i]);
    return image;
}

// The numbers matter outside the program: raw picture headers and FromRawData carry the code, not
// the enum's name. Both directions are checked, so a renumbered format fails here.
TEST(TextureFormatTest, StableCodes) {
    struct Case {
        int32_t code;
        TextureFormat format;
        int bytes;
    } cases[] = {{1, TextureFormat::Alpha8, 1},
                 {3, TextureFormat::RGB24, 3},
                 {4, TextureFormat::RGBA32, 4},
                 {5, TextureFormat::ARGB32, 4},
                 {14, TextureFormat::BGRA32, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.format), c.code);
        ASSERT_EQ(TextureFormatFromCode(c.code), c.format);
        EXPECT_EQ(BytesPerPixel(c.format), c.bytes);
    }
    // The gaps between the known codes are tried as well as values outside their range, since a
    // plain cast to the enum would accept them all.
    for (int32_t unknown : {0, 2, 6, 10, 12, -4, 1000})
        EXPECT_FALSE(TextureFormatFromCode(unknown)) << unknown;
    // 3 x 2 pixels of three bytes are 18, with no padding at the end of a row.
    EXPECT_EQ(PixelDataSize(3, 2, TextureFormat::RGB24), 18u);
    EXPECT_FALSE(PixelDataSize(0, 2, TextureFormat::RGB24));
}

TEST(Texture2DTest, RawDataRoundTripsPerFormat) {
    const std::vector<Color32> colors = {
        {10, 20, 30, 40}, {250, 0, 128, 255}, {1, 2, 3, 0}, {99, 98, 97, 96}};
    // The same four colours are stored in each format. (10, 20, 30, 40) becomes 40, 10, 20, 30 in
    // ARGB32 and 30, 20, 10, 40 in BGRA32, and both read back unchanged. RGB24 drops the alpha,
    // which then reads as 255; Alpha8 keeps nothing but the alpha, and the colour reads as white.
    struct Case {
        TextureFormat format;
        std::vector<uint8_t> raw;       // what GetRawTextureData must give
        std::vector<Color32> readBack;  // what the pixels then hold
    } cases[] = {
        {TextureFormat::RGBA32, {10, 20, 30, 40, 250, 0, 128, 255, 1, 2, 3, 0, 99, 98, 97, 96}, colors},
        {TextureFormat::ARGB32, {40, 10, 20, 30, 255, 250, 0, 128, 0, 1, 2, 3, 96, 99, 98, 97}, colors},
        {TextureFormat::BGRA32, {30, 20, 10, 40, 128, 0, 250, 255, 3, 2, 1, 0, 97, 98, 99, 96}, colors},
        {TextureFormat::RGB24,
         {10, 20, 30, 250, 0, 128, 1, 2, 3, 99, 98, 97},
         {{10, 20, 30, 255}, {250, 0, 128, 255}, {1, 2, 3, 255}, {99, 98, 97, 255}}},
        {TextureFormat::Alpha8,
         {40, 255, 0, 96},
         {{255, 255, 255, 40}, {255, 255, 255, 255}, {255, 255, 255, 0}, {255, 255, 255, 96}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(TextureFormatName(c.format)));
        Texture2D texture(2, 2, c.format);
        ASSERT_TRUE(texture.SetPixels32(colors));
        // The comparison is with readBack and not with the colours written, because the loss
        // happens at SetPixels32 already.
        EXPECT_EQ(texture.GetPixels32(), c.readBack);
        auto raw = texture.GetRawTextureData();
        EXPECT_EQ(raw, c.raw);
        std::string error;
        // The bytes just read must rebuild the same texture, which shows that reading and loading
        // agree on the channel order.
        auto copy = Texture2D::FromRawData(raw, 2, 2, static_cast<int32_t>(c.format), &error);
        ASSERT_TRUE(copy) << error;
        EXPECT_EQ(copy->GetPixels32(), c.readBack);
        EXPECT_EQ(copy->format(), c.format);
    }
}

// The conversion to the target format can run on a worker, and the texture itself is then made
// from the result on the calling thread.
TEST(Texture2DTest, PixelsPreparedOnAnotherThreadMakeTheTextureOfTheirFormat) {
    PixelImage rgba = FromRows(2, 1, {{10, 20, 30, 40}, {250, 0, 128, 255}});
    PixelImage rgb;
    // Filled in by hand to get a source with three bytes a pixel: 2 x 1 x 3 = 6 bytes.
    rgb.width = 2, rgb.height = 1, rgb.format = TextureFormat::RGB24;
    rgb.data = {10, 20, 30, 250, 0, 128};
    struct Case {
        const char* what;
        PixelImage image;
        TextureFormat format;
        std::vector<Color32> pixels;
    } cases[] = {
        {"RGBA32", rgba, TextureFormat::RGBA32, {{10, 20, 30, 40}, {250, 0, 128, 255}}},
        {"RGB24 is opaque", rgba, TextureFormat::RGB24, {{10, 20, 30, 255}, {250, 0, 128, 255}}},
        {"Alpha8 is white", rgba, TextureFormat::Alpha8, {{255, 255, 255, 40}, {255, 255, 255, 255}}},
        {"RGB24 pixels widened", rgb, TextureFormat::RGBA32, {{10, 20, 30, 255}, {250, 0, 128, 255}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        PreparedImage prepared;
        // Joining at once keeps the captured references valid and makes the worker's write to
        // prepared visible to the reads below.
        std::thread([&] { prepared = Texture2D::PrepareImage(c.image, c.format); }).join();
        EXPECT_EQ(prepared.width(), 2);
        EXPECT_EQ(prepared.format(), c.format);
        // The prepared pixels are handed over here, so the checks on prepared have to come before
        // this line.
        auto texture = Texture2D::FromPrepared(std::move(prepared));
        EXPECT_EQ(texture->width(), 2);
        EXPECT_EQ(texture->height(), 1);
        EXPECT_EQ(texture->format(), c.format);
        EXPECT_EQ(texture->GetPixels32(), c.pixels);
        // The one-step way must give the same pixels as preparing first.
        EXPECT_EQ(Texture2D::FromImage(c.image, c.format)->GetPixels32(), c.pixels);
    }
    // An empty picture gives the 1 x 1 texture of the format, as FromImage does.
    auto empty = Texture2D::FromPrepared(Texture2D::PrepareImage(PixelImage{}, TextureFormat::RGB24));
    EXPECT_EQ(empty->width(), 1);
    EXPECT_EQ(empty->format(), TextureFormat::RGB24);
    // Black but opaque, because RGB24 has no alpha to hold a 0.
    EXPECT_EQ(empty->GetPixel(0, 0), Color32(0, 0, 0, 255));
}

// The 16 bytes are exactly 2 x 2 RGBA32, code 4, so each refusal below comes from the one thing
// that was changed.
TEST(Texture2DTest, RawDataOfWrongSizeOrFormatIsRejected) {
    std::vector<uint8_t> bytes(16, 7);
    std::string error;
    EXPECT_FALSE(Texture2D::FromRawData(std::span(bytes).first(15), 2, 2, 4, &error));
    EXPECT_NE(error.find("15 bytes"), std::string::npos) << error;
    EXPECT_FALSE(Texture2D::FromRawData(bytes, 2, 2, 4 + 100, &error));
    EXPECT_FALSE(Texture2D::FromRawData(bytes, 0, 2, 4, &error));
    EXPECT_FALSE(Texture2D::FromRawData(bytes, 2, 2, 3, &error)) << "16 bytes are not 2x2 RGB24";
    // The same 2 x 2 RGB24 request succeeds with the 12 bytes it needs, so the refusal before it
    // was about the size alone.
    EXPECT_TRUE(Texture2D::FromRawData(std::span(bytes).first(12), 2, 2, 3, &error));
    // A damaged header announcing the largest valid picture is refused without allocating it.
    EXPECT_FALSE(Texture2D::FromRawData(bytes, 32768, 32768, 4, &error));
    // That picture would need 32768 * 32768 * 4 = 2^32 bytes, which wraps to 0 in a 32-bit count,
    // so the size has to be worked out in a wider type.
    EXPECT_NE(error.find("32768x32768"), std::string::npos) << error;

    Texture2D texture(2, 2);
    auto before = texture.GetPixels32();
    EXPECT_FALSE(texture.LoadRawTextureData(std::span(bytes).first(3)));
    // A refused load leaves the old pixels whole; nothing of the three bytes is copied in.
    EXPECT_EQ(texture.GetPixels32(), before);
}

TEST(Texture2DTest, ApplyAndReadableFlag) {
    Texture2D texture(3, 2);
    uint64_t v = texture.version();
    texture.SetPixel(1, 1, Color32(1, 2, 3, 4));
    EXPECT_EQ(texture.version(), v) << "writes reach the renderer at Apply";
    texture.Apply();
    EXPECT_GT(texture.version(), v);
    EXPECT_TRUE(texture.isReadable());
    auto data = texture.GetPixelData();
    ASSERT_EQ(data.size(), 3u * 2u * 4u);
    data[0] = 200;  // in place: the texture itself changes
    EXPECT_EQ(texture.GetPixel(0, 0).r, 200);
    // The second argument gives up the caller's access to the pixels. From here on reads come back
    // empty and writes fail, while pixels() goes on serving the renderer.
    texture.Apply(false, true);
    EXPECT_FALSE(texture.isReadable());
    EXPECT_TRUE(texture.GetPixelData().empty());
    EXPECT_TRUE(texture.GetPixels32().empty());
    EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(6)));
    ASSERT_NE(texture.pixels(), nullptr) << "the renderer still has the pixels";
    // Byte (1 * 3 + 1) * 4 = 16 is the red of pixel (1, 1) in a picture three wide, set to 1
    // above.
    EXPECT_EQ(texture.pixels()[(1 * 3 + 1) * 4], 1);

    Texture2D other(2, 2);
    EXPECT_FALSE(other.SetPixels32(std::vector<Color32>(3))) << "count must match";
    // The block starts at column 1 and is two wide, so it would reach column 2 of a texture that
    // has columns 0 and 1. It is refused whole, not clipped.
    EXPECT_FALSE(other.SetPixels32(PixelRect{1, 1, 2, 1}, std::vector<Color32>(2))) << "block outside";
    // One column, two rows: the first colour goes to (1, 0) and the second to (1, 1).
    EXPECT_TRUE(other.SetPixels32(PixelRect{1, 0, 1, 2}, std::vector<Color32>{{9, 9, 9, 9}, {8, 8, 8, 8}}));
    EXPECT_EQ(other.GetPixel(1, 1), Color32(8, 8, 8, 8));
    EXPECT_EQ(other.GetPixels32(PixelRect{1, 0, 1, 1}), std::vector<Color32>{Color32(9, 9, 9, 9)});
}

// A 4x4 picture, a 2x2 region cut at (1, 1) and a 2x2 mask: every pixel checked by hand.
TEST(Texture2DTest, ComposeMaskedMultipliesEveryChannel) {
    std::vector<Color32> picture(16);
    // Red is 16 times the pixel's index, so a result tells which source pixel it came from; #5 has
    // red 80.
    for (int i = 0; i < 16; ++i) picture[i] = Color32(static_cast<uint8_t>(i * 16), 200, 100, 255);
    auto source = Texture2D::FromImage(FromRows(4, 4, picture));
    auto mask = Texture2D::FromImage(FromRows(2, 2,
                                              {{255, 255, 255, 255},  // keeps the picture
                                               {0, 0, 0, 0},          // cuts it away
                                               {128, 128, 128, 128},  // halves it
                                               {255, 0, 255, 128}}));
    auto piece = source->ComposeMasked(PixelRect{1, 1, 2, 2}, *mask);
    ASSERT_TRUE(piece);
    ASSERT_EQ(piece->width(), 2);
    ASSERT_EQ(piece->height(), 2);
    // Source pixels (1,1)=#5, (2,1)=#6, (1,2)=#9, (2,2)=#10; round(a * b / 255).
    EXPECT_EQ(piece->GetPixel(0, 0), Color32(80, 200, 100, 255));
    EXPECT_EQ(piece->GetPixel(1, 0), Color32(0, 0, 0, 0));
    // Pixel #9 has red 144, and 144 * 128 / 255 = 72.3 gives 72. In the same way 200 gives 100,
    // 100 gives 50 and alpha 255 gives 128.
    EXPECT_EQ(piece->GetPixel(0, 1), Color32(72, 100, 50, 128));
    // Pixel #10 is (160, 200, 100, 255). The mask's green of 0 removes the green alone and its
    // alpha of 128 halves the alpha, so each channel has its own factor.
    EXPECT_EQ(piece->GetPixel(1, 1), Color32(160, 0, 100, 128));

    // Tabs reaching beyond the picture's edge come out transparent.
    auto white = Texture2D::FromImage(PixelImage::Blank(2, 2, Color32(255, 255, 255, 255)));
    // The region covers columns 3 and 4 and rows -1 and 0. Only source pixel (3, 0) lies inside
    // the picture, and it ends up at (0, 1) of the piece.
    auto edge = source->ComposeMasked(PixelRect{3, -1, 2, 2}, *white);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->GetPixel(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(edge->GetPixel(1, 1), Color32(0, 0, 0, 0));
    EXPECT_EQ(edge->GetPixel(0, 1), picture[3]);

    // A mask of another size is scaled to the region.
    auto bigMask = Texture2D::FromImage(PixelImage::Blank(8, 8, Color32(255, 255, 255, 0)));
    // The mask is white with alpha 0, so the result keeps its colours under a zero alpha: they are
    // not cleared along with it.
    auto scaled = source->ComposeMasked(PixelRect{0, 0, 4, 4}, *bigMask);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->GetPixel(2, 2), Color32(160, 200, 100, 0));
}

TEST(Texture2DTest, ResizeFilters) {
    // 4x2 of 2x2 blocks: an area shrink to 2x1 gives each block's exact average.
    auto blocks = FromRows(4, 2,
                           {{0, 0, 0, 0},
                            {100, 0, 0, 0},
                            {0, 0, 0, 255},
                            {0, 0, 0, 255},
                            {200, 0, 0, 0},
                            {100, 0, 0, 0},
                            {0, 40, 0, 255},
                            {0, 0, 0, 255}});
    // The left block averages red (0 + 100 + 200 + 100) / 4 = 100 although its alpha is 0, so
    // colours are not weighted by alpha. The right block averages green 40 / 4 = 10.
    PixelImage area = pixels::Resize(blocks, 2, 1, ResizeFilter::Area);
    ASSERT_EQ(area.width, 2);
    EXPECT_EQ(area.At(0, 0), Color32(100, 0, 0, 0));
    EXPECT_EQ(area.At(1, 0), Color32(0, 10, 0, 255));

    // Bilinear keeps a flat picture flat and the corners of an enlarged one.
    PixelImage flat = pixels::Resize(PixelImage::Blank(7, 5, Color32(10, 20, 30, 40)), 3, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 3; ++x) ASSERT_EQ(flat.At(x, y), Color32(10, 20, 30, 40));
    // Output pixel x samples the source at (x + 0.5) / 2 - 0.5, which is -0.25, 0.25, 0.75 and
    // 1.25. Inside, that gives a quarter and three quarters of 200; the outer two are held at the
    // edge pixels.
    PixelImage ramp = pixels::Resize(FromRows(2, 1, {{0, 0, 0, 255}, {200, 0, 0, 255}}), 4, 1);
    EXPECT_EQ(ramp.At(0, 0).r, 0);
    EXPECT_EQ(ramp.At(1, 0).r, 50);
    EXPECT_EQ(ramp.At(2, 0).r, 150);
    EXPECT_EQ(ramp.At(3, 0).r, 200);

    Texture2D texture(8, 8);
    texture.SetFilterMode(FilterMode::Point);
    auto half = texture.Resized(4, 2, ResizeFilter::Area);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width(), 4);
    EXPECT_EQ(half->height(), 2);
    // The new texture takes over the sampling settings of its source as well as its pixels.
    EXPECT_EQ(half->filterMode(), FilterMode::Point);
    EXPECT_FALSE(texture.Resized(0, 2));
}

TEST(Texture2DTest, CropAndBilinearSampling) {
    auto texture = Texture2D::FromImage(
        FromRows(2, 2, {{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}));
    // The region covers columns 1 and 2, and column 2 is outside the picture. The crop keeps the
    // size asked for and fills that pixel with transparent black.
    auto crop = texture->Cropped(PixelRect{1, 0, 2, 1});
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(crop->GetPixel(1, 0), Color32(0, 0, 0, 0));

    // Pixel centres sample exactly; u = 0 lies between the first and (per wrap) another pixel.
    EXPECT_EQ(Color32(texture->GetPixelBilinear(0.75f, 0.25f)), Color32(255, 0, 0, 255));
    // At u = 0 the sample position is 0 * 2 - 0.5 = -0.5, halfway between column -1 and column 0,
    // which is black. Clamp and Mirror both read column 0 for column -1 and stay black. Repeat
    // reads column 1, whose red is 255, and half of that rounds to 128.
    struct Case {
        TextureWrapMode mode;
        Color32 atLeftEdge;  // u = 0, v at the first row's centre
    } cases[] = {{TextureWrapMode::Clamp, {0, 0, 0, 255}},
                 {TextureWrapMode::Repeat, {128, 0, 0, 255}},
                 {TextureWrapMode::Mirror, {0, 0, 0, 255}}};
    for (const auto& c : cases) {
        texture->SetWrapMode(c.mode);
        EXPECT_EQ(Color32(texture->GetPixelBilinear(0.0f, 0.25f)), c.atLeftEdge) << static_cast<int>(c.mode);
    }
}

TEST(Texture2DTest, LoadImageAndEncode) {
    Texture2D texture(2, 2, TextureFormat::RGB24);
    uint64_t v = texture.version();
    std::string error;
    // Bytes that are no picture must leave the texture at its old size.
    EXPECT_FALSE(texture.LoadImage(std::vector<uint8_t>{1, 2, 3}, false, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(texture.width(), 2);

    auto png = Texture2D::FromImage(PixelImage::Blank(5, 3, Color32(10, 20, 30, 40)))->EncodeToPNG();
    ASSERT_TRUE(png.ok());
    // The texture takes the size of the loaded picture but keeps its own format. The second
    // argument makes it unreadable, as in Apply.
    ASSERT_TRUE(texture.LoadImage(png.bytes, true, &error)) << error;
    EXPECT_EQ(texture.width(), 5);
    EXPECT_EQ(texture.height(), 3);
    EXPECT_GT(texture.version(), v);
    EXPECT_FALSE(texture.isReadable());
    // image() still answers on an unreadable texture, which lets the pixels be checked here.
    EXPECT_EQ(texture.image().At(4, 2), Color32(10, 20, 30, 255)) << "RGB24 keeps no alpha";
    EXPECT_FALSE(texture.EncodeToJPG().ok()) << "not readable";

    // A second texture is decoded because the first can no longer be encoded.
    auto decoded = Texture2D::FromEncoded(png.bytes, &error);
    ASSERT_TRUE(decoded);
    auto jpg = decoded->EncodeToJPG(90);
    ASSERT_TRUE(jpg.ok());
    EXPECT_EQ(ImageCodec::Sniff(jpg.bytes), ImageFileType::Jpeg);
    // The bytes begin with a JPEG signature but hold no picture, so recognizing the file type must
    // not be enough to succeed.
    EXPECT_FALSE(Texture2D::FromEncoded(std::vector<uint8_t>{0xff, 0xd8, 0xff, 0}, &error));
}

// A texture's pixels of a mapping's size and more go to the freeing thread when it is destroyed or
// given new pixels; small ones are freed on the spot.
TEST(Texture2DTest, LargePixelsAreFreedOffTheCallersThread) {
    const int side = 256;  // 256 x 256 x 4 bytes: 256 KiB
    // Ties the chosen side to the threshold: if the threshold is raised above 256 KiB, this stops
    // the build instead of letting the large cases expect the wrong count.
    static_assert(size_t(side) * side * 4 >= kOwnMappingBytes);
    const size_t large = size_t(side) * side * 4;
    struct Case {
        const char* what;
        int width, height;
        // Takes the owning pointer by reference, so that a case can either destroy the texture or
        // change it in place.
        std::function<void(std::unique_ptr<Texture2D>&)> letGo;
        // Bytes expected to join the queue, which is 0 when the pixels are freed directly.
        size_t handed;
    };
    const Case cases[] = {
        {"destroyed", side, side, [](std::unique_ptr<Texture2D>& t) { t.reset(); }, large},
        {"destroyed, small", 16, 16, [](std::unique_ptr<Texture2D>& t) { t.reset(); }, 0},
        {"reinitialized", side, side, [](std::unique_ptr<Texture2D>& t) { EXPECT_TRUE(t->Reinitialize(4, 4)); }, large},
        {"given a picture", side, side,
         [](std::unique_ptr<Texture2D>& t) {
             // The 3 x 3 picture is smaller than the 16 x 16 case that queues nothing, so its own
             // buffers do not disturb the count.
             auto png = Texture2D::FromImage(PixelImage::Blank(3, 3, Color32(1, 2, 3, 4)))->EncodeToPNG();
             ASSERT_TRUE(png.ok());
             EXPECT_TRUE(t->LoadImage(png.bytes));
             EXPECT_EQ(t->GetPixel(2, 2), Color32(1, 2, 3, 4));
         },
         large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto texture = std::make_unique<Texture2D>(c.width, c.height);
        // Frees left over from building the texture or from an earlier case would otherwise finish
        // during the measurement and move the count.
        WaitForDeferredFrees();
        const size_t before = DeferredFreeBytes();
        {
            // Without the hold the freeing thread could be done before the count is read, and the
            // check would pass or fail by chance.
            engine::testing::HoldDeferredFrees hold;
            c.letGo(texture);
            EXPECT_EQ(DeferredFreeBytes(), before + c.handed);
        }
        // The hold ends with the block above, before this wait, since the wait is for the very
        // bytes it kept queued.
        WaitForDeferredFrees();
        EXPECT_EQ(DeferredFreeBytes(), before);
    }
}

TEST(RenderTextureTest, BlitAndReadBack) {
    auto source = Texture2D::FromImage(FromRows(2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}}));
    RenderTexture target(4, 2);
    uint64_t v = target.version();
    // The 2 x 1 source is stretched over 4 x 2, so each source pixel covers a 2 x 2 block. The
    // version rises at once, with no Apply as on a Texture2D.
    RenderTexture::Blit(*source, target);
    EXPECT_GT(target.version(), v);
    EXPECT_EQ(target.GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(target.GetPixel(3, 1), Color32(0, 0, 255, 255));

    // Clearing to transparent makes pixels that the next draw must not touch easy to tell.
    target.Clear(Color32(0, 0, 0, 0));
    target.DrawTexture(*source, PixelRect{2, 1, 2, 1});
    EXPECT_EQ(target.GetPixel(1, 1), Color32(0, 0, 0, 0));
    EXPECT_EQ(target.GetPixel(2, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(target.GetPixel(3, 1), Color32(0, 0, 255, 255));

    Texture2D readBack(3, 3);
    // The rectangle is in the render target and the last two numbers are the place in this
    // texture, so target pixel (2, 1) arrives at (1, 2).
    readBack.ReadPixels(target, PixelRect{2, 1, 2, 1}, 1, 2);
    EXPECT_EQ(readBack.GetPixel(1, 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(readBack.GetPixel(2, 2), Color32(0, 0, 255, 255));
    EXPECT_EQ(readBack.GetPixel(0, 0), Color32(0, 0, 0, 0));

    auto copy = target.ToTexture2D(TextureFormat::RGB24);
    EXPECT_EQ(copy->width(), 4);
    // This pixel was cleared to alpha 0; the RGB24 copy has no alpha and reads as opaque.
    EXPECT_EQ(copy->GetPixel(1, 1), Color32(0, 0, 0, 255));
}

TEST(Texture2DTest, StoreLoadsTexturesByKey) {
    namespace fs = std::filesystem;
    // A fresh folder of its own: a stale one left under a reused process id would be read too.
    engine::testing::TempDir folder;
    fs::path root = folder.path();
    fs::create_directories(root / "Pictures");
    auto png = ImageCodec::EncodePng(PixelImage::Blank(6, 4, Color32(1, 2, 3, 255))).bytes;
    // A format other than RGBA32 shows that the raw file carries its format along: the loaded
    // texture must be RGB24 again, and the alpha of 10 must read as 255.
    Texture2D rgb(3, 2, TextureFormat::RGB24);
    rgb.SetPixel(2, 1, Color32(7, 8, 9, 10));
    auto qv = rgb.EncodeRawPicture();
    std::ofstream(root / "Pictures/Raw.qv", std::ios::binary)
        .write(reinterpret_cast<const char*>(qv.data()), qv.size());
    std::ofstream(root / "Pictures/Good.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), png.size());
    std::ofstream(root / "Pictures/Bad.png", std::ios::binary) << "not a picture";

    AssetStore store;
    store.AddRoot(root.string());
    Texture2D::RegisterAssetLoader(store);
    auto good = store.Load<Texture2D>("Pictures/Good.png");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->width(), 6);
    EXPECT_EQ(good->height(), 4);
    EXPECT_EQ(good->GetPixel(5, 3), Color32(1, 2, 3, 255));
    // A file that exists but cannot be decoded gives no texture, just as a refused one does.
    EXPECT_FALSE(store.Load<Texture2D>("Pictures/Bad.png"));
    auto raw = store.Load<Texture2D>("Pictures/Raw.qv");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->format(), TextureFormat::RGB24);
    EXPECT_EQ(raw->GetPixel(2, 1), Color32(7, 8, 9, 255));
}

TEST(Texture2DTest, RawPictureFiles) {
    Texture2D source(3, 2, TextureFormat::RGBA32);
    source.SetPixel(0, 0, Color32(1, 2, 3, 4));
    auto file = source.EncodeRawPicture();
    // A header of three 32-bit numbers (width, height, format code) and then 3 x 2 x 4 = 24 bytes
    // of pixels.
    ASSERT_EQ(file.size(), 12u + 24u);
    // The numbers are stored with the lowest byte first.
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 12),
              (std::vector<uint8_t>{3, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0}));
    std::string error;
    auto back = Texture2D::FromRawPicture(file, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->GetPixels32(), source.GetPixels32());

    auto header = [](int32_t w, int32_t h, int32_t format, size_t pixels) {
        std::vector<uint8_t> out;
        // Going through uint32_t gives negative numbers their two's complement bytes, so a height
        // of -1 is written as four bytes of 0xff.
        for (int32_t v : {w, h, format})
            for (int s = 0; s < 32; s += 8)
                out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
        out.resize(out.size() + pixels, 0x55);
        return out;
    };
    // The pixel count must match exactly: 2 x 2 RGB24 needs 12 bytes, and both 11 and 13 are
    // refused. The 32769 case brings the right number of pixels, so nothing but the limit on a
    // side can refuse it; 32768 is still allowed.
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool ok;
    } cases[] = {
        {"11 bytes", std::vector<uint8_t>(11), false},   {"header only", header(1, 1, 4, 0), false},
        {"1x1 RGBA", header(1, 1, 4, 4), true},          {"widest", header(32768, 1, 1, 32768), true},
        {"width 0", header(0, 1, 4, 4), false},          {"width 32769", header(32769, 1, 1, 32769), false},
        {"negative height", header(1, -1, 4, 4), false}, {"unknown format", header(1, 1, 99, 4), false},
        {"too few pixels", header(2, 2, 3, 11), false},  {"too many pixels", header(2, 2, 3, 13), false},
    };
    for (const auto& c : cases) {
        // Cleared each time, so that a message from an earlier case cannot pass for this one's.
        error.clear();
        EXPECT_EQ(Texture2D::FromRawPicture(c.file, &error) != nullptr, c.ok) << c.name << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

}  // namespace
}  // namespace engine
