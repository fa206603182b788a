// The watermarked copy of a picture file: written beside it with the corner stamped and the rest
// as it was; a missing or damaged picture gives an error and leaves no copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "collections/photo/WaterMark.h"
#include "engine/assets/ImageCodec.h"
#include "persistence/FileUtility.h"
#include "support/TempDir.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

TEST(WaterMarkTest, TheCopyIsWrittenBesideThePictureWithTheCornerStamped) {
    // The cast from a mark red of 250 to a picture red of 20 leaves room for JPEG loss: the limits
    // below, 230 and 40, need not match a colour exactly.
    engine::testing::TempDir dir;
    const std::string path = (fs::path(dir.path()) / "410000000.jpg").string();
    const engine::PixelImage picture = engine::PixelImage::Blank(2048, 2048, engine::Color32{20, 40, 60, 255});
    const auto jpeg = engine::ImageCodec::EncodeJpeg(picture, 100);
    ASSERT_TRUE(jpeg.ok());
    ASSERT_TRUE(FileUtility::WriteBytesToFile(jpeg.bytes, path));
    // A 400 by 100 mark that ends at the right and lower edges of a 2048 picture starts at x 1648
    // and y 1948. The dark samples at x 1600 and y 1900 thus lie 48 pixels outside it, and the
    // sample at 2040, 2040 lies inside.
    const engine::PixelImage mark = engine::PixelImage::Blank(400, 100, engine::Color32{250, 250, 250, 255});

    const photo::WaterMarkCopy copy = photo::WriteWaterMarkCopy(path, mark);
    ASSERT_TRUE(copy.ok()) << copy.error;
    EXPECT_EQ(copy.path, (fs::path(dir.path()) / "410000000_water.jpg").string());
    const auto bytes = FileUtility::ReadBytesFromFile(copy.path);
    ASSERT_TRUE(bytes);
    const engine::DecodeResult decoded = engine::ImageCodec::Decode(*bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    ASSERT_EQ(decoded.image.width, 2048);
    ASSERT_EQ(decoded.image.height, 2048);
    EXPECT_GT(decoded.image.At(2040, 2040).r, 230) << "the stamped corner";
    EXPECT_LT(decoded.image.At(1600, 2040).r, 40) << "left of the mark";
    EXPECT_LT(decoded.image.At(2040, 1900).r, 40) << "above the mark";
    EXPECT_TRUE(fs::exists(path)) << "the picture itself stays";
}

TEST(WaterMarkTest, AMissingOrDamagedPictureLeavesNoCopy) {
    engine::testing::TempDir dir;
    // The mark is a valid image, so an error below can come only from the picture.
    const engine::PixelImage mark = engine::PixelImage::Blank(40, 10, engine::Color32{250, 250, 250, 255});
    const std::string missing = (fs::path(dir.path()) / "none.jpg").string();
    const std::string damaged = (fs::path(dir.path()) / "bad.jpg").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(damaged) << "not a picture at all";
    for (const std::string& path : {missing, damaged}) {
        const photo::WaterMarkCopy copy = photo::WriteWaterMarkCopy(path, mark);
        EXPECT_FALSE(copy.ok()) << path;
        EXPECT_FALSE(copy.error.empty()) << path;
        EXPECT_TRUE(copy.path.empty()) << path;
        // Both names are checked on each pass, whichever path is being tried.
        EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "none_water.jpg")) << path;
        EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "bad_water.jpg")) << path;
    }
}

}  // namespace
}  // namespace tessavel::testing
