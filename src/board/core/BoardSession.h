#pragma once
// What the board tells the session that holds the level in play. The board core opens no screen of
// its own: the session above it decides which panel shows what the board has to tell.
// Main thread only.
#include "engine/core/Vector.h"
#include "framework/LogUtility.h"

namespace tessavel {

// Payload of "FirstLevelHandGuidePosition": the two ends of the guide hand's gesture (world).
struct FirstLevelGuidePositions {
    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;
};

class IBoardSession {
public:
    virtual ~IBoardSession() = default;
    // The first level's tap guide is due: its hand moves from the tray cell to the cell's home.
    virtual void ShowFirstLevelGuide(const FirstLevelGuidePositions& positions) = 0;
};

// No session holds the board (a board shown on its own): the guide is not shown, and says so.
class NoBoardSession final : public IBoardSession {
public:
    void ShowFirstLevelGuide(const FirstLevelGuidePositions&) override {
        LogUtility::LogWarning("The first level's guide is due but no level session shows it");
    }
};

}  // namespace tessavel
