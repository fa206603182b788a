#pragma once
// The shaped tray's touch surface: the tray's touch surface (TrayTouch.h) on shaped pieces.
#include "board/tray/TrayTouch.h"

namespace tessavel {

class PieceBoxContentForRound final : public TrayTouch<ShapedTray> {};

}  // namespace tessavel
