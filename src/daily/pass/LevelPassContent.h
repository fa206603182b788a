#pragma once
// The level pass's code-built templates: "Main/LevelPromotitonUIPanel", its two row templates
// (coins only, coins with the event item), the home button and its icon object.
namespace engine {
class AssetStore;
}

namespace tessavel {

void RegisterLevelPassTemplates(engine::AssetStore& store);

}  // namespace tessavel
