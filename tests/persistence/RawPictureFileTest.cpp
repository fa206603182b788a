// The raw picture file: its exact layout, the header bounds on both sides, and the reader deleting
// every file it rejects.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "persistence/FileTestSupport.h"
#include "persistence/FileUtility.h"
#include "persistence/RawPictureFile.h"
#include "persistence/SaveRawDataTask.h"
#include "persistence/TaskManager.h"

namespace {

using tessavel::FileUtility;
using tessavel::RawPictureFile;
using tessavel::SaveRawDataTask;
using tessavel::TaskManager;
using tessavel::testing::LogCapture;
using tessavel::testing::ReadFile;
using tessavel::testing::TempFolder;
using tessavel::testing::WriteFile;

// Three 4-byte integers in the order width, height, format make the 12 bytes that come before the
// pixels. No value is checked, so the tests can build headers that must be refused.
std::vector<uint8_t> Header(int32_t width, int32_t height, int32_t format) {
    std::vector<uint8_t> out;
    for (int32_t v : {width, height, format}) {
        auto b = RawPictureFile::ToBytes(v);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// The values run 3, 10, 17 and so on modulo 256. As 7 is odd, they repeat only after 256 bytes, so
// pixels that are shifted or swapped nearby show up in a comparison.
std::vector<uint8_t> Pixels(size_t count) {
    std::vector<uint8_t> p(count);
    for (size_t i = 0; i < count; ++i) p[i] = static_cast<uint8_t>(i * 7 + 3);
    return p;
}

// The pixel count is given apart from the sides and format, which lets a test make a body that is
// too short or too long for its header.
std::vector<uint8_t> File(int32_t width, int32_t height, int32_t format, size_t pixelBytes) {
    auto out = Header(width, height, format);
    auto p = Pixels(pixelBytes);
    out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Runs a task the way the queue does, on this thread.
bool RunTask(SaveRawDataTask& task) {
    task.DoTask();
    EXPECT_TRUE(task.TaskIsOver);
    task.TaskCallback();
    return task.Succeeded();
}

// dir is declared before path because members are initialized in that order and path is built from
// dir. The folders inside path are not made here, so a task that writes to it has to create them.
class RawPictureFileTest : public ::testing::Test {
protected:
    TempFolder dir;
    LogCapture log;
    std::string path = dir / "Common/DownLoad/LittleImage/12.qv";
};

TEST_F(RawPictureFileTest, HeaderIsLittleEndian) {
    // The value -2 is FE FF FF FF in two's complement with the lowest byte first, which shows that
    // signed values keep their bits.
    EXPECT_EQ(Header(0x01020304, 2, -2),
              (std::vector<uint8_t>{4, 3, 2, 1, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    // The set bit sits in the second byte and must not be read as a sign: 0x80 times 256 is 32768,
    // which is also the largest side the reader takes.
    const uint8_t bytes[] = {0x00, 0x80, 0x00, 0x00};
    EXPECT_EQ(RawPictureFile::FromBytes(bytes), 32768);
}

TEST_F(RawPictureFileTest, TaskWritesHeaderThenPixelsAndTheReaderLoadsThem) {
    // Format 3 takes three bytes a pixel, so 3 by 2 pixels need 18 bytes.
    const auto pixels = Pixels(3 * 2 * 3);
    bool told = false, result = false;
    SaveRawDataTask task(RawPictureFile::ToBytes(3), RawPictureFile::ToBytes(2), RawPictureFile::ToBytes(3),
                         pixels, path, [&](bool ok) {
                             told = true;
                             result = ok;
                         });
    EXPECT_TRUE(RunTask(task));
    EXPECT_TRUE(told);
    EXPECT_TRUE(result);
    EXPECT_EQ(ReadFile(path), File(3, 2, 3, pixels.size()));

    auto texture = FileUtility::CreateTextureWithRawDataFile(path, true, false);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(texture->filterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(texture->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(texture->GetRawTextureData(), pixels);
    EXPECT_TRUE(std::filesystem::exists(path));

    // With the last argument true the texture can no longer be read on the CPU. The load above
    // passed false, and its pixels could be compared.
    auto locked = FileUtility::CreateTextureWithRawDataFile(path, true, true);
    ASSERT_TRUE(locked);
    EXPECT_FALSE(locked->isReadable());
}

struct ReadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;  // expected in the error log; null for a file that loads
};

TEST_F(RawPictureFileTest, ReaderEnforcesLengthHeaderAndSize) {
    // Both sides must lie in 1 to 32768, and the body must be exactly width times height times the
    // bytes per pixel: one for format 1, three for format 3, four for format 4. So 2 by 2 in
    // format 4 needs 16 bytes, and 15 and 17 are both refused. The huge case needs 2 to the power
    // 32 bytes, which wraps to 0 in 32 bits, so the size has to be worked out in a wider type.
    const std::vector<ReadCase> cases = {
        {"smallest", File(1, 1, 4, 4), nullptr},
        {"widest", File(32768, 1, 1, 32768), nullptr},
        {"tallest", File(1, 32768, 3, 3 * 32768), nullptr},
        {"eleven bytes", std::vector<uint8_t>(11, 1), "长度不足12字节，无法解析纹理头信息"},
        {"empty", {}, "长度不足12字节"},
        {"header only", Header(1, 1, 4), "纹理数据体过大或无效: 0 字节"},
        {"zero width", File(0, 1, 4, 4), "无效纹理尺寸: 0x1"},
        {"zero height", File(1, 0, 4, 4), "无效纹理尺寸: 1x0"},
        {"negative width", File(-1, 1, 4, 4), "无效纹理尺寸: -1x1"},
        {"width 32769", File(32769, 1, 1, 32769), "无效纹理尺寸: 32769x1"},
        {"height 32769", File(1, 32769, 1, 32769), "无效纹理尺寸: 1x32769"},
        {"unknown format", File(1, 1, 2, 4), "无效 TextureFormat: 2"},
        {"block-compressed code", File(4, 4, 10, 8), "无效 TextureFormat: 10"},
        {"too few pixels", File(2, 2, 4, 15), "15 pixel bytes"},
        {"too many pixels", File(2, 2, 4, 17), "17 pixel bytes"},
        {"huge sides, few bytes", File(32768, 32768, 4, 16), "16 pixel bytes"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written anew for each case because a rejected one is deleted. Clearing the
        // log ties the message found below to this case alone.
        WriteFile(path, c.bytes);
        log.Clear();
        auto texture = FileUtility::CreateTextureWithRawDataFile(path, false, false);
        if (!c.message) {
            ASSERT_TRUE(texture);
            EXPECT_TRUE(std::filesystem::exists(path));
            EXPECT_TRUE(log.errors().empty());
            continue;
        }
        EXPECT_FALSE(texture);
        EXPECT_TRUE(log.HasError(c.message)) << (log.errors().empty() ? "" : log.errors().front());
        EXPECT_FALSE(std::filesystem::exists(path)) << "a rejected file is deleted";
    }
}

TEST_F(RawPictureFileTest, ReaderMissingFileMessages) {
    // An empty path and a path with no file behind it are told apart by their messages, though
    // both give no texture.
    EXPECT_FALSE(FileUtility::CreateTextureWithRawDataFile("", false, false));
    EXPECT_TRUE(log.HasError("文件路径不正确，创建纹理失败"));
    EXPECT_FALSE(FileUtility::CreateTextureWithRawDataFile(path, false, false));
    EXPECT_TRUE(log.HasError("文件路径不存在，创建纹理失败"));
}

struct WriteCase {
    const char* name;
    int width, height;
    int32_t format;
    size_t bytes;
};

// The limits are checked twice: by WriteRawDataToFile before anything is queued, and by the task
// itself when it is built directly. Each bad case goes through both.
TEST_F(RawPictureFileTest, WriterRefusesWhatTheReaderWouldReject) {
    const std::vector<WriteCase> cases = {
        {"zero width", 0, 1, 4, 4},     {"width 32769", 32769, 1, 1, 32769},
        {"zero height", 1, 0, 4, 4},    {"height 32769", 1, 32769, 1, 32769},
        {"negative", -4, 4, 4, 64},     {"unknown format", 2, 2, 7, 16},
        {"too few bytes", 2, 2, 4, 15}, {"too many bytes", 2, 2, 4, 17},
        {"no bytes", 1, 1, 4, 0},
    };
    // The queue is emptied first, so the count of 0 below proves that the refused write added no
    // task.
    TaskManager::Instance().ResetForTests();
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_FALSE(
            FileUtility::WriteRawDataToFile(path, Pixels(c.bytes), c.width, c.height, c.format, nullptr));
        EXPECT_FALSE(log.errors().empty());
        EXPECT_EQ(TaskManager::Instance().PendingCount(), 0u);

        // Starting from true, the flag can turn false only if the callback ran and reported the
        // failure.
        bool result = true;
        SaveRawDataTask task(RawPictureFile::ToBytes(c.width), RawPictureFile::ToBytes(c.height),
                             RawPictureFile::ToBytes(c.format), Pixels(c.bytes), path,
                             [&](bool ok) { result = ok; });
        EXPECT_FALSE(RunTask(task));
        EXPECT_FALSE(result);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(FileUtility::WriteRawDataToFile("", Pixels(4), 1, 1, 4, nullptr));
    EXPECT_TRUE(log.HasError("文件路径错误，写入失败"));
    EXPECT_FALSE(FileUtility::WriteRawDataToFile(path, nullptr, nullptr));
    EXPECT_TRUE(log.HasError("文件的内容为空，写入失败"));
}

TEST_F(RawPictureFileTest, FailedWriteIsReportedToTheCallback) {
    // A plain file stands where the target needs a folder, so the valid picture fails at the disk
    // and not at the checks.
    WriteFile(dir / "plain", {1});
    bool result = true;
    SaveRawDataTask task(RawPictureFile::ToBytes(1), RawPictureFile::ToBytes(1), RawPictureFile::ToBytes(4),
                         Pixels(4), dir / "plain/1.qv", [&](bool ok) { result = ok; });
    EXPECT_FALSE(RunTask(task));
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.HasError("plain/1.qv SaveRawDataTask "));
}

TEST_F(RawPictureFileTest, QueuedWriteOfATextureRunsOnTheWorker) {
    TaskManager& tm = TaskManager::Instance();
    tm.ResetForTests();
    tm.Init();
    engine::Texture2D source(4, 3, engine::TextureFormat::RGBA32);
    std::vector<engine::Color32> colors;
    // Twelve pixels fill 4 by 3. The red values run from 0 to 220 in steps of 20, so they fit a
    // byte and no two pixels are alike.
    for (int i = 0; i < 12; ++i) colors.emplace_back(static_cast<uint8_t>(i * 20), 1, 2, 255);
    ASSERT_TRUE(source.SetPixels32(colors));
    bool result = false;
    int calls = 0;
    ASSERT_TRUE(FileUtility::WriteRawDataToFile(path, &source, [&](bool ok) {
        result = ok;
        ++calls;
    }));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // calls and result are plain variables, so the callback has to run on this thread, from within
    // Update. The loop ends at the first call or after five seconds, so a lost task fails the test
    // and does not hang it.
    while (calls == 0 && std::chrono::steady_clock::now() < end) {
        tm.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The manager is reset before the assertions, since a failed ASSERT leaves the test at once
    // and would skip it.
    tm.ResetForTests();
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(result);
    auto loaded = FileUtility::CreateTextureWithRawDataFile(path, false, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetPixels32(), source.GetPixels32());
}

}  // namespace
