#pragma once
// What the tile and ring shows of the in-level stand-in share: the board they put up reports its
// win on "CheckWin" (the first check that finds every piece complete wins, once). Main thread only.
#include <functional>

#include "board/core/LevelGameData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"

namespace tessavel {

struct CutBoardOptions {
    // Called once the board is shown (true) or could not be (false, logged).
    std::function<void(bool shown)> built;
    // Called on the "CheckWin" that finds every piece complete.
    std::function<void()> won;
};

// Lives on the board view of a shown tile or ring level.
class CutBoardStandIn : public engine::Behaviour {
public:
    bool won() const { return won_; }

    void OnCheckWin(const EventObject& data);

protected:
    // The stand-in S added to `host`.
    template <class S>
    static S* AddTo(engine::GameObject* host, CutBoardOptions options) {
        auto* standIn = host->AddComponent<S>();
        standIn->options_ = std::move(options);
        return standIn;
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

    CutBoardOptions options_;

private:
    bool won_ = false;
};

}  // namespace tessavel
