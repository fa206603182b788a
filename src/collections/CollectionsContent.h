#pragma once
// The collections' code-built templates: the panel "Main/CollectionsUIPanel" (on the 1080 x 1920
// canvas), its row "Collections/MainListBar" of two cells, and the home button "Home/FunctionBtn/10".
namespace engine {
class AssetStore;
}

namespace tessavel {

inline constexpr const char* kCollectionsRowTemplate = "Collections/MainListBar";

void RegisterCollectionsTemplates(engine::AssetStore& store);

}  // namespace tessavel
