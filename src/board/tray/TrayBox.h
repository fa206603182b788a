#pragma once
// The piece tray under the board, on either piece kind: a one-row recycling list that shows the
// level's tray list, keeps that list and the model consistent while a piece is pulled out, dragged
// over the tray and dropped back, and carries out the in-level screen's requests on the tray: the
// hint, the clear, the entry animation, the magnet and the first-level hand guide. The level model
// holds it (LevelGameData::PieceBox / PieceBoxForRound); a drag asks it through ITrayDrop
// (TrayDrop.h) and its touch surface calls it directly, everything else reaches it through events.
// Main thread only.
//
// Reservation: while a piece is dragged out of the tray (or a loose piece over it) its template
// keeps a slot in both tray lists with an empty cell (pickOut(), dragInIndex()). The drop fills
// it, a drag above the band or a drop on the board gives it up, and the per-frame repair releases
// it once no finger is down; 0.1 s after the last finger lifts every visible cell shows its piece.
//
// The kinds (GridTray, ShapedTray below; PieceBox and PieceBoxForRound name them) differ only in
// what is theirs: the piece, template and cell types and the level's lists, how wide a cell is
// (shaped cells are the piece size less 20 inside the list, 0 past it, so every count × width is a
// sum of widths), where a drag over the tray puts its slot (the shaped slot keeps the drag's
// direction: DragGesture::PreDragX/Index) and where a forced put lands (the grid tray
// appends, the shaped one goes to the left end), the scales a piece takes in a cell (the grid
// from the level's cell size, the shaped one from each piece's template and rectangle), the key
// of the piece tables (home cell or image cell), the hint's start point and what it records, and
// where the first-level guide starts. The kinds' steps live in TrayBox.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "board/core/LevelHandle.h"
#include "board/core/TrayDrop.h"
#include "board/tray/TrayTypes.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"
#include "framework/ui/RecyclingList.h"
#include "gamedata/board/templates/PieceMaskData.h"

namespace tessavel {

class Piece;
class PieceForRound;
class PieceInBoxCell;
class PieceInBoxCellForRound;
class LevelGameData;

// The grid tray's kind.
struct GridTray {
    using PieceType = Piece;
    using Mask = PieceMaskData;
    using Cell = PieceInBoxCell;
    using Entry = PieceInBoxData;
    using DragIn = PieceDragInData;
};

// The shaped tray's kind.
struct ShapedTray {
    using PieceType = PieceForRound;
    using Mask = PieceMaskDataForRound;
    using Cell = PieceInBoxCellForRound;
    using Entry = PieceInBoxDataForRound;
    using DragIn = PieceDragInDataForRound;
};

// K is the kind (GridTray or ShapedTray).
template <class K>
class TrayBox : public engine::Behaviour,
                public IRecyclingListDataSource,
                public ITrayDrop<typename K::PieceType> {
public:
    using PieceType = typename K::PieceType;
    using Mask = typename K::Mask;
    using Cell = typename K::Cell;
    using Entry = typename K::Entry;
    using DragIn = typename K::DragIn;

    static constexpr float kPhonePieceSize = 250.0f;
    static constexpr float kPadPieceSize = 199.0f;
    static constexpr float kResortWindow = 0.5f;
    static constexpr float kRepairDelay = 0.1f;
    static constexpr float kClearWaitMax = 0.2f;
    static constexpr float kClearFlight = 0.5f;
    static constexpr float kClearReload = 0.7f;
    static constexpr int kClearSortingOrder = 2;
    static constexpr int kNothingToClearToast = 2000032;
    static constexpr const char* kForcedPutWarning = "强制放入盒子";

    // Scene references (set by the template).
    engine::Ref<engine::ScrollRect> scrollPieceBox;
    engine::Ref<engine::RectTransform> rectBox;
    engine::Ref<RecyclingList> scroller;
    std::shared_ptr<engine::Template> pieceInBoxCell;
    // Cell height (and grid cell width): 250 on phone screens, the template's value on tablet-shaped
    // ones.
    float pieceSize = kPadPieceSize;
    // Where a hinted piece starts and where the clear flies when no cell is on screen.
    engine::Ref<engine::RectTransform> firstPiecePos;

    // The snapshot of the tray list the list shows, one entry per cell.
    std::vector<Entry> Data;

    // Data source of the list.
    int GetNumberOfCells(RecyclingList& list) override;
    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

    // What a drag asks the tray (TrayDrop.h).
    bool IsOverTray(PieceType& piece) override;
    void TakeBack(PieceType& piece) override;
    void GiveUpSlot(PieceType& piece) override;
    void ForgetEntry(PieceType& piece) override;
    // What the tray's touch surface tells it of a drag: a piece was pulled out of a cell, is over
    // the tray at content x (its slot moves there), or left the band (its slot goes).
    void PickedUp(PieceType& piece);
    void OpenGap(const DragIn& data);
    void CloseGap();

    // Refills Data from the tray list and reloads the list at the normalized position; a resort
    // starts the 0.5 s "all in" window and goes to the left end.
    void ReloadData(bool reSort, float normalizedScrollPosition, bool withAnim);
    void LoadData(bool withAnim);
    void SetResort(bool resort);
    bool resorting() const { return _resort; }

    const Mask& pickOut() const { return _pickOutPieceMaskData; }
    bool hasReservation() const;
    int dragInIndex() const { return _dragInIndex; }
    // The widths of the shown list's cells, W(0) … W(n − 1), and W(i).
    std::vector<float> CellWidths() const;
    float CellWidth(int index) const;
    // The cell on screen showing that data index, or null.
    Cell* VisibleCell(int dataIndex) const;
    // The screen point (UI camera) of that cell, or none.
    std::optional<engine::Vector2> CellScreenPosition(int dataIndex) const;

    // Event handlers.
    void OnHintPiece(const HintData& hint);
    void OnClearPiece(const EventObject& data);
    void OnReloadPieceBox(bool withAnim);
    void OnLongPressPiece(int index);
    void OnCancelLongPressPiece(int index);
    void OnPieceBoxInAnim(const EventObject& data);
    void OnShowFirstLevelClickGuide(const EventObject& data);
    // Starts one magnet run owned by the tray (TrayMagnet.h).
    void OnMagnetHint(const EventObject& data);

    // The seed of the clear's random waits (tests fix it).
    void SeedClearWaits(std::uint64_t seed) { clearRandom_.seed(seed); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    LevelGameData* level() const;
    // The number of entries of the level's tray list.
    int Count() const;
    float BoardScale() const;

private:
    int CurrIndexOf(const Mask& t) const;
    void InsertAt(const Mask& t, int index);
    void RemoveBoth(const Mask& t);
    void ClearReservation();
    float ScrollOffset() const;
    float ScrollableWidthAfterChange() const;
    void ReloadKeepOffsetInsert(float offsetBefore);
    void ReloadKeepOffsetRemove(float offsetBefore);
    void ReloadKeepNormalized();
    void PlayMoveLeft(int from, int to, float width);
    void PlayMoveRight(int from, int to, float width);
    void ReturnToPool(PieceType* piece);
    void FlyBack(PieceType* piece, Cell* cell);
    void ForceShowPieceBoxPieces();
    engine::Routine CloseResortAnim();
    void ClearQueued(const std::vector<PieceType*>& queue);

    Mask _pickOutPieceMaskData;
    int _dragInIndex = -1;
    bool _resort = false;
    engine::RoutineHandle _closeResortAnimCoroutine;
    LevelHandle _levelGameData;
    bool _canForceShowPieceBoxPieces = false;
    // Owner of the delayed repair, so it is cancelled alone.
    char repairTimer_ = 0;
    // The cell a long press grew, shrunk again by its cancel wherever the list has moved it.
    engine::Ref<Cell> pressedCell_;
    std::mt19937_64 clearRandom_{0x7A4Bull};
};

extern template class TrayBox<GridTray>;
extern template class TrayBox<ShapedTray>;

}  // namespace tessavel
