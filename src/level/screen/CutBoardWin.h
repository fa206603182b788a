#pragma once
// The win check of tile and ring boards: it lives on the board view of the level in play and, on
// "CheckWin", finds whether every piece of the board's mode is complete; the first check that does
// ends the level (once) and announces it (LevelSignals::CutBoardWon). Main thread only.
#include "board/core/LevelGameData.h"
#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"

namespace tessavel {

class CutBoardWin : public engine::Behaviour {
public:
    bool won() const { return won_; }

    void OnCheckWin(const EventObject& data);

protected:
    // The check S added to `host` (the board view's object).
    template <class S>
    static S* AddTo(engine::GameObject* host) {
        return host->AddComponent<S>();
    }
    // Whether the piece table holds pieces and every one is complete.
    template <class Table>
    static bool EveryPieceComplete(const Table& table) {
        if (!table || table->empty()) return false;
        for (auto& [key, ref] : *table)
            if (auto* piece = ref.get(); piece && !piece->IsComplete()) return false;
        return true;
    }

    void OnEnable() override;
    void OnDisable() override;

    // Whether the level has pieces of this board's mode and every one is complete.
    virtual bool AllComplete(const LevelGameData& level) const = 0;

private:
    bool won_ = false;
};

// A tile level's check.
class TileBoardWin final : public CutBoardWin {
public:
    static TileBoardWin* Add(engine::GameObject* boardView) { return AddTo<TileBoardWin>(boardView); }

protected:
    bool AllComplete(const LevelGameData& level) const override {
        return EveryPieceComplete(level.TukuaiPieceTable);
    }
};

// A ring level's check.
class RingBoardWin final : public CutBoardWin {
public:
    static RingBoardWin* Add(engine::GameObject* boardView) { return AddTo<RingBoardWin>(boardView); }

protected:
    bool AllComplete(const LevelGameData& level) const override { return EveryPieceComplete(level.RingPieceTable); }
};

}  // namespace tessavel
