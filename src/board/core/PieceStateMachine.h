#pragma once
// The piece state machine: a small pool of state behaviours on the piece's own object, keyed by
// state name, and the current one. Only the current state is enabled, which is how the engine's
// pointer callbacks reach only it. Grid and shaped pieces each have a family of their own with the
// same shape; the template below is both. Main thread only.
#include <memory>
#include <string>

#include "board/core/LevelHandle.h"
#include "board/core/OrderedMap.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

class Piece;
class PieceForRound;

// The pool's key of a state.
const char* PieceStateName(PieceStateID id);

template <class P>
class BasicStateMachine;

template <class P>
class BasicIState {
public:
    virtual ~BasicIState() = default;
    virtual void OnInit(P* owner) = 0;
    virtual void OnExecute(const void* cmd) = 0;
    virtual void OnEnter(P* owner, BasicStateMachine<P>* stateMachine, int stateValue) = 0;
    virtual void OnLeave() = 0;
};

// A state behaviour. The base enables itself on entry and initialisation and disables itself on
// leaving; concrete states add their handlers.
template <class P>
class BasicPieceState : public engine::Behaviour, public BasicIState<P> {
public:
    engine::Ref<P> Owner;

    void OnEnter(P* owner, BasicStateMachine<P>*, int) override {
        Owner = engine::Ref<P>(owner);
        FetchLevel();
        SetEnabled(true);
    }
    void OnExecute(const void*) override {}
    void OnInit(P* owner) override {
        Owner = engine::Ref<P>(owner);
        FetchLevel();
        SetEnabled(true);
    }
    void OnLeave() override { SetEnabled(false); }

    // The level in play, taken the first time the state is entered or initialised.
    LevelGameData* level() const { return level_.get(); }

protected:
    void OnDestroy() override {
        Owner = {};
        level_.reset();
    }

private:
    void FetchLevel();
    LevelHandle level_;
};

template <class P>
class BasicIStateFactory {
public:
    virtual ~BasicIStateFactory() = default;
    virtual BasicPieceState<P>* Create(const std::string& stateID, engine::GameObject* owner) = 0;
};

template <class P>
class BasicStateMachine {
public:
    using State = BasicPieceState<P>;
    using Factory = BasicIStateFactory<P>;

    BasicStateMachine(P* owner, std::unique_ptr<Factory> factory)
        : _owner(owner),
          _stateFactory(std::move(factory)),
          _statePool(OrderedMapCache::GetFreeMap<std::string, engine::Ref<State>>(8)) {}
    ~BasicStateMachine() { Clear(); }
    BasicStateMachine(const BasicStateMachine&) = delete;
    BasicStateMachine& operator=(const BasicStateMachine&) = delete;

    // The initial state of a (re)loaded piece: only its OnInit runs. Every other state of the
    // machine is disabled, so a reused piece keeps no stale state that would still take touches.
    void SetState(PieceStateID id) {
        State* state = Take(id);
        CurState = engine::Ref<State>(state);
        if (!state) return;
        DisableAllBut(state);
        state->OnInit(_owner.get());
    }

    // Leaves the current state (also when it is the one asked for) and enters the other. States
    // may switch again from inside their entry; the inner switch wins.
    void SwitchState(PieceStateID id, int stateValue) {
        if (State* current = CurState.get()) current->OnLeave();
        State* state = Take(id);
        CurState = engine::Ref<State>(state);
        if (state) state->OnEnter(_owner.get(), this, stateValue);
    }

    void Execute(const void* cmd) {
        if (State* current = CurState.get()) current->OnExecute(cmd);
    }

    // Forgets owner, factory and current state and gives the pool back.
    void Clear() {
        _owner = {};
        _stateFactory.reset();
        CurState = {};
        OrderedMapCache::RecycleMap(std::move(_statePool));
    }

    engine::Ref<State> CurState;
    size_t PooledStateCount() const { return _statePool ? _statePool->size() : 0; }

private:
    State* Take(PieceStateID id) {
        if (!_statePool) return nullptr;
        const std::string key = PieceStateName(id);
        if (engine::Ref<State>* found = _statePool->find(key); found && found->get()) return found->get();
        P* owner = _owner.get();
        if (!_stateFactory || !owner) return nullptr;
        State* made = _stateFactory->Create(key, owner->gameObject());
        (*_statePool)[key] = engine::Ref<State>(made);
        return made;
    }
    void DisableAllBut(State* keep) {
        for (auto& [name, state] : *_statePool)
            if (State* s = state.get(); s && s != keep) s->SetEnabled(false);
    }

    engine::Ref<P> _owner;
    std::unique_ptr<Factory> _stateFactory;
    OrderedMapCache::Map<std::string, engine::Ref<State>> _statePool;
};

// Grid family.
using IState = BasicIState<Piece>;
using IStateFactory = BasicIStateFactory<Piece>;
using PieceState = BasicPieceState<Piece>;
using StateMachine = BasicStateMachine<Piece>;
// Shaped family.
using IStateForRound = BasicIState<PieceForRound>;
using IStateFactoryForRound = BasicIStateFactory<PieceForRound>;
using PieceStateForRound = BasicPieceState<PieceForRound>;
using StateMachineForRound = BasicStateMachine<PieceForRound>;

// Grid states: the behaviour of the class already on the object, else a new one, so "InBox" and
// "Normal" share one normal state. An unlisted name is the normal state.
class PieceStateFactory final : public IStateFactory {
public:
    PieceState* Create(const std::string& stateID, engine::GameObject* owner) override;
};
// Shaped states: a new behaviour for every name asked.
class PieceStateFactoryForRound final : public IStateFactoryForRound {
public:
    PieceStateForRound* Create(const std::string& stateID, engine::GameObject* owner) override;
};

}  // namespace tessavel
