/*
 * Runs the writer's streams through a Mono program and compares what that runtime sees with what
 * it sees in its own files. The tests write records to a scratch folder, have the peer dump or
 * create files by command line, and judge the text or bytes that come back. One list of fixture
 * names ties the written files, the committed fixtures and the peer's output together. Without the
 * peer, the tests skip themselves instead of failing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "FixtureRecords.h"
#include "MonoPeer.h"

namespace tessavel {
namespace {

using namespace fixtures;
namespace fs = std::filesystem;

// Each name has to match a file written in the first test, a committed fixture and a file the peer
// writes. A new fixture has to be added in all of these places.
const std::vector<std::string> kFixtures = {"player",       "player_fresh", "settings",   "board",
                                            "config",       "table",        "levels",     "ints",
                                            "difficulties", "combos",       "ring",       "nulls_null",
                                            "nulls_empty",  "nulls_entries"};

#ifdef TESSAVEL_NRBF_PEER
bool PeerAvailable() { return testing::MonoPeerAvailable(TESSAVEL_MONO, TESSAVEL_NRBF_PEER); }
std::string RunPeer(const std::string& arguments) {
    return testing::RunMonoPeer(TESSAVEL_MONO, TESSAVEL_NRBF_PEER, arguments);
}
#else
// Built without the peer's path, the tests still compile and then skip, because this answer is
// checked before anything is run. The empty RunPeer below exists only for the compiler.
bool PeerAvailable() { return false; }
std::string RunPeer(const std::string&) { return {}; }
#endif

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this function, so the
// calling test goes on and finds the file missing. The temporary stream closes at the end of its
// statement, so the bytes are on disk before the peer starts.
template <class T>
void WriteFile(const fs::path& path, const T& record) {
    auto bytes = nrbf::Write(record);
    ASSERT_TRUE(bytes.ok());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                static_cast<std::streamsize>(bytes->size()));
}

// A folder of this process's own, removed with the test.
struct ScratchFolder {
    fs::path path;
    // The process id keeps test processes that run side by side apart. Ids are reused, so anything
    // left by an earlier run under the same name is removed first.
    explicit ScratchFolder(const std::string& name)
        : path(fs::path(::testing::TempDir()) / ("nrbf_peer_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The overload with an error code is used because the one without may throw, and an
        // exception that leaves a destructor ends the program.
        fs::remove_all(path, ignored);
    }
};

std::string Quoted(const std::vector<fs::path>& paths) {
    std::string out;
    // Each path brings its own leading space, so the result can follow the command word directly:
    // "dump" becomes "dump 'a.bin' 'b.bin'".
    for (const auto& p : paths) out += " '" + p.string() + "'";
    return out;
}

// The runtime loads what our writer made and sees the same fields as in the files it made itself.
TEST(NrbfPeer, OurStreamsLoadInTheRuntimeFieldForField) {
    if (!PeerAvailable()) GTEST_SKIP() << "mono and mcs are not installed";
    ScratchFolder scratch("ours");
    const fs::path& folder = scratch.path;
    WriteFile(folder / "player.bin", MakePlayer());
    WriteFile(folder / "player_fresh.bin", MakeFreshPlayer());
    WriteFile(folder / "settings.bin", MakeSettings());
    WriteFile(folder / "board.bin", MakeBoard(12));
    WriteFile(folder / "config.bin", MakeConfig());
    WriteFile(folder / "table.bin", MakeTable());
    WriteFile(folder / "levels.bin", MakeLevels());
    WriteFile(folder / "ints.bin", MakeInts());
    WriteFile(folder / "difficulties.bin", MakeDifficulties());
    WriteFile(folder / "combos.bin", MakeCombos());
    WriteFile(folder / "ring.bin", MakeRing(6));
    WriteFile(folder / "nulls_null.bin", MakeNullsNull());
    WriteFile(folder / "nulls_empty.bin", MakeNullsEmpty());
    WriteFile(folder / "nulls_entries.bin", MakeNullsEntries());
    std::vector<fs::path> ours, theirs;
    // Both lists follow the same order, since the two dumps are later compared as whole texts.
    for (const auto& name : kFixtures) {
        ours.push_back(folder / (name + ".bin"));
        theirs.push_back(fs::path(TESSAVEL_TEST_DATA_DIR) / "fixtures" / (name + ".bin"));
    }
    std::string seenInOurs = RunPeer("dump" + Quoted(ours));
    std::string seenInTheirs = RunPeer("dump" + Quoted(theirs));
    // Checked apart from the comparison at the end, because two dumps that failed in the same way
    // would be equal.
    EXPECT_EQ(seenInOurs.find("ERROR"), std::string::npos) << seenInOurs;
    EXPECT_NE(seenInOurs.find("Motto = \"Gr\\u00fc\\u00dfe, \\u4e16\\u754c \\ud83e\\udde9\""), std::string::npos)
        << seenInOurs;
    EXPECT_NE(seenInOurs.find("When = DateTime 5250769182719887904"), std::string::npos);
    // The ring comes back as one object per slot: its links name slots met before.
    EXPECT_NE(seenInOurs.find("CurSlot = ref #"), std::string::npos) << seenInOurs;
    EXPECT_EQ(seenInOurs, seenInTheirs);
}

TEST(NrbfPeer, TheRuntimeLoadsALargeBoard) {
    if (!PeerAvailable()) GTEST_SKIP() << "mono and mcs are not installed";
    ScratchFolder scratch("large");
    fs::path file = scratch.path / "board.bin";
    WriteFile(file, MakeBoard(2000));
    std::string seen = RunPeer("dump '" + file.string() + "'");
    // Only the first 2000 characters are shown on failure, as the dump of a board this size is
    // long.
    ASSERT_EQ(seen.find("ERROR"), std::string::npos) << seen.substr(0, 2000);
    std::size_t pieces = 0;
    // Each search resumes one character after the last hit, so each piece's opening is counted
    // once.
    for (std::size_t at = seen.find("FxPiece {"); at != std::string::npos; at = seen.find("FxPiece {", at + 1))
        ++pieces;
    EXPECT_EQ(pieces, 2000u);
    EXPECT_NE(seen.find("\"2009.5_2019\""), std::string::npos);
}

// The committed fixtures are exactly what the peer program writes today.
TEST(NrbfPeer, CommittedFixturesComeFromThePeer) {
    if (!PeerAvailable()) GTEST_SKIP() << "mono and mcs are not installed";
    ScratchFolder scratch("fresh");
    const fs::path& folder = scratch.path;
    std::string output = RunPeer("write '" + folder.string() + "'");
    ASSERT_EQ(output.find("ERROR"), std::string::npos) << output;
    for (const auto& name : kFixtures) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> fresh = ReadFile(folder / (name + ".bin"));
        // A missing file reads as empty, so without this check a fixture absent on both sides
        // would compare equal.
        EXPECT_FALSE(fresh.empty());
        EXPECT_EQ(fresh, ReadFile(fs::path(TESSAVEL_TEST_DATA_DIR) / "fixtures" / (name + ".bin")));
    }
}

}  // namespace
}  // namespace tessavel
