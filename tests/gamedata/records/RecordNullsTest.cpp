// The game's saved records keep a null text or record apart from an empty one: read from a file
// (written here by the codec in the runtime's form) and written again, each reads back the same,
// and the game's code sees null where the file holds null.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "base/nrbf/Nrbf.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/ConfigDataRecord.h"
#include "gamedata/records/LevelBoardSave.h"
#include "gamedata/records/LevelRecords.h"
#include "gamedata/records/RecordTasks.h"

namespace tessavel {
namespace {

// Written, read back and written again: the record read back. A record without unordered maps gives
// the same stream again; one with them may give its pairs in another order, so there the stream
// written again must read to the same value (`same`).
template <class T, class Same>
T ReadBack(const T& record, Same same) {
    auto bytes = nrbf::Write(record);
    EXPECT_TRUE(bytes.ok()) << bytes.error.ToString();
    if (!bytes.ok()) return T{};
    auto read = nrbf::Read<T>(*bytes);
    EXPECT_TRUE(read.ok()) << read.error.ToString();
    if (!read.ok()) return T{};
    auto again = nrbf::Write(*read);
    EXPECT_TRUE(again.ok());
    if (!again.ok()) return T{};
    if constexpr (std::is_same_v<Same, std::nullptr_t>) {
        EXPECT_EQ(*again, *bytes);
    } else {
        auto second = nrbf::Read<T>(*again);
        EXPECT_TRUE(second.ok() && same(*second, *read));
    }
    return std::move(*read);
}

PieceGameDataForSerializable StoredPiece(std::optional<std::string> position,
                                         std::optional<std::vector<std::string>> links) {
    PieceGameDataForSerializable p;
    p.Position = std::move(position);
    p.LinkIdList = std::move(links);
    p.PieceState = 4;
    return p;
}

TEST(RecordNulls, NullTextsAndRecordsSurviveAReadAndAWrite) {
    {
        SCOPED_TRACE("root configuration: a platform record and its texts");
        ConfigDataRecord config;
        config.Android.reset();
        config.Ios->Version.reset();
        config.Ios->DownloadLink = "";
        ConfigDataRecord read = ReadBack(config, nullptr);
        EXPECT_FALSE(read.Android.has_value());
        ASSERT_TRUE(read.Ios.has_value());
        EXPECT_FALSE(read.Ios->Version.has_value());
        EXPECT_EQ(read.Ios->DownloadLink, std::optional<std::string>(""));
    }
    {
        SCOPED_TRACE("completion combos: a null text beside an empty one");
        IntStringMap combos{{1, std::nullopt}, {2, std::string()}, {3, std::string("3/5")}};
        IntStringMap read = ReadBack(combos, std::equal_to<IntStringMap>());
        EXPECT_EQ(read, combos);
        EXPECT_FALSE(read.at(1).has_value());
    }
    {
        SCOPED_TRACE("board save: piece positions, link lists and the preview");
        LevelGameSaveDataForSerializable board;
        board.PieceDataMap.emplace();
        board.PieceDataMap->emplace("0_0", StoredPiece(std::nullopt, std::nullopt));
        board.PieceDataMap->emplace("1_0", StoredPiece("", std::vector<std::string>{}));
        board.PieceDataMap->emplace("2_0", StoredPiece("1_2", std::vector<std::string>{"", "0_0"}));
        LevelGameSaveDataForSerializable read =
            ReadBack(board, [](const LevelGameSaveDataForSerializable& a, const LevelGameSaveDataForSerializable& b) {
                return a.PieceDataMap == b.PieceDataMap && a.PreviewPiectureData == b.PreviewPiectureData;
            });
        EXPECT_FALSE(read.PreviewPiectureData.has_value());
        ASSERT_TRUE(read.PieceDataMap.has_value());
        EXPECT_EQ(*read.PieceDataMap, *board.PieceDataMap);
        EXPECT_FALSE(read.PieceDataMap->at("0_0").Position.has_value());
        EXPECT_EQ(read.PieceDataMap->at("1_0").Position, std::optional<std::string>(""));
    }
    {
        SCOPED_TRACE("settings: the build id");
        for (std::optional<std::string> guid : {std::optional<std::string>(), std::optional<std::string>("")}) {
            BaseData settings;
            settings.LocalBuildGUID = guid;
            EXPECT_EQ(ReadBack(settings, nullptr).LocalBuildGUID, guid);
        }
    }
}

// A piece without a position cannot be placed: the board is refused with the cell named, as one
// whose position is empty.
TEST(RecordNulls, APieceWithoutAPositionRefusesTheBoard) {
    for (std::optional<std::string> position : {std::optional<std::string>(), std::optional<std::string>("")}) {
        LevelGameSaveDataForSerializable board;
        board.PieceDataMap.emplace();
        board.PieceDataMap->emplace("4_2", StoredPiece(position, std::nullopt));
        std::string error;
        EXPECT_EQ(LevelBoardSave::FromSerializable(board, &error), nullptr);
        EXPECT_NE(error, "");
        if (!position) {
            EXPECT_NE(error.find("4_2"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace tessavel
