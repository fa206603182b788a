#pragma once
// The window's display connection, watched for its loss. Apart from the window so that the
// display system's headers (and their macros) stay out of everything else.
struct SDL_Window;

namespace engine {

// From now, a broken connection to the display of `window` calls `onLost` (from inside the call
// that met it) and lets that call return, instead of ending the process there. The connection is
// dead afterwards: every call on it returns at once. Does nothing for a display system without
// such an end (only X11 has one).
void WatchDisplayConnection(SDL_Window* window, void (*onLost)());

}  // namespace engine
