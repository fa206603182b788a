#pragma once
// The code-built templates of the avatar, frame and gallery picture shows and previews, and the
// dig event's two seasonal effects.
namespace engine {
class AssetStore;
}

namespace tessavel {

void RegisterRewardShowTemplates(engine::AssetStore& store);

}  // namespace tessavel
