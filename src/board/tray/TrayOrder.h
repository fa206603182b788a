#pragma once
// The order in which the tray offers a level's loose pieces, applied in place by the level model's
// tray filter through the board core's sort seam. A level with designed tray positions
// (SuggestIndex) gets those; otherwise a grid tray opens with a starter group at a corner (a
// corner piece and two frame pieces next to it), then the rest of the frame, then the inner
// pieces, the last two runs shuffled; a locked area is treated as a small board with its own
// frame and a fixed starting corner per area. The shaped twin starts at a corner by the picture's
// edge flags. Random draws go through RandomU; working collections come from the pools. Main
// thread only; no state survives a call.
#include <vector>

#include "board/core/BoardCoreServices.h"
#include "board/core/OrderedMap.h"
#include "gamedata/board/templates/PieceMaskData.h"
#include "engine/core/Vector.h"

namespace tessavel {

class LevelGameData;

// The trays' templates by cell while they are ordered (grid: Pos; shaped: ImagePos as floats).
using TemplateCellMap = OrderedMap<engine::Vector2, PieceMaskData>;
using TemplateCellMapForRound = OrderedMap<engine::Vector2, PieceMaskDataForRound>;

}  // namespace tessavel

namespace tessavel::GameTools {

// Normal order of a grid tray list for `level` (designed order when it has one). Without a level
// the list keeps its order.
void SortPieceTemplateDataList(std::vector<PieceMaskData>& dataList, const LevelGameData* level);
void SortPieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>& dataList,
                                       const LevelGameData* level);
// Guide order: ascending by Pos.x × 100 + Pos.y.
void SortGuidePieceTemplateDataList(std::vector<PieceMaskData>& dataList);
void SortGuidePieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>& dataList);

// Moves the template at `pos` (when there is one, and with `checkBorder` only a frame template)
// from `pieceMap` to the end of `pieceList`.
void AddTargetPosPieceToList(TemplateCellMap& pieceMap, std::vector<PieceMaskData>& pieceList,
                             engine::Vector2 pos, bool checkBorder);
void AddTargetPosPieceToListForRound(TemplateCellMapForRound& pieceMap,
                                     std::vector<PieceMaskDataForRound>& pieceList, engine::Vector2 imagePos,
                                     bool checkBorder);

// The starting corner (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, or none) and the
// starter pattern the area table gives area `k` of an `n`-area layout; `drawn` is the pattern
// drawn for the call, which a table value of 1 or 2 overrides.
struct StarterChoice {
    int corner = 0;
    int pattern = 0;
    bool HasStarter() const { return corner >= 0 && corner <= 3; }
};
StarterChoice AreaStarter(int n, int k, int drawn);

}  // namespace tessavel::GameTools

namespace tessavel {

// The board core's sort seam answered by the orderers above, for the level in play.
class LevelTraySorts final : public ITraySorts {
public:
    void SortPieceTemplateDataList(std::vector<PieceMaskData>& list) override;
    void SortGuidePieceTemplateDataList(std::vector<PieceMaskData>& list) override;
    void SortPieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>& list) override;
    void SortGuidePieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>& list) override;
    static LevelTraySorts& Instance();
};

}  // namespace tessavel
