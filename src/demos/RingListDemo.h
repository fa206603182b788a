#pragma once
// `tessavel --demo ring-list`: sixty numbered cards on a vertical ring list, with the scroll tips
// above and below the list and a selection. A tap on a card selects it; a tap on the lower tip
// glides to the selected card when it lies below, else to the last card; the upper tip likewise
// towards the first card.
namespace engine {
class GameObject;
}

namespace tessavel {

inline constexpr int kRingListDemoCards = 60;

engine::GameObject* BuildRingListDemo();

}  // namespace tessavel
