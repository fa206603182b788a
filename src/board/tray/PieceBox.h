#pragma once
// The piece tray of grid levels: a one-row recycling list under the board that shows the level's
// tray list (LevelGameData::CurrInBoxPieceData), keeps that list and the model consistent while a
// piece is pulled out, dragged over the tray and dropped back, and carries out the in-level
// screen's requests on the tray: the hint, the clear, the entry animation and the first-level
// hand guide. The level model holds it (LevelGameData::PieceBox); a drag asks it through
// ITrayDrop (TrayDrop.h), everything else reaches it through events. Main thread only.
//
// Reservation: while a piece is dragged out of the tray (or a loose piece over it) its template
// keeps a slot in both tray lists with an empty cell (pickOut(), dragInIndex()). The drop fills
// it, a drag above the band or a drop on the board gives it up, and the per-frame repair releases
// it once no finger is down; 0.1 s after the last finger lifts every visible cell shows its piece.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/core/BoardCoreServices.h"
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
#include "gamedata/game/DifficultyTables.h"

namespace tessavel {

class Piece;
class PieceInBoxCell;
class LevelGameData;

class PieceBox : public engine::Behaviour, public IRecyclingListDataSource, public ITrayDrop<Piece> {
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
    static constexpr const char* kForcedPutWarning = "强制放入盒子";

    // Scene references (set by the template).
    engine::Ref<engine::ScrollRect> scrollPieceBox;
    engine::Ref<engine::RectTransform> rectBox;
    engine::Ref<RecyclingList> scroller;
    std::shared_ptr<engine::Template> pieceInBoxCell;
    // Cell width and height: 250 on phone screens, the template's value on tablet-shaped ones.
    float pieceSize = kPadPieceSize;
    // Where a hinted piece starts and where the clear flies when no cell is on screen.
    engine::Ref<engine::RectTransform> firstPiecePos;

    // The snapshot of the tray list the list shows, one entry per cell.
    std::vector<PieceInBoxData> Data;

    // Data source of the list.
    int GetNumberOfCells(RecyclingList& list) override;
    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

    // What a drag asks the tray (TrayDrop.h).
    bool IsOverTray(Piece& piece) override;
    void TakeBack(Piece& piece) override;
    void GiveUpSlot(Piece& piece) override;
    void ForgetEntry(Piece& piece) override;
    // What the tray's touch surface tells it of a drag: a piece was pulled out of a cell, is over
    // the tray at content x (its slot moves there), or left the band (its slot goes).
    void PickedUp(Piece& piece);
    void OpenGap(const PieceDragInData& data);
    void CloseGap();

    // Refills Data from the tray list and reloads the list at the normalized position; a resort
    // starts the 0.5 s "all in" window and goes to the left end.
    void ReloadData(bool reSort, float normalizedScrollPosition, bool withAnim);
    void LoadData(bool withAnim);
    void SetResort(bool resort);
    bool resorting() const { return _resort; }

    const PieceMaskData& pickOut() const { return _pickOutPieceMaskData; }
    bool hasReservation() const;
    int dragInIndex() const { return _dragInIndex; }
    // The scale at which a board piece looks as large as the piece drawn in a cell.
    float TrayScale() const;
    // The cell on screen showing that data index, or null.
    PieceInBoxCell* VisibleCell(int dataIndex) const;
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

private:
    LevelGameData* level() const;
    int CurrIndexOf(const PieceMaskData& t) const;
    void InsertAt(const PieceMaskData& t, int index);
    void RemoveBoth(const PieceMaskData& t);
    float ScrollOffset() const;
    float ScrollableWidthAfterChange() const;
    void ReloadKeepOffsetInsert(float offsetBefore);
    void ReloadKeepOffsetRemove(float offsetBefore);
    void ReloadKeepNormalized();
    void PlayMoveLeft(int from, int to);
    void PlayMoveRight(int from, int to);
    void ReturnToPool(Piece* piece);
    void FlyBack(Piece* piece, PieceInBoxCell* cell);
    void ForceShowPieceBoxPieces();
    float BoardScale() const;
    engine::Routine CloseResortAnim();
    void PayAndReport(const HintData& hint);
    void ClearQueued(const std::vector<Piece*>& queue);

    PieceMaskData _pickOutPieceMaskData;
    int _dragInIndex = -1;
    bool _resort = false;
    engine::RoutineHandle _closeResortAnimCoroutine;
    LevelHandle _levelGameData;
    LevelDifficultyData _levelDifficultyData;
    bool _canForceShowPieceBoxPieces = false;
    // Owners of the delayed repair and of the clear's reload, so each is cancelled alone.
    char repairTimer_ = 0;
    // The cell a long press grew, shrunk again by its cancel wherever the list has moved it.
    engine::Ref<PieceInBoxCell> pressedCell_;
    std::mt19937_64 clearRandom_{0x7A4Bull};
};

// The board core's cell lookup, answered by the level's grid tray.
class LevelTrayCells final : public ITrayCells {
public:
    std::optional<engine::Vector2> CellScreenPosition(const LevelGameData& level, bool forRound,
                                                      int index) override;
    static LevelTrayCells& Instance();
};

}  // namespace tessavel
