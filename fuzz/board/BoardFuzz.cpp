// A downloaded preset board converts to a board or is refused, and a board that converts survives
// writing and reading back with the same pieces; reward texts never throw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/FormatDataUtility.h"
#include "gamedata/records/ItemUtil.h"
#include "gamedata/records/LevelBoardSave.h"
#include "support/FuzzSupport.h"

using namespace tessavel;

namespace {

// A small preset board as the content tools write one: a piece in place, one in the tray with an
// empty link list, one linked to two others.
std::string BoardSeed() {
    LevelGameSaveDataForSerializable board;
    board.LevelDifficultyType = 0;
    board.TotalTime = 12;
    board.PreviewPiectureData = "1.5_-2_0.25";
    board.PieceDataMap.emplace();
    PieceGameDataForSerializable placed;
    placed.Position = "0_0";
    placed.PieceState = 5;
    PieceGameDataForSerializable inTray;
    inTray.Position = "3.25_-1";
    inTray.PieceState = 4;
    inTray.LinkIdList.emplace();
    PieceGameDataForSerializable linked;
    linked.Position = "1_0";
    linked.PieceState = 2;
    linked.LinkIdList = std::vector<std::string>{"0_1", "1_1"};
    (*board.PieceDataMap)["0_0"] = placed;
    (*board.PieceDataMap)["0_1"] = inTray;
    (*board.PieceDataMap)["1_0"] = linked;
    return FormatDataUtility::ConvertDataToJsonInMain(board);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"board.json", BoardSeed()},
        {"rewards.txt", "0_100,1_2"},
        {"product.txt", "0_100|5_1"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ItemUtil::GetItemDatas(text);
    ItemUtil::GetItemDatasByProductStr(text);

    auto stored = FormatDataUtility::ConvertJsonToDataInSub<LevelGameSaveDataForSerializable>(text);
    if (!stored) return 0;
    auto board = LevelBoardSave::FromSerializable(*stored);
    if (!board) return 0;
    auto again = LevelBoardSave::ToSerializable(*board);
    auto back = LevelBoardSave::FromSerializable(*again);
    if (!back || back->PieceDataMap->size() != board->PieceDataMap->size()) std::abort();
    return 0;
}
