#pragma once
// The win check of tile and ring boards, until the in-level screen's own lands: it lives on the
// board view of the level in play and reports the win on "CheckWin" (the first check that finds
// every piece complete wins, once). What the report and the win call is set per kind for every
// later level of it. Main thread only.
#include <functional>

#include "board/core/LevelGameData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"

namespace tessavel {

struct CutBoardOptions {
    // Called once the level is in play (the in-level screen's entry has run).
    std::function<void(bool shown)> built;
    // Called on the "CheckWin" that finds every piece complete.
    std::function<void()> won;
};

class CutBoardStandIn : public engine::Behaviour {
public:
    bool won() const { return won_; }
    const CutBoardOptions& options() const { return options_; }

    void OnCheckWin(const EventObject& data);

protected:
    // The options every later board of kind S gets.
    template <class S>
    static CutBoardOptions& OptionsOf() {
        static CutBoardOptions options;
        return options;
    }
    // The check S added to `host` (the board view's object), with its kind's options.
    template <class S>
    static S* AddTo(engine::GameObject* host) {
        auto* standIn = host->AddComponent<S>();
        standIn->options_ = OptionsOf<S>();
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
