#pragma once
// What the game asks of the device: memory, processor, graphics device, model, network
// reachability and the quality settings it applies at start. A phone build brings its own implementation; the
// desktop one reads the machine it runs on.
#include <cstdint>
#include <string>
#include <utility>

namespace platform {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

struct QualitySettings {
    int targetFrameRate = 60;
    // Multisample count; 0 is off.
    int antiAliasing = 2;
    float resolutionScalingFixedDPIFactor = 1.0f;
    // Megabytes.
    int asyncUploadBufferSize = 16;
    bool asyncUploadPersistentBuffer = true;
    // The engine's quality level (0 lowest).
    int qualityLevel = 2;
    // Screen refreshes per presented frame; 0 is off.
    int vSyncCount = 1;
};

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    // Megabytes.
    virtual int SystemMemorySize() const = 0;
    virtual int GraphicsMemorySize() const = 0;
    virtual std::string ProcessorType() const = 0;
    // The figures below answer 0 or the empty text when the device does not report them.
    virtual int ProcessorCount() const { return 0; }
    // Megahertz.
    virtual int ProcessorFrequency() const { return 0; }
    virtual std::string GraphicsDeviceName() const { return {}; }
    virtual std::string GraphicsDeviceVendor() const { return {}; }
    virtual std::string GraphicsDeviceVersion() const { return {}; }
    virtual std::string GraphicsDeviceType() const { return {}; }
    // The maker's model name and the name the owner gave the device.
    virtual std::string DeviceModel() const { return {}; }
    virtual std::string DeviceName() const { return {}; }
    // Keeps the screen from dimming or locking while the game runs.
    virtual void KeepScreenOn() {}
    // A desktop or laptop class machine rather than a phone or tablet.
    virtual bool IsDesktopClass() const = 0;
    virtual NetworkReachability InternetReachability() const = 0;
    virtual const QualitySettings& Quality() const = 0;
    virtual void ApplyQuality(const QualitySettings& settings) = 0;
};

class DesktopDeviceInfo : public IDeviceInfo {
public:
    // `root` is where /sys and /proc are read from; tests point it at a folder of their own.
    explicit DesktopDeviceInfo(std::string root = "/") : root_(std::move(root)) {}

    int SystemMemorySize() const override;
    // Dedicated video memory when the driver reports it; otherwise half the system memory, which
    // an integrated GPU may borrow.
    int GraphicsMemorySize() const override;
    // The machine architecture, then the CPU model ("x86_64 AMD Ryzen 7 ...").
    std::string ProcessorType() const override;
    // Online processors.
    int ProcessorCount() const override;
    // The highest frequency cpufreq reports for processor 0, else the "cpu MHz" of /proc/cpuinfo.
    int ProcessorFrequency() const override;
    // The DRM driver of the first graphics card ("amdgpu", "i915"), empty without one.
    std::string GraphicsDeviceName() const override;
    // The card's PCI vendor by name, or its id when unknown.
    std::string GraphicsDeviceVendor() const override;
    // The SDL version the renderer comes from.
    std::string GraphicsDeviceVersion() const override;
    // The render driver SDL picks first ("opengl", "software").
    std::string GraphicsDeviceType() const override;
    // The DMI product name.
    std::string DeviceModel() const override;
    // The host name.
    std::string DeviceName() const override;
    // SDL's screen-saver switch; takes effect once a window is open.
    void KeepScreenOn() override;
    bool IsDesktopClass() const override { return true; }
    // Reachable when any interface other than loopback is up with an address.
    NetworkReachability InternetReachability() const override;
    const QualitySettings& Quality() const override { return quality_; }
    // Sets the engine's target frame rate; the renderer reads the rest.
    void ApplyQuality(const QualitySettings& settings) override;

private:
    std::string Path(const char* absolute) const;
    // The first card under /sys/class/drm with a device driver, or empty.
    std::string FirstCard() const;

    std::string root_;
    QualitySettings quality_;
};

// The device the game runs on: the desktop implementation unless a test or a port installs another.
class Device {
public:
    static IDeviceInfo& Current();
    // Null restores the desktop implementation. The caller keeps `device` alive while installed.
    static void Install(IDeviceInfo* device);
};

}  // namespace platform
