#pragma once
// The game's run behind the executables: `tessavel` (src/main.cpp) runs it without demos,
// `tessavel-demo` (demo/DemoMain.cpp, outside the game's sources) hands it the builder of its demo scenes.
#include <functional>
#include <string>

namespace tessavel {

// What `--demo NAME` and its options ask for.
struct DemoRequest {
    std::string name;
    int difficulty = -100;  // --difficulty (-100: the demo's own)
    bool atlas = false;     // --atlas
    bool rotate = false;    // --rotate
    bool loose = false;     // --loose
    int demoId = 0;         // round-mask-author's template
    std::string outDir;     // where round-mask-author writes
    int tukuai[3] = {0, 5, 1};
    int rings = 6;
    int chapter = 3;
    int theme = 0;
    // round-mask-author: called once its export ends, with whether it wrote the file.
    std::function<void(bool)> exported;
};

// Builds the scene of request.name after the game is composed.
using DemoBuilder = std::function<void(const DemoRequest&)>;

// Parses the command line and runs the game; `demos` empty: `--demo` is refused.
int RunGame(int argc, char** argv, const DemoBuilder& demos);

}  // namespace tessavel
