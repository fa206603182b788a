#pragma once
// Typed text, read once per frame with the rest of Input: what the keyboard (or an input method)
// composed since the previous frame. A focused text field asks for text input; the window backend
// follows that request (and a phone would show its keyboard).
#include <string>
#include <string_view>

namespace engine {

struct TextInput {
    // Text typed since the previous frame (UTF-8); empty most frames.
    static const std::string& inputString();
    static bool requested();
    static void SetRequested(bool v);

    struct Device {
        // Composed text; collected until the next Input::Update.
        static void AddText(std::string_view utf8);
    };
};

}  // namespace engine
