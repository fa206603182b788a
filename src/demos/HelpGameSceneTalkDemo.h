#pragma once
// `tessavel --demo scene-talk`: the decoration scene screen's dialogue panel and photograph frame
// over chapter 1's scene, once the game's data has started. The chapter's opening dialogue plays,
// each line advanced a second after it is typed (a tap does it at once), then its end dialogue and
// the photograph; the shutter is pressed two seconds after the frame shows and the story map opens.
// The demo's root gets a child for each stage reached: "OpeningTyped" (the opening's first line
// typed), "EndTyped" (the end line typed), "PhotoShown" (the frame up) and "PhotoTaken".
#include <functional>

namespace tessavel {

void BuildSceneTalkDemo(std::function<bool()> ready);

}  // namespace tessavel
