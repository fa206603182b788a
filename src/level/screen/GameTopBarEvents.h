#pragma once
// What the bar's and the award panel's reports of a list puzzle say about it: "pieces_num" (rows x
// columns of the difficulty) and "type" (photo, collection or calendar, with "date" for a calendar
// picture); no "type" for other pictures.
#include <string>

#include "gamedata/seams/AppServices.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/tray/PieceBox.h"

namespace tessavel::GameTools {

inline void AddPuzzleParams(EventParameters& params, const LevelGameData& level) {
    params["pieces_num"] = std::to_string(GetPieceShowCount(&level));
    const int levelType = level.LevelInfoBaseData ? level.LevelInfoBaseData->LevelType : -1;
    if (levelType == int(LevelType::MyPhoto)) params["type"] = "photo";
    if (levelType == int(LevelType::Collections)) params["type"] = "collection";
    if (levelType == int(LevelType::Daily)) {
        params["type"] = "calendar";
        if (PieceBox::stageInfo.networkDate) params["date"] = PieceBox::stageInfo.networkDate();
    }
}

}  // namespace tessavel::GameTools
