#pragma once
// The dig screen's code-built templates: the screen, its cell and sticker widgets and each theme's
// effects.
namespace engine {
class AssetStore;
}

namespace tessavel {

void RegisterWaBaoScreenTemplates(engine::AssetStore& store);

}  // namespace tessavel
