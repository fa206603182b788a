#pragma once
// The device's vibration. A phone build brings its own implementation; on the desktop the first
// game controller rumbles, and without one each request is logged and counted.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A waveform: steps of `timings` milliseconds, each at the amplitude of the same index (0 is off,
// 255 full strength). Played once.
struct HapticPattern {
    std::vector<int64_t> timings;
    std::vector<int> amplitudes;
};

enum class HapticPreset { MediumImpact };

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Vibrate(const HapticPattern& pattern) = 0;
    virtual void Play(HapticPreset preset) = 0;
};

// What a pattern asks of a single motor: how long it runs (the steps with an amplitude above 0)
// and how hard (the strongest of those steps, 0 to 1).
struct Rumble {
    int64_t milliseconds = 0;
    float strength = 0.0f;
};
Rumble RumbleFor(const HapticPattern& pattern);
// The medium-impact preset as a rumble: a 20 ms pulse at half strength.
Rumble RumbleFor(HapticPreset preset);

class DesktopHaptics : public IHaptics {
public:
    // Without `useControllers` no controller is looked for: every request is logged and counted.
    explicit DesktopHaptics(bool useControllers = true) : useControllers_(useControllers) {}
    ~DesktopHaptics() override;
    DesktopHaptics(const DesktopHaptics&) = delete;
    DesktopHaptics& operator=(const DesktopHaptics&) = delete;

    void Vibrate(const HapticPattern& pattern) override;
    void Play(HapticPreset preset) override;

    // Requests that found no controller to rumble.
    int unplayedRequests() const { return unplayed_; }

private:
    void Start(const Rumble& rumble, const std::string& what);
    // The open controller, opening the first one SDL finds when none is; null without one.
    void* Controller();

    bool useControllers_;
    bool subsystem_ = false;
    void* controller_ = nullptr;
    int unplayed_ = 0;
};

// The haptics the game uses: the desktop implementation unless a test or a port installs another.
class Haptics {
public:
    static IHaptics& Current();
    // Null restores the desktop implementation. The caller keeps `haptics` alive while installed.
    static void Install(IHaptics* haptics);
};

}  // namespace platform
