#pragma once
// The drag tests' board: the board fixture with the UI's frame phases and an event system, so
// fingers set through Input::Device reach the piece states as they do in the game, a record of
// the board events the states fire, and a test tray of both kinds that records what a drag asks
// it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/core/BoardPlayServices.h"
#include "board/core/PieceStateComplete.h"
#include "board/core/PieceStateNormal.h"
#include "board/core/PieceStatePut.h"
#include "board/core/TrayDrop.h"
#include "board/support/BoardFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIRoot.h"

namespace tessavel::testing {

// A tray of both piece kinds that counts the drag's calls and says a piece is over it as told.
struct RecordingTray final : ITrayDrop<Piece>, ITrayDrop<PieceForRound> {
    bool over = false;
    std::map<std::string, int> calls;
    bool IsOverTray(Piece&) override { return Over(); }
    bool IsOverTray(PieceForRound&) override { return Over(); }
    void TakeBack(Piece&) override { ++calls["TakeBack"]; }
    void TakeBack(PieceForRound&) override { ++calls["TakeBack"]; }
    void GiveUpSlot(Piece&) override { ++calls["GiveUpSlot"]; }
    void GiveUpSlot(PieceForRound&) override { ++calls["GiveUpSlot"]; }
    void ForgetEntry(Piece&) override { ++calls["ForgetEntry"]; }
    void ForgetEntry(PieceForRound&) override { ++calls["ForgetEntry"]; }
    bool Over() {
        ++calls["IsOverTray"];
        return over;
    }
    // Answers the drags on that level.
    void InstallFor(const LevelGameData* level) {
        TrayDrops::Instance().Install<Piece>(level, this);
        TrayDrops::Instance().Install<PieceForRound>(level, this);
    }
};

class DragFixture : public BoardFixture {
protected:
    static constexpr int kScreenWidth = 1080, kScreenHeight = 1920;

    void SetUp() override {
        BoardFixture::SetUp();
        engine::UISystem::Instance().ResetForTests();
        engine::UISystem::Instance().Install();
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::Input::ResetForTests();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        for (std::string_view name :
             {EventName::HideShadow, EventName::SortPieceShadowLayer,
              EventName::PickUpGameView, EventName::PickUpGameViewSingle, EventName::ShowAllShadow,
              EventName::RealPieceOnDrag}) {
            auto handler = EventManager::Handler::From(
                [this, n = std::string(name)](const EventObject&) { ++fired[n]; });
            EventManager::Instance().RegisterEvent(name, handler);
            handlers.emplace_back(name, handler);
        }
        // A value event carries one payload type: the grid join test is counted on grid boards only.
        if (CountsGridJoinTests()) {
            joinTest =
                EventManager::ValueHandler<PieceCollisionData>::From([this](const PieceCollisionData& e) {
                    ++joinTests;
                    if (const Piece* p = e.Piece.get()) joinTestScreens.push_back(ScreenOf(p->transform()));
                });
            EventManager::Instance().RegisterEvent(EventName::PieceCollisionDetection, joinTest);
        }
    }
    void TearDown() override {
        for (auto& [name, handler] : handlers) EventManager::Instance().UnRegisterEvent(name, handler);
        TrayDrops::Instance().ResetForTests();
        if (joinTest) EventManager::Instance().UnRegisterEvent(EventName::PieceCollisionDetection, joinTest);
        engine::Input::ResetForTests();
        Leave();
        UIRoot::ResetForTests();
        engine::UISystem::Instance().ResetForTests();
        BoardFixture::TearDown();
    }

    virtual bool CountsGridJoinTests() const { return true; }

    // A board of the grid with these records (cells not listed stay in the tray).
    LevelGameData* BuildBoard(LevelDifficultyType difficulty,
                              const std::vector<std::pair<engine::Vector2, PieceSpec>>& pieces,
                              bool rotate = false) {
        auto record = NewRecord(GameMode::Normal, rotate);
        record->LevelDifficultyType = int(difficulty);
        for (auto& [cell, wanted] : pieces) (*record->PieceDataMap)[cell] = wanted.Make();
        LevelGameData* level = Build(difficulty, std::move(record));
        tray.InstallFor(level);
        frames_.Step();
        return level;
    }

    static engine::Vector2 ScreenOf(const engine::Transform* t) {
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position());
    }
    // The board-layer position of a cell's home.
    engine::Vector2 HomeOf(engine::Vector2 cell) const { return PieceAt(cell)->Pos2LocalPosition(cell); }

    void Finger(engine::Vector2 p, bool down, int id = 0) {
        engine::Input::Device::SetFinger(id, p, down);
        frames_.Step();
    }
    // Press on p and move far enough for the drag to begin.
    void BeginDrag(engine::Vector2 p, int id = 0) {
        Finger(p, true, id);
        Finger(p + engine::Vector2(0, 30), true, id);
    }
    // A drag from p to q and the release, after the pick-up's input lock has run out.
    void DragAndDrop(engine::Vector2 p, engine::Vector2 q) {
        BeginDrag(p);
        frames_.StepSeconds(0.3f);
        Finger(q, true);
        Finger(q, false);
    }

    template <class S>
    static bool In(Piece* piece) {
        return piece && piece->StateMachine && dynamic_cast<S*>(piece->StateMachine->CurState.get());
    }

    int Fired(std::string_view name) { return fired[std::string(name)]; }
    int Asked(const std::string& call) { return tray.calls[call]; }

    std::map<std::string, int> fired;
    RecordingTray tray;
    int joinTests = 0;
    // Where each tested piece stood on the screen when its join test ran.
    std::vector<engine::Vector2> joinTestScreens;
    std::vector<std::pair<std::string_view, EventManager::Handler>> handlers;
    EventManager::ValueHandler<PieceCollisionData> joinTest;
};

}  // namespace tessavel::testing
