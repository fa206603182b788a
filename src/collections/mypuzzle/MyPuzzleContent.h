#pragma once
// The library's code-built templates: "Main/MyPuzzleUIPanel" (on the 1080 x 1920 canvas),
// "Main/DeleteLevelConfigmUIPanel" and the home button "Home/FunctionBtn/0".
namespace engine {
class AssetStore;
}

namespace tessavel {

void RegisterMyPuzzleTemplates(engine::AssetStore& store);

}  // namespace tessavel
