// The generated level pictures decode at the sizes the game expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/ImageCodec.h"

namespace engine {
namespace {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces become the end-of-stream iterator. A file that cannot be opened gives an
    // empty vector, which then fails in the caller's decode or header check.
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ImageCodecContentTest, GeneratedPicturesDecodeAtTheirSizes) {
    const std::filesystem::path images =
        std::filesystem::path(TESSAVEL_BINARY_DIR) / "content/Tessavel/Image/DownLoad";
    // Skips only when the whole folder is absent. If it exists without one of the subfolders, the
    // directory iterator throws and the test fails.
    if (!std::filesystem::exists(images))
        GTEST_SKIP() << "content not generated; build the tessavel_content target";
    struct Case {
        const char* folder;
        int size;
    } cases[] = {{"NormalImage", 2048}, {"LittleImage", 512}};
    for (const auto& c : cases) {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(images / c.folder)) {
            ++count;
            // Continues instead of breaking, because `count` must reach the total for the check at
            // the end. Directory order is unspecified, so the three decoded files can be any of
            // them.
            if (count > 3) continue;  // the first few decode fully; the rest only by their headers
            auto bytes = ReadBytes(entry.path());
            auto decoded = ImageCodec::Decode(bytes);
            ASSERT_TRUE(decoded.ok()) << entry.path() << ": " << decoded.error;
            EXPECT_EQ(decoded.image.width, c.size);
            EXPECT_EQ(decoded.image.height, c.size);
        }
        for (const auto& entry : std::filesystem::directory_iterator(images / c.folder)) {
            // Covers every file, including the three already decoded.
            auto info = ImageCodec::ReadInfo(ReadBytes(entry.path()));
            ASSERT_TRUE(info) << entry.path();
            EXPECT_EQ(info->type, ImageFileType::Jpeg);
            EXPECT_EQ(info->width, c.size) << entry.path();
        }
        EXPECT_GE(count, 24) << c.folder << " holds a few dozen pictures";
    }
}

}  // namespace
}  // namespace engine
