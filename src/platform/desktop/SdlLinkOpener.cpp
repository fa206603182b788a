/*
 * Passes a link to SDL and returns an empty string on success, otherwise the reason.
 */
#include "platform/desktop/SdlLinkOpener.h"

#include <SDL.h>

namespace platform {

std::string SdlLinkOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return {};
    const char* why = SDL_GetError();
    return why && *why ? why : "SDL_OpenURL failed";
}

}  // namespace platform
