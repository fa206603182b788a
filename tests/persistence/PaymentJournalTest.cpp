// The payment journal: a payment's records are written whole or, after a kill, completed at the
// next start; a damaged or foreign journal is never replayed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "engine/io/File.h"
#include "persistence/PaymentJournal.h"
#include "persistence/SaveFolder.h"

namespace tessavel {
namespace {

using testing::ReadFile;
using testing::TempFolder;

std::vector<uint8_t> JournalBytes(std::string_view text) { return {text.begin(), text.end()}; }

// Each part keeps its own copy of the bytes inside encode, so text may go away before the task
// runs. done works the other way: it holds the caller's pointer, so the counter must outlive the
// task's callback.
JournalPart PartOf(const std::string& path, std::string_view text, int* done = nullptr) {
    JournalPart part;
    part.path = path;
    part.encode = [bytes = JournalBytes(text)] { return std::optional<std::vector<uint8_t>>(bytes); };
    if (done) part.done = [done] { ++*done; };
    return part;
}

// The second entry has no bytes on purpose: a zero-length record is valid and must come back as an
// entry, whereas a journal with no entries is refused below.
TEST(PaymentJournalTest, EncodedEntriesReadBackAndAnyDamageIsRefused) {
    const std::vector<PaymentJournal::Entry> entries = {{"/save/Account/UserData.bin", JournalBytes("coins 206")},
                                                        {"/save/Levels1.bin", JournalBytes("")}};
    const std::vector<uint8_t> good = PaymentJournal::Encode(entries);
    auto back = PaymentJournal::Decode(good);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].path, entries[0].path);
    EXPECT_EQ((*back)[0].bytes, entries[0].bytes);
    EXPECT_TRUE((*back)[1].bytes.empty());

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> flipped = good;
    // XOR with 0x20 flips exactly one bit, so the middle byte is sure to differ from the good one
    // whatever it held.
    flipped[flipped.size() / 2] ^= 0x20;
    std::vector<uint8_t> truncated(good.begin(), good.end() - 5);
    std::vector<uint8_t> magic = good;
    magic[0] = 'X';
    // good itself decodes above, so the three altered copies are refused for their one change. The
    // last case is a proper encoding of an empty list, which Decode refuses as well.
    const Case cases[] = {{"empty", {}},
                          {"a byte flipped", flipped},
                          {"cut short", truncated},
                          {"another file", magic},
                          {"no entry", PaymentJournal::Encode({})}};
    for (const Case& c : cases) EXPECT_FALSE(PaymentJournal::Decode(c.bytes)) << c.what;
}

TEST(PaymentJournalTest, APaymentWritesEveryRecordAndLeavesNoJournal) {
    TempFolder dir;
    const std::string user = dir.path() + "/UserData.bin", board = dir.path() + "/Levels1.bin";
    int done = 0;
    bool finished = false;
    std::vector<JournalPart> parts;
    parts.push_back(PartOf(user, "coins 206", &done));
    parts.push_back(PartOf(board, "milestone 1", &done));
    auto task = PaymentJournal::MakeTask(dir.path(), std::move(parts), [&] { finished = true; });
    // DoTask does the file work and TaskCallback the notifying, both called by hand here. The
    // records and the missing journal are checked between the two, so the disk must be finished
    // before anyone is told.
    task->DoTask();
    EXPECT_TRUE(task->TaskIsOver);
    EXPECT_EQ(ReadFile(user), JournalBytes("coins 206"));
    EXPECT_EQ(ReadFile(board), JournalBytes("milestone 1"));
    EXPECT_FALSE(engine::File::Exists(PaymentJournal::PathIn(dir.path())));
    task->TaskCallback();
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(finished);
}

// Killed once the journal is on disk and before any record file: the next start (the folder's
// preparation) writes both records, once; a second start finds nothing more to do.
TEST(PaymentJournalTest, AKillAfterTheJournalIsCompletedAtTheNextStart) {
    TempFolder dir;
    const std::string user = dir.path() + "/Account/UserData.bin", board = dir.path() + "/Levels1.bin";
    std::vector<JournalPart> parts;
    parts.push_back(PartOf(user, "coins 206"));
    parts.push_back(PartOf(board, "milestone 1"));
    // The switch is static and outlasts this task. It is turned off right after DoTask, or later
    // payments in the same process would also stop once their journal is written.
    PaymentJournal::StopAfterJournalForTests(true);
    PaymentJournal::MakeTask(dir.path(), std::move(parts))->DoTask();
    PaymentJournal::StopAfterJournalForTests(false);
    ASSERT_TRUE(engine::File::Exists(PaymentJournal::PathIn(dir.path())));
    EXPECT_FALSE(engine::File::Exists(user));
    EXPECT_FALSE(engine::File::Exists(board));

    std::string error;
    // The payment left neither record, so what is read next can have come only from the journal.
    // No line of the test makes the Account folder, so it has to be made on the way.
    ASSERT_TRUE(SaveFolder::Prepare(dir.path(), &error)) << error;
    EXPECT_EQ(ReadFile(user), JournalBytes("coins 206"));
    EXPECT_EQ(ReadFile(board), JournalBytes("milestone 1"));
    EXPECT_FALSE(engine::File::Exists(PaymentJournal::PathIn(dir.path())));
    EXPECT_EQ(PaymentJournal::Replay(dir.path()), 0);
}

TEST(PaymentJournalTest, ADamagedOrForeignJournalIsRemovedUnused) {
    struct Case {
        const char* what;
        bool foreign;
    };
    for (const Case c : {Case{"damaged", false}, Case{"naming a file outside the folder", true}}) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string inside = dir.path() + "/UserData.bin";
        // This path starts with the folder's own name, so a plain prefix comparison would take it
        // for an inside file. The .. step leads out to a file beside the temporary folder.
        const std::string outside = dir.path() + "/../Elsewhere.bin";
        std::vector<uint8_t> journal =
            PaymentJournal::Encode({{c.foreign ? outside : inside, JournalBytes("coins")}});
        // Only the damaged case is altered. The foreign journal stays intact, so the path it names
        // must be what gets it refused.
        if (!c.foreign) journal[6] ^= 1;
        ASSERT_TRUE(engine::File::WriteAtomic(PaymentJournal::PathIn(dir.path()), std::span<const uint8_t>(journal)));
        EXPECT_EQ(PaymentJournal::Replay(dir.path()), 0);
        EXPECT_FALSE(engine::File::Exists(PaymentJournal::PathIn(dir.path())));
        EXPECT_FALSE(engine::File::Exists(inside));
        EXPECT_FALSE(engine::File::Exists(outside));
    }
}

// A part its owner has since made outdated (a board deleted at the win) is not written; the others
// are.
TEST(PaymentJournalTest, AnOutdatedPartIsLeftOut) {
    TempFolder dir;
    const std::string user = dir.path() + "/UserData.bin", board = dir.path() + "/Levels1.bin";
    std::vector<JournalPart> parts;
    parts.push_back(PartOf(user, "coins"));
    parts.push_back(PartOf(board, "board"));
    // This guard returns false without calling the function it is given, and that alone must keep
    // the board from being written.
    parts.back().guard = [](const std::function<void()>&) { return false; };
    PaymentJournal::MakeTask(dir.path(), std::move(parts))->DoTask();
    EXPECT_EQ(ReadFile(user), JournalBytes("coins"));
    EXPECT_FALSE(engine::File::Exists(board));
    EXPECT_FALSE(engine::File::Exists(PaymentJournal::PathIn(dir.path())));
}

}  // namespace
}  // namespace tessavel
