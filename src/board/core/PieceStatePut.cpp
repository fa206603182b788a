/*
 * Runs a dropped or turned group through to the put decision, with one set of templates serving
 * both piece kinds. Overloads and a compile-time branch pick the helpers for the kind, and the
 * state classes only supply the owner, the level and the tween handle. A put fires its event and
 * decides within the entry. A turn changes the stored directions first, animates the container,
 * and decides from the tween's completion. Event listeners may destroy the piece or the level, so
 * both are tested again before the decision.
 */
#include "board/core/PieceStatePut.h"

#include "gamedata/services/AudioManager.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/LevelGameData.h"
#include "board/core/MoveExecution.h"
#include "board/core/Piece.h"
#include "board/core/PutDecision.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace tessavel {

namespace {

// Equal to kRotateTime, so the lock taken when a turn starts lasts as long as the turn; change the
// two together.
constexpr float kStateLock = 0.2f;

engine::Vector2 HomeCell(const Piece* p) {
    return p->TemplateData.Pos;
}
engine::Vector2 HomeCell(const PieceForRound* p) {
    return {float(p->TemplateData.ImagePos.x), float(p->TemplateData.ImagePos.y)};
}

bool Decide(Piece* p, LevelGameData& level) {
    return GameTools::CheckPut(p, level);
}
bool Decide(PieceForRound* p, LevelGameData& level) {
    return GameTools::CheckPutForRound(p, level);
}

template <class P>
auto GroupOf(P* p) {
    // Must be constexpr: the branch not taken is dropped for that kind, so auto can deduce a
    // different list type for each.
    if constexpr (std::is_same_v<P, Piece>)
        return GameTools::GetPieceJoinPieces(p);
    else
        return GameTools::GetPieceForRoundJoinPieces(p);
}

template <class P>
void PutEntry(P* owner, LevelGameData* level) {
    if (!owner || !level) return;
    // This is the template's home cell, not the spot where the piece was dropped.
    level->CurrPiecePos = HomeCell(owner);
    // Written before the event fires, so listeners already read Put from the level data.
    if (owner->LevelData) owner->LevelData->PieceState = int(PieceStateID::Put);
    PlayInputLock(kStateLock);
    const engine::Ref<P> self(owner);
    const LevelHandle handle = level->Handle();
    EventManager::Instance().FireObjectEvent(EventName::PlaceGameView, EventObject(self));
    if (!self || !handle) return;
    Decide(owner, *level);
    if (!self) return;
    // Fetched only after the decision, so the list holds the group as the decision left it.
    auto group = GroupOf(owner);
    for (const auto& m : *group)
        if (P* p = m.get()) p->ForceStopClickAnim();
    ListCache::RecycleList(std::move(group));
}

// Turns the stored directions and starts the quarter turn of the group's container; `end` runs
// when it completes.
template <class P>
engine::Tweener BeginTurn(P* owner, LevelGameData* level, std::function<void()> end) {
    if (!owner || !level) return {};
    PlayInputLock(kStateLock);
    const engine::Ref<P> self(owner);
    EventManager::Instance().FireObjectEvent(EventName::PickUpGameView, EventObject(self));
    // Returning here skips `end`, so no decision follows when a listener destroyed the piece.
    if (!self) return {};
    AudioManager::Instance().PlaySound(GameTools::kSoundClickRotate, false);
    auto group = GroupOf(owner);
    for (const auto& m : *group)
        if (P* p = m.get()) p->RotateNext();
    ListCache::RecycleList(std::move(group));
    level->CanAutoHint = false;
    engine::RectTransform* container = owner->RectParent.get();
    if (!container) {
        // Without a container `end` runs at once, before the caller has stored the returned empty
        // tween.
        end();
        return {};
    }
    // The angle is added to the current one: a container at -90 ends at -180.
    return engine::Tween::DOLocalRotate(container, {0, 0, -90}, kRotateTime, engine::RotateMode::LocalAxisAdd)
        .OnComplete(std::move(end));
}

template <class P>
void FinishTurn(P* owner, LevelGameData* level) {
    if (!owner || !level) return;
    const engine::Ref<P> self(owner);
    const LevelHandle handle = level->Handle();
    EventManager::Instance().FireObjectEvent(EventName::PlaceGameView, EventObject(self));
    if (!self || !handle) return;
    owner->transform()->SetLocalScale({1, 1, 1});
    auto group = GroupOf(owner);
    for (const auto& m : *group)
        if (P* p = m.get()) {
            p->transform()->SetLocalScale({1, 1, 1});
            p->CheckRotation();
        }
    ListCache::RecycleList(std::move(group));
    // Kept last because the decision may switch the piece's state; nothing here touches the owner
    // afterwards.
    Decide(owner, *level);
}

}  // namespace

// ---- Grid -----------------------------------------------------------------------------------------

void PieceStatePut::OnEnter(Piece* owner, StateMachine* stateMachine, int stateValue) {
    PieceState::OnEnter(owner, stateMachine, stateValue);
    PutEntry(owner, level());
}

void PieceStateRotate::OnEnter(Piece* owner, StateMachine* stateMachine, int stateValue) {
    PieceState::OnEnter(owner, stateMachine, stateValue);
    // Stops a turn left from an earlier entry, so two tweens never add angles to one container.
    turn_.Kill();
    // The callback holds a Ref and tests it, so a completion that outlives the state does nothing.
    engine::Ref<PieceStateRotate> self(this);
    turn_ = BeginTurn(owner, level(), [self] {
        if (PieceStateRotate* s = self.get()) s->EndTurn();
    });
}

void PieceStateRotate::EndTurn() {
    // Cleared before the decision, which can switch states while this call is still running.
    turn_ = {};
    FinishTurn(Owner.get(), level());
}

void PieceStateRotate::OnDestroy() {
    turn_.Kill();
    PieceState::OnDestroy();
}

// ---- Shaped ---------------------------------------------------------------------------------------

void PieceStatePutForRound::OnEnter(PieceForRound* owner, StateMachineForRound* stateMachine,
                                    int stateValue) {
    PieceStateForRound::OnEnter(owner, stateMachine, stateValue);
    PutEntry(owner, level());
}

void PieceStateRotateForRound::OnEnter(PieceForRound* owner, StateMachineForRound* stateMachine,
                                       int stateValue) {
    PieceStateForRound::OnEnter(owner, stateMachine, stateValue);
    turn_.Kill();
    engine::Ref<PieceStateRotateForRound> self(this);
    turn_ = BeginTurn(owner, level(), [self] {
        if (PieceStateRotateForRound* s = self.get()) s->EndTurn();
    });
}

void PieceStateRotateForRound::EndTurn() {
    turn_ = {};
    FinishTurn(Owner.get(), level());
}

void PieceStateRotateForRound::OnDestroy() {
    // The tween moves the container, not this state, so it has to be stopped explicitly.
    turn_.Kill();
    PieceStateForRound::OnDestroy();
}

}  // namespace tessavel
