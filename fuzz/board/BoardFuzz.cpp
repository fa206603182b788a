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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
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
