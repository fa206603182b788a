/*
 * Reduces a vibration request to one duration and one strength, then tries it on a game
 * controller. Vibrate and Play both convert their input with RumbleFor and hand the result to
 * Start, which asks Controller for a device and counts the request when nothing rumbled. The
 * controller is looked for at the first request that needs it and kept open for later ones.
 */
#include "platform/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace platform {

namespace {
IHaptics*& Installed() {
    static IHaptics* haptics = nullptr;
    return haptics;
}

// SDL takes the duration as 32 bits; nothing the game plays comes near a second.
constexpr int64_t kLongestRumbleMs = 10000;
}  // namespace

// Pauses are dropped, not played: timings {0, 50, 100, 50} with amplitudes {0, 128, 0, 255} give
// 100 ms at strength 1.0. A step without an amplitude counts as off.
Rumble RumbleFor(const HapticPattern& pattern) {
    Rumble rumble;
    for (size_t i = 0; i < pattern.timings.size(); ++i) {
        const int amplitude = i < pattern.amplitudes.size() ? pattern.amplitudes[i] : 0;
        if (amplitude <= 0 || pattern.timings[i] <= 0) continue;
        rumble.milliseconds += pattern.timings[i];
        rumble.strength = std::max(rumble.strength, std::min(amplitude, 255) / 255.0f);
    }
    rumble.milliseconds = std::min(rumble.milliseconds, kLongestRumbleMs);
    return rumble;
}

Rumble RumbleFor(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::MediumImpact:
            return {20, 0.5f};
    }
    return {};
}

DesktopHaptics::~DesktopHaptics() {
    // After SDL_Quit (the desktop instance outlives main) SDL has closed the controller itself.
    if (!subsystem_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // The controller is closed before the subsystem it belongs to is released.
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopHaptics::Vibrate(const HapticPattern& pattern) {
    Start(RumbleFor(pattern), "pattern");
}

void DesktopHaptics::Play(HapticPreset preset) {
    Start(RumbleFor(preset), "medium impact");
}

void DesktopHaptics::Start(const Rumble& rumble, const std::string& what) {
    // An empty request, such as a pattern with every step off, is neither logged nor counted.
    if (rumble.milliseconds <= 0 || rumble.strength <= 0.0f) return;
    if (auto* controller = static_cast<SDL_GameController*>(Controller())) {
        // Scales 0 to 1 onto SDL's 16-bit range: 0.5 becomes 32768. Both motors get the same
        // value.
        const auto motor = static_cast<Uint16>(std::lround(rumble.strength * 0xFFFF));
        if (SDL_GameControllerRumble(controller, motor, motor, static_cast<Uint32>(rumble.milliseconds)) == 0)
            return;
    }
    ++unplayed_;
    engine::Debug::Log("vibration (no controller): " + what + " " + std::to_string(rumble.milliseconds) +
                       " ms at " + std::to_string(std::lround(rumble.strength * 100)) + "%");
}

void* DesktopHaptics::Controller() {
    if (!useControllers_) return nullptr;
    // A controller unplugged since the last request is closed here, and the search below runs in
    // the same call.
    if (controller_) {
        auto* open = static_cast<SDL_GameController*>(controller_);
        if (SDL_GameControllerGetAttached(open)) return open;
        SDL_GameControllerClose(open);
        controller_ = nullptr;
    }
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            useControllers_ = false;  // no joystick support here: stop asking
            return nullptr;
        }
        subsystem_ = true;
    }
    // Refreshes SDL's view of the devices before they are counted.
    SDL_GameControllerUpdate();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joysticks SDL has no controller mapping for are passed over, and one that fails to open
        // leaves the loop trying the next.
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* opened = SDL_GameControllerOpen(i)) {
            controller_ = opened;
            break;
        }
    }
    return controller_;
}

IHaptics& Haptics::Current() {
    static DesktopHaptics desktop;
    IHaptics* haptics = Installed();
    return haptics ? *haptics : desktop;
}

void Haptics::Install(IHaptics* haptics) {
    Installed() = haptics;
}

}  // namespace platform
