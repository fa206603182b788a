#pragma once
// The tile-swap mode's answer to the in-level screen's requests while a tile level is played: the
// paid hint (one swap that completes a tile), the magnet (up to two such swaps, a frame apart) and
// the hand guide for new players. Its handlers are registered while it is enabled.
#include <functional>

#include "board/core/LevelHandle.h"
#include "board/tray/TrayTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class TukuaiPiece;

// The first-level hand guide panel, which the guide overlays bring.
class IFirstLevelHandGuide {
public:
    virtual ~IFirstLevelHandGuide() = default;
    // Opens the panel with its opening effect; `created` runs once it exists, `closed` (when
    // given) once it has closed.
    virtual void Open(std::function<void()> created, std::function<void()> closed) = 0;
    // Removes the panel at once.
    virtual void Close() = 0;
};

// No guide panel: nothing opens (logged once), so nothing is created or closed.
class NoFirstLevelHandGuide final : public IFirstLevelHandGuide {
public:
    void Open(std::function<void()> created, std::function<void()> closed) override;
    void Close() override {}
};

class TukuaiModeServices : public Singleton<TukuaiModeServices> {
public:
    void SetHandGuide(IFirstLevelHandGuide* guide) { handGuide_.Install(guide); }
    void InstallNeutral() { handGuide_.InstallNeutral(); }
    IFirstLevelHandGuide& handGuide() const { return handGuide_.get(); }
    void ResetForTests() { handGuide_.Install(nullptr); }

private:
    friend class Singleton<TukuaiModeServices>;
    TukuaiModeServices() = default;
    Seam<IFirstLevelHandGuide, NoFirstLevelHandGuide> handGuide_{"TukuaiModeServices.handGuide"};
};

class TukuaiBox : public engine::Behaviour {
public:
    void OnHintPiece(const HintData& hint);
    void OnMagnetHint(const EventObject& data);
    void OnShowTukuaiClickGuide(const EventObject& data);

    // The magnet's pairs: (P1, P2) and (P3, P4), each pair a tile and the tile standing in its
    // home slot, never two tiles standing in each other's places; null where none was found.
    struct MagnetPairs {
        TukuaiPiece *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = nullptr;
    };
    static MagnetPairs FindMagnetPairs(const LevelGameData* level);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine MagnetRoutine();
    LevelHandle _levelGameData;
};

}  // namespace tessavel
