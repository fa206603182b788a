#pragma once
// A decoration chapter scene: its prefab (the room, one decoration point per task row, the speech
// bubble and the scene's decoration manager) and the pictures its binders load, as (path, bytes).
#include <string>
#include <utility>
#include <vector>

namespace bundlegen {

using SceneFile = std::pair<std::string, std::string>;
// The developer scene id is also the chapter's task-id prefix (id * 1000 + point).
std::vector<SceneFile> HelpSceneFiles(int sceneId);

}  // namespace bundlegen
