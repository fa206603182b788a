#pragma once
// The composition root: the ordered list of the subsystems' register functions. Each installs its
// answers and sets the seams it answers, registers its templates and frame steps and names its
// start-up loads; the composition then binds the game's root, fetches the bundle catalogue and runs
// the data start-up. The executable calls it through the first scene, and the start-up tests call
// it the same way.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Behaviour;
}

namespace tessavel {

class Composition;
class KeptAnalytics;

struct GameSubsystem {
    const char* name;
    void (*registerIn)(Composition&);
};
// The game's subsystems in the order they register, lowest first.
const std::vector<GameSubsystem>& GameSubsystems();

struct GameFolders {
    std::string assets;   // shipped assets
    std::string content;  // generated content, also served as the content server (file://)
};

struct ComposeOptions {
    // The first scene's persistent root. With one, the game-data facade and the scene downloader
    // hang on it, the root drives the managers' steps and runs the start-up machine, and scene
    // "main" starts through the game manager's start logic. Without one (demos, tests) the composition makes its own
    // root, hooks the managers' steps into the engine and runs the data start-up itself.
    engine::Behaviour* root = nullptr;
    // Test support: the subsystems (by name) not to register, to see what is reported unset.
    std::function<bool(const std::string& subsystem)> leaveOut;
};

// Call once the data folder and the screen are set and the quality tier is fixed
// (GameDataManager::ApplyQualityTierEarly). Logs every seam still unset, by name, before it returns;
// the data start-up then runs over the next frames and checks the seams again at its end.
void ComposeGame(const GameFolders& folders, const ComposeOptions& options = {});
// The data start-up has run to its end.
bool GameStartUpOver();
// The analytics events sent since the composition, while no analytics service is built.
KeptAnalytics& ComposedAnalytics();
// Undoes ComposeGame's installations, frame steps, worker and objects: for a test that starts the
// game again on the same data folder, as after a restart. Saves are not flushed here.
void DecomposeGame();
// Test support, after DecomposeGame: resets every singleton the composed game fills, so one process
// can start the game again as a fresh one would.
void ResetComposedSingletonsForTests();

}  // namespace tessavel
