#pragma once
// The piece tray of shaped-piece levels, the twin of PieceBox: the same events, reservation,
// reloads, hint, clear, entry animation and hand guide, on shaped pieces. What differs:
//   - cells have a width per index (W(i): the piece size less 20 inside the list, 0 past it), so
//     every count × width of the grid tray is a sum of widths here;
//   - the slot of a drag over the tray keeps the drag's direction (it only grows while moving
//     right, only shrinks while moving left: LevelGameData::PieceBoxPreDragX/Index), and a piece
//     with a slot that moves left past the last cell goes to the left end;
//   - a forced put outside every cell lands at the left end (the grid tray appends);
//   - the fly-back, clear and drop-test sizes come from each piece's own template and rectangle;
//   - the hint sets only PutPieceForRound.
// The reservation is by Pos: shaped templates compare by Id alone (PieceBoxShared.h).
// The level model holds it (LevelGameData::PieceBoxForRound). Main thread only.
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "board/core/LevelHandle.h"
#include "board/core/TrayDrop.h"
#include "gamedata/board/templates/PieceMaskData.h"
#include "board/tray/TrayTypes.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"
#include "framework/ui/RecyclingList.h"

namespace tessavel {

class PieceForRound;
class PieceInBoxCellForRound;
class LevelGameData;

class PieceBoxForRound : public engine::Behaviour,
                         public IRecyclingListDataSource,
                         public ITrayDrop<PieceForRound> {
public:
    static constexpr float kPhonePieceSize = 250.0f;
    static constexpr float kPadPieceSize = 199.0f;
    static constexpr float kResortWindow = 0.5f;
    static constexpr float kRepairDelay = 0.1f;
    static constexpr float kClearWaitMax = 0.2f;
    static constexpr float kClearFlight = 0.5f;
    static constexpr float kClearReload = 0.7f;
    static constexpr int kClearSortingOrder = 2;
    static constexpr int kNothingToClearToast = 2000032;

    engine::Ref<engine::ScrollRect> scrollPieceBox;
    engine::Ref<engine::RectTransform> rectBox;
    engine::Ref<RecyclingList> scroller;
    std::shared_ptr<engine::Template> pieceInBoxCell;
    float pieceSize = kPadPieceSize;
    engine::Ref<engine::RectTransform> firstPiecePos;

    std::vector<PieceInBoxDataForRound> Data;

    int GetNumberOfCells(RecyclingList& list) override;
    // W(i).
    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

    // What a drag asks the tray (TrayDrop.h).
    bool IsOverTray(PieceForRound& piece) override;
    void TakeBack(PieceForRound& piece) override;
    void GiveUpSlot(PieceForRound& piece) override;
    void ForgetEntry(PieceForRound& piece) override;
    // What the tray's touch surface tells it of a drag: a piece was pulled out of a cell, is over
    // the tray at content x (its slot moves there), or left the band (its slot goes).
    void PickedUp(PieceForRound& piece);
    void OpenGap(const PieceDragInDataForRound& data);
    void CloseGap();

    void ReloadData(bool reSort, float normalizedScrollPosition, bool withAnim);
    void LoadData(bool withAnim);
    void SetResort(bool resort);
    bool resorting() const { return _resort; }

    const PieceMaskDataForRound& pickOut() const { return _pickOutPieceMaskData; }
    bool hasReservation() const;
    int dragInIndex() const { return _dragInIndex; }
    // The widths of the shown list's cells, W(0) … W(n − 1).
    std::vector<float> CellWidths() const;
    // W(i) of the shown list.
    float CellWidth(int index) const;
    // The scale at which `piece` looks as large as a picture `cellHeight` high in a cell.
    float TrayScale(const PieceForRound& piece, float cellHeight) const;
    PieceInBoxCellForRound* VisibleCell(int dataIndex) const;
    std::optional<engine::Vector2> CellScreenPosition(int dataIndex) const;

    void OnHintPiece(const HintData& hint);
    void OnClearPiece(const EventObject& data);
    void OnReloadPieceBox(bool withAnim);
    void OnLongPressPiece(int index);
    void OnCancelLongPressPiece(int index);
    void OnPieceBoxInAnim(const EventObject& data);
    void OnShowFirstLevelClickGuide(const EventObject& data);
    // Starts one magnet run owned by the tray (TrayMagnet.h).
    void OnMagnetHint(const EventObject& data);

    void SeedClearWaits(std::uint64_t seed) { clearRandom_.seed(seed); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    LevelGameData* level() const;
    int Count() const;
    int CurrIndexOf(const PieceMaskDataForRound& t) const;
    void InsertAt(const PieceMaskDataForRound& t, int index);
    void RemoveBoth(const PieceMaskDataForRound& t);
    void ClearReservation();
    float ScrollOffset() const;
    float ScrollableWidthAfterChange() const;
    void ReloadKeepOffsetInsert(float offsetBefore);
    void ReloadKeepOffsetRemove(float offsetBefore);
    void ReloadKeepNormalized();
    void PlayMoveLeft(int from, int to, float width);
    void PlayMoveRight(int from, int to, float width);
    void ReturnToPool(PieceForRound* piece);
    void FlyBack(PieceForRound* piece, PieceInBoxCellForRound* cell);
    void ForceShowPieceBoxPieces();
    float BoardScale() const;
    engine::Routine CloseResortAnim();
    void ClearQueued(const std::vector<PieceForRound*>& queue);

    PieceMaskDataForRound _pickOutPieceMaskData;
    int _dragInIndex = -1;
    bool _resort = false;
    engine::RoutineHandle _closeResortAnimCoroutine;
    LevelHandle _levelGameData;
    bool _canForceShowPieceBoxPieces = false;
    char repairTimer_ = 0;
    // The cell a long press grew, shrunk again by its cancel wherever the list has moved it.
    engine::Ref<PieceInBoxCellForRound> pressedCell_;
    std::mt19937_64 clearRandom_{0x7A4Bull};
};

}  // namespace tessavel
