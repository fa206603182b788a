#include "engine/render/SdlDisplayWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

namespace engine {

#ifdef SDL_VIDEO_DRIVER_X11
namespace {

std::atomic<void (*)()> g_onLost{nullptr};

// Xlib's own answer to a broken connection prints its "XIO" line and calls exit() from inside
// whatever call met it: the quit order is skipped, and what runs at exit meets a display it can no
// longer use. Returning from both handlers instead leaves the connection marked dead.
void OnIoErrorExit(Display*, void*) {}

// Every connection of the process comes here, SDL's own second one too, which only meets the loss
// when the video shuts down: each gets the exit handler that returns before Xlib looks for it.
int OnIoError(Display* display) {
    XSetIOErrorExitHandler(display, &OnIoErrorExit, nullptr);
    if (auto onLost = g_onLost.load()) onLost();
    return 0;
}

}  // namespace

void WatchDisplayConnection(SDL_Window* window, void (*onLost)()) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_onLost = onLost;
    // The error handler is the process's, for every connection; the exit handler is a connection's
    // own, set here for the window's at once.
    XSetIOErrorHandler(&OnIoError);
    XSetIOErrorExitHandler(info.info.x11.display, &OnIoErrorExit, nullptr);
}
#else
void WatchDisplayConnection(SDL_Window*, void (*)()) {}
#endif

}  // namespace engine
