#include "level/launch/GameManager.h"

namespace tessavel {

int GameManager::ClampToByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

int GameManager::GetLeastMultipleGreaterThan(int number) { return number + ((-number) & 3); }

const std::array<int, 4>& GameManager::PieceDirections() {
    static const std::array<int, 4> directions{0, 90, 180, 270};
    return directions;
}

}  // namespace tessavel
