#pragma once
// The finish demos' scene: a canvas over the whole screen with a gallery level's full picture
// behind the panels, and the wait for the game's data: once it has started the difficulty table is
// loaded (the start-up machine does not run under a demo), `open` runs once and the picture shows.
#include <functional>
#include <string>

namespace tessavel {

struct GalleryDemoOptions {
    // The canvas object's name, the root of the demo's panels.
    std::string canvasName;
    // The gallery level whose picture is shown.
    int levelId = 1;
    // Whether the data start-up is over.
    std::function<bool()> ready;
    // Opens the demo's panel.
    std::function<void()> open;
};

void BuildGalleryDemo(GalleryDemoOptions options);

}  // namespace tessavel
