#pragma once
// Boards for the lock, progress and miss-record tests: the shipped boards through the board
// fixture, or a bare level of any grid whose pieces a test places cell by cell, each entering its
// recorded state through its own state machine as a loaded piece does. An event log records what
// the locked pieces tell the board view and the in-level screen, with the frame it arrived in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceStateComplete.h"
#include "board/support/BoardFixture.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

// What one lock announced, as text ("PlayBoderAnim (0,0) sound"), and the frame after the lock
// it arrived in (0: during the switch).
struct Heard {
    std::string what;
    int frame = 0;
    friend bool operator==(const Heard& a, const Heard& b) { return a.what == b.what && a.frame == b.frame; }
    friend std::ostream& operator<<(std::ostream& os, const Heard& h) {
        return os << h.what << " @" << h.frame;
    }
};

class LockEventLog {
public:
    LockEventLog() {
        auto& events = EventManager::Instance();
        for (std::string_view name : {EventName::ForceUnLockArea, EventName::WaitShowAreaComplete,
                                      EventName::EndHideGamePreview, EventName::ShowBorderCaidai}) {
            const std::string text(name);
            handlers_.push_back({text, EventManager::Handler::From([this, text](const EventObject&) {
                                     heard.push_back({text, frame});
                                 })});
            events.RegisterEvent(name, handlers_.back().second);
        }
        ripple_ = EventManager::ValueHandler<BorderAnimData>::From([this](const BorderAnimData& d) {
            heard.push_back({"PlayBoderAnim (" + std::to_string(int(d.Pos.x)) + "," +
                                 std::to_string(int(d.Pos.y)) + ")" + (d.PlaySound ? " sound" : " silent"),
                             frame});
        });
        events.RegisterEvent<BorderAnimData>(EventName::PlayBoderAnim, ripple_);
        reset_ = EventManager::ValueHandler<bool>::From([this](const bool& v) {
            heard.push_back({std::string("ResetTouchArea ") + (v ? "true" : "false"), frame});
        });
        events.RegisterEvent<bool>(EventName::ResetTouchArea, reset_);
    }
    ~LockEventLog() {
        auto& events = EventManager::Instance();
        for (auto& [name, handler] : handlers_) events.UnRegisterEvent(name, handler);
        events.UnRegisterEvent<BorderAnimData>(EventName::PlayBoderAnim, ripple_);
        events.UnRegisterEvent<bool>(EventName::ResetTouchArea, reset_);
    }
    LockEventLog(const LockEventLog&) = delete;
    LockEventLog& operator=(const LockEventLog&) = delete;

    std::vector<Heard> heard;
    int frame = 0;

private:
    std::vector<std::pair<std::string, EventManager::Handler>> handlers_;
    EventManager::ValueHandler<BorderAnimData> ripple_;
    EventManager::ValueHandler<bool> reset_;
};

class CompleteFixture : public BoardFixture {
protected:
    static constexpr int kNormal = int(PieceStateID::Normal);
    static constexpr int kComplete = int(PieceStateID::Complete);

    // The level in play: a grid of rows x columns (or a shaped board of that difficulty id) with
    // no pieces, its area data and an empty board record.
    LevelGameData* Bare(int rows, int columns, GameMode mode = GameMode::Normal,
                        ActivityLevelType type = ActivityLevelType::Normal, int difficultyId = 0) {
        auto level = std::make_unique<LevelGameData>();
        level->LevelDifficultyData.ID = difficultyId;
        level->LevelDifficultyData.RowCount = rows;
        level->LevelDifficultyData.ColumnCount = columns;
        level->ActivityLevelType = type;
        level->LevelGameSaveData = NewRecord(mode);
        level->MakeAreaData();
        LevelGameData* ref = level.get();
        LevelSession::Instance().Begin(std::move(level));
        return ref;
    }

    // A grid piece at its home cell in `table` (the piece table unless given), with a record of
    // its own in `state`, entered as a loaded piece enters it.
    Piece* Put(engine::Vector2 cell, int state, bool blockTable = false) {
        LevelGameData* level = CurrentLevelGameData();
        auto* piece = engine::GameObject::Create("TestPiece")->AddComponent<Piece>();
        const int rows = level->LevelDifficultyData.RowCount,
                  columns = level->LevelDifficultyData.ColumnCount;
        const engine::Vector2 none(-1, -1);
        piece->TemplateData.Pos = cell;
        piece->TemplateData.LeftPos = cell.x > 0 ? engine::Vector2(cell.x - 1, cell.y) : none;
        piece->TemplateData.RightPos =
            cell.x + 1 < float(columns) ? engine::Vector2(cell.x + 1, cell.y) : none;
        piece->TemplateData.DownPos = cell.y > 0 ? engine::Vector2(cell.x, cell.y - 1) : none;
        piece->TemplateData.UpPos = cell.y + 1 < float(rows) ? engine::Vector2(cell.x, cell.y + 1) : none;
        records_.push_back(std::make_unique<PieceGameData>());
        piece->LevelData = records_.back().get();
        piece->LevelData->PieceState = state;
        (*(blockTable ? level->BlockPieceTable : level->PieceTable))[cell] = piece;
        // A group of its own, holding itself, as a loaded piece's.
        piece->FindJointPieces();
        piece->StateMachine->SetState(static_cast<PieceStateID>(state));
        return piece;
    }

    // Every cell of the bare grid, in state `state` unless listed in `others`.
    void Fill(int state, const std::vector<std::pair<engine::Vector2, int>>& others = {}) {
        LevelGameData* level = CurrentLevelGameData();
        for (int y = 0; y < level->LevelDifficultyData.RowCount; ++y)
            for (int x = 0; x < level->LevelDifficultyData.ColumnCount; ++x) {
                const engine::Vector2 cell{float(x), float(y)};
                int s = state;
                for (auto& [c, other] : others)
                    if (c == cell) s = other;
                Put(cell, s);
            }
    }

    // Frames of 0.05 s, counted in the log.
    void StepFrames(int n, LockEventLog& log) {
        for (int i = 0; i < n; ++i) {
            ++log.frame;
            frames_.Step(0.05f);
        }
    }

    void TearDown() override {
        Leave();
        records_.clear();
        BoardFixture::TearDown();
    }

private:
    // The bare pieces' records (a built board's live in its board record).
    std::vector<std::unique_ptr<PieceGameData>> records_;
};

template <class P>
void Lock(P* piece) {
    piece->StateMachine->SwitchState(PieceStateID::Complete, -1);
}

}  // namespace tessavel::testing
