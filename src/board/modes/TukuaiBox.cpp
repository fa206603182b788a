/*
 * Answers the hint, magnet and click-guide events by walking the level's tiles for an unfinished
 * tile and another one that stands in its home slot; swapping the two brings the first one home.
 * The hint swaps one such pair and pays for it, the magnet swaps up to two, and the guide only
 * points at two tiles. The level handle is taken once in Awake, and the handlers are registered
 * and removed with the same names and methods in OnEnable and OnDisable.
 */
#include "board/modes/TukuaiBox.h"

#include "board/core/LevelGameData.h"
#include "board/modes/TukuaiPiece.h"
#include "board/modes/TukuaiTiles.h"
#include "board/tray/PieceBoxShared.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {

bool Unfinished(const TukuaiPiece* t) {
    return t && !t->IsComplete();
}

// The first unfinished tile and the first unfinished tile after it that stands in its home slot.
std::pair<TukuaiPiece*, TukuaiPiece*> FirstPair(const LevelGameData* level) {
    TukuaiPiece* first = nullptr;
    TukuaiPiece* second = nullptr;
    // The first unfinished tile stays `first` even if no partner turns up. Tiles before it are
    // complete, so it is enough to look for the partner among those after it. With tiles 0, 1, 2
    // in slots 2, 0, 1, tile 0 is first and tile 1, standing in slot 0, is second.
    ForEachTile(level, [&](TukuaiPiece* t) {
        if (!Unfinished(t) || second) return;
        if (!first)
            first = t;
        else if (t->Slot() == first->Index)
            second = t;
    });
    return {first, second};
}

}  // namespace

void NoFirstLevelHandGuide::Open(std::function<void()>, std::function<void()>) {
    static bool told = false;
    if (!told) LogUtility::Log("The first-level hand guide panel is not part of this build: no guide opens");
    told = true;
}

void TukuaiBox::Awake() {
    LevelGameData* current = CurrentLevelGameData();
    _levelGameData = current ? current->Handle() : LevelHandle();
}

void TukuaiBox::OnEnable() {
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::HintPiece, this, &TukuaiBox::OnHintPiece);
    e.RegisterEvent(EventName::MagnetHint, this, &TukuaiBox::OnMagnetHint);
    e.RegisterEvent(EventName::ShowTukuaiClickGuide, this, &TukuaiBox::OnShowTukuaiClickGuide);
}

// Mirrors OnEnable entry by entry; a registration left out here would keep calling a disabled box.
void TukuaiBox::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::HintPiece, this, &TukuaiBox::OnHintPiece);
    e.UnRegisterEvent(EventName::MagnetHint, this, &TukuaiBox::OnMagnetHint);
    e.UnRegisterEvent(EventName::ShowTukuaiClickGuide, this, &TukuaiBox::OnShowTukuaiClickGuide);
}

void TukuaiBox::OnHintPiece(const HintData& hint) {
    LevelGameData* lv = _levelGameData.get();
    EventManager& events = EventManager::Instance();
    // Cleared before the search, so a hint that finds no pair turns the automatic hint off as
    // well.
    if (lv) lv->CanAutoHint = false;
    auto [a, b] = FirstPair(lv);
    // Without a pair nothing is swapped or paid, and the sender learns of it through HintOver with
    // false.
    if (!a || !b) {
        events.FireValueEvent(EventName::HintOver, false);
        return;
    }
    // StopHintBlink kills whatever tween runs on a tile's transform, so after the swap it would
    // also stop a move started there.
    a->StopHintBlink();
    b->StopHintBlink();
    a->ChangePlaceWithAnother(b);
    traytools::PayAndReportHint(lv, hint);
    events.FireValueEvent(EventName::HintOver, true);
}

TukuaiBox::MagnetPairs TukuaiBox::FindMagnetPairs(const LevelGameData* level) {
    MagnetPairs m;
    // Each tile takes at most one role, in a single walk. With tiles 0 to 3 in slots 3, 0, 1, 2:
    // tile 0 is p1, tile 1 stands in slot 0 and is p2, tile 2 becomes p3, and tile 3 in slot 2 is
    // p4. A tile that does not fit as p2 may become p3 while the search for p2 goes on.
    ForEachTile(level, [&m](TukuaiPiece* t) {
        if (!Unfinished(t)) return;
        if (!m.p1) {
            m.p1 = t;
        } else if (!m.p2 && t->Slot() == m.p1->Index && m.p1->Slot() != t->Index) {
            // Two tiles standing in each other's places are not taken as a pair.
            m.p2 = t;
        } else if (!m.p3 && t != m.p2) {
            m.p3 = t;
        } else if (m.p3 && !m.p4 && t != m.p2 && t->Slot() == m.p3->Index && m.p3->Slot() != t->Index) {
            m.p4 = t;
        }
    });
    return m;
}

void TukuaiBox::OnMagnetHint(const EventObject&) {
    StartCoroutine(MagnetRoutine());
}

engine::Routine TukuaiBox::MagnetRoutine() {
    const MagnetPairs m = FindMagnetPairs(_levelGameData.get());
    // All four tiles are chosen before the first swap, which leaves p3 and p4 valid because the
    // pairs share no tile. The references are for the wait: a tile may be gone one frame later,
    // and then the second swap is dropped.
    engine::Ref<TukuaiPiece> p3(m.p3), p4(m.p4);
    if (m.p1 && m.p2) m.p1->ChangePlaceWithAnother(m.p2);
    co_await engine::Wait::NextFrame();
    if (p3 && p4) p3->ChangePlaceWithAnother(p4.get());
}

void TukuaiBox::OnShowTukuaiClickGuide(const EventObject&) {
    const LevelGameData* lv = _levelGameData.get();
    bool anyComplete = false;
    ForEachTile(lv, [&](TukuaiPiece* t) { anyComplete |= t->IsComplete(); });
    TukuaiPiece* first = nullptr;
    TukuaiPiece* second = nullptr;
    // Once some tile is complete, the guide shows a real pair. Before that it points from tile 4
    // to tile 3, and opens nothing if the level lacks either.
    if (anyComplete) {
        std::tie(first, second) = FirstPair(lv);
    } else {
        ForEachTile(lv, [&](TukuaiPiece* t) {
            if (t->Index == 4) first = t;
            if (t->Index == 3) second = t;
        });
    }
    if (!first || !second) return;
    engine::Ref<TukuaiPiece> from(first), to(second);
    // The callback runs when the panel exists, not when it is asked for, so it reads the touch
    // state and both positions at that moment. A finger already down closes the panel again, and a
    // tile gone by then sends no positions.
    TukuaiModeServices::Instance().handGuide().Open(
        [from, to] {
            if (engine::Input::touchCount() > 0) {
                TukuaiModeServices::Instance().handGuide().Close();
                return;
            }
            if (!from || !to) return;
            EventManager::Instance().FireValueEvent(
                EventName::FirstLevelHandGuidePosition,
                FirstLevelGuidePositions{from->transform()->position(), to->transform()->position()});
        },
        nullptr);
}

}  // namespace tessavel
