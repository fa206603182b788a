#pragma once
// The move execution: carries out the target the put decision chose. The moved pieces tween there
// in 0.1 s; 0.15 s after the decision the second move runs the join test again on the owner, locks
// the grown group home or lines it up against the owner, plays the completion sound and vibration,
// counts the extra combos of a drop that merged several groups and, at 0.30 s, sets the final
// states. On block levels the released slots are refilled and redrawn, and "CheckWin" follows.
//
// Every timed step is queued under the level's task owner, so PreClearExitGame and ExitGame cancel
// it, and reads the model through its handle; pieces whose handle reads null are skipped. Pooled
// lists held by a step go back when the step runs or is cancelled. Main thread only.
#include <vector>

#include "board/core/Piece.h"
#include "board/core/PutDecision.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace tessavel {
class LevelGameData;
}

namespace tessavel::GameTools {

// The sounds of the board's moves.
inline constexpr const char* kSoundCheckComplete = "SoundGame/CheckComplete";
inline constexpr const char* kSoundClickRotate = "SoundGame/ClickRotate";
// The move's timeline.
inline constexpr float kMoveTweenTime = 0.1f;
inline constexpr float kMoveSettleTime = 0.05f;
inline constexpr int kBlockRedrawFrames = 2;
inline constexpr float kBlockCheckWinDelay = 0.5f;

struct CheckPieceExistInSubGroupData {
    bool Existed = false;
    int Index = -1;
};

// A template offset (dx, dy) turned by a piece direction in degrees; any other value leaves it.
engine::Vector2 TurnedOffset(engine::Vector2 d, int direction);

// Sets every piece at once so that the owner would stand at localPosition, each offset by its
// home cell from the owner's, turned by its own direction (grid: scaled by the cell size).
void DoSetTempPosition(engine::Vector2 localPosition, const std::vector<engine::Ref<Piece>>& pieceList,
                       const Piece* owner, const LevelGameData& levelGameData);
void DoSetTempPositionForRound(engine::Vector2 localPosition,
                               const std::vector<engine::Ref<PieceForRound>>& pieceList,
                               const PieceForRound* owner, const LevelGameData& levelGameData);

// Tweens pieceList so that targetMovePiece's place is localPosition, then runs the second move
// 0.15 s later. The lists are copied; the caller keeps its own.
void DoMove(engine::Vector2 localPosition, const std::vector<engine::Ref<Piece>>& pieceList, bool canComplete,
            Piece* owner, Piece* targetMovePiece, LevelGameData& levelGameData,
            const std::vector<engine::Ref<Piece>>& ownerJointPieceList, bool checkSecondCombo);
void DoMoveForRound(engine::Vector2 localPosition, const std::vector<engine::Ref<PieceForRound>>& pieceList,
                    bool canComplete, PieceForRound* owner, PieceForRound* targetMovePiece,
                    LevelGameData& levelGameData,
                    const std::vector<engine::Ref<PieceForRound>>& ownerJointPieceList,
                    bool checkSecondCombo);

// Sends a piece home (scale 1) in `time` as SetTargetLocalPositionAndScaleWithEase does, without a
// callback. A locked piece already exactly home at scale 1 once its running tweens are ended gets no
// new ones: tweening it would only rewrite the values it holds every frame (nothing else moves a
// locked piece), so its positions, frame by frame, are the same.
void FlyHome(Piece* piece, float time);
void FlyHomeForRound(PieceForRound* piece, float time);

// The second move: a miss lays the group down; a fit joins, then locks or aligns. Takes the list.
void DoSecondMove(bool canComplete, PieceList prePieceList, Piece* owner, float time,
                  LevelGameData& levelGameData, bool checkSecondCombo);
void DoSecondMoveForRound(bool canComplete, PieceForRoundList prePieceList, PieceForRound* owner, float time,
                          LevelGameData& levelGameData, bool checkSecondCombo);

// The index of the first piece with the same home cell (shaped: template position); a null or
// destroyed piece is never found.
CheckPieceExistInSubGroupData CheckPieceExistInSubGroup(const std::vector<engine::Ref<Piece>>& pieceList,
                                                        const Piece* piece);
CheckPieceExistInSubGroupData CheckPieceForRoundExistInSubGroup(
    const std::vector<engine::Ref<PieceForRound>>& pieceList, const PieceForRound* piece);

// Block levels: the pieces leave the block table for the piece table (a cell already taken keeps
// its piece); the slots showing a released piece are emptied and refilled, redrawn two frames
// later, and "CheckWin" is posted 0.5 s after that.
void MoveBlockPiecesToBoard(LevelGameData& level, const std::vector<engine::Ref<Piece>>& pieces);
void ReleaseBlockSlots(LevelGameData& level, const std::vector<engine::Ref<Piece>>& released);

// The shaped board's group merge: every member of each group joins every member of the other
// (linked by id and saved); when either held a Complete piece, every piece of both becomes
// Complete, first group first.
void AddNewJoinPiece(PieceForRound* first, PieceForRound* second);

}  // namespace tessavel::GameTools
