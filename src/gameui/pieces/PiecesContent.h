#pragma once
// The code-built "Main/NotEnoughPiecesUIPanel": the title, the content and the play text, the close
// and play buttons, the guide hand over the play button and the developer button.
namespace engine {
class AssetStore;
}

namespace tessavel {

void RegisterPiecesTemplates(engine::AssetStore& store);

}  // namespace tessavel
