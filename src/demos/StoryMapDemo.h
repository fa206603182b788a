#pragma once
// `tessavel --demo story-map [--chapter N]`: once the game data has started, the decoration
// progress is set to chapter N in progress (its first decoration bought, the chapters before it
// finished) and the story map opens over a plain canvas, as the decoration module opens it. Covers
// of chapters beyond the shipped two are fetched from their bundles while it shows; each card
// takes its covers when they arrive.
#include <functional>

namespace engine {
class GameObject;
}

namespace tessavel {

struct StoryMapDemoOptions {
    int chapter = 3;
    std::function<bool()> ready;
};

engine::GameObject* BuildStoryMapDemo(StoryMapDemoOptions options);

}  // namespace tessavel
