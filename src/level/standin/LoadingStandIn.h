#pragma once
// The board demos' own entry into a made-up level. The demo entry, put in place of the main
// path's loading screen by a demo or board test that opens a made-up level the way the path does,
// answers "StartActivityCheck": the level model with its difficulty row, the templates through the
// facade's loaders, the board record loaded (or the options' new one) and the area data, made
// current; then "WaitEnterGame", on which the game manager's builders run and open the in-level
// screen (src/level/screen). The list levels' loading screen "Main/LoadingUIPanel" is level play's
// own, and so is the main path's.
#include <cstdint>
#include <functional>
#include <memory>

#include "board/core/LevelFlow.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class AssetStore;
class Texture2D;
}  // namespace engine

namespace tessavel {

class LevelGameData;

struct LoadingStandInOptions {
    // The seed of the tray's places for records the builder adds.
    std::uint64_t seed = 0xDE30ull;
    // A new board record for a level without a usable one (none: the facade's empty record, every
    // piece in the tray). Gets the level id, the difficulty, the mode and the templates' cells.
    std::function<std::unique_ptr<LevelGameSaveData>(int levelId, int difficulty, GameMode mode,
                                                     const std::vector<engine::Vector2>& cells)>
        newRecord;
    // The picture when the level's picture file is missing or unreadable (none: a plain grey one).
    std::function<engine::Texture2D*()> fallbackPicture;
    // Called once each entry has ended: the level is in play (true, once the in-level screen's
    // entry has run) or was refused (false).
    std::function<void(bool built)> built;
};

namespace LoadingStandIn {

// Keeps the options every later entry uses.
void Register(engine::AssetStore& store, LoadingStandInOptions options = {});
// Puts the demo entry in place of the main path's loading screen "Main/ActivityLoadingUIPanel".
void RegisterDemoEntry(engine::AssetStore& store);
LoadingStandInOptions& Options();

}  // namespace LoadingStandIn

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
