// Scaling and saving textures.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/Texture2D.h"
#include "framework/assets/TextureTools.h"
#include "persistence/TaskManager.h"
#include "support/TempDir.h"

namespace {

using engine::Texture2D;
using engine::TextureFormat;
using tessavel::TextureTools;

// Two flat halves let a test tell from one pixel on each side whether the picture survived.
std::unique_ptr<Texture2D> Halves() {
    // Left half red, right half blue.
    auto t = std::make_unique<Texture2D>(8, 4, TextureFormat::RGBA32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, x < 4 ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 1, 1));
    t->Apply();
    return t;
}

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, which fails the comparisons below.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(TextureToolsTest, ResizeKeepsThePictureAndTakesTheFormat) {
    auto source = Halves();
    auto resized = TextureTools::ResizeToFormat(*source, 4, 2, TextureFormat::RGB24);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->width(), 4);
    EXPECT_EQ(resized->height(), 2);
    EXPECT_EQ(resized->format(), TextureFormat::RGB24);
    EXPECT_TRUE(resized->isReadable());
    // At half size, column 0 stands for source columns 0 and 1, both red, and column 3 for 6 and
    // 7, both blue. The 0.8 leaves room for filtering.
    EXPECT_GT(resized->GetPixel(0, 0).r, 0.8f);
    EXPECT_GT(resized->GetPixel(3, 1).b, 0.8f);
    // A zero width yields an empty pointer, not an empty texture.
    EXPECT_FALSE(TextureTools::ResizeToFormat(*source, 0, 2, TextureFormat::RGB24));
}

// The two calls differ only in the fifth argument: with true the result is no longer readable,
// with false it still is.
TEST(TextureToolsTest, ChangeSizeAppliesOnlyWhenAsked) {
    auto source = Halves();
    auto kept = TextureTools::ChangeSize(*source, 2, 2, TextureFormat::RGBA32, true, true);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->isReadable());
    auto later = TextureTools::ChangeSize(*source, 2, 2, TextureFormat::RGBA32, false, true);
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->isReadable());
}

// Each file starts out as "old", so a skipped save can be told from a written one. The match is
// case-sensitive: a.jpg is encoded, while a.JPG and a.jpeg stay untouched.
TEST(TextureToolsTest, SaveCacheImageChoosesTheEncodingByExactExtension) {
    engine::testing::TempDir dir;
    auto source = Halves();
    struct Case {
        std::string name;
        std::string magic;  // empty: the old file must stay
    } cases[] = {{"a.jpg", "\xFF\xD8"}, {"a.png", "\x89PNG"}, {"a.JPG", ""}, {"a.jpeg", ""}, {"a.bmp", ""}};
    for (const auto& c : cases) {
        const std::string path = dir / c.name;
        std::ofstream(path) << "old";
        TextureTools::SaveCacheImage(*source, path, false);
        if (c.magic.empty()) {
            EXPECT_EQ(ReadBytes(path), "old") << c.name;
        } else {
            EXPECT_EQ(ReadBytes(path).substr(0, c.magic.size()), c.magic) << c.name;
        }
    }
}

TEST(TextureToolsTest, SaveCacheImageInBackgroundWritesOnTheWorker) {
    engine::testing::TempDir dir;
    auto& tasks = tessavel::TaskManager::Instance();
    // The task manager is shared, so leftovers of another test could satisfy the wait on
    // FinishedCount below.
    tasks.ResetForTests();
    tasks.Init();
    auto source = Halves();
    const std::string path = dir / "b.png";
    TextureTools::SaveCacheImage(*source, path, true);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for the worker without running Update, which would take the finished task off the
    // count; five seconds is the limit.
    while (tasks.FinishedCount() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    tasks.Update();
    EXPECT_EQ(ReadBytes(path).substr(0, 4), "\x89PNG");
    tasks.ResetForTests();
}

}  // namespace
