/*
 * Sends copied text to SDL's clipboard when a real video driver runs and otherwise to an
 * in-process one. SetText records which of the two took the text, and GetText reads from that one.
 */
#include "platform/desktop/SdlClipboard.h"

#include <SDL.h>

#include <cstring>

namespace platform {

namespace {
// SDL's clipboard needs a real video driver; the dummy and offscreen ones have none.
bool HaveSystemClipboard() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}
}  // namespace

// log_ is copied first because the second use moves the callback away.
SdlClipboard::SdlClipboard(std::function<void(const std::string&)> log) : log_(log), kept_(std::move(log)) {}

void SdlClipboard::SetText(const std::string& text) {
    reachedSystem_ = false;
    if (HaveSystemClipboard()) {
        if (SDL_SetClipboardText(text.c_str()) == 0) {
            reachedSystem_ = true;
            return;
        }
        if (log_) log_(std::string("clipboard: SDL_SetClipboardText failed: ") + SDL_GetError());
    }
    kept_.SetText(text);
}

std::string SdlClipboard::GetText() {
    if (!reachedSystem_) return kept_.GetText();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocates the returned text, so it must be released with SDL_free.
    SDL_free(text);
    return out;
}

}  // namespace platform
