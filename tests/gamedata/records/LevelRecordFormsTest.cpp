// The level records as the runtime's own formatter writes them from other builds of the record
// classes (the peer in tests/base/nrbf/peer): LevelType, LevelDifficultyType and GameMode
// declared as int or with their enum types, the library versioned 0.0.0.0 or 1.2.3.4, and, edited
// by hand, the runtime library of an older runtime.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "persistence/FileTestSupport.h"
#include "base/nrbf/MonoPeer.h"
#include "base/nrbf/TestBytes.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Each name is a folder of fixtures as well as a folder of the peer's builds, so a new form needs
// both.
const std::vector<std::string> kForms = {"int", "enum", "int_v1234"};

// For example, form "enum" and name "board" give fixtures/enum/board.bin under the test data
// folder.
Bytes Fixture(const std::string& form, const std::string& name) {
    return testing::ReadFile(std::string(TESSAVEL_TEST_DATA_DIR) + "/fixtures/" + form + "/" + name + ".bin");
}

// Every occurrence of `from` replaced by `to` (same length); how many were replaced.
std::size_t ReplaceAll(Bytes& bytes, std::string_view from, std::string_view to) {
    // Patch is called until it finds nothing more, so `to` must differ from `from` or the loop
    // would not end. The lengths have to match because the format stores strings behind their
    // length, and a longer or shorter text would break the stream.
    std::size_t n = 0;
    while (tessavel::testing::Patch(bytes, tessavel::testing::Text(from), tessavel::testing::Text(to))) ++n;
    return n;
}

// What each form's levels.bin has to read as, in this order and field for field. Negative numbers,
// zeros and large values are mixed in, so that a swapped or narrowed field shows up in the
// comparison.
const std::vector<LevelGameSimpleData> kLevels = {
    {101, 2, -1, false, 0, 0, 0},          {102, 999, -2, true, 3600, 1767225600, 1},
    {103, 5, 6, false, 59, 1767300000, 2}, {104, 3, 3, true, 1234567, 1767400000, 1},
    {105, 42, 7, false, 1, 2, -5},
};

// Checks a board against the one held in each form's board.bin. It serves both for a board just
// read from a fixture and for one that was written again and read back, so the two paths are held
// to the same values.
void ExpectBoard(const LevelGameSaveDataForSerializable& b) {
    EXPECT_EQ(b.LevelDifficultyType, 4);
    EXPECT_TRUE(b.Rotate);
    EXPECT_EQ(b.TotalTime, 98765);
    EXPECT_TRUE(b.LockArea);
    EXPECT_EQ(b.PreSelctAreaIndex, -1);
    EXPECT_EQ(b.LevelState, 2);
    EXPECT_EQ(b.LevelType, 6);
    EXPECT_TRUE(b.UseItemPreview);
    EXPECT_FALSE(b.InPreview);
    EXPECT_TRUE(b.UseItemArea);
    EXPECT_EQ(b.OverProgress, 55);
    EXPECT_EQ(b.FreeMagnetCount, 3);
    EXPECT_EQ(b.GameMode, 1);
    EXPECT_TRUE(b.DefaultMagnet);
    EXPECT_EQ(b.progressCount, 17);
    EXPECT_TRUE(b.HaveSendBorderComplete);
    EXPECT_FALSE(b.UsePreviewPicture);
    EXPECT_FALSE(b.InUsePreviewPicture);
    EXPECT_EQ(b.PreviewPiectureData, "1.5_-2_0.25");
    EXPECT_EQ(b.ActivityLevelType, 21);
    EXPECT_EQ(b.MoveOutCount, 4);
    EXPECT_EQ(b.LayoutIndex, 2);
    EXPECT_EQ(b.XuanxiangCount, 9);
    EXPECT_TRUE(b.StableArea);
    EXPECT_EQ(b.StableAreaIndex, 5);
    EXPECT_EQ(b.TukuaiLevelType, 1);
    EXPECT_TRUE(b.ShowActivityFirstInTip);
    EXPECT_EQ(b.OverPieceCount, 40);
    EXPECT_EQ(b.TotalComoboCount, 12);
    EXPECT_EQ(b.MaxComboCount, 6);
    EXPECT_EQ(b.TempComboCount, 2);
    EXPECT_EQ(b.ComboProgressAwardType, 3);
    ASSERT_TRUE(b.PieceDataMap);
    using P = PieceGameDataForSerializable;
    // The link lists cover three cases that have to stay apart: filled for "0_0", null for "1_0"
    // and empty for "0_1". Comparing whole maps leaves the order of the pairs in the file out of
    // it.
    const std::unordered_map<std::string, P> pieces = {
        {"0_0",
         P{1, "0.5_1", 2, true, false, true, false, std::vector<std::string>{"1_0", "0_1"}, 0, false, 3}},
        {"1_0", P{0, "10_-3.25", 5, true, true, true, true, std::nullopt, 7, true, -1}},
        {"0_1", P{3, "-4_8", 4, false, false, false, false, std::vector<std::string>{}, 1, false, 0}},
    };
    EXPECT_EQ(*b.PieceDataMap, pieces);
}

// A hand edit of the peer's files: each pair replaced everywhere (same lengths).
struct Variant {
    const char* name;
    std::vector<std::pair<std::string_view, std::string_view>> edits;
};

// Versions the peer cannot write: the older runtime library, and another version of ours.
const Variant kAccepted[] = {
    {"as written", {}},
    {"older runtime library", {{"mscorlib, Version=4.0.0.0", "mscorlib, Version=2.0.0.0"}}},
    {"another version of the game's library",
     {{"Assembly-CSharp, Version=0.0.0.0", "Assembly-CSharp, Version=9.8.7.6"},
      {"Assembly-CSharp, Version=1.2.3.4", "Assembly-CSharp, Version=9.8.7.6"}}},
};

// `edited` counts the replacements made (the level list names no runtime library, the board does).
Bytes Edited(Bytes bytes, const Variant& v, std::size_t& edited) {
    // EXPECT is used because a function that returns a value cannot use ASSERT. The count is added
    // to `edited` and not reset, so a caller can sum the replacements over several files.
    EXPECT_FALSE(bytes.empty());
    for (const auto& [from, to] : v.edits) edited += ReplaceAll(bytes, from, to);
    return bytes;
}

// Reads both files of each form under each accepted edit, nine combinations in all, and expects
// the same values every time. Neither the way the enum fields are declared nor a library's version
// may change the result.
TEST(LevelRecordForms, EveryFormReadsFieldForField) {
    for (const std::string& form : kForms) {
        for (const Variant& v : kAccepted) {
            SCOPED_TRACE(form + ", " + v.name);
            std::size_t edited = 0;
            std::vector<LevelGameSimpleData> levels;
            nrbf::Error error = nrbf::ReadInto(Edited(Fixture(form, "levels"), v, edited), levels);
            ASSERT_FALSE(error) << error.ToString();
            EXPECT_EQ(levels, kLevels);

            LevelGameSaveDataForSerializable board;
            error = nrbf::ReadInto(Edited(Fixture(form, "board"), v, edited), board);
            ASSERT_FALSE(error) << error.ToString();
            ExpectBoard(board);
            // Makes sure that an edit really hit something, since a pattern that matches nothing
            // would leave the plain file under test. The sum over both files is what counts: the
            // level list has no runtime library name to replace, and of the two version pairs just
            // the one that matches the form's own version applies.
            EXPECT_EQ(edited > 0, !v.edits.empty());
        }
    }
}

// Guards the fixtures themselves. If the folders held the same bytes, the test above would pass
// without having tried the different forms. "value__" is the field in which the runtime keeps an
// enum's number, so it marks a file whose fields were declared with enum types.
TEST(LevelRecordForms, TheFilesDifferWhereTheFormsDo) {
    auto has = [](const Bytes& bytes, std::string_view text) {
        return testing::Find(bytes, testing::Text(text)) != std::string_view::npos;
    };
    EXPECT_FALSE(has(Fixture("int", "levels"), "value__"));
    EXPECT_TRUE(has(Fixture("enum", "levels"), "value__"));
    EXPECT_TRUE(has(Fixture("enum", "board"), "value__"));
    EXPECT_TRUE(has(Fixture("int_v1234", "levels"), "Assembly-CSharp, Version=1.2.3.4"));
    EXPECT_FALSE(has(Fixture("int_v1234", "levels"), "Assembly-CSharp, Version=0.0.0.0"));
}

// Whatever form was read, the records are written with the integers their declarations name, as
// the runtime writes them from a build that declares them so.
TEST(LevelRecordForms, WrittenAsIntegers) {
    std::vector<LevelGameSimpleData> levels;
    ASSERT_FALSE(nrbf::ReadInto(Fixture("enum", "levels"), levels));
    auto written = nrbf::Write(levels);
    ASSERT_TRUE(written.ok());
    // Levels read from the enum form and written again must equal the integer form byte for byte,
    // which covers the type names and the layout as well as the values.
    EXPECT_EQ(*written, Fixture("int", "levels"));

    LevelGameSaveDataForSerializable board;
    ASSERT_FALSE(nrbf::ReadInto(Fixture("enum", "board"), board));
    auto boardBytes = nrbf::Write(board);
    ASSERT_TRUE(boardBytes.ok());
    // The board is not compared with its integer fixture by bytes, because its piece map is
    // unordered and the pairs may come out in another order. The test looks for leftover enum
    // fields instead, then reads the bytes again and checks the values.
    EXPECT_EQ(testing::Find(*boardBytes, testing::Text("value__")), std::string_view::npos);
    LevelGameSaveDataForSerializable again;
    ASSERT_FALSE(nrbf::ReadInto(*boardBytes, again));
    ExpectBoard(again);
}

// Anything but a version stays refused.
TEST(LevelRecordForms, OtherLibrariesStayRefused) {
    // Each variant changes one part of a library's name and keeps the length, as with "neutral"
    // and "zh-Hant". The culture edit includes the null key token in its pattern, so that it hits
    // the game's library and not the runtime's, which has a real token.
    const Variant refused[] = {
        {"another culture of the game's library",
         {{"Culture=neutral, PublicKeyToken=null", "Culture=zh-Hant, PublicKeyToken=null"}}},
        {"a key token on the game's library", {{"PublicKeyToken=null", "PublicKeyToken=f00d"}}},
        {"another library name", {{"Assembly-CSharp,", "Assembly-CSharq,"}}},
        {"a version that is no version",
         {{"Assembly-CSharp, Version=0.0.0.0", "Assembly-CSharp, Version=0.0.0.x"}}},
        {"another key token on the runtime library",
         {{"PublicKeyToken=b77a5c561934e089", "PublicKeyToken=b77a5c561934e088"}}},
        {"another runtime library", {{"mscorlib,", "mscorlix,"}}},
    };
    for (const char* name : {"levels", "board"}) {
        for (const Variant& v : refused) {
            std::size_t edited = 0;
            Bytes bytes = Edited(Fixture("int", name), v, edited);
            // An untouched file would read without an error and fail the check below, so it is
            // left out.
            if (edited == 0) continue;  // the level list names no runtime library
            SCOPED_TRACE(std::string(name) + ", " + v.name);
            // Starts out as no error, so the final check passes only if the read reports one.
            nrbf::Error error;
            if (std::string_view(name) == "levels") {
                std::vector<LevelGameSimpleData> levels;
                error = nrbf::ReadInto(bytes, levels);
            } else {
                LevelGameSaveDataForSerializable board;
                error = nrbf::ReadInto(bytes, board);
            }
            EXPECT_TRUE(error);
        }
    }
}

#ifdef TESSAVEL_GAME_PEER
bool PeerAvailable() { return testing::MonoPeerAvailable(TESSAVEL_MONO, TESSAVEL_GAME_PEER); }
std::string RunPeer(const std::string& arguments) {
    return testing::RunMonoPeer(TESSAVEL_MONO, TESSAVEL_GAME_PEER, arguments);
}
#else
// Without a peer in the build, this makes the comparison with the peer skip itself, and RunPeer
// exists just so that the test still compiles.
bool PeerAvailable() {
    return false;
}
std::string RunPeer(const std::string&) {
    return {};
}
#endif

// The committed files are exactly what the peer writes today from each build of the records.
TEST(LevelRecordForms, CommittedFilesComeFromThePeer) {
    if (!PeerAvailable()) GTEST_SKIP() << "mono and mcs are not installed";
#ifdef TESSAVEL_GAME_PEER_DIR
    testing::TempFolder scratch;
    for (const std::string& form : kForms) {
        SCOPED_TRACE(form);
        const std::string out = scratch / form;
        // The peer is given the record library built for this form and the folder to write into.
        // Both paths are quoted so that spaces in them do not split the arguments.
        std::string output = RunPeer("write '" + std::string(TESSAVEL_GAME_PEER_DIR) + "/" + form +
                                     "/Assembly-CSharp.dll' '" + out + "'");
        // Failure is recognised by the word ERROR in the peer's output, which is also shown as the
        // message.
        ASSERT_EQ(output.find("ERROR"), std::string::npos) << output;
        for (const char* name : {"levels", "board"}) {
            SCOPED_TRACE(name);
            Bytes fresh = testing::ReadFile(out + "/" + name + ".bin");
            // Two empty byte lists would compare as equal, so the fresh file has to be checked for
            // content first.
            EXPECT_FALSE(fresh.empty());
            EXPECT_EQ(fresh, Fixture(form, name));
        }
    }
#endif
}

}  // namespace
}  // namespace tessavel
