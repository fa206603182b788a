#pragma once
// What is each tray kind's own, for the tray (TrayBox.cpp) and its touch surface (TrayTouch.cpp):
// its lists and tables in the level model, its cell widths, slots and scales, what its hint
// records and how its long press finds a cell. Everything else the kinds do alike.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/core/DragGesture.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PiecePositionRecalc.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "board/tray/TrayBox.h"
#include "board/tray/TrayMagnet.h"
#include "board/tray/TrayMath.h"
#include "board/tray/TrayMathForRound.h"

namespace tessavel {

template <class P>
inline int StateOf(const P* p) {
    return p && p->LevelData ? p->LevelData->PieceState : int(PieceStateID::Normal);
}

// What is the kind's own: its lists and tables in the level model, its cell widths, slots and
// scales, and what its hint records.
template <class Kind>
struct TraySteps;

template <>
struct TraySteps<GridTray> {
    static constexpr int kCapacity = LevelGameData::GridCapacity;
    static constexpr const char* kPieceKey = kPieceTemplate;
    // The guide starts at the first cell shown on screen.
    static constexpr bool kGuideFromFirstShownCell = true;

    static std::vector<PieceMaskData>* Curr(const LevelGameData& lv) { return lv.CurrInBoxPieceData.get(); }
    static std::vector<PieceMaskData>* All(const LevelGameData& lv) { return lv.AllInBoxPieceData.get(); }
    static auto* Table(const LevelGameData& lv) { return lv.PieceTable.get(); }
    static void Hold(LevelGameData& lv, TrayBox<GridTray>* box) { lv.PieceBox = static_cast<PieceBox*>(box); }
    static engine::Vector2 KeyOf(const PieceMaskData& t) { return t.Pos; }
    static bool CanClear(const PieceMaskData& t) { return GameTools::CanClearPiece(t); }

    // Every cell is the piece size wide.
    static float Width(int, int, float pieceSize) { return pieceSize; }
    static void SetData(PieceInBoxCell& cell, const PieceMaskData& t, float, float pieceSize) {
        cell.SetData(t, pieceSize / PieceInBoxCell::kDesignSize);
    }
    static void SlideLeft(PieceInBoxCell& cell, float) { cell.PlayMoveLeftAnim(); }
    static void SlideRight(PieceInBoxCell& cell, float) { cell.PlayMoveRightAnim(); }

    // The slot under x; the drag's slot moves whenever it changes.
    static std::optional<int> NextSlot(LevelGameData&, float x, const std::vector<float>& widths,
                                       float pieceSize, int dragInIndex) {
        const int k = traymath::SlotIndex(x, pieceSize, int(widths.size()));
        if (k == dragInIndex) return std::nullopt;
        return std::max(k, 0);
    }
    // A forced put outside every cell is appended.
    static int ForcedSlot(float x, const std::vector<float>& widths, float pieceSize) {
        return traymath::SlotIndex(x, pieceSize, int(widths.size()));
    }
    // Half the level's cell height.
    static float HalfHeight(const LevelGameData& lv, const Piece&) { return lv.PieceSize.y * 0.5f; }
    // The scale of a board piece drawn as large as a cell's picture: one for every piece.
    static float Scale(const LevelGameData& lv, const Piece&, float, float pieceSize, float boardScale) {
        return traymath::TrayScale(pieceSize, lv.PieceSize.x, boardScale);
    }
    static float FlyBackCellHeight(const PieceInBoxCell&) { return 0.0f; }

    // The hint: it starts just above the tray's first slot and becomes the put and the put-back
    // border piece.
    static float HintStartX(float first, float) { return first; }
    static float Hint(LevelGameData& lv, Piece& p) {
        lv.PutPiece = &p;
        lv.PutBackBorderPiece = &p;
        return p.Hint(nullptr);
    }

    template <class Run>
    static auto Magnet(LevelHandle handle, Run reload) {
        return traytools::MagnetRun<traytools::GridMagnet>(std::move(handle), std::move(reload));
    }
    static float MagnetCellWidth(float pieceSize) { return pieceSize; }

    // ---- The touch surface's steps ----
    // A press up to a cell left of the first one still selects it (truncated toward zero); every
    // release cancels, pressed or not.
    static int LongPressIndex(float d, int count, const std::vector<float>&, float pieceSize) {
        const int i = int(std::trunc(d / pieceSize));
        return i >= 0 && i < count ? i : -1;
    }
    static constexpr bool kCancelOnlyAPress = false;
    // A drag from the tray keeps no direction.
    static void StartDragMemory(DragGesture&) {}
    static PieceBox* Tray(const LevelGameData& lv) { return lv.PieceBox.get(); }
    // A piece just pulled out of `cell`, or over the tray, shows at the tray scale × 1.2.
    static float PickedScale(const PieceBox& box, const LevelGameData&, const Piece&, const PieceInBoxCell&) {
        return box.TrayScale() * 1.2f;
    }
    static std::optional<float> BandScale(const PieceBox& box, const Piece&) {
        return box.TrayScale() * 1.2f;
    }
    static std::string PieceName(const PieceMaskData& t) {
        return "Piece_" + std::to_string(int(t.Pos.x)) + "_" + std::to_string(int(t.Pos.y));
    }
};

template <>
struct TraySteps<ShapedTray> {
    static constexpr int kCapacity = LevelGameData::ShapedCapacity;
    static constexpr const char* kPieceKey = kPieceForRoundTemplate;
    // The guide starts at the cell of the first entry, on screen or not.
    static constexpr bool kGuideFromFirstShownCell = false;

    static std::vector<PieceMaskDataForRound>* Curr(const LevelGameData& lv) {
        return lv.CurrInBoxPieceDataForRound.get();
    }
    static std::vector<PieceMaskDataForRound>* All(const LevelGameData& lv) {
        return lv.AllInBoxPieceDataForRound.get();
    }
    static auto* Table(const LevelGameData& lv) { return lv.PieceTableForRound.get(); }
    static void Hold(LevelGameData& lv, TrayBox<ShapedTray>* box) {
        lv.PieceBoxForRound = static_cast<PieceBoxForRound*>(box);
    }
    static engine::Vector2 KeyOf(const PieceMaskDataForRound& t) { return engine::Vector2(t.ImagePos); }
    static bool CanClear(const PieceMaskDataForRound& t) { return GameTools::CanClearPieceForRound(t); }

    // W(i): the piece size less the inset inside the list, 0 past it.
    static float Width(int index, int count, float pieceSize) {
        return traymath::CellWidthForRound(index, count, pieceSize);
    }
    static void SetData(PieceInBoxCellForRound& cell, const PieceMaskDataForRound& t, float width,
                        float pieceSize) {
        cell.SetData(t, width, pieceSize, pieceSize / PieceInBoxCell::kDesignSize);
    }
    static void SlideLeft(PieceInBoxCellForRound& cell, float width) { cell.PlayMoveLeftAnim(width); }
    static void SlideRight(PieceInBoxCellForRound& cell, float width) { cell.PlayMoveRightAnim(width); }

    // The slot keeps the drag's direction, remembered by the gesture.
    static std::optional<int> NextSlot(LevelGameData&, float x, const std::vector<float>& widths, float,
                                       int dragInIndex) {
        DragGesture& gesture = DragGesture::Current();
        traymath::DragOverMemory memory{gesture.PreDragX, gesture.PreDragIndex};
        const int slot = traymath::DragOverSlotForRound(x, widths, memory);
        gesture.PreDragX = memory.preX;
        gesture.PreDragIndex = memory.preIndex;
        return traymath::NextDragInIndexForRound(slot, dragInIndex);
    }
    // A forced put outside every cell lands at the left end.
    static int ForcedSlot(float x, const std::vector<float>& widths, float) {
        return traymath::ForcedPutSlotForRound(x, widths);
    }
    // The piece's own rectangle, not the level's cell size: shaped pieces differ in height.
    static float HalfHeight(const LevelGameData&, const PieceForRound& p) {
        return p.GetRectTransSize().y * 0.5f;
    }
    // Each piece's own template and rectangle fitted to a cell picture `cellHeight` high.
    static float Scale(const LevelGameData&, const PieceForRound& p, float cellHeight, float,
                       float boardScale) {
        return traymath::TrayScaleForRound(p.GetTemplateSize(), cellHeight, p.GetRectTransSize(), boardScale);
    }
    static float FlyBackCellHeight(const PieceInBoxCellForRound& cell) { return cell.GetRectSize().y; }

    // The hint starts one cell right of the first slot and becomes the put piece only.
    static float HintStartX(float first, float firstWidth) { return first + firstWidth; }
    static float Hint(LevelGameData& lv, PieceForRound& p) {
        lv.PutPieceForRound = &p;
        return p.Hint();
    }

    template <class Run>
    static auto Magnet(LevelHandle handle, Run reload) {
        return traytools::MagnetRun<traytools::ShapedMagnet>(std::move(handle), std::move(reload));
    }
    // The shaped list's cells are the piece size less their inset wide.
    static float MagnetCellWidth(float pieceSize) { return pieceSize - traymath::kRoundCellInset; }

    // ---- The touch surface's steps ----
    // The cell whose running sum of widths reaches d, none inside the left padding; a release
    // cancels only a press.
    static int LongPressIndex(float d, int, const std::vector<float>& widths, float) {
        return traymath::LongPressIndexForRound(d, widths);
    }
    static constexpr bool kCancelOnlyAPress = true;
    // A drag from the tray starts the tray's direction memory afresh.
    static void StartDragMemory(DragGesture& gesture) {
        gesture.PreDragX = 0;
        gesture.PreDragIndex = 0;
    }
    static PieceBoxForRound* Tray(const LevelGameData& lv) { return lv.PieceBoxForRound.get(); }
    // A piece just pulled out of `cell`, or over the tray in the slot of `cell`, shows as large as
    // that cell's picture × 1.2.
    static float PickedScale(const PieceBoxForRound& box, const LevelGameData&, const PieceForRound& p,
                             const PieceInBoxCellForRound& cell) {
        return box.TrayScale(p, cell.GetRectSize().y) * 1.2f;
    }
    static std::optional<float> BandScale(const PieceBoxForRound& box, const PieceForRound& p) {
        const PieceInBoxCellForRound* cell = box.VisibleCell(box.dragInIndex());
        if (!cell) return std::nullopt;
        return box.TrayScale(p, cell->GetRectSize().y) * 1.2f;
    }
    static std::string PieceName(const PieceMaskDataForRound& t) { return "PieceForRound_" + t.Id; }
};

}  // namespace tessavel
