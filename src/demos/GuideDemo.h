#pragma once
// `tessavel --demo guide`: a home screen's decoration button with its character, under the forced
// guide: the screen darkens but for the button-shaped hole, the character speaks, and once its
// bubble has arrived the button and the spotlight pulse and the hand taps. A tap on the button
// ends the guide, as the home button does: the character goes back to it and the panel goes. Then
// the guide mask darkens the screen but for a hole that closes onto the button, with a finger
// tapping on it; the next tap on the button lifts the mask.
// Objects are named for scripts: "HelpBtn" (the button), "HelpBtn/Role" (its character),
// "GuideMask" (the mask) with "GuideMask/Finger".
#include <functional>

namespace engine {
class GameObject;
}

namespace tessavel {

inline constexpr const char* kGuideDemoButton = "HelpBtn";
inline constexpr const char* kGuideDemoRole = "Role";
inline constexpr const char* kGuideDemoMask = "GuideMask";

// Builds the scene once `ready` answers true (the game data has started), at once without one.
engine::GameObject* BuildGuideDemo(std::function<bool()> ready = {});

}  // namespace tessavel
