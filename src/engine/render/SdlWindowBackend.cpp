/*
 * Owns the SDL window and carries data both ways: SDL events become calls on Input, TextInput and
 * Application, and draw lists go through an SdlDrawer to the renderer. Open builds the window,
 * renderer and drawer in that order, and the destructor takes them down in reverse. PollEvents and
 * Render both fit the renderer to Screen first, which scales the picture and the mouse positions
 * alike. g_displayLost belongs to the process: once OnDisplayLost raises it, later polling,
 * drawing and closing of the window are skipped.
 */
#include "engine/render/SdlWindowBackend.h"

#include <SDL.h>

#include <atomic>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/StopSignals.h"
#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlDisplayWatch.h"
#include "engine/render/SdlDrawer.h"

namespace engine {

namespace {
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::LeftControl;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::LeftShift;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            // Counts on KeyCode's letters being consecutive from A, as SDL's are from a: SDLK_c
            // gives A + 2.
            if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
            return KeyCode::None;
    }
}

std::atomic<bool> g_displayLost{false};

// The window's display connection reports its loss here, once, on the thread that met it.
void OnDisplayLost() {
    // Only the first report goes on; a later one, such as from SDL's second connection, finds the
    // flag already set and returns.
    if (g_displayLost.exchange(true)) return;
    Debug::LogError("the connection to the display was lost; quitting (exit code " +
                    std::to_string(kExitDisplayLost) + ")");
    // Bounded from here: the quit order, the teardown and whatever runs at exit.
    stopsignals::ArmExitDeadline(kDisplayLostGraceSeconds, kExitDisplayLost,
                                 "the quit after the display was lost did not end in time; ending now\n");
    Application::Instance().Quit(kExitDisplayLost);
}

int MapButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

SdlWindowBackend::SdlWindowBackend() = default;

bool SdlWindowBackend::displayLost() {
    return g_displayLost.load();
}

SdlWindowBackend::~SdlWindowBackend() {
    // First, because destroying the renderer also frees its textures and the drawer would then
    // destroy them a second time.
    drawer_.reset();
    // The window, its renderer and the video are left on a dead connection: closing them would
    // talk to the display again, through connections that would still end the process.
    if (g_displayLost.load()) return;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t SdlWindowBackend::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

// A failure returns with what was made so far still held; the destructor closes it, which is why
// each step is recorded in its member at once.
bool SdlWindowBackend::Open(const std::string& title, int w, int h) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    videoInit_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    accelerated_ = renderer_ != nullptr;
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = SDL_GetError();
        return false;
    }
    WatchDisplayConnection(window_, &OnDisplayLost);
    // SDL reads this hint when a texture is created, so it has to be set before the drawer makes
    // its first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // No surface is passed, so in a window the triangles go through the renderer even when it is
    // the software one.
    drawer_ = std::make_unique<SdlDrawer>(renderer_);
    FitLogicalSize();
    return true;
}

void SdlWindowBackend::FitLogicalSize() {
    // The remembered size starts at 0 and Screen's is at least 1, so the first call with a
    // renderer takes effect.
    if (!renderer_ || (logicalW_ == Screen::width() && logicalH_ == Screen::height())) return;
    logicalW_ = Screen::width();
    logicalH_ = Screen::height();
    // The renderer scales the screen into the window and letterboxes the rest.
    SDL_RenderSetLogicalSize(renderer_, logicalW_, logicalH_);
}

void SdlWindowBackend::PollEvents() {
    if (g_displayLost.load()) return;
    FitLogicalSize();
    // SDL starts with text input on; it is on only while a text field has focus.
    if (TextInput::requested() != bool(SDL_IsTextInputActive())) {
        if (TextInput::requested())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event e;
    // SDL's y runs down from the top and Input's up from the bottom: on a screen 1920 high, y =
    // 100 becomes 1820.
    float h = float(Screen::height());
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Instance().Quit(0);
                break;
            case SDL_MOUSEMOTION:
                Input::Device::SetMousePosition({float(e.motion.x), h - float(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // The position goes first, so that the press or release counts at its own point
                // and not where the last motion ended.
                Input::Device::SetMousePosition({float(e.button.x), h - float(e.button.y)});
                Input::Device::SetMouseButton(MapButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL:
                Input::Device::AddScroll({e.wheel.preciseX, e.wheel.preciseY});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!e.key.repeat) Input::Device::SetKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                TextInput::Device::AddText(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                // Releases that happen while another window has the focus do not arrive here, so
                // without this a held key could stay down.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Device::CancelAll();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::Instance().SetFocused(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::Instance().SetFocused(true);
                // Minimised is the desktop's background: the game pauses as a phone app does.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::Instance().SetPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::Instance().SetPaused(false);
                break;
            default:
                break;
        }
    }
}

void SdlWindowBackend::Render(const DrawList& list) {
    if (!drawer_ || g_displayLost.load()) return;
    // Screen may have changed since the last poll; a second fit at the same size costs only the
    // comparison.
    FitLogicalSize();
    drawer_->Draw(list);
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
