/*
 * Tests file access on a real temporary folder, above all the promise of WriteAtomic: the name
 * holds either the old or the new content whole, and the content it replaced is kept as a backup.
 * The simple tests check results after a call returns. The interrupted-write tests look at the
 * moments in between, by leaving stale temporaries, by starting a second write or sweep from
 * inside a producer, and by stopping a traced child process at its system calls. Helpers turn a
 * folder or file into a value that can be compared, such as a set of names, an inode or a version
 * number.
 */
#include "engine/io/File.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include "support/TempDir.h"

namespace engine {
namespace {

// A file that cannot be read yields a marker text, so the comparison fails with a readable message
// and no empty optional is dereferenced.
std::string Read(const std::string& path) {
    return File::ReadAllText(path).value_or("<missing>");
}

// Counts direct entries of any kind, subfolders included, so a leftover temporary shows up as one
// too many.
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
    // Three writes show that the backup is a single generation: "two" takes the place of "one",
    // and the folder ends with two entries.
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

    // Both producers hand over 4 bytes before failing, so there is a partly written temporary to
    // clean up. Returning false abandons the write.
    auto halfThenStop = [](const File::ChunkWriter& write) {
        write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("part"), 4));
        return false;
    };
    // The exception must not leave WriteAtomic: it has to come back as false with an error text,
    // like the other failure.
    auto halfThenThrow = [](const File::ChunkWriter& write) -> bool {
        write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("part"), 4));
        throw std::runtime_error("serializer failed");
    };
    // Each lambda has its own type, so both are wrapped in the same std::function type to share
    // one list.
    for (const auto& produce : {std::function<bool(const File::ChunkWriter&)>(halfThenStop),
                                std::function<bool(const File::ChunkWriter&)>(halfThenThrow)}) {
        std::string error;
        EXPECT_FALSE(File::WriteAtomic(path, produce, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Read(path), "current");
        // Still "old": a failed write must not move "current" into the backup, or the earlier
        // version would be lost for nothing.
        EXPECT_EQ(Read(File::BackupPath(path)), "old");
        EXPECT_EQ(CountEntries(dir.path()), 2u);
    }
}

// A real write error from the kernel: the file-size limit makes write() fail with EFBIG.
TEST(FileTest, DiskErrorDuringWriteLeavesOldFileIntact) {
    testing::TempDir dir;
    std::string path = dir / "save.bin";
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("intact")));
    // The size limit applies to a whole process, and its hard value cannot be raised again without
    // privileges, so it is set in a child.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process. When it is ignored, write() returns the error
        // that the test wants to see.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // 1 MiB against a limit of 4096 bytes, so the write is sure to run into it.
        std::vector<uint8_t> big(1 << 20, 'x');
        std::string error;
        // The child reports through its exit code, 0 meaning the expected failure. It leaves with
        // _exit, so no destructors or exit handlers copied from the parent run there.
        bool ok = File::WriteAtomic(path, big, &error);
        ::_exit(!ok && error.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only when the child ended normally, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed with a write error";
    EXPECT_EQ(Read(path), "intact");
    // Just the file itself: no temporary remains, and no backup was made for a write that failed.
    EXPECT_EQ(CountEntries(dir.path()), 1u);
}

TEST(FileTest, WriteOntoFolderFails) {
    testing::TempDir dir;
    ASSERT_TRUE(File::CreateDirectories(dir / "folder"));
    std::string error;
    EXPECT_FALSE(File::WriteAtomic(dir / "folder", std::string_view("x"), &error));
    // The error text names the path that could not be written.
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
    // The limit is inclusive: 10 bytes are refused at 9 and accepted at 10.
    EXPECT_FALSE(File::ReadAllBytes(dir / "big", 9, &error));
    EXPECT_NE(error.find("larger"), std::string::npos);
    EXPECT_EQ(File::ReadAllBytes(dir / "big", 10, &error)->size(), 10u);

    ASSERT_TRUE(File::WriteAtomic(dir / "empty", std::string_view("")));
    // An empty file is a successful read of zero bytes, distinct from the empty optional that a
    // missing file gives.
    auto empty = File::ReadAllBytes(dir / "empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(FileTest, FoldersMovesCopiesAndRemoves) {
    testing::TempDir dir;
    ASSERT_TRUE(File::CreateDirectories(dir / "x/y"));
    ASSERT_TRUE(File::WriteAtomic(dir / "x/y/f.txt", std::string_view("data")));

    // The folder "copy" does not exist yet; Copy creates it.
    ASSERT_TRUE(File::Copy(dir / "x/y/f.txt", dir / "copy/f.txt"));
    EXPECT_EQ(Read(dir / "copy/f.txt"), "data");

    ASSERT_TRUE(File::WriteAtomic(dir / "target.txt", std::string_view("old")));
    // Move replaces an existing target. Repeating it from the same source fails below, as the
    // source is gone.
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

// ---- Interrupted writes ---------------------------------------------------------------------------

std::set<std::string> Entries(const std::string& folder) {
    // Subfolder names are included, and nothing below them is visited.
    std::set<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// Matches ".tmp" anywhere in the name, more loosely than the sweeps do, so that an oddly named
// leftover is noticed too.
std::set<std::string> Temporaries(const std::string& folder) {
    std::set<std::string> names;
    for (const std::string& name : Entries(folder))
        if (name.find(".tmp") != std::string::npos) names.insert(name);
    return names;
}

// Made directly: a write of its own would sweep its neighbours.
void Touch(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A fatal assertion returns from this helper alone, not from the test that called it, and
    // needs a function returning void.
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, "leftover", 8), 8);
    ::close(fd);
}

// What a killed write leaves, and lookalikes that belong to someone else.
struct LeftoverCase {
    const char* name;
    bool removedByWriteOfSave;  // a write of "save.bin" removes it
    bool removedAtStart;        // the start-up sweep removes it
};
// The rule behind the table: a name that is not empty, then ".tmp", then exactly six letters or
// digits. Five, seven or a dash among them make it someone else's file. A write takes only
// temporaries of its own name or of that name's backup, while the start-up sweep takes those of
// any file.
const LeftoverCase kLeftovers[] = {
    {"save.bin.tmpAb12Cd", true, true},      // the new content of a killed write
    {"save.bin.bak.tmpAb12Cd", true, true},  // its second name for the previous content
    {"save.bin.bak.tmpzzzzzz", true, true},
    {"other.bin.tmpAb12Cd", false, true},  // another file's: left to that file's next write
    {"save.binX.tmpAb12Cd", false, true},
    {"save.bin.tmpAb12C", false, false},  // not what a write makes
    {"save.bin.tmpAb12Cde", false, false},
    {"save.bin.tmpAb-2Cd", false, false},
    {"save.bin.tmp", false, false},
    {".tmpAb12Cd", false, false},
    {"save.bin.bak", false, false},
    {"save.bin.damaged", false, false},
};

TEST(FileInterruptedWriteTest, WriteRemovesOnlyTheStaleTemporariesOfItsOwnFile) {
    testing::TempDir dir;
    for (const auto& c : kLeftovers) Touch(dir / c.name);
    // "Folder" has six letters, so this name fits the pattern, and being a folder is what must
    // spare it.
    ASSERT_TRUE(File::CreateDirectories(dir / "save.bin.tmpFolder"));

    ASSERT_TRUE(File::WriteAtomic(dir / "save.bin", std::string_view("new")));
    // The second write has a file to replace, so the sweep is also checked along the path that
    // makes a backup.
    ASSERT_TRUE(File::WriteAtomic(dir / "save.bin", std::string_view("newer")));
    std::set<std::string> left = Entries(dir.path());
    for (const auto& c : kLeftovers)
        EXPECT_EQ(left.count(c.name), c.removedByWriteOfSave ? 0u : 1u) << c.name;
    EXPECT_TRUE(File::DirectoryExists(dir / "save.bin.tmpFolder"));
    EXPECT_EQ(Read(dir / "save.bin"), "newer");
    EXPECT_EQ(Read(dir / "save.bin.bak"), "new");
}

TEST(FileInterruptedWriteTest, StartUpSweepRemovesEveryTemporaryBelowTheFolder) {
    testing::TempDir dir;
    // Five table entries are marked for the start-up sweep, so three folders give 15.
    size_t expected = 0;
    for (const char* folder : {"", "a/", "a/b/"}) {
        ASSERT_TRUE(File::CreateDirectories(dir / folder));
        for (const auto& c : kLeftovers) {
            Touch(dir / (std::string(folder) + c.name));
            expected += c.removedAtStart ? 1 : 0;
        }
    }
    ASSERT_TRUE(File::CreateDirectories(dir / "a/save.bin.tmpFolder"));

    EXPECT_EQ(File::RemoveStaleTemporaries(dir.path()), expected);
    for (const char* folder : {"", "a/", "a/b/"}) {
        std::set<std::string> left = Entries(dir / folder);
        for (const auto& c : kLeftovers)
            EXPECT_EQ(left.count(c.name), c.removedAtStart ? 0u : 1u) << folder << c.name;
    }
    EXPECT_TRUE(File::DirectoryExists(dir / "a/save.bin.tmpFolder"));
    // A second sweep finds nothing more, and a missing folder counts as nothing to remove.
    EXPECT_EQ(File::RemoveStaleTemporaries(dir.path()), 0u);
    EXPECT_EQ(File::RemoveStaleTemporaries(dir / "missing"), 0u);
}

// A write in progress keeps its temporaries through another write of the same file and through a
// sweep, on this thread (from inside the producer) or on another one.
TEST(FileInterruptedWriteTest, SweepsKeepTheTemporariesOfWritesInProgress) {
    using Interrupt = std::function<void(const std::string& path)>;
    // Each case runs in the middle of an outer write. A sweep that went by name alone would delete
    // the outer write's temporary, as its name looks just like a stale one.
    const std::pair<const char*, Interrupt> cases[] = {
        {"write on this thread",
         [](const std::string& path) { File::WriteAtomic(path, std::string_view("inner")); }},
        {"write on another thread",
         [](const std::string& path) {
             // Joined at once, so the other thread has finished before the outer producer goes on.
             std::thread([&] { File::WriteAtomic(path, std::string_view("inner")); }).join();
         }},
        {"start-up sweep on another thread",
         [](const std::string& path) {
             std::thread([&] {
                 File::RemoveStaleTemporaries(File::ParentPath(path));
                 File::WriteAtomic(path, std::string_view("inner"));
             }).join();
         }},
    };
    for (const auto& [what, interrupt] : cases) {
        SCOPED_TRACE(what);
        testing::TempDir dir;
        std::string path = dir / "save.bin";
        ASSERT_TRUE(File::WriteAtomic(path, std::string_view("old")));
        ASSERT_TRUE(File::WriteAtomic(path, std::string_view("current")));
        std::set<std::string> during;
        std::string error;
        // The outer write has sent "out" when the interruption puts "inner" in place. It then adds
        // "er" and finishes, so the file reads "outer" and the backup holds "inner", the content
        // it found at the end and not the "current" it started over.
        bool ok = File::WriteAtomic(
            path,
            [&](const File::ChunkWriter& write) {
                if (!write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("out"), 3)))
                    return false;
                interrupt(path);
                // Taken inside the producer, after the interruption, so the inner write's
                // temporaries must already be gone and the outer one must remain.
                during = Temporaries(dir.path());
                return write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("er"), 2));
            },
            &error);
        EXPECT_TRUE(ok) << error;
        EXPECT_EQ(during.size(), 1u) << "the outer write's own temporary stays";
        EXPECT_EQ(Read(path), "outer");
        EXPECT_EQ(Read(File::BackupPath(path)), "inner");
        EXPECT_TRUE(Temporaries(dir.path()).empty());
    }
}

// The keyword struct is needed because a function of the same name hides the type. A failed call
// is reported and gives a zeroed struct, since a fatal assertion cannot be used in a function that
// returns a value.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

TEST(FileInterruptedWriteTest, BackupIsAlwaysAFileOfItsOwn) {
    testing::TempDir dir;
    std::string path = dir / "save.bin";
    std::string backup = File::BackupPath(path);
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("one")));
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("two")));
    // Two names for the same file would share an inode, and then a change made through one name
    // would alter the other as well.
    EXPECT_NE(StatOf(path).st_ino, StatOf(backup).st_ino);
    EXPECT_EQ(Read(backup), "one");
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("three")));
    EXPECT_NE(StatOf(path).st_ino, StatOf(backup).st_ino);
    EXPECT_EQ(Read(backup), "two");
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(StatOf(backup).st_mode & 0777, 0644u);
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"save.bin", "save.bin.bak"}));

    // Without a backup, a file that was there loses nothing either.
    ASSERT_TRUE(File::Remove(backup));
    ASSERT_TRUE(File::WriteAtomic(path, std::string_view("four")));
    EXPECT_EQ(Read(backup), "three");
    EXPECT_NE(StatOf(path).st_ino, StatOf(backup).st_ino);
}

// The content of version `v`: "v<v>:" and a long tail that a partial file cannot fake.
std::string Version(int v) {
    std::string text = "v" + std::to_string(v) + ":";
    // The tail depends on the version from its first letter on: version 1 starts with 'b' and
    // version 2 with 'c'. A truncated or mixed file therefore equals no version.
    for (int i = 0; i < 20000; ++i) text += static_cast<char>('a' + (i * 7 + v) % 26);
    return text;
}

// The version a file holds whole; 0 when missing, -1 when it holds anything else.
int VersionIn(const std::string& path) {
    auto text = File::ReadAllText(path);
    // Zero doubles as "no version yet", which lets it be compared directly with a count of earlier
    // writes.
    if (!text) return 0;
    // Versions 1 to 9 are recognised; the cases below go up to 4. A larger case would need a
    // larger range here.
    for (int v = 1; v <= 9; ++v)
        if (*text == Version(v)) return v;
    return -1;
}

// A kill can only land between two system calls, so stopping the writing process at every call
// (entry and exit) shows every state a kill can leave. At each: the name holds a whole version, and
// once a version has replaced another, the backup holds a whole earlier version in a file of its
// own. Stale temporaries of an earlier kill are in the folder too, and must be gone at the end.
TEST(FileInterruptedWriteTest, EveryInstantOfAWriteLeavesAWholeFileAndAnEarlierBackup) {
    struct Case {
        const char* what;
        int before;  // versions written before the traced one
        bool removeBackup;
    };
    // With 3 versions and the backup removed, the folder holds just version 3. The traced write
    // makes version 4 and must bring version 3 back as the backup.
    const Case cases[] = {
        {"first write", 0, false},
        {"first replacement", 1, false},
        {"replacement with a backup", 2, false},
        {"replacement of a file whose backup is gone", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        const std::string path = dir / "save.bin";
        const std::string backup = File::BackupPath(path);
        for (int v = 1; v <= c.before; ++v) ASSERT_TRUE(File::WriteAtomic(path, Version(v)));
        if (c.removeBackup) {
            ASSERT_TRUE(File::Remove(backup));
        }
        // "KILLED" has six letters, so both names count as temporaries of this file and its
        // backup.
        Touch(dir / "save.bin.tmpKILLED");
        Touch(dir / "save.bin.bak.tmpKILLED");
        const int next = c.before + 1;

        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child asks to be traced and then stops itself, so that the parent can set its
        // options before the write begins. Exit code 3 is kept for tracing being refused, which
        // skips the test.
        if (child == 0) {
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(3);
            ::raise(SIGSTOP);
            ::_exit(File::WriteAtomic(path, Version(next)) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
            GTEST_SKIP() << "ptrace is not allowed here";
        }
        ASSERT_TRUE(WIFSTOPPED(status));
        // The first option marks system-call stops with the 0x80 bit, which tells them from a real
        // SIGTRAP. The second kills the child if the test process goes away.
        ASSERT_EQ(::ptrace(PTRACE_SETOPTIONS, child, nullptr,
                           reinterpret_cast<void*>(
                               static_cast<intptr_t>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL))),
                  0);

        int stops = 0, failures = 0, signal = 0;
        bool replaced = false;
        for (;;) {
            // Lets the child run to the next entry or exit of a system call, delivering the signal
            // held back at the previous stop, or none when it is 0.
            ASSERT_EQ(::ptrace(PTRACE_SYSCALL, child, nullptr,
                               reinterpret_cast<void*>(static_cast<intptr_t>(signal))),
                      0);
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (WIFEXITED(status) || WIFSIGNALED(status)) break;
            // A signal for the child is passed on; a system-call stop carries SIGTRAP | 0x80.
            signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
            ++stops;
            // The child stands still while the parent reads, so both files are seen as a kill at
            // this point would leave them.
            const int current = VersionIn(path);
            const int kept = VersionIn(backup);
            // Stays true once the new version has been seen, so the file falling back to the old
            // one or vanishing later counts as a failure.
            replaced = replaced || current == next;
            // Before the replacement the file must still hold the version it started with, or be
            // missing on a first write. A backup value of -1 means a partial backup and fails at
            // any stop.
            bool whole = current == (replaced ? next : c.before) && kept >= 0;
            // Once the new version is in place, the backup holds the one before (or older).
            bool backed = current < 2 || current == c.before || (kept >= 1 && kept < current);
            // Equal versions are allowed for the moment when the backup has been renewed and the
            // file not yet replaced. With 2 versions before, that is file 2 and backup 2, which
            // must then be separate files.
            if (kept > 0 && current > 0)
                backed = backed && kept <= current && StatOf(path).st_ino != StatOf(backup).st_ino;
            // A backup that was there never goes missing.
            if (c.before >= 2 && !c.removeBackup) backed = backed && kept >= 1;
            // Reports the first five bad stops at most, as one mistake can spoil a long run of
            // them.
            if (!(whole && backed) && ++failures <= 5)
                ADD_FAILURE() << "at stop " << stops << ": file holds " << current << ", backup " << kept;
        }
        // The loop also ends when a signal kills the child, which must not pass for a finished
        // write.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Guards against a run that saw hardly any stops and so checked next to nothing.
        EXPECT_GT(stops, 4);
        EXPECT_EQ(VersionIn(path), next);
        // After a first write this is 0, meaning that there is no backup.
        EXPECT_EQ(VersionIn(backup), c.before);
        EXPECT_TRUE(Temporaries(dir.path()).empty());
    }
}

TEST(FileTest, PathHelpers) {
    EXPECT_EQ(File::Join("a", "b"), "a/b");
    // Exactly one separator ends up between the parts, and an empty first part adds none, so a
    // relative path does not turn into an absolute one.
    EXPECT_EQ(File::Join("a/", "/b"), "a/b");
    EXPECT_EQ(File::Join("", "b"), "b");
    EXPECT_EQ(File::ParentPath("/p/q/r.jpg"), "/p/q");
    EXPECT_EQ(File::FileName("/p/q/r.jpg"), "r.jpg");
    // The extension keeps its dot and its case.
    EXPECT_EQ(File::Extension("/p/q/r.JPG"), ".JPG");
}

}  // namespace
}  // namespace engine
