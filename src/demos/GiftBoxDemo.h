#pragma once
// `tessavel --demo giftbox`: the gift-box panel opens at once over a plain scene with the chest and
// five rewards; once it closes, "GiftBoxBtn" opens it again. The rewards demo opens the same show
// from a button of its own.
#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tessavel {

// Gold 100, two hints, a preview, an area hint and three magnets.
inline constexpr const char* kGiftBoxDemoRewards = "0_100|1_2|3_1|5_1|9_3";

// Opens the panel with a new chest at `from`'s place (the middle of the screen without one).
void ShowDemoGiftBox(engine::Transform* from);
// Builds the scene once `ready` answers true (the game data has started), at once without one.
engine::GameObject* BuildGiftBoxDemo(std::function<bool()> ready = {});

}  // namespace tessavel
