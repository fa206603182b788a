#include "engine/io/File.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "support/TempDir.h"

namespace engine {
namespace {

std::string Read(const std::string& path) {
    return File::ReadAllText(path).value_or("<missing>");
}

size_t CountEntries(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(FileTest, WriteCreatesFoldersAndReadsBack) {
    testing::TempDir dir;
    std::string path = dir / "a/b/c/data.bin";
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("first")));
    EXPECT_EQ(Read(path), "first");
    EXPECT_FALSE(File::Exists(File::BackupPath(path))) << "nothing to back up on the first write";
    EXPECT_EQ(CountEntries(dir / "a/b/c"), 1u) << "no temporary file is left behind";
}

TEST(FileTest, ReplacingKeepsPreviousContentAsBackup) {
    testing::TempDir dir;
    std::string path = dir / "save.bin";
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("one")));
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("two")));
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("three")));
    EXPECT_EQ(Read(path), "three");
    EXPECT_EQ(Read(File::BackupPath(path)), "two");
    EXPECT_EQ(CountEntries(dir.path()), 2u);
}

TEST(FileTest, AbandonedOrThrowingWriteLeavesOldFileAndBackup) {
    testing::TempDir dir;
    std::string path = dir / "save.bin";
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("old")));
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("current")));

    auto halfThenStop = [](const File::ChunkWriter& write) {
        write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("part"), 4));
        return false;
    };
    auto halfThenThrow = [](const File::ChunkWriter& write) -> bool {
        write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("part"), 4));
        throw std::runtime_error("serializer failed");
    };
    for (const auto& produce : {std::function<bool(const File::ChunkWriter&)>(halfThenStop),
                                std::function<bool(const File::ChunkWriter&)>(halfThenThrow)}) {
        std::string error;
        EXPECT_FALSE(File::WriteAtomic(path, produce, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Read(path), "current");
        EXPECT_EQ(Read(File::BackupPath(path)), "old");
        EXPECT_EQ(CountEntries(dir.path()), 2u);
    }
}

// A real write error from the kernel: the file-size limit makes write() fail with EFBIG.
TEST(FileTest, DiskErrorDuringWriteLeavesOldFileIntact) {
    testing::TempDir dir;
    std::string path = dir / "save.bin";
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("intact")));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<uint8_t> big(1 << 20, 'x');
        std::string error;
        bool ok = File::WriteAtomic(path, big, &error);
        ::_exit(!ok && error.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed with a write error";
    EXPECT_EQ(Read(path), "intact");
    EXPECT_EQ(CountEntries(dir.path()), 1u);
}

TEST(FileTest, WriteOntoFolderFails) {
    testing::TempDir dir;
    ASSERT_TRUE(File::CreateDirectories(dir / "folder"));
    std::string error;
    EXPECT_FALSE(File::WriteAtomic(dir / "folder", std::string_view("x"), &error));
    EXPECT_NE(error.find("folder"), std::string::npos);
    EXPECT_TRUE(File::DirectoryExists(dir / "folder"));
}

TEST(FileTest, ReadErrors) {
    testing::TempDir dir;
    std::string error;
    EXPECT_FALSE(File::ReadAllBytes(dir / "missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_FALSE(File::ReadAllBytes("", &error));

    ASSERT_TRUE(File::WriteAtomic(dir / "big", std::string_view("0123456789")));
    EXPECT_FALSE(File::ReadAllBytes(dir / "big", 9, &error));
    EXPECT_NE(error.find("larger"), std::string::npos);
    EXPECT_EQ(File::ReadAllBytes(dir / "big", 10, &error)->size(), 10u);

    ASSERT_TRUE(File::WriteAtomic(dir / "empty", std::string_view("")));
    auto empty = File::ReadAllBytes(dir / "empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(FileTest, FoldersMovesCopiesAndRemoves) {
    testing::TempDir dir;
    ASSERT_TRUE(File::CreateDirectories(dir / "x/y"));
    ASSERT_TRUE(File::WriteAtomic(dir / "x/y/f.txt", std::string_view("data")));

    ASSERT_TRUE(File::Copy(dir / "x/y/f.txt", dir / "copy/f.txt"));
    EXPECT_EQ(Read(dir / "copy/f.txt"), "data");

    ASSERT_TRUE(File::WriteAtomic(dir / "target.txt", std::string_view("old")));
    ASSERT_TRUE(File::Move(dir / "copy/f.txt", dir / "target.txt"));
    EXPECT_EQ(Read(dir / "target.txt"), "data");
    EXPECT_FALSE(File::Exists(dir / "copy/f.txt"));
    EXPECT_FALSE(File::Move(dir / "copy/f.txt", dir / "other.txt"));

    EXPECT_TRUE(File::Remove(dir / "target.txt"));
    EXPECT_TRUE(File::Remove(dir / "target.txt")) << "removing a missing file is no error";
    EXPECT_FALSE(File::Remove(dir / "x")) << "Remove refuses folders";
    EXPECT_TRUE(File::RemoveDirectory(dir / "x"));
    EXPECT_FALSE(File::DirectoryExists(dir / "x"));
}

TEST(FileTest, PathHelpers) {
    EXPECT_EQ(File::Join("a", "b"), "a/b");
    EXPECT_EQ(File::Join("a/", "/b"), "a/b");
    EXPECT_EQ(File::Join("", "b"), "b");
    EXPECT_EQ(File::ParentPath("/p/q/r.jpg"), "/p/q");
    EXPECT_EQ(File::FileName("/p/q/r.jpg"), "r.jpg");
    EXPECT_EQ(File::Extension("/p/q/r.JPG"), ".JPG");
}

}  // namespace
}  // namespace engine
