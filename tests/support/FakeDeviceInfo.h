#pragma once
// A device whose figures a test sets, recording what the game applies to it. The defaults are an
// office desktop with 4 GB of memory and 2 GB of graphics memory that reports nothing else.
#include <string>

#include "platform/DeviceInfo.h"

namespace platform::testing {

struct DeviceFigures {
    int memory = 4096;
    int graphics = 2048;
    std::string processor = "x86_64 Test CPU";
    int cores = 0;
    int frequency = 0;
    std::string chip;
    std::string model;
    std::string name;
    bool desktop = true;
    NetworkReachability reach = NetworkReachability::NotReachable;
};

class FakeDeviceInfo : public IDeviceInfo {
public:
    DeviceFigures f;
    QualitySettings applied;
    int keptOn = 0;

    int SystemMemorySize() const override { return f.memory; }
    int GraphicsMemorySize() const override { return f.graphics; }
    std::string ProcessorType() const override { return f.processor; }
    int ProcessorCount() const override { return f.cores; }
    int ProcessorFrequency() const override { return f.frequency; }
    std::string GraphicsDeviceName() const override { return f.chip; }
    std::string DeviceModel() const override { return f.model; }
    std::string DeviceName() const override { return f.name; }
    void KeepScreenOn() override { ++keptOn; }
    bool IsDesktopClass() const override { return f.desktop; }
    NetworkReachability InternetReachability() const override { return f.reach; }
    const QualitySettings& Quality() const override { return applied; }
    void ApplyQuality(const QualitySettings& s) override { applied = s; }
};

}  // namespace platform::testing
