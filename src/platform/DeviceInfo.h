#pragma once
// What the game asks of the device: memory, processor, graphics memory, network reachability and
// the quality settings it applies at start. A phone build brings its own implementation; the
// desktop one reads the machine it runs on.
#include <cstdint>
#include <string>

namespace platform {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

struct QualitySettings {
    int targetFrameRate = 60;
    // Multisample count; 0 is off.
    int antiAliasing = 2;
    float resolutionScalingFixedDPIFactor = 1.0f;
    // Megabytes.
    int asyncUploadBufferSize = 16;
    bool asyncUploadPersistentBuffer = true;
};

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    // Megabytes.
    virtual int SystemMemorySize() const = 0;
    virtual int GraphicsMemorySize() const = 0;
    virtual std::string ProcessorType() const = 0;
    // A desktop or laptop class machine rather than a phone or tablet.
    virtual bool IsDesktopClass() const = 0;
    virtual NetworkReachability InternetReachability() const = 0;
    virtual const QualitySettings& Quality() const = 0;
    virtual void ApplyQuality(const QualitySettings& settings) = 0;
};

class DesktopDeviceInfo : public IDeviceInfo {
public:
    int SystemMemorySize() const override;
    // Dedicated video memory when the driver reports it; otherwise half the system memory, which
    // an integrated GPU may borrow.
    int GraphicsMemorySize() const override;
    // The machine architecture, then the CPU model ("x86_64 AMD Ryzen 7 ...").
    std::string ProcessorType() const override;
    bool IsDesktopClass() const override { return true; }
    // Reachable when any interface other than loopback is up with an address.
    NetworkReachability InternetReachability() const override;
    const QualitySettings& Quality() const override { return quality_; }
    // Sets the engine's target frame rate; the renderer reads the rest.
    void ApplyQuality(const QualitySettings& settings) override;

private:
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
