#pragma once
// Adapts the game to the device when it starts: rates it on four tiers, 0 (strongest) to 3
// (weakest), from the screen width, memory, processor and graphics chip, with named devices and
// chips forced down; then sets the quality level, vertical sync and, for the weaker tiers, a
// smaller render size. The window keeps its size; the renderer scales the picture into it.
//
// On a desktop-class machine a figure the system does not report (0) passes its test: a phone
// that hides a figure is a weak phone, a desktop that hides one is not.
#include <string>
#include <utility>

#include "framework/Singleton.h"

namespace platform {
class IDeviceInfo;
}

namespace tessavel {

class PerformanceMgr final : public MonoSingleton<PerformanceMgr> {
public:
    // The tier of `device` with a screen `screenWidth` pixels wide.
    static int RateDevice(const platform::IDeviceInfo& device, int screenWidth);
    // The engine's quality level and the refreshes per frame for a tier.
    static int QualityLevelFor(int level, const platform::IDeviceInfo& device);
    static int VSyncCountFor(int level);
    // The render size for a tier on a screen of the given size (tier 0 keeps it).
    static std::pair<int, int> BestSize(int level, int screenWidth, int screenHeight);
    // The tier, the figures and the names it was rated from, on one line.
    static std::string Describe(int level, const platform::IDeviceInfo& device);

    // Asks for a render size; it is set at the end of the frame. Sizes below 1 ask for nothing.
    void ChangeResolution(int width, int height);
    // The developer toggle: the size at start, then the tier's size, and so on.
    void TestChangeResolution();

    int level() const { return level_; }
    int defaultScreenWidth() const { return defaultScreenWidth_; }
    int defaultScreenHeight() const { return defaultScreenHeight_; }
    int bestScreenWidth() const { return bestScreenWidth_; }
    int bestScreenHeight() const { return bestScreenHeight_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ApplyPendingResolution();

    int level_ = 0;
    int defaultScreenWidth_ = 0, defaultScreenHeight_ = 0;
    int bestScreenWidth_ = 0, bestScreenHeight_ = 0;
    int width_ = 0, height_ = 0;
    bool testChange_ = false;
    int endOfFrameHook_ = 0;
};

}  // namespace tessavel
