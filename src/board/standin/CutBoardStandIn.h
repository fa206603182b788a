#pragma once
// What the tile and ring shows of the in-level stand-in share: the board they put up reports its
// win on "CheckWin" (the first check that finds every piece complete wins, once), and what waits
// for the end of the entry runs on "LoadingOver". Main thread only.
#include <functional>
#include <string>

#include "board/core/LevelGameData.h"
#include "board/standin/InLevelStandIn.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"

namespace tessavel {

struct CutBoardOptions {
    // Called once the board is shown and the entry is over (true) or could not be shown (false,
    // logged).
    std::function<void(bool shown)> built;
    // Called on the "CheckWin" that finds every piece complete.
    std::function<void()> won;
};

// Lives on the board view of a shown tile or ring level.
class CutBoardStandIn : public engine::Behaviour {
public:
    bool won() const { return won_; }

    void OnCheckWin(const EventObject& data);
    // The entry is over ("LoadingOver"): what the show left for then runs, once.
    void OnLoadingOver(const bool& needShowAd);

protected:
    // Registers S::Show for `kind`, with `options` for every later show.
    template <class S>
    static void RegisterShowOf(InLevelStandIn::BoardKind kind, CutBoardOptions options) {
        InLevelStandIn::Register(
            kind, [options = std::move(options)](engine::Transform* panel, LevelGameData& level) {
                return S::Show(panel, level, options);
            });
    }
    // What a show cannot do without: the panel, the piece table and the picture. Empty when all
    // are there; else why not, logged under `board`, and `options.built` told.
    template <class Table>
    static std::string CheckShow(const char* board, engine::Transform* panel, const Table& table,
                                 const LevelGameData& level, CutBoardOptions& options) {
        std::string error;
        if (!panel)
            error = "no panel to show the board in";
        else if (!table || !level.GameTexture)
            error = "the level has not been built";
        if (error.empty()) return error;
        Refused(board, error, options);
        return error;
    }
    static void Refused(const char* board, const std::string& error, CutBoardOptions& options);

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
    // What the in-level screen does once the loading screens have gone (its guide, the report).
    std::function<void()> onEntryOver_;

private:
    bool won_ = false;
};

}  // namespace tessavel
