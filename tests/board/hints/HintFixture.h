#pragma once
// Boards for the hint and effect tests: a Six grid board (cells of 100 on a 600 board) of given
// records, the sound and feedback seams recorded, and the quality tier chosen per test.
#include <map>
#include <string>
#include <vector>

#include "board/core/PieceEffectServices.h"
#include "board/core/PieceStateComplete.h"
#include "board/support/BoardFixture.h"
#include "framework/ui/UiServices.h"

namespace tessavel::testing {

struct RecordedSounds final : IUiSounds {
    std::map<std::string, int> played;
    void PlaySound(const std::string& key, bool) override { ++played[key]; }
};

struct RecordedFeedback final : IPieceFeedback {
    int vibrations = 0;
    void PlayVibrationComplete() override { ++vibrations; }
};

class HintFixture : public BoardFixture {
protected:
    static constexpr const char* kSound = "SoundGame/CheckComplete";

    void SetUp() override {
        BoardFixture::SetUp();
        UiServices::Instance().SetSounds(&sounds);
        PieceEffectServices::Instance().SetFeedback(&feedback);
        gdm().QualityType = QualityType::High;
    }
    void TearDown() override {
        Leave();
        UiServices::Instance().ResetForTests();
        PieceEffectServices::Instance().ResetForTests();
        BoardFixture::TearDown();
    }

    // The home of a cell on the Six board.
    static engine::Vector2 Home(engine::Vector2 cell) { return {cell.x * 100 - 250, cell.y * 100 - 250}; }

    // A loose piece of the given links, `offset` away from home.
    static PieceSpec Loose(engine::Vector2 cell, engine::Vector2 offset, const char* links = "") {
        PieceSpec d;
        d.position = Home(cell) + offset;
        const std::string l = links;
        d.up = l.find('u') != std::string::npos;
        d.down = l.find('d') != std::string::npos;
        d.left = l.find('l') != std::string::npos;
        d.right = l.find('r') != std::string::npos;
        return d;
    }

    LevelGameData* SixBoard(const std::vector<std::pair<engine::Vector2, PieceSpec>>& pieces) {
        auto record = NewRecord();
        for (auto& [cell, spec] : pieces) (*record->PieceDataMap)[cell] = spec.Make();
        return Build(LevelDifficultyType::Six, std::move(record));
    }

    static bool IsComplete(Piece* p) {
        return p && p->StateMachine && dynamic_cast<PieceStateComplete*>(p->StateMachine->CurState.get());
    }
    static bool IsComplete(PieceForRound* p) {
        return p && p->StateMachine &&
               dynamic_cast<PieceStateCompleteForRound*>(p->StateMachine->CurState.get());
    }
    static bool Shown(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }

    RecordedSounds sounds;
    RecordedFeedback feedback;
};

}  // namespace tessavel::testing
