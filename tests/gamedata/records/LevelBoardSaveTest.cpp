/*
 * Puts small boards through LevelBoardSave and checks the files, the converted records and the
 * pool counts that come out. A queued task saves a board, a load task reads it back in its stored
 * form, and LoadSaveData turns that form into an in-memory board, deleting the file at the given
 * path when the conversion fails. The stored form keeps cells, positions and the preview as texts
 * joined by underscores, so number writing and parsing are tested on their own too. Work goes
 * through the shared TaskManager, so a test has to call Drain or PumpUntil before it looks at a
 * written file, a pool or a callback's result.
 */
#include "gamedata/records/LevelBoardSave.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RecordTestSupport.h"
#include "engine/io/File.h"
#include "gamedata/records/RecordTasks.h"

namespace tessavel {
namespace {

using testing::ReadFile;
using testing::WriteFile;

// Adds a sample board and a blocking load to the folder fixture, so a test can compare what it
// saved with what the load task hands back.
class LevelBoardSaveTest : public testing::RecordFolderTest {
protected:
    // Fills a board with two contrasting pieces: cell (3, 5) has a complete set of values and two
    // link ids, cell (0, 0) leaves its link list null. The byte-for-byte test builds on these
    // values, so changing one here also changes the file that test expects.
    static LevelGameSaveData Board() {
        LevelGameSaveData board;
        board.LevelDifficultyType = 3;
        board.Rotate = true;
        board.TotalTime = 95;
        board.PreSelctAreaIndex = -1;
        board.LevelState = 1;
        board.GameMode = 1;
        board.MaxComboCount = 7;
        board.ComboProgressAwardType = 2;
        board.PreviewPiectureData = engine::Vector3{1.5f, -2.0f, 0.0f};
        board.PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(8);
        PieceGameData a;
        a.Position = engine::Vector2{12.25f, -3.0f};
        a.PieceState = static_cast<int>(PieceStateID::Complete);
        a.IsLeftJoint = true;
        a.LinkIdList = ListCache::GetFreeStringList(4);
        *a.LinkIdList = {"3_5", "2_1"};
        a.SuggestIndex = 4;
        board.PieceDataMap->emplace(engine::Vector2{3, 5}, std::move(a));
        PieceGameData b;  // no link ids
        b.CurPieceDirection = 2;
        board.PieceDataMap->emplace(engine::Vector2{0, 0}, std::move(b));
        return board;
    }

    // Queues a load of the level's binary file and waits for its callback. The callback writes
    // into locals of this function, so it has to run before the function returns. The result is
    // the stored form, with texts for positions and cells; null means that the load found no
    // usable record.
    std::unique_ptr<LevelGameSaveDataForSerializable> LoadStored(int levelId) {
        bool called = false;
        std::unique_ptr<LevelGameSaveDataForSerializable> stored;
        TaskManager::Instance().AddThreadTask(std::make_shared<LoadLevelSaveDataTask>(
            FileConfig::GetLevelDataFilePersistentPath(levelId, true),
            [&](std::unique_ptr<LevelGameSaveDataForSerializable> data) {
                called = true;
                stored = std::move(data);
            }));
        EXPECT_TRUE(PumpUntil([&] { return called; }));
        return stored;
    }
};

TEST_F(LevelBoardSaveTest, BoardWrittenAtOnceAndReadBack) {
    const LevelGameSaveData board = Board();
    // The save is queued, so the file and the pool counts below mean something only after Drain.
    // The board is still alive at that point and keeps its own link list. The two pooled string
    // lists therefore belong to the saved copy, which has one for each piece, even for the piece
    // without link ids.
    LevelBoardSave::SaveLevelDataInSubThread(21, &board);
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(LevelBoardSave::CheckHaveLevelSaveData(21));
    // The copy's parts went back: the link lists, the piece map and the record.
    EXPECT_EQ(ListCache::PooledCount<std::string>(), 2u);
    EXPECT_EQ((DictionaryCache::PooledCount<std::string, PieceGameDataForSerializable>()), 1u);
    EXPECT_EQ(SaveDataCache::PooledCount<LevelGameSaveDataForSerializable>(), 1u);

    auto stored = LoadStored(21);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->UsePreviewPicture);
    EXPECT_FALSE(stored->InUsePreviewPicture);
    // Each component is written in its shortest form and joined by underscores: 1.5, -2.0 and 0.0
    // give "1.5_-2_0". The piece's cell (3, 5) becomes the map key "3_5" in the same way.
    EXPECT_EQ(*stored->PreviewPiectureData, "1.5_-2_0");
    ASSERT_EQ(stored->PieceDataMap->count("3_5"), 1u);
    EXPECT_EQ(stored->PieceDataMap->at("3_5").Position, "12.25_-3");

    // Takes over the stored record. The path goes along because a record that cannot be converted
    // has its file deleted.
    auto loaded = LevelBoardSave::LoadSaveData(std::move(stored), FileConfig::GetLevelDataFilePersistentPath(21, true));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->LevelDifficultyType, 3);
    EXPECT_TRUE(loaded->Rotate);
    EXPECT_EQ(loaded->TotalTime, 95);
    EXPECT_EQ(loaded->PreSelctAreaIndex, -1);
    EXPECT_EQ(loaded->GameMode, 1);
    EXPECT_EQ(loaded->MaxComboCount, 7);
    EXPECT_EQ(loaded->ComboProgressAwardType, 2);
    EXPECT_EQ(loaded->PreviewPiectureData, (engine::Vector3{1.5f, -2.0f, 0.0f}));
    ASSERT_EQ(loaded->PieceDataMap->size(), 2u);
    const PieceGameData& a = loaded->PieceDataMap->at(engine::Vector2{3, 5});
    EXPECT_EQ(a.Position, (engine::Vector2{12.25f, -3.0f}));
    EXPECT_EQ(a.PieceState, static_cast<int>(PieceStateID::Complete));
    EXPECT_TRUE(a.IsLeftJoint);
    EXPECT_EQ(a.SuggestIndex, 4);
    EXPECT_EQ(*a.LinkIdList, (std::vector<std::string>{"3_5", "2_1"}));
    const PieceGameData& b = loaded->PieceDataMap->at(engine::Vector2{0, 0});
    EXPECT_EQ(b.CurPieceDirection, 2);
    ASSERT_TRUE(b.LinkIdList) << "a piece saved without link ids comes back with an empty list";
    EXPECT_TRUE(b.LinkIdList->empty());
}

// The file of a small board, byte for byte: the pieces' texts (fractions, signs, exponents), link
// lists of every length, each flag and counter, and the piece map's order. Saved twice, the second
// time from the pools the first one filled, it is the same file.
TEST_F(LevelBoardSaveTest, TheFileOfASmallBoardKeepsItsBytes) {
    // Starts from Board() and sets further counters and flags, so that more of the record's fields
    // carry a value other than their default into the compared bytes.
    LevelGameSaveData board = Board();
    board.TotalTime = 1234567890123;
    board.LockArea = true;
    board.LevelType = 4;
    board.OverProgress = 55;
    board.FreeMagnetCount = 2;
    board.HaveSendBorderComplete = true;
    board.LayoutIndex = 3;
    board.StableAreaIndex = -2;
    board.TempComboCount = 9;
    // The three components cover a plain fraction, a large positive exponent and a negative number
    // with a negative exponent. NumberTexts shows the first two as "0.1" and "1E+20".
    board.PreviewPiectureData = engine::Vector3{0.1f, 1e20f, -1e-5f};
    // The number of links also drives the joint flags set in the loop below: four links set up,
    // down and right, two set just up, and one or none sets nothing. The -0.0 and 3.5e7 positions
    // are here for their text forms.
    const struct {
        engine::Vector2 cell;
        engine::Vector2 position;
        int direction, state;
        std::vector<std::string> links;
    } more[] = {
        {{1, 0}, {-123.5f, 77.25f}, 90, int(PieceStateID::Normal), {"1_0", "2_0", "1_1", "0_0"}},
        {{2, 0}, {1e-5f, -0.333333f}, 270, int(PieceStateID::Normal), {}},
        {{1, 1}, {640.0f, 3.5e7f}, 180, int(PieceStateID::Drag), {"1_1"}},
        {{4, 2}, {-0.0f, 2048.125f}, 0, int(PieceStateID::InBox), {"4_2", "4_3"}},
    };
    for (const auto& m : more) {
        PieceGameData p;
        p.Position = m.position;
        p.CurPieceDirection = m.direction;
        p.PieceState = m.state;
        p.IsUpJoint = m.links.size() > 1;
        p.IsDownJoint = m.links.size() > 2;
        p.IsRightJoint = m.links.size() > 3;
        // Derived from the cell so that pieces differ without more table columns: cell (4, 2)
        // gives 40 and BlockInTable true, cell (1, 0) gives 10 and false.
        p.Xuanxiang = int(m.cell.x) * 10;
        p.BlockInTable = m.cell.y > 0;
        // A row without links leaves the list null instead of empty, so the save has to cope with
        // both a missing list and filled ones.
        if (!m.links.empty()) {
            p.LinkIdList = ListCache::GetFreeStringList(int(m.links.size()));
            *p.LinkIdList = m.links;
        }
        board.PieceDataMap->emplace(m.cell, std::move(p));
    }
    const auto pinned =
        ReadFile(std::string(TESSAVEL_TEST_DATA_DIR) + "/fixtures/board-save/small-board.bin");
    // Stops here on an empty expected file, because an empty save would then compare as equal.
    ASSERT_FALSE(pinned.empty());
    const std::string path = FileConfig::GetLevelDataFilePersistentPath(31, true);
    // The second round reuses containers that the first one gave back. Neither leftover contents
    // nor a container's earlier size may show in the bytes or in the order of the pieces.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save == 0 ? "first save" : "second save, from the pools");
        LevelBoardSave::SaveLevelDataInSubThread(31, &board);
        ASSERT_TRUE(Drain());
        const auto written = ReadFile(path);
        // Finds the offset of the first difference, which reads better in a failure than two
        // dumps. With both ends given, std::mismatch stops at the shorter range. If a 100-byte
        // file matches the start of a 120-byte one, the offset is 100, which equals the smaller
        // size, and the size check reports the difference.
        const size_t differs =
            size_t(std::mismatch(written.begin(), written.end(), pinned.begin(), pinned.end()).first -
                   written.begin());
        EXPECT_EQ(written.size(), pinned.size());
        EXPECT_EQ(differs, std::min(written.size(), pinned.size())) << "the first byte that differs";
    }
}

// A default board has no piece map, yet its stored form holds an empty one and a preview of three
// zeros. A null board is accepted by the save call and leaves no file for its level.
TEST_F(LevelBoardSaveTest, BoardWithoutPieceMapSavesAnEmptyMap) {
    LevelGameSaveData board;
    auto stored = LevelBoardSave::ToSerializable(board);
    ASSERT_TRUE(stored->PieceDataMap);
    EXPECT_TRUE(stored->PieceDataMap->empty());
    EXPECT_EQ(*stored->PreviewPiectureData, "0_0_0");
    LevelBoardSave::SaveLevelDataInSubThread(3, nullptr);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(LevelBoardSave::CheckHaveLevelSaveData(3));
}

// Feeds hand-made stored records to LoadSaveData, each with a file at the path, and checks that a
// usable record keeps the file while an unusable one gives null and loses it.
TEST_F(LevelBoardSaveTest, StoredFormsConvertOrFailAndDeleteTheFile) {
    // One stored record and its expected outcome; `cells` is compared only when `ok` is true.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> pieces;  // key, position
        std::optional<std::string> preview;
        bool ok;
        std::vector<engine::Vector2> cells;
    };
    // Keys are rounded to whole cells, with halves going to the even number: "2.5_1" becomes (2,
    // 1) and "3.5_1" becomes (4, 1). Parentheses mean a negative number, so " (2)_+3 " becomes
    // (-2, 3). "2_1" and "2.4_1" land on the same cell, and the board is refused instead of losing
    // one of the pieces. A preview may have more than three parts, but not two.
    const Case cases[] = {
        {"halves round to even", {{"2.5_1", "0_0"}, {"3.5_1", "0_0"}}, "", true, {{2, 1}, {4, 1}}},
        {"lenient number styles", {{" (2)_+3 ", "1,000.5_-1e1"}}, "1_2_3_4", true, {{-2, 3}}},
        {"a cell twice", {{"2_1", "0_0"}, {"2.4_1", "0_0"}}, std::nullopt, false, {}},
        {"key with one part", {{"7", "0_0"}}, std::nullopt, false, {}},
        {"position not a number", {{"1_1", "a_0"}}, std::nullopt, false, {}},
        {"preview with two parts", {}, "1_2", false, {}},
        {"non-finite cell", {{"nan_1", "0_0"}}, std::nullopt, false, {}},
    };
    const std::string path = FileConfig::GetLevelDataFilePersistentPath(40, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since a failed one deletes it. The contents don't matter:
        // the record to convert is passed in directly, and the file is there to show whether it
        // gets deleted.
        WriteFile(path, {1, 2, 3});
        auto stored = std::make_unique<LevelGameSaveDataForSerializable>();
        stored->PreviewPiectureData = c.preview;
        stored->PieceDataMap.emplace();
        for (const auto& [key, position] : c.pieces) {
            PieceGameDataForSerializable piece;
            piece.Position = position;
            stored->PieceDataMap->emplace(key, piece);
        }
        auto board = LevelBoardSave::LoadSaveData(std::move(stored), path);
        EXPECT_EQ(static_cast<bool>(board), c.ok);
        EXPECT_EQ(engine::File::Exists(path), c.ok) << "a failed conversion deletes the file";
        if (!board) continue;
        ASSERT_EQ(board->PieceDataMap->size(), c.cells.size());
        for (const auto& cell : c.cells) EXPECT_EQ(board->PieceDataMap->count(cell), 1u) << cell.x << "," << cell.y;
    }
    // A null record, which is what a board load without a usable file delivers, gives a null
    // board.
    EXPECT_FALSE(LevelBoardSave::LoadSaveData(nullptr, path));
}

TEST_F(LevelBoardSaveTest, NumberTexts) {
    // Expected texts are the short forms with a capital E and a signed exponent, so 0.1f gives
    // "0.1" and not the longer digits of its nearest float.
    const std::pair<float, const char*> written[] = {{3.0f, "3"}, {-1.0f, "-1"}, {0.1f, "0.1"}, {1e20f, "1E+20"}, {0.0f, "0"}};
    for (const auto& [value, text] : written) EXPECT_EQ(LevelBoardSave::FloatToText(value), text);
    // Spaces around the number, a sign after it, parentheses for negatives, group commas and a
    // leading currency sign are accepted; "inf", a double sign and trailing letters are not. The
    // literal with the currency sign is split because "\xA4" followed directly by 5 would be read
    // as one longer hex escape.
    const std::pair<const char*, std::optional<float>> read[] = {
        {"3", 3.0f}, {" -1.5 ", -1.5f}, {"1.5-", -1.5f}, {"(4)", -4.0f}, {"1,234", 1234.0f}, {"2e2", 200.0f},
        {"\xC2\xA4" "5", 5.0f}, {"", std::nullopt}, {"--1", std::nullopt}, {"1x", std::nullopt}, {"inf", std::nullopt}};
    for (const auto& [text, value] : read) EXPECT_EQ(LevelBoardSave::ParseFloat(text), value) << text;
}

TEST_F(LevelBoardSaveTest, DeleteAfterQueuedSavesIsNotUndone) {
    const LevelGameSaveData board = Board();
    // Park the worker so that the saves are certainly still waiting when the delete comes.
    TaskManager::Instance().OnApplicationPause(true);
    LevelBoardSave::SaveLevelDataInSubThread(8, &board);
    LevelBoardSave::SaveLevelDataInSubThread(8, &board);
    LevelBoardSave::SaveLevelDataInSubThread(9, &board);
    // Comes after two waiting saves of level 8 and one of level 9. The delete has to cancel the
    // first two without touching the third, and without blocking saves of level 8 that are made
    // later.
    LevelBoardSave::RemoveLevelSaveDataFile(8);
    EXPECT_FALSE(LevelBoardSave::CheckHaveLevelSaveData(8));
    TaskManager::Instance().OnApplicationPause(false);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(LevelBoardSave::CheckHaveLevelSaveData(8)) << "a queued save brought the deleted board back";
    EXPECT_TRUE(LevelBoardSave::CheckHaveLevelSaveData(9)) << "another level's save is not affected";
    // Three copies were made: two for level 8, which were dropped, and one for level 9, which was
    // written. Each has to return to the pool, whether or not it reached the disk.
    EXPECT_EQ(SaveDataCache::PooledCount<LevelGameSaveDataForSerializable>(), 3u) << "dropped copies still go back";

    // A save made after the delete is written.
    LevelBoardSave::SaveLevelDataInSubThread(8, &board);
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(LevelBoardSave::CheckHaveLevelSaveData(8));
}

TEST_F(LevelBoardSaveTest, DeleteRemovesTheJsonCopyInDebugMode) {
    AppConst::DebugMode = true;
    const LevelGameSaveData board = Board();
    LevelBoardSave::SaveLevelDataInSubThread(5, &board);
    ASSERT_TRUE(Drain());
    const std::string json = FileConfig::GetLevelDataFilePersistentPath(5, false);
    // Shows that the debug save did write the JSON copy; otherwise its absence after the delete
    // would prove nothing.
    ASSERT_TRUE(engine::File::Exists(json));
    LevelBoardSave::RemoveLevelSaveDataFile(5);
    EXPECT_FALSE(engine::File::Exists(json));
    EXPECT_FALSE(LevelBoardSave::CheckHaveLevelSaveData(5));
    EXPECT_FALSE(engine::File::Exists(engine::File::BackupPath(FileConfig::GetLevelDataFilePersistentPath(5, true))));
}

// Reads a board from JSON text that leaves out many fields, so a record with absent fields still
// has to load and convert. The second round removes the file and expects the callback to run all
// the same, with null.
TEST_F(LevelBoardSaveTest, PresetBoardReadFromItsJsonFile) {
    const std::string path = FileConfig::GetActivityLevelConfigPersistentPath(1001);
    const std::string text =
        R"({"LevelDifficultyType":2,"LevelState":1,"PieceDataMap":{"0_1":{"CurPieceDirection":0,"Position":"5_6",)"
        R"("PieceState":4,"LinkIdList":null,"Xuanxiang":0,"BlockInTable":false,"SuggestIndex":0}},)"
        R"("PreviewPiectureData":"0_0_0","UsePreviewPicture":true})";
    ASSERT_TRUE(engine::File::CreateDirectories(engine::File::ParentPath(path)));
    WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "present" : "missing");
        // The missing case has to come second, because the file is written once, before the loop.
        if (!present) std::filesystem::remove(path);
        bool called = false;
        std::unique_ptr<LevelGameSaveDataForSerializable> stored;
        TaskManager::Instance().AddThreadTask(std::make_shared<LoadActivitySaveDataTask>(
            path, [&](std::unique_ptr<LevelGameSaveDataForSerializable> data) {
                called = true;
                stored = std::move(data);
            }));
        ASSERT_TRUE(PumpUntil([&] { return called; }));
        EXPECT_EQ(static_cast<bool>(stored), present);
        if (!present) continue;
        auto board = LevelBoardSave::LoadSaveData(std::move(stored), path);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->LevelDifficultyType, 2);
        // The key "0_1" becomes cell (0, 1) and the text "5_6" the position (5, 6). The JSON null
        // for the link list stays null here, whereas a board that goes through a save gets an
        // empty list instead.
        const PieceGameData& piece = board->PieceDataMap->at(engine::Vector2{0, 1});
        EXPECT_EQ(piece.Position, (engine::Vector2{5, 6}));
        EXPECT_FALSE(piece.LinkIdList) << "a missing link list stays missing";
    }
}

}  // namespace
}  // namespace tessavel
