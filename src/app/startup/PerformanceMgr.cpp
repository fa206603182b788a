/*
 * Rates the device from 0 (strongest) to 3 (weakest) and sets quality level, vertical sync and
 * render size from that rating. Start does this once, using the static rules, which work only from
 * the figures passed to them. A new render size is merely recorded by ChangeResolution; a hook at
 * the end of the frame applies it. Awake has to note the original screen size before that happens,
 * since TestChangeResolution switches back to it.
 */
#include "app/startup/PerformanceMgr.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/const/AppConst.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Screen.h"
#include "platform/DeviceInfo.h"

namespace tessavel {

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which plain char
// can hold for non-ASCII names.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Devices forced to tier 3, by model or device name, compared in lower case.
const std::vector<std::string>& ForceToLowDevices() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> names = {"LM-K410",
                                          "LGE LG K41S",
                                          "LM-K510",
                                          "LGE K51S",
                                          "SM-T387AA",
                                          "Samsung Galaxy Tab A 8",
                                          "Redmi 7",
                                          "ECNO KG5",
                                          "Tecno TECNO SPARK Go 2022",
                                          "A003SH",
                                          "Sharp AQUOS sense4 basic A003SH",
                                          "RMX2185",
                                          "realme C11",
                                          "Lenovo TB-X306F",
                                          "Lenovo X306F",
                                          "Lenovo Tab M10 HD"};
        for (std::string& name : names) name = Lower(name);
        return names;
    }();
    return list;
}

// Device codes forced to tier 2, compared exactly.
constexpr std::string_view kForceLowDeviceName[] = {"mdh15lm",  "mdh35lm",    "gtaslitelteatt", "gto",
                                                    "lavender", "TECNO-KG5m", "JeridB"};
// Graphics chips forced to tier 2, found anywhere in the chip's name as reported.
constexpr std::string_view kForceLowGpuName[] = {"GE8100",        "GE8300",     "GE8320",         "GE8322",
                                                 "ARM Mali T820", "Adreno 505", "Adreno (TM) 505"};

// The whole name must match, ignoring case; a longer name that merely starts with an entry is not
// forced. An empty name matches nothing.
bool ForcedToLow(const std::string& name) {
    if (name.empty()) return false;
    const auto& list = ForceToLowDevices();
    return std::find(list.begin(), list.end(), Lower(name)) != list.end();
}

// A whole number in `text`: digits, spaces around them allowed.
std::optional<int> WholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Callers pass one or two characters, so the value stays below 100.
        value = value * 10 + (c - '0');
    }
    return value;
}

// Tests a figure against a lower limit. A desktop-class machine's unreported figure (0) passes.
struct Limits {
    bool desktop;
    // On a phone an unreported 0 counts as below the limit, so one missing memory figure is enough
    // for tier 3.
    bool Below(int value, int limit) const { return !(desktop && value == 0) && value < limit; }
};

// Tests run from weakest to strongest, and one figure under its limit is enough to settle the
// tier. With ample other figures, a width of 720 gives 2, as it is under 722; a width of 1080 with
// 4000 of memory gives 1, as 4000 is under 4300. Screen width gets no desktop exemption.
int HardwareTier(const platform::IDeviceInfo& device, int screenWidth) {
    const Limits limits{device.IsDesktopClass()};
    const int memory = device.SystemMemorySize();
    const int frequency = device.ProcessorFrequency();
    const int cores = device.ProcessorCount();
    const int graphics = device.GraphicsMemorySize();
    if (screenWidth < 551 || limits.Below(memory, 2201) || limits.Below(frequency, 1701) ||
        limits.Below(graphics, 257))
        return 3;
    if (screenWidth < 722 || limits.Below(memory, 2701) || limits.Below(frequency, 1901) ||
        limits.Below(cores, 5) || limits.Below(graphics, 261))
        return 2;
    if (limits.Below(memory, 4300) || limits.Below(cores, 8) || limits.Below(frequency, 2000) ||
        limits.Below(graphics, 2048))
        return 1;
    return 0;
}

// The weak chips by family and generation; nothing when the chip is not one of them.
std::optional<int> ChipTier(const std::string& chipName) {
    const std::string g = Lower(chipName);
    if (Contains(g, "powervr")) {
        const size_t i = g.find("ge");
        if (i != std::string::npos && i > 0 && i + 2 < g.size()) {
            // Reads the single digit after "ge": "ge8320" gives 8 and so tier 3, while a 9 falls
            // through to the tests below.
            const auto generation = WholeNumber(std::string_view(g).substr(i + 2, 1));
            if (generation && *generation <= 8) return 3;
        }
        if (Contains(g, " g5")) return 3;
        if (Contains(g, " g6")) return 2;
        return std::nullopt;
    }
    if (Contains(g, "mali")) {
        for (std::string_view family : {"mali-4", "mali-t7", "mali-t8", "mali-g5", "mali-g31"})
            if (Contains(g, family)) return 2;
        return std::nullopt;
    }
    if (Contains(g, "adreno")) {
        if (Contains(g, "adreno 505")) return 2;
        size_t i = g.find("adreno 3");
        if (i == std::string::npos) i = g.find("adreno 4");
        if (i != std::string::npos && i > 0 && i + 9 < g.size()) {
            // Takes the two digits after the family digit: a model ending in 20 rates 2, one
            // ending in 30 is left to the caller's other tests.
            const auto model = WholeNumber(std::string_view(g).substr(i + 8, 2));
            if (model && *model <= 29) return 2;
        }
    }
    return std::nullopt;
}

}  // namespace

// The order decides the result. A listed model is 3 whatever its hardware; otherwise a hardware
// tier of 2 or 3 stands, and the later checks can only lower a device rated 0 or 1. The device
// name is therefore not looked up for a device already at 2.
int PerformanceMgr::RateDevice(const platform::IDeviceInfo& device, int screenWidth) {
    const int level = HardwareTier(device, screenWidth);
    if (ForcedToLow(device.DeviceModel())) return 3;
    if (level >= 2) return level;
    if (ForcedToLow(device.DeviceName())) return 3;

    // The chip family counts only when both memory figures are modest, and unreported zeros pass
    // this test too. A chip that is not recognised falls through to the fixed lists.
    if (device.GraphicsMemorySize() <= 2047 && device.SystemMemorySize() <= 4096)
        if (auto chip = ChipTier(device.GraphicsDeviceName())) return *chip;

    const std::string chip = device.GraphicsDeviceName();
    for (std::string_view name : kForceLowGpuName)
        if (!name.empty() && Contains(chip, name)) return 2;
    // A phone reports its build's device code here; a desktop has none, so its name stands in.
    const std::string code = device.DeviceName();
    if (!code.empty())
        for (std::string_view name : kForceLowDeviceName)
            if (code == name) return 2;
    return level;
}

// Yields just 0 or 2. Tiers 2 and 3 get 0 regardless of memory; tiers 0 and 1 need more than 3072,
// or a desktop that reports none, to get 2.
int PerformanceMgr::QualityLevelFor(int level, const platform::IDeviceInfo& device) {
    if (level >= 2) return 0;
    const int memory = device.SystemMemorySize();
    const bool unreported = memory == 0 && device.IsDesktopClass();
    return memory > 3072 || unreported ? 2 : 0;
}

// Tier 0 waits for one vertical blank, tier 1 for none, and the weaker tiers for two, which halves
// their top frame rate.
int PerformanceMgr::VSyncCountFor(int level) {
    return level == 0 ? 1 : level == 1 ? 0 : 2;
}

// Caps the width by tier and scales the height to keep the aspect, rounding down. A 1080x2340
// screen becomes 720x1560 at tier 2 and 540x1170 at tier 3. A screen narrower than the cap keeps
// its size, and tier 0 or a width of zero returns the input, which also avoids dividing by zero.
std::pair<int, int> PerformanceMgr::BestSize(int level, int screenWidth, int screenHeight) {
    if (level <= 0 || screenWidth <= 0) return {screenWidth, screenHeight};
    const int target = level >= 3 ? 540 : level == 2 ? 720 : 1080;
    const int width = std::min(screenWidth, target);
    // The product is formed in 64 bits so that large sizes cannot overflow before the division.
    const auto height = static_cast<int>(int64_t{width} * screenHeight / screenWidth);
    return {width, height};
}

std::string PerformanceMgr::Describe(int level, const platform::IDeviceInfo& device) {
    // The engine draws on the main thread, from textures addressed from the top row; shader
    // levels do not apply to its effects.
    return "level:" + std::to_string(level) +
           " systemMemorySize:" + std::to_string(device.SystemMemorySize()) +
           " processorType:" + device.ProcessorType() +
           " processorCount:" + std::to_string(device.ProcessorCount()) +
           " processorFrequency:" + std::to_string(device.ProcessorFrequency()) +
           " graphicsDeviceType:" + device.GraphicsDeviceType() +
           " graphicsDeviceName:" + device.GraphicsDeviceName() +
           " graphicsDeviceVendor:" + device.GraphicsDeviceVendor() +
           " graphicsDeviceVersion:" + device.GraphicsDeviceVersion() +
           " graphicsMemorySize:" + std::to_string(device.GraphicsMemorySize()) +
           " graphicsMultiThreaded:False graphicsShaderLevel:0 graphicsUVStartsAtTop:True";
}

void PerformanceMgr::Awake() {
    MonoSingleton<PerformanceMgr>::Awake();
    // A duplicate component records no size, and OnEnable gives it no hook.
    if (Instance() != this) return;
    defaultScreenWidth_ = engine::Screen::width();
    defaultScreenHeight_ = engine::Screen::height();
}

void PerformanceMgr::OnEnable() {
    if (Instance() != this || endOfFrameHook_) return;
    // The hook holds a checked reference, so a call after this component is gone does nothing.
    engine::Ref<PerformanceMgr> self(this);
    endOfFrameHook_ = engine::Application::Instance().AddFrameHook(engine::FramePhase::EndOfFrame, [self] {
        if (self) self->ApplyPendingResolution();
    });
}

void PerformanceMgr::OnDisable() {
    // Zero stands for no hook, so a repeated disable is harmless and a later enable can register
    // again.
    if (!endOfFrameHook_) return;
    engine::Application::Instance().RemoveFrameHook(endOfFrameHook_);
    endOfFrameHook_ = 0;
}

void PerformanceMgr::Start() {
    platform::IDeviceInfo& device = platform::Device::Current();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    level_ = RateDevice(device, width);
    if (AppConst::DebugMode) engine::Debug::LogError(Describe(level_, device));

    device.KeepScreenOn();
    // Starts from the current settings and changes two fields, so the others are applied back as
    // they were.
    platform::QualitySettings settings = device.Quality();
    settings.qualityLevel = QualityLevelFor(level_, device);
    settings.vSyncCount = VSyncCountFor(level_);
    device.ApplyQuality(settings);

    const auto [bestWidth, bestHeight] = BestSize(level_, width, height);
    // Tier 0 keeps the screen as it is, and no request is left pending.
    if (level_ != 0) ChangeResolution(bestWidth, bestHeight);
    bestScreenWidth_ = bestWidth;
    bestScreenHeight_ = bestHeight;
    if (AppConst::DebugMode)
        engine::Debug::LogError("render size level:" + std::to_string(defaultScreenWidth_) + "x" +
                                std::to_string(defaultScreenHeight_) + " " + std::to_string(level_) + " " +
                                std::to_string(bestScreenWidth_) + " " + std::to_string(bestScreenHeight_));
}

// Only stores the request. Several calls within one frame leave just the last one to be applied.
void PerformanceMgr::ChangeResolution(int width, int height) {
    width_ = width;
    height_ = height;
}

// Alternates between the two sizes: the first call asks for the original one, the next for the
// size chosen in Start.
void PerformanceMgr::TestChangeResolution() {
    if (!testChange_)
        ChangeResolution(defaultScreenWidth_, defaultScreenHeight_);
    else
        ChangeResolution(bestScreenWidth_, bestScreenHeight_);
    testChange_ = !testChange_;
}

void PerformanceMgr::ApplyPendingResolution() {
    // Zero on either side means nothing is pending. Clearing both after use makes each request
    // take effect once, not every frame.
    if (width_ < 1 || height_ < 1) return;
    engine::Screen::SetSize(width_, height_);
    width_ = height_ = 0;
}

}  // namespace tessavel
