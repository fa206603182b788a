#pragma once
// Payload of "UpdateLockTouchState": the board areas ask for it, the board zoom handles it.

namespace tessavel {

struct LockTouchData {
    bool LockArea = false;           // lock the view on the chosen area
    bool LoadWithAnim = false;       // the tray reload after the change is animated
    bool OnlyScale = false;          // change the view only, leave the tray's area filter
    bool ForceLockWithAnim = false;  // animate even when the lock state does not change
    bool ForceLockNoAnim = false;    // never animate; wins over ForceLockWithAnim
};

}  // namespace tessavel
