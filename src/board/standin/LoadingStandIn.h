#pragma once
// Stand-ins for the loading screens of picture levels ("Main/LoadingUIPanel") and main-path levels
// ("Main/ActivityLoadingUIPanel"), until level play and the main level path land. Each answers
// its hand-over ("StartCheck", "StartActivityCheck"): the level model with its difficulty row,
// the templates through the facade's loaders, the board record loaded (or a new one) and the area
// data, the board built by the stand-in builder under a board view stand-in, then EnterGame, and
// the panel closes. A level that cannot be built closes the panel and goes back home. A grid board
// is built inside the in-level panel "GameUIPanel", a shaped one inside "GameForRoundUIPanel";
// the panel is removed when the level goes.
#include <cstdint>
#include <functional>
#include <memory>

#include "board/core/LevelFlow.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class AssetStore;
class Texture2D;
class Transform;
}  // namespace engine

namespace tessavel {

class LevelGameData;

struct LoadingStandInOptions {
    // The board's side in canvas units.
    float boardSide = 960.0f;
    // The seed of the tray's places for records the builder adds.
    std::uint64_t seed = 0xDE30ull;
    // A new board record for a level without a usable one (none: the facade's empty record, every
    // piece in the tray). Gets the level id, the difficulty, the mode and the templates' cells.
    std::function<std::unique_ptr<LevelGameSaveData>(int levelId, int difficulty, GameMode mode,
                                                     const std::vector<engine::Vector2>& cells)>
        newRecord;
    // The picture when the level's picture file is missing or unreadable (none: a plain grey one).
    std::function<engine::Texture2D*()> fallbackPicture;
    // Where the board goes (none: the root canvas of the panels).
    std::function<engine::Transform*()> boardParent;
    // The board gets the tray under it (grid or shaped), with the pieces not on the board in it,
    // and the stand-in hint and clear buttons (TrayStandIn).
    bool tray = false;
    // A block level's screen instead: the slot strip under the board, its blocks built from the
    // board's loose pieces (BlockStandIn), with the stand-in hint, magnet and guide buttons.
    bool blocks = false;
    // Called once each hand-over has ended: the level is in play (true) or was refused (false).
    std::function<void(bool built)> built;
};

namespace GameTools {
// The in-level panel a grid board opens in, until level play's screen takes it over.
inline constexpr const char* kGamePanelStandIn = "GameUIPanel";
// The in-level panel a shaped board opens in.
inline constexpr const char* kRoundGamePanelStandIn = "GameForRoundUIPanel";
}  // namespace GameTools

namespace LoadingStandIn {

// Registers both panel templates, with the options every later hand-over uses.
void Register(engine::AssetStore& store, LoadingStandInOptions options = {});
LoadingStandInOptions& Options();

}  // namespace LoadingStandIn

// The in-level panel's stand-in: it only holds the board.
class GameUIPanelStandIn : public UIPanel {};

class LoadingUIPanelStandIn : public UIPanel {
public:
    void OnStartCheck(const StartCheckData& data);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class ActivityLoadingUIPanelStandIn : public UIPanel {
public:
    void OnStartActivityCheck(const LevelInfoActivityData& data);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tessavel
