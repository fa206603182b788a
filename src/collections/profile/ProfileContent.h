#pragma once
// The profile's code-built templates: "Main/ModifyUserInfoUIPanel", "Main/SaveUserInfoConfirmUIPanel"
// and the grid's row "ModifyUserInfo/AvatorListBarView" with its three cells.
namespace engine {
class AssetStore;
}

namespace tessavel {

void RegisterProfileTemplates(engine::AssetStore& store);

}  // namespace tessavel
