#pragma once
// The piece states as the plain ints the board records and the views store.
#include "gamedata/records/LevelRecords.h"

namespace tessavel::testing {

inline constexpr int kNormal = int(PieceStateID::Normal);
inline constexpr int kDrag = int(PieceStateID::Drag);
inline constexpr int kInBox = int(PieceStateID::InBox);
inline constexpr int kComplete = int(PieceStateID::Complete);

}  // namespace tessavel::testing
