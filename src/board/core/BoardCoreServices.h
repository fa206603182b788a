#pragma once
// What the board core asks of the board view, the tray and the variant modes built on top of it.
// Each question is a small interface with a neutral answer beside it; the later library's class
// implements it and the composition root installs it. Main thread only.
#include <optional>
#include <vector>

#include "board/core/BoardSession.h"
#include "board/core/BoardTypes.h"
#include "gamedata/board/templates/PieceMaskData.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class LevelGameData;

// The tray's order of the shown list, sorted in place: the play order, or the first level's guide
// order.
class ITraySorts {
public:
    virtual ~ITraySorts() = default;
    virtual void SortPieceTemplateDataList(std::vector<PieceMaskData>& list) = 0;
    virtual void SortGuidePieceTemplateDataList(std::vector<PieceMaskData>& list) = 0;
    virtual void SortPieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>& list) = 0;
    virtual void SortGuidePieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>& list) = 0;
};

// No tray order: the shown list keeps the tray's own order.
class KeepTrayOrder final : public ITraySorts {
public:
    void SortPieceTemplateDataList(std::vector<PieceMaskData>&) override {}
    void SortGuidePieceTemplateDataList(std::vector<PieceMaskData>&) override {}
    void SortPieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>&) override {}
    void SortGuidePieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>&) override {}
};

// The tray's cells on screen.
class ITrayCells {
public:
    virtual ~ITrayCells() = default;
    // The screen point (UI camera) of the tray cell showing that index of the shown list, or none
    // when no cell shows it (scrolled out of view); the grid tray, or the shaped one when forRound.
    virtual std::optional<engine::Vector2> CellScreenPosition(const LevelGameData& level, bool forRound,
                                                              int index) = 0;
};

// No tray on screen: no cell shows any index.
class NoTrayCells final : public ITrayCells {
public:
    std::optional<engine::Vector2> CellScreenPosition(const LevelGameData&, bool, int) override { return {}; }
};

// The variant modes' board objects, which go back to the board's object pool when a level ends.
class IVariantPieces {
public:
    virtual ~IVariantPieces() = default;
    virtual void ReturnToPool(const engine::Ref<TukuaiPiece>& tile) = 0;
    virtual void ReturnToPool(const engine::Ref<RingPiece>& ring) = 0;
};

// No variant mode: no tile or ring is ever built, so there is nothing to return.
class NoVariantPieces final : public IVariantPieces {
public:
    void ReturnToPool(const engine::Ref<TukuaiPiece>&) override {}
    void ReturnToPool(const engine::Ref<RingPiece>&) override {}
};

class BoardCoreServices : public Singleton<BoardCoreServices> {
public:
    void SetTraySorts(ITraySorts* sorts) { traySorts_.Install(sorts); }
    void SetTrayCells(ITrayCells* cells) { trayCells_.Install(cells); }
    void SetVariantPieces(IVariantPieces* pieces) { variantPieces_.Install(pieces); }
    // The session that holds the level in play (level play's).
    void SetSession(IBoardSession* session) { session_.Install(session); }
    // The neutral answers, chosen on purpose (the composition root until the tray and the variant
    // modes land).
    void InstallNeutral() {
        traySorts_.InstallNeutral();
        trayCells_.InstallNeutral();
        variantPieces_.InstallNeutral();
    }
    // The tray cells alone: nothing answers them yet.
    void InstallNeutralTrayCells() { trayCells_.InstallNeutral(); }

    ITraySorts& traySorts() const { return traySorts_.get(); }
    ITrayCells& trayCells() const { return trayCells_.get(); }
    IVariantPieces& variantPieces() const { return variantPieces_.get(); }
    IBoardSession& session() const { return session_.get(); }

    // Test support: every seam back to unset.
    void ResetForTests() {
        traySorts_.Install(nullptr);
        trayCells_.Install(nullptr);
        variantPieces_.Install(nullptr);
        session_.Install(nullptr);
    }

private:
    friend class Singleton<BoardCoreServices>;
    BoardCoreServices() = default;

    Seam<ITraySorts, KeepTrayOrder> traySorts_{"BoardCoreServices.traySorts"};
    Seam<ITrayCells, NoTrayCells> trayCells_{"BoardCoreServices.trayCells"};
    Seam<IVariantPieces, NoVariantPieces> variantPieces_{"BoardCoreServices.variantPieces"};
    Seam<IBoardSession, NoBoardSession> session_{"BoardCoreServices.session"};
};

}  // namespace tessavel
