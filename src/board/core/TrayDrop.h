#pragma once
// What a drag asks the tray of its piece kind, as direct calls, and where it finds that tray: the
// tray of the level in play installs itself for that level while it is enabled (TrayDrops); a drag
// on any other level, or with no tray enabled, finds none, and then no piece is ever over a tray.
// Main thread only.
#include <type_traits>

#include "framework/Singleton.h"

namespace tessavel {

class LevelGameData;
class Piece;
class PieceForRound;

template <class P>
class ITrayDrop {
public:
    virtual ~ITrayDrop() = default;
    // Whether the single piece, where the finger holds it, is over the tray's band; a group never
    // is.
    virtual bool IsOverTray(P& piece) = 0;
    // Takes the piece back into the tray: into the slot the drag holds, or, without one, where it
    // was dropped. The piece goes back to the board's pool.
    virtual void TakeBack(P& piece) = 0;
    // The piece stays on the board although it ends over the tray: its entry and the drag's slot
    // leave the tray.
    virtual void GiveUpSlot(P& piece) = 0;
    // The piece was put on the board while the tray still lists it: its entry leaves the tray.
    virtual void ForgetEntry(P& piece) = 0;
};

class TrayDrops : public Singleton<TrayDrops> {
public:
    template <class P>
    void Install(const LevelGameData* level, ITrayDrop<P>* tray) {
        slot<P>() = {level, tray};
    }
    // Takes the tray off, if it is the one installed.
    template <class P>
    void Remove(const ITrayDrop<P>* tray) {
        if (slot<P>().tray == tray) slot<P>() = {};
    }
    template <class P>
    ITrayDrop<P>* For(const LevelGameData& level) const {
        const Slot<P>& s = const_cast<TrayDrops*>(this)->slot<P>();
        return s.level == &level ? s.tray : nullptr;
    }
    void ResetForTests() { grid_ = {}, shaped_ = {}; }

private:
    friend class Singleton<TrayDrops>;
    TrayDrops() = default;

    template <class P>
    struct Slot {
        const LevelGameData* level = nullptr;
        ITrayDrop<P>* tray = nullptr;
    };
    template <class P>
    Slot<P>& slot() {
        if constexpr (std::is_same_v<P, Piece>)
            return grid_;
        else
            return shaped_;
    }

    Slot<Piece> grid_;
    Slot<PieceForRound> shaped_;
};

}  // namespace tessavel
