/*
 * Checks the blur step by step: first the kernel weights, then the blur on small pictures held in
 * memory, then the downscaled copy, and last a component that reads a level picture from disk and
 * shows it blurred. Expected values come from hand arithmetic or from the engine's own blit, so
 * the blur is not checked against itself. Two fixtures share the work: one empties the shared
 * array pools so that their counters start from zero, the other points the data path at a
 * temporary folder and builds a raw image with the capture component beside it. In the second
 * group a test writes files first and then calls the component, which picks its source from what
 * it finds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "WidgetTestSupport.h"
#include "engine/assets/RenderTexture.h"
#include "engine/core/Application.h"
#include "engine/ui/RawImage.h"
#include "framework/widgets/ArrayPool.h"
#include "framework/widgets/BlurUtility.h"
#include "persistence/FileConfig.h"
#include "support/TempDir.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using namespace tessavel;
using widgettest::WidgetTest;

std::unique_ptr<Texture2D> Solid(int w, int h, Color32 c) {
    auto t = std::make_unique<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    t->Apply();
    return t;
}

// A picture with detail: every pixel differs from its neighbours.
std::unique_ptr<Texture2D> Pattern(int w, int h) {
    // The casts wrap at 256, so at y = 0 the red channel runs 0, 37, 74 … 222 and then 3 for x =
    // 7. The picture depends on nothing but its size, so two calls with the same size give equal
    // pictures.
    auto t = std::make_unique<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(
                x, y, Color32(uint8_t(x * 37 + y * 11), uint8_t(x * 5 + y * 53), uint8_t((x ^ y) * 29), 255));
    t->Apply();
    return t;
}

class BlurTest : public WidgetTest {
protected:
    // The pools are shared by the whole process. Without clearing them, the free counts checked
    // below would depend on which tests ran before.
    BlurTest() {
        ArrayPool<uint8_t>::Shared().Clear();
        ArrayPool<float>::Shared().Clear();
    }
};

TEST_F(BlurTest, KernelMatchesTheHandComputedWeights) {
    // σ = 4/3: exp(−d² / (2σ²)) = exp(−9d² / 32) for d = 0 … 4.
    const double raw[] = {1.0, 0.7548396, 0.3246525, 0.0795595, 0.0111090};
    // Each side weight occurs twice, so the sum is 1 + 2 × 1.1701606 = 3.3403212. The normalised
    // centre is then about 0.2994 and the outermost tap about 0.0033.
    double sum = raw[0] + 2 * (raw[1] + raw[2] + raw[3] + raw[4]);
    float kernel[9];
    BlurUtility::GenerateGaussianKernel(4, kernel, 9);
    // Tap i lies |i − 4| pixels from the centre, so taps 0 and 8 share the last raw weight.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(kernel[i], raw[std::abs(i - 4)] / sum, 1e-6) << "tap " << i;
    // Size below 1 leaves the array alone; radius 0 puts all weight on the centre.
    float untouched[1] = {42};
    BlurUtility::GenerateGaussianKernel(3, untouched, 0);
    EXPECT_EQ(untouched[0], 42);
    float one[1];
    BlurUtility::GenerateGaussianKernel(0, one, 1);
    EXPECT_EQ(one[0], 1.0f);
}

TEST_F(BlurTest, RadiusFourSpreadsALineByTheKernel) {
    // A white column on black in a 9 × 3 picture: each row becomes the kernel, channel by channel.
    auto tex = Solid(9, 3, Color32(0, 0, 0, 255));
    // The column sits at x = 4, so radius 4 just reaches both borders and each pixel sees the
    // white once. The rows are alike, so blurring downwards has nothing to spread.
    for (int y = 0; y < 3; ++y) tex->SetPixel(4, y, Color32(255, 255, 255, 255));
    tex->Apply();
    BlurUtility::ApplyGaussianBlur(*tex, 4);
    const double raw[] = {1.0, 0.7548396, 0.3246525, 0.0795595, 0.0111090};
    double sum = raw[0] + 2 * (raw[1] + raw[2] + raw[3] + raw[4]);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) {
            Color32 p = tex->GetPixel(x, y);
            // The centre gives 255 × 0.2994 = 76.3, cut to 76; its neighbour gives 57.6, cut to
            // 57. The tolerance of 1 absorbs float error around such a cut.
            double expected = std::trunc(255 * raw[std::abs(x - 4)] / sum);
            EXPECT_NEAR(p.r, expected, 1.0) << x << "," << y;
            EXPECT_EQ(p.r, p.g);
            EXPECT_EQ(p.a, 255) << "an opaque picture stays opaque";
        }
    // An array that was lent and not returned would leave a count above zero here.
    EXPECT_EQ(ArrayPool<uint8_t>::Shared().Outstanding(), 0);
    EXPECT_EQ(ArrayPool<float>::Shared().Outstanding(), 0);
}

// Radius 3 reads seven pixels across, more than the five the picture has, so every pixel takes
// samples from outside. If those counted as black, the colours would darken; exact equality also
// demands that the normalised weights lose nothing in rounding.
TEST_F(BlurTest, EdgesRepeatSoAFlatPictureStaysFlat) {
    auto tex = Solid(5, 4, Color32(200, 100, 50, 255));
    BlurUtility::ApplyGaussianBlur(*tex, 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(tex->GetPixel(x, y), Color32(200, 100, 50, 255)) << x << "," << y;
}

// 6 / 4 gives a width of 1, but 2 / 4 would give a height of 0, which is raised to 1. The flat
// colour must survive both the shrinking and a radius far wider than the result.
TEST_F(BlurTest, SmallSourceGivesAtLeastOnePixel) {
    auto source = Solid(6, 2, Color32(10, 20, 30, 255));
    auto out = BlurUtility::CreateBlurredTexture(source.get(), 4, 4);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width(), 1);
    EXPECT_EQ(out->height(), 1);
    EXPECT_EQ(out->GetPixel(0, 0), Color32(10, 20, 30, 255));
    EXPECT_EQ(out->format(), engine::TextureFormat::RGBA32);
    EXPECT_EQ(out->filterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(out->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_FALSE(out->mipmap());
    EXPECT_FALSE(out->isLinear());
}

TEST_F(BlurTest, RadiusZeroKeepsTheDownscaledPixels) {
    auto source = Pattern(32, 16);
    auto out = BlurUtility::CreateBlurredTexture(source.get(), 4, 0);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->width(), 8);
    ASSERT_EQ(out->height(), 4);
    // The reference is scaled by the engine's blit to 32 / 4 by 16 / 4, so this test needs no
    // knowledge of how the blit filters pixels.
    engine::RenderTexture expected(8, 4);
    engine::RenderTexture::Blit(*source, expected);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(out->GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
    // A radius blurs: the same source at radius 2 differs somewhere.
    auto blurred = BlurUtility::CreateBlurredTexture(source.get(), 4, 2);
    EXPECT_NE(blurred->GetPixels32(), out->GetPixels32());
}

TEST_F(BlurTest, MissingAndUnreadableSourcesGiveNothing) {
    EXPECT_EQ(BlurUtility::CreateBlurredTexture(nullptr, 4, 4), nullptr);
    // The error list grows through the test: one entry after the null source, two after the locked
    // one. A failed call must log once and return null.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Source texture is null!"), std::string::npos);
    auto locked = Pattern(8, 8);
    // After this call the pixels can no longer be read back, which is the state the second error
    // reports.
    locked->Apply(false, true);
    EXPECT_EQ(BlurUtility::CreateBlurredTexture(locked.get(), 4, 4), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("not readable"), std::string::npos);
}

// A factor of 0 cannot be divided by; it acts like 1, so 6 × 3 stays 6 × 3.
TEST_F(BlurTest, DownscaleBelowOneKeepsTheSize) {
    auto source = Pattern(6, 3);
    auto out = BlurUtility::CreateBlurredTexture(source.get(), 0, 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width(), 6);
    EXPECT_EQ(out->height(), 3);
}

// One byte array and one float array lie in the pools after a blur. The second call has the same
// size and must take those instead of adding more, so the free count stays at 1.
TEST_F(BlurTest, WorkingArraysAreLentAndGivenBack) {
    auto source = Pattern(64, 64);
    auto first = BlurUtility::CreateBlurredTexture(source.get(), 4, 4);
    EXPECT_EQ(ArrayPool<uint8_t>::Shared().Outstanding(), 0);
    EXPECT_EQ(ArrayPool<uint8_t>::Shared().FreeCount(), 1u);
    EXPECT_EQ(ArrayPool<float>::Shared().FreeCount(), 1u);
    auto second = BlurUtility::CreateBlurredTexture(source.get(), 4, 4);
    EXPECT_EQ(ArrayPool<uint8_t>::Shared().FreeCount(), 1u);  // the same buffer again
    // The reused buffer still holds data from the first run; equal pictures show that none of it
    // leaks into the second result.
    EXPECT_EQ(first->GetPixels32(), second->GetPixels32());
}

class CaptureBlurTest : public WidgetTest {
protected:
    // The data path has to point at the temporary folder before a test asks FileConfig for a file
    // path, otherwise pictures would be written elsewhere. The component gets its target image by
    // hand because no scene sets it here.
    CaptureBlurTest() {
        engine::Application::Instance().SetPersistentDataPath(dir.path());
        FileConfig::ResetForTests();
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("BlurBg");
        raw = go->AddComponent<engine::RawImage>();
        capture = go->AddComponent<CaptureBlurToRawImage>();
        capture->rawImage = raw;
    }
    ~CaptureBlurTest() override { FileConfig::ResetForTests(); }
    // An output stream does not create missing folders, so the parent is made first. The stream is
    // a temporary that closes at the end of the statement, so the file is complete when this
    // returns.
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void WriteRaw(int level, int size) {
        WriteFile(FileConfig::GetLevelImagePersistentRawDataFilePath(level, true),
                  Pattern(size, size)->EncodeRawPicture());
    }
    void WriteJpeg(int level, int size) {
        WriteFile(FileConfig::GetLevelImagePersistentPath(level, true),
                  Pattern(size, size)->EncodeToJPG(90).bytes);
    }
    engine::testing::TempDir dir;
    engine::RawImage* raw = nullptr;
    CaptureBlurToRawImage* capture = nullptr;
};

TEST_F(CaptureBlurTest, PrefersTheRawPictureThenTheJpegElseHides) {
    struct Case {
        const char* name;
        int rawSize, jpegSize;  // 0: no file
        int shownWidth;         // 0: hidden
    };
    // The two files differ in size, so the shown width tells which one was used: 40 / 4 = 10 for
    // the raw picture, 80 / 4 = 20 for the JPEG.
    const Case cases[] = {
        {"raw and jpeg", 40, 80, 10},
        {"jpeg only", 0, 80, 20},
        {"neither", 0, 0, 0},
    };
    int level = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own level number, so files written for an earlier case are not found
        // by a later one.
        ++level;
        if (c.rawSize) WriteRaw(level, c.rawSize);
        if (c.jpegSize) WriteJpeg(level, c.jpegSize);
        // A recognisable old texture is put in place first. A successful load must replace it,
        // while hiding must leave it and only switch the object off.
        auto previous = std::make_shared<engine::PixelTexture>(3, 3);
        raw->SetTexture(previous);
        raw->gameObject()->SetActive(true);
        capture->ApplyBlurToExternalTexture(level);
        if (c.shownWidth) {
            EXPECT_TRUE(raw->gameObject()->activeSelf());
            ASSERT_NE(raw->texture(), previous.get());
            EXPECT_EQ(raw->texture()->width(), c.shownWidth);
        } else {
            EXPECT_FALSE(raw->gameObject()->activeSelf());
            EXPECT_EQ(raw->texture(), previous.get());
        }
    }
}

// Three bytes do not make a picture, so a raw file that exists but cannot be read must not end the
// search. The width of 10 comes from the 40 pixel JPEG.
TEST_F(CaptureBlurTest, ARejectedRawFileFallsBackToTheJpeg) {
    WriteFile(FileConfig::GetLevelImagePersistentRawDataFilePath(7, true), {1, 2, 3});
    WriteJpeg(7, 40);
    capture->ApplyBlurToExternalTexture(7);
    EXPECT_TRUE(raw->gameObject()->activeSelf());
    ASSERT_NE(raw->texture(), nullptr);
    EXPECT_EQ(raw->texture()->width(), 10);
}

TEST_F(CaptureBlurTest, DestroyingDropsTheBlurredTexture) {
    WriteRaw(3, 16);
    capture->ApplyBlurToExternalTexture(3);
    // A weak pointer watches the texture without keeping it alive. It expires only if the
    // destroyed component clears the image and no other owner is left.
    std::weak_ptr<const engine::ITexture> shown = raw->sharedTexture();
    ASSERT_FALSE(shown.expired());
    engine::DestroyImmediate(capture);
    EXPECT_EQ(raw->texture(), nullptr);
    EXPECT_TRUE(shown.expired());
}

}  // namespace
