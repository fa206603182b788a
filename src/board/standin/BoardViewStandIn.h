#pragma once
// A stand-in for the board view of both board kinds, enough for pieces to load, join and save:
// the board layer (ScaleRoot) that holds pieces at rest, the upper layer (LayerUp) of a lifted
// group, the picture and cell sizes, the lower and upper bounds of the board (PieceMinY,
// PieceMaxY), "PlaceGameView", the join test "PieceCollisionDetection" with its group merges, and
// the save of the board 2 s after the last drop that reached the end of the join test. A grid
// board is handed to the board view (GameView): the stand-in then only sits on its object and
// answers for it.
#include "board/core/LevelHandle.h"
#include "board/core/Piece.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "framework/EventManager.h"
#include "persistence/SaveRegistry.h"

namespace engine {
class RectTransform;
class RawImage;
}  // namespace engine

namespace tessavel {

class GameView;
class LevelGameData;

class BoardViewStandIn : public engine::Behaviour, public IPendingSave {
public:
    static constexpr float kSaveDelay = 2.0f;

    // The view under `parent`, a `pictureSize` board centred on it, written into the level model.
    static BoardViewStandIn* Create(engine::Transform* parent, LevelGameData& level,
                                    engine::Vector2 pictureSize);

    // The picture and cell sizes from the board's size and the level's grid; a faint plate marks
    // the board under the pieces.
    void LoadGameView();

    engine::RectTransform* boardLayer() const { return _rectLayerDown.get(); }
    engine::RectTransform* upperLayer() const { return _rectLayerUp.get(); }
    bool IsWin = false;
    // How many board saves the timer has made.
    int savesMade() const;
    // The board view a grid board was handed to; null on a shaped board.
    GameView* gridView() const;

    // The group merge of a join: every member of each group joins every member of the other, and
    // when either holds a finished piece every piece of both becomes Complete, first group first.
    // The shaped merge is GameTools::AddNewJoinPiece.
    static void AddNewJoinPiece(PieceForRound* first, PieceForRound* second);

    void OnPlaceGameView(const EventObject& data);
    void OnPieceCollisionDetectionForRound(const PieceCollisionDataForRound& e);

    // A board save still in its countdown is written at once on pause, quit and when the level is
    // left, so those never drop the last moves; none once the level's end is recorded.
    bool HasPendingSave() const override;
    void FlushPendingSave() override;
    void OnLevelLeaving(const EventObject& data);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void RestartSaveTimer();
    void WaitSaveData();
    template <class P>
    void Place(P* piece);

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _rectLayerDown;
    engine::Ref<engine::RectTransform> _rectLayerUp;
    engine::Ref<engine::RectTransform> _pieceMinY;
    engine::Ref<engine::RectTransform> _pieceMaxY;
    engine::Ref<engine::RawImage> _rawPreview;
    LevelHandle _levelGameData;
    int savesMade_ = 0;
    // The owner of the pending save, so a restart cancels only it.
    char saveTimer_ = 0;
    bool savePending_ = false;
    engine::Ref<GameView> gridView_;
    bool handedOver_ = false;
};

}  // namespace tessavel
