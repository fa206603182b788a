// The piece state machine of both families: the pool by name, the factories, SetState and
// SwitchState, and switches that nest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/core/PieceStateComplete.h"
#include "board/core/PieceStateNormal.h"
#include "board/core/PieceStatePut.h"
#include "board/support/BoardFixture.h"

namespace tessavel {
namespace {

// Writes what the machine calls into a shared log.
template <class P>
class SpyState : public BasicPieceState<P> {
public:
    // Not owned. The factory sets it just after adding the component, and the overrides below use
    // it unchecked, so a spy made in another way crashes at its first logged call.
    std::vector<std::string>* log = nullptr;
    std::string name;
    // Optional hook, run after the base entry and before the "entered" line, so whatever it makes
    // the machine do is logged between the two lines of this entry.
    std::function<void()> onEnter;

    void OnInit(P* owner) override {
        log->push_back(name + ".init");
        BasicPieceState<P>::OnInit(owner);
    }
    // Two log lines bracket one entry. Without the second, a switch made inside the entry would
    // look the same in the log as one made after it.
    void OnEnter(P* owner, BasicStateMachine<P>* m, int value) override {
        log->push_back(name + ".enter " + std::to_string(value));
        BasicPieceState<P>::OnEnter(owner, m, value);
        if (onEnter) onEnter();
        log->push_back(name + ".entered");
    }
    void OnLeave() override {
        log->push_back(name + ".leave");
        BasicPieceState<P>::OnLeave();
    }
};

template <class P>
class SpyFactory : public BasicIStateFactory<P> {
public:
    explicit SpyFactory(std::vector<std::string>* log) : log_(log) {}
    // The spy is a component of the owner's game object, and the pointer returned doesn't pass
    // ownership through a smart pointer. Log and name have to be set before returning, because the
    // machine may call OnInit next and that writes to both.
    BasicPieceState<P>* Create(const std::string& id, engine::GameObject* owner) override {
        auto* s = owner->AddComponent<SpyState<P>>();
        s->log = log_;
        s->name = id;
        log_->push_back("create " + id);
        return s;
    }

private:
    std::vector<std::string>* log_;
};

// Every test runs once for each piece family. The machine under test is the fixture's own, built
// with the spy factory, and not the one the piece carries in its StateMachine member.
template <class P>
class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        piece = engine::GameObject::Create("Piece")->template AddComponent<P>();
        machine = std::make_unique<BasicStateMachine<P>>(piece, std::make_unique<SpyFactory<P>>(&log));
    }
    // The static_cast holds only because every state of this machine comes from SpyFactory; with a
    // real factory it would be undefined behaviour.
    SpyState<P>* Current() const { return static_cast<SpyState<P>*>(machine->CurState.get()); }
    engine::testing::FrameStepper frames;
    // Declared before the machine, so it is destroyed after it: the factory inside the machine
    // keeps a pointer to this vector.
    std::vector<std::string> log;
    P* piece = nullptr;
    std::unique_ptr<BasicStateMachine<P>> machine;
};
using Families = ::testing::Types<Piece, PieceForRound>;
TYPED_TEST_SUITE(StateMachineTest, Families);

// SetState creates and initialises but doesn't enter; SwitchState leaves the old state before it
// creates the new one, then enters it without an OnInit. Switching to the current state is a full
// leave and entry on the pooled object, so the second Drag has no "create" line. The value, 0 and
// then -1, reaches OnEnter unchanged.
TYPED_TEST(StateMachineTest, SetStateOnlyInitialisesAndSwitchOnlyEnters) {
    this->machine->SetState(PieceStateID::InBox);
    this->machine->SwitchState(PieceStateID::Drag, 0);
    this->machine->SwitchState(PieceStateID::Drag, -1);
    EXPECT_EQ(this->log, (std::vector<std::string>{"create InBox", "InBox.init", "InBox.leave", "create Drag",
                                                   "Drag.enter 0", "Drag.entered", "Drag.leave",
                                                   "Drag.enter -1", "Drag.entered"}));
    EXPECT_EQ(this->Current()->name, "Drag");
    // Drag has its owner although its OnInit never ran.
    EXPECT_EQ(this->Current()->Owner.get(), this->piece);
    EXPECT_EQ(this->machine->PooledStateCount(), 2u);
}

TYPED_TEST(StateMachineTest, SetStateDisablesEveryOtherState) {
    this->machine->SwitchState(PieceStateID::Drag, -1);
    auto* drag = this->Current();
    ASSERT_TRUE(drag->enabled());
    // A reused piece loaded as finished: the drag state must not keep taking touches.
    this->machine->SetState(PieceStateID::Complete);
    // The old pointer can still be read because the state stays on the piece: SetState turns it
    // off and doesn't destroy it.
    EXPECT_FALSE(drag->enabled());
    EXPECT_TRUE(this->Current()->enabled());
    EXPECT_EQ(this->Current()->name, "Complete");
    // No leave and no entry: only the initialisation.
    EXPECT_EQ(this->log.back(), "Complete.init");
}

// The hook is set after a first plain entry into Put, so just the second entry nests. The inner
// switch runs to its end, with its own leave and entry, before Put's entry returns; that is why
// "Put.entered" comes last in the log although Complete is the current state by then.
TYPED_TEST(StateMachineTest, ASwitchFromInsideAnEntryWins) {
    this->machine->SetState(PieceStateID::Normal);
    this->machine->SwitchState(PieceStateID::Put, -1);
    auto* put = this->Current();
    put->onEnter = [this] { this->machine->SwitchState(PieceStateID::Complete, -1); };
    this->log.clear();
    this->machine->SwitchState(PieceStateID::Put, -1);
    EXPECT_EQ(this->log,
              (std::vector<std::string>{"Put.leave", "Put.enter -1", "Put.leave", "create Complete",
                                        "Complete.enter -1", "Complete.entered", "Put.entered"}));
    EXPECT_EQ(this->Current()->name, "Complete");
    // Put's OnEnter returns after Complete is in place. If the outer switch set the current state
    // or enabled Put after that return, this check and the one before it would fail.
    EXPECT_FALSE(put->enabled());
    EXPECT_TRUE(this->Current()->enabled());
}

// Clear is final for the machine: Execute, SwitchState and SetState must all get through with no
// current state, and neither of the last two may bring one back.
TYPED_TEST(StateMachineTest, ClearForgetsEverythingAndLaterCallsDoNothing) {
    this->machine->SetState(PieceStateID::Normal);
    this->machine->Clear();
    EXPECT_FALSE(this->machine->CurState);
    this->machine->Execute(nullptr);
    this->machine->SwitchState(PieceStateID::Drag, -1);
    this->machine->SetState(PieceStateID::Drag);
    EXPECT_FALSE(this->machine->CurState);
}

// The real factories.
class PieceFactoryTest : public ::testing::Test {
protected:
    engine::testing::FrameStepper frames;
};

// InBox and Normal are two names for one state class. On a grid piece both lead to the same
// object, so coming back through Normal finds the InBox one again. A shaped piece gets a component
// for each name, and the unused one has to be off, or two normal states would be active on one
// piece.
TEST_F(PieceFactoryTest, GridStatesAreSharedByClassAndShapedStatesMadePerName) {
    auto* grid = engine::GameObject::Create("Grid")->AddComponent<Piece>();
    grid->StateMachine->SetState(PieceStateID::InBox);
    auto* inBox = grid->StateMachine->CurState.get();
    EXPECT_TRUE(dynamic_cast<PieceStateNormal*>(inBox));
    grid->StateMachine->SwitchState(PieceStateID::Drag, 0);
    grid->StateMachine->SwitchState(PieceStateID::Normal, -1);
    EXPECT_EQ(grid->StateMachine->CurState.get(), inBox);
    EXPECT_EQ(grid->gameObject()->GetComponents<PieceStateNormal>().size(), 1u);

    auto* shaped = engine::GameObject::Create("Shaped")->AddComponent<PieceForRound>();
    shaped->StateMachine->SetState(PieceStateID::InBox);
    auto* first = shaped->StateMachine->CurState.get();
    shaped->StateMachine->SwitchState(PieceStateID::Drag, 0);
    shaped->StateMachine->SwitchState(PieceStateID::Normal, -1);
    const auto normals = shaped->gameObject()->GetComponents<PieceStateNormalForRound>();
    ASSERT_EQ(normals.size(), 2u);
    EXPECT_FALSE(first->enabled());
    EXPECT_NE(shaped->StateMachine->CurState.get(), first);
    EXPECT_TRUE(shaped->StateMachine->CurState->enabled());

    // The families' states have different base types, so each case carries one check for each. The
    // lambdas return the dynamic_cast pointer, which std::function turns into a bool: null,
    // meaning another class, becomes false.
    struct Case {
        PieceStateID id;
        std::function<bool(PieceState*)> isGrid;
        std::function<bool(PieceStateForRound*)> isShaped;
    } cases[] = {
        {PieceStateID::Put, [](PieceState* s) { return dynamic_cast<PieceStatePut*>(s); },
         [](PieceStateForRound* s) { return dynamic_cast<PieceStatePutForRound*>(s); }},
        {PieceStateID::Rotate, [](PieceState* s) { return dynamic_cast<PieceStateRotate*>(s); },
         [](PieceStateForRound* s) { return dynamic_cast<PieceStateRotateForRound*>(s); }},
        {PieceStateID::Complete, [](PieceState* s) { return dynamic_cast<PieceStateComplete*>(s); },
         [](PieceStateForRound* s) { return dynamic_cast<PieceStateCompleteForRound*>(s); }},
        {PieceStateID::Drag, [](PieceState* s) { return dynamic_cast<PieceStateDrag*>(s); },
         [](PieceStateForRound* s) { return dynamic_cast<PieceStateDragForRound*>(s); }},
    };
    for (const Case& c : cases) {
        grid->StateMachine->SwitchState(c.id, -1);
        shaped->StateMachine->SwitchState(c.id, -1);
        EXPECT_TRUE(c.isGrid(grid->StateMachine->CurState.get())) << PieceStateName(c.id);
        EXPECT_TRUE(c.isShaped(shaped->StateMachine->CurState.get())) << PieceStateName(c.id);
    }
    // A number outside the ids used here still gets a name. The std::string makes this a
    // comparison of text, not of pointers.
    EXPECT_EQ(std::string(PieceStateName(static_cast<PieceStateID>(42))), "Normal");
}

}  // namespace
}  // namespace tessavel
