#include "platform/DeviceInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"

namespace platform {

namespace {
IDeviceInfo*& Installed() {
    static IDeviceInfo* device = nullptr;
    return device;
}
}  // namespace

int DesktopDeviceInfo::SystemMemorySize() const {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

int DesktopDeviceInfo::GraphicsMemorySize() const {
    std::error_code ec;
    int64_t best = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/drm", ec)) {
        std::ifstream in(entry.path() / "device" / "mem_info_vram_total");
        int64_t bytes = 0;
        if (in >> bytes && bytes > best) best = bytes;
    }
    if (best > 0) return static_cast<int>(best / (1024 * 1024));
    return SystemMemorySize() / 2;
}

std::string DesktopDeviceInfo::ProcessorType() const {
    std::string type;
    utsname name{};
    if (uname(&name) == 0) type = name.machine;
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon != std::string::npos) type += " " + line.substr(line.find_first_not_of(' ', colon + 1));
        break;
    }
    return type;
}

NetworkReachability DesktopDeviceInfo::InternetReachability() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(it->ifa_flags & IFF_UP) || !(it->ifa_flags & IFF_RUNNING)) continue;
        const int family = it->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void DesktopDeviceInfo::ApplyQuality(const QualitySettings& settings) {
    quality_ = settings;
    engine::Application::Instance().SetTargetFrameRate(settings.targetFrameRate);
}

IDeviceInfo& Device::Current() {
    static DesktopDeviceInfo desktop;
    IDeviceInfo* device = Installed();
    return device ? *device : desktop;
}

void Device::Install(IDeviceInfo* device) { Installed() = device; }

}  // namespace platform
