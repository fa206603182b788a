#pragma once
// The grid tray's touch surface: the tray's touch surface (TrayTouch.h) on grid pieces.
#include "board/tray/TrayTouch.h"

namespace tessavel {

class PieceBoxContent final : public TrayTouch<GridTray> {};

}  // namespace tessavel
