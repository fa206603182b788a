/*
 * Puts a piece into its locked state, keeps the level's count of locked pieces in step, and
 * reports what the lock finished. OnEnter writes the record, counts the piece through
 * CompleteTally, reorders siblings and then calls AnnounceLock, so the checks there run after the
 * piece has been recorded. OnInit only counts, without announcing anything. OnLeave, OnDisable and
 * OnDestroy can each release the count, and the tally's own flag keeps a second release from doing
 * anything.
 */
#include "board/core/PieceStateComplete.h"

#include <optional>

#include "board/core/BoardProgress.h"
#include "board/core/DragGesture.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "engine/core/Transform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

using engine::Vector2;

namespace {
constexpr float kRibbonDelay = 0.2f;
// A shaped piece that is not on the frame settles just above the frame pieces.
constexpr int kShapedInnerSiblingIndex = 4;

// Goes by the level record, not by the state object; a piece without a record counts as not
// complete.
template <class P>
bool IsComplete(const P* piece) {
    return piece && piece->LevelData && piece->LevelData->PieceState == int(PieceStateID::Complete);
}

// What the lock of one piece finished, told to the board view and the in-level screen. `border` is
// the cell of the frame piece the put recorded, taken now rather than when the steps run;
// `frameDone(border, ignoreLockArea)` asks whether the frame is finished.
void AnnounceLock(LevelGameData& level, std::optional<Vector2> border, bool putSet,
                  bool (*frameDone)(bool, bool)) {
    EventManager& events = EventManager::Instance();
    DelayTaskManager& tasks = DelayTaskManager::Instance();
    const void* owner = level.taskOwner();
    // Reads *border, so it may be called only when a cell is set; each call below tests that
    // first. The outer lambdas run before this function returns and may capture by reference, but
    // the inner ones run later and hold copies.
    auto ripple = [&](bool sound) {
        tasks.DoNextFrame(
            [self = level.Handle(), data = BorderAnimData{*border, sound}] {
                // The level can close before the task runs, and the handle then tests false.
                if (self)
                    EventManager::Instance().FireValueEvent<BorderAnimData>(EventName::PlayBoderAnim, data);
            },
            owner);
    };
    auto ribbon = [&] {
        tasks.DelayToDo(
            kRibbonDelay,
            [self = level.Handle()] {
                if (self) EventManager::Instance().PostNameEvent(EventName::ShowBorderCaidai);
            },
            owner);
    };
    const bool lock = level.AreaData && level.AreaData->LockArea();
    const bool solved = GameTools::CheckAllOver();
    // The four cases exclude each other, and a solved board is tested ahead of a merely finished
    // frame. On a solved board the ripple plays without its sound and needs a put piece, with no
    // call to frameDone; otherwise frameDone decides and the sound is on.
    if (lock && solved) {
        events.PostNameEvent(EventName::ForceUnLockArea);
        events.FireNameEvent(EventName::EndHideGamePreview);
        if (border && putSet) ripple(false);
        ribbon();
    } else if (lock) {
        // Reached only with a lock area, so AreaData is known to be non-null here.
        if (level.AreaData->CheckAreaComplete(level.AreaData->GetLockAreaIndex()))
            events.PostNameEvent(EventName::WaitShowAreaComplete);
        if (border && frameDone(true, false)) ripple(true);
    } else if (solved) {
        tasks.DoNextFrame(
            [self = level.Handle()] {
                if (self) EventManager::Instance().FireValueEvent<bool>(EventName::ResetTouchArea, true);
            },
            owner);
        events.FireNameEvent(EventName::EndHideGamePreview);
        if (border && putSet) ripple(false);
        ribbon();
    } else if (border && frameDone(true, true)) {
        ripple(true);
    }
}

// The press on a locked piece: every locked piece of the table fades and sits exactly home.
template <class Table>
void FadeLocked(const Table& table) {
    if (!table) return;
    for (const auto& [cell, ref] : *table)
        if (auto* piece = ref.get(); IsComplete(piece)) {
            piece->SetFade(true);
            piece->SetCompletePosition();
        }
}

// A true result also proves the level non-null, which lets OnPointerDown use it without another
// test.
bool PressAllowed(const LevelGameData* level) {
    return level && GameTools::IsSingleTouch() && !level->IsPlayAnim && !level->GameEnd;
}

// Whether `state` has been replaced in its machine (SetState disables the others without leaving
// them).
template <class P, class S>
bool Replaced(const engine::Ref<P>& owner, const S* state) {
    const P* piece = owner.get();
    // A missing piece or machine counts as replaced, so the count is given back rather than kept
    // for a state nobody holds.
    return !piece || !piece->StateMachine || piece->StateMachine->CurState.get() != state;
}
}  // namespace

// ---- Count -----------------------------------------------------------------------------------------

void CompleteTally::CountIn(LevelGameData* level, bool frame) {
    // OnInit and OnEnter may both count the same piece; for the same open level the second call
    // changes nothing.
    if (counted_ && level && level_.get() == level) return;
    // Moves the hold: a piece counted in another level is taken out there before it is added here.
    // With a null level it ends up uncounted.
    CountOut();
    if (!level) return;
    level->CompletePieces.Add(frame);
    level_ = level->Handle();
    counted_ = true;
    // Remembered so that Remove gets the same flag as Add did, without asking the piece again.
    frame_ = frame;
}

void CompleteTally::CountOut() {
    // A level that has closed is skipped, but the flag and handle are cleared in either case, so
    // calling this twice is harmless.
    if (counted_)
        if (LevelGameData* level = level_.get()) level->CompletePieces.Remove(frame_);
    counted_ = false;
    level_.reset();
}

// ---- Grid ------------------------------------------------------------------------------------------

void PieceStateComplete::CountIn() {
    LevelGameData* level = this->level();
    const Piece* piece = Owner.get();
    if (!level || !piece) return;
    // Grid pieces get their frame flag from the cell and the grid's size, shaped ones from
    // IsBorder.
    tally_.CountIn(level, GameTools::CheckBorderPositionValid(piece->TemplateData.Pos,
                                                              level->LevelDifficultyData.RowCount,
                                                              level->LevelDifficultyData.ColumnCount));
}

void PieceStateComplete::OnEnter(Piece* owner, StateMachine* stateMachine, int stateValue) {
    PieceState::OnEnter(owner, stateMachine, stateValue);
    Piece* piece = Owner.get();
    if (!piece) return;
    if (piece->LevelData) piece->LevelData->PieceState = int(PieceStateID::Complete);
    CountIn();
    piece->transform()->SetAsFirstSibling();
    LevelGameData* level = this->level();
    if (!level) return;
    const Piece* put = level->PutPiece.get();
    const Piece* back = level->PutBackBorderPiece.get();
    // The put piece wins if it is on the frame, otherwise the put-back one is tried. With an inner
    // put piece and a put-back frame piece at (0, 3), the ripple starts at (0, 3).
    const Piece* border = put && put->TemplateData.IsBorder()     ? put
                          : back && back->TemplateData.IsBorder() ? back
                                                                  : nullptr;
    std::optional<Vector2> cell;
    if (border) cell = border->TemplateData.Pos;
    // The third argument tells whether any piece was put, even when the cell came from the
    // put-back one.
    AnnounceLock(*level, cell, put != nullptr, &GameTools::CheckAllBorderOrUnBorderOver);
}

void PieceStateComplete::OnInit(Piece* owner) {
    PieceState::OnInit(owner);
    CountIn();
}

void PieceStateComplete::OnLeave() {
    tally_.CountOut();
    PieceState::OnLeave();
    if (Piece* piece = Owner.get()) piece->SetRaycast(true);
}

void PieceStateComplete::OnPointerDown(engine::PointerEventData&) {
    LevelGameData* level = this->level();
    Piece* piece = Owner.get();
    if (!piece || !PressAllowed(level)) return;
    DragGesture::Current().Grid.Pressed = piece;
    FadeLocked(level->PieceTable);
}

void PieceStateComplete::OnDisable() {
    // Hiding the piece's object disables this state as well, but it is then still CurState and the
    // piece stays counted. The test relies on CurState already naming the new state when a switch
    // disables this one.
    if (tally_.counted() && Replaced(Owner, static_cast<const PieceState*>(this))) tally_.CountOut();
}

void PieceStateComplete::OnDestroy() {
    tally_.CountOut();
    PieceState::OnDestroy();
}

// ---- Shaped ----------------------------------------------------------------------------------------

void PieceStateCompleteForRound::CountIn() {
    const PieceForRound* piece = Owner.get();
    if (piece) tally_.CountIn(this->level(), piece->TemplateData.IsBorder());
}

void PieceStateCompleteForRound::OnEnter(PieceForRound* owner, StateMachineForRound* stateMachine,
                                         int stateValue) {
    PieceStateForRound::OnEnter(owner, stateMachine, stateValue);
    PieceForRound* piece = Owner.get();
    if (!piece) return;
    if (piece->LevelData) piece->LevelData->PieceState = int(PieceStateID::Complete);
    CountIn();
    const bool frame = piece->TemplateData.IsBorder();
    if (frame)
        piece->transform()->SetAsFirstSibling();
    else
        piece->transform()->SetSiblingIndex(kShapedInnerSiblingIndex);
    LevelGameData* level = this->level();
    if (!level) return;
    // The loose pieces move up past the locked ones, keeping their order.
    if (level->PieceTableForRound) {
        // The full count is needed before the first move, as each loose piece is raised by the
        // same number: with 3 locked, one at index 5 is sent to 8. This piece's record is already
        // Complete, so it is not among those moved.
        int locked = 0;
        for (const auto& [cell, ref] : *level->PieceTableForRound)
            if (IsComplete(ref.get())) ++locked;
        for (const auto& [cell, ref] : *level->PieceTableForRound)
            if (PieceForRound* other = ref.get(); other && !IsComplete(other))
                other->transform()->SetSiblingIndex(other->transform()->GetSiblingIndex() + locked);
    }
    const PieceForRound* put = level->PutPieceForRound.get();
    std::optional<Vector2> cell;
    // A ripple needs both this piece on the frame and a put piece, and it starts from the put
    // piece's cell, which need not be this one's.
    if (frame && put)
        cell = Vector2(float(put->TemplateData.ImagePos.x), float(put->TemplateData.ImagePos.y));
    AnnounceLock(*level, cell, put != nullptr, &GameTools::CheckAllBorderOrUnBorderOverForRound);
}

void PieceStateCompleteForRound::OnInit(PieceForRound* owner) {
    PieceStateForRound::OnInit(owner);
    CountIn();
}

void PieceStateCompleteForRound::OnLeave() {
    tally_.CountOut();
    PieceStateForRound::OnLeave();
    if (PieceForRound* piece = Owner.get()) piece->SetRaycast(true);
}

void PieceStateCompleteForRound::OnPointerDown(engine::PointerEventData&) {
    LevelGameData* level = this->level();
    PieceForRound* piece = Owner.get();
    if (!piece || !PressAllowed(level)) return;
    DragGesture::Current().Shaped.Pressed = piece;
    FadeLocked(level->PieceTableForRound);
}

void PieceStateCompleteForRound::OnDisable() {
    // Same rule as for grid pieces: only a state that is no longer current gives up its count
    // here.
    if (tally_.counted() && Replaced(Owner, static_cast<const PieceStateForRound*>(this))) tally_.CountOut();
}

void PieceStateCompleteForRound::OnDestroy() {
    tally_.CountOut();
    PieceStateForRound::OnDestroy();
}

}  // namespace tessavel
