#pragma once
// `tessavel --demo guide`: a home screen's decoration button with its character, under the forced
// guide: the screen darkens but for the button-shaped hole, the character speaks, and once its
// bubble has arrived the button and the spotlight pulse and the hand taps. A tap on the button
// ends the guide, as the home button does: the character goes back to it and the panel goes.
// Objects are named for scripts: "HelpBtn" (the button), "HelpBtn/Role" (its character).
#include <functional>

namespace engine {
class GameObject;
}

namespace tessavel {

inline constexpr const char* kGuideDemoButton = "HelpBtn";
inline constexpr const char* kGuideDemoRole = "Role";

// Builds the scene once `ready` answers true (the game data has started), at once without one.
engine::GameObject* BuildGuideDemo(std::function<bool()> ready = {});

}  // namespace tessavel
