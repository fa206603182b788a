#pragma once
// What the not-enough-pieces dialog asks of the main level path: how many main-path levels earn a
// number of pieces, whether the next one can be entered, and entering it. The path answers itself;
// there is no neutral answer.
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class INextMainLevel {
public:
    virtual ~INextMainLevel() = default;
    // The levels, from the player's current one, whose piece awards cover `pieceCount` (stopping at
    // the path's end); 0 once the path is finished.
    virtual int GetLevelCountWithPieceCount(int pieceCount) const = 0;
    // True when the current level exists and its picture and configuration are on the device or the
    // network is reachable; otherwise the no-network toast shows at the screen centre and the answer
    // is false (without the toast when there is no current level).
    virtual bool CheckCanEnterNextLevel() = 0;
    // Starts loading the current main-path level.
    virtual void EnterNextLevel() = 0;
};

class NotEnoughPiecesServices : public Singleton<NotEnoughPiecesServices> {
public:
    void SetNextLevel(INextMainLevel* next) { next_.Install(next); }
    INextMainLevel& nextLevel() const { return next_.get(); }
    void ResetForTests() { next_.Install(nullptr); }

private:
    friend class Singleton<NotEnoughPiecesServices>;
    NotEnoughPiecesServices() = default;
    Seam<INextMainLevel> next_{"NotEnoughPiecesServices.nextLevel"};
};

}  // namespace tessavel
