#pragma once
// The daily bonus's code-built templates: the panel "Main/DailyBonusUIPanel" (on the 1080 x 1920
// canvas) and its home button "Home/FunctionBtn/2".
namespace engine {
class AssetStore;
}

namespace tessavel {

void RegisterDailyBonusTemplates(engine::AssetStore& store);

}  // namespace tessavel
