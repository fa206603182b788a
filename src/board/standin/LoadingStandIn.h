#pragma once
// Stand-ins around level play's builders, until the in-level screen lands, and the board demos'
// own entry. The demo entry, put in place of the main path's loading screen by a demo or board
// test that opens a made-up level the way the path does, answers "StartActivityCheck": the level
// model with its difficulty row, the templates through the facade's loaders, the board record
// loaded (or the options' new one) and the area data, made current; then "WaitEnterGame", on which
// the game manager's builders run. The in-level panels "GameUIPanel" (grid, tile and ring boards) and "GameForRoundUIPanel" (shaped
// boards), once a builder opens them, show the built board through InLevelStandIn (a board that
// cannot be shown ends the entry through the game manager's way home) and, on "LoadingOver",
// finish the bar and remove both loading screens, as the in-level screen will. The list levels'
// loading screen "Main/LoadingUIPanel" is level play's own (src/level/screen).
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

// Registers the in-level panel templates, with the options every later hand-over uses.
void Register(engine::AssetStore& store, LoadingStandInOptions options = {});
// Puts the demo entry in place of the main path's loading screen "Main/ActivityLoadingUIPanel".
void RegisterDemoEntry(engine::AssetStore& store);
LoadingStandInOptions& Options();

}  // namespace LoadingStandIn

// The in-level panel's stand-in: it holds the board the level's show put under it.
class GameUIPanelStandIn : public UIPanel {
public:
    bool shown() const { return shown_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnLoadingOver(const bool& needShowAd);
    bool shown_ = false;
};

// The demo entry: builds a made-up level from the options' new record.
class DemoLevelEntryPanel : public UIPanel {
public:
    void OnStartActivityCheck(const LevelInfoActivityData& data);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine MakeLevel(LevelInfoActivityData request);
    static void DealNewTiles(LevelGameSaveData& record, int count, int levelId);
};

}  // namespace tessavel
