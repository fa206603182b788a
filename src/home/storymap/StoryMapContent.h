#pragma once
// The story map's code-built templates: the panel "Main/StoryScrollMapAlert" (backdrop, the list
// with its card template, close, top and bottom buttons, photo overlay and black mask) and the
// card's padlock "Prefabs/StoryScrollMap/Lock" (with "ani_unlock/ani_lock/Lock_Head" and
// "Lock_Body"). The pictures, the done badge skeleton and the sounds are generated content.
namespace engine {
class AssetStore;
}

namespace tessavel {

inline constexpr const char* kStoryMapLockKey = "Prefabs/StoryScrollMap/Lock";

// The map's components under their class names (once; later calls do nothing).
void RegisterStoryMapComponents();
void RegisterStoryMapTemplates(engine::AssetStore& store);

}  // namespace tessavel
