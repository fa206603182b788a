#pragma once
// The collections' code-built templates: the panel "Main/CollectionsUIPanel" (on the 1080 x 1920
// canvas), its row "Collections/MainListBar" of two cells, the My Puzzles row "Collections/GetListCell"
// and the home button "Home/FunctionBtn/10".
namespace engine {
class AssetStore;
}

namespace tessavel {

inline constexpr const char* kCollectionsRowTemplate = "Collections/MainListBar";
// The My Puzzles collections tab's row of one unlocked group.
inline constexpr const char* kCollectionsGetListCellTemplate = "Collections/GetListCell";

void RegisterCollectionsTemplates(engine::AssetStore& store);

}  // namespace tessavel
