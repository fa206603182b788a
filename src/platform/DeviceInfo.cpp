/*
 * Answers device queries on a Linux desktop from sysfs, procfs, system calls and SDL, with zero or
 * empty text for most values that cannot be read. File lookups go through Path, which puts them
 * under root_, so a different root redirects them all together. The graphics name and vendor both
 * start from FirstCard and therefore describe the same card. Device hands out an installed
 * replacement, or the desktop object when there is none.
 */
#include "platform/DeviceInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"

namespace platform {

namespace {
// Returns a reference to the pointer, so Install assigns through it. Being local to the function,
// it is ready even if called during static initialisation.
IDeviceInfo*& Installed() {
    static IDeviceInfo* device = nullptr;
    return device;
}

std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    // Trailing blanks and a carriage return would defeat exact comparisons and full-length number
    // parsing in the callers. A missing file simply gives empty text.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// The text after "key<spaces>:" on the first line of /proc/cpuinfo that starts with the key.
std::string CpuInfoField(const std::filesystem::path& cpuinfo, const std::string& key) {
    std::ifstream in(cpuinfo);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        const auto colon = line.find(':');
        // Only blanks may stand between key and colon, so the key "cpu" does not match the line
        // "cpu MHz : 2400".
        if (colon == std::string::npos || line.find_first_not_of(" \t", key.size()) != colon) continue;
        const auto start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}
}  // namespace

std::string DesktopDeviceInfo::Path(const char* absolute) const {
    // Skips the leading slash, because joining an absolute path would discard root_. With root_
    // "/tmp/x", "/proc/cpuinfo" becomes "/tmp/x/proc/cpuinfo". The argument must begin with a
    // slash.
    return (std::filesystem::path(root_) / (absolute + 1)).string();
}

std::string DesktopDeviceInfo::FirstCard() const {
    std::error_code ec;
    std::string best;
    for (const auto& entry : std::filesystem::directory_iterator(Path("/sys/class/drm"), ec)) {
        const std::string name = entry.path().filename().string();
        // "card0" rather than its connectors ("card0-HDMI-A-1") or render nodes.
        if (name.rfind("card", 0) != 0 || name.find('-') != std::string::npos) continue;
        std::error_code linkError;
        // A card without a bound driver has nothing to name, so it is passed over.
        if (!std::filesystem::exists(entry.path() / "device" / "driver", linkError)) continue;
        // Directory order is unspecified; taking the lowest name in text order keeps the choice
        // stable between calls.
        if (best.empty() || name < best) best = name;
    }
    return best.empty() ? best : (std::filesystem::path(Path("/sys/class/drm")) / best).string();
}

int DesktopDeviceInfo::SystemMemorySize() const {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, since the byte count can exceed a 32-bit long. For example,
    // 4194304 pages of 4096 bytes give 16384 MB.
    return static_cast<int>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

int DesktopDeviceInfo::GraphicsMemorySize() const {
    std::error_code ec;
    int64_t best = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Path("/sys/class/drm"), ec)) {
        std::ifstream in(entry.path() / "device" / "mem_info_vram_total");
        int64_t bytes = 0;
        // Entries without this file fail the read and are skipped; with several cards the largest
        // memory wins.
        if (in >> bytes && bytes > best) best = bytes;
    }
    if (best > 0) return static_cast<int>(best / (1024 * 1024));
    // No card reported its own memory, so half of the system's is the estimate.
    return SystemMemorySize() / 2;
}

std::string DesktopDeviceInfo::ProcessorType() const {
    std::string type;
    utsname name{};
    if (uname(&name) == 0) type = name.machine;
    std::ifstream cpuinfo(Path("/proc/cpuinfo"));
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon != std::string::npos) type += " " + line.substr(line.find_first_not_of(' ', colon + 1));
        break;
    }
    return type;
}

int DesktopDeviceInfo::ProcessorCount() const {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 0;
}

int DesktopDeviceInfo::ProcessorFrequency() const {
    // Kilohertz in sysfs; megahertz with a fraction in /proc/cpuinfo.
    const std::string sysfs = FirstLine(Path("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    long long khz = 0;
    const char* end = sysfs.data() + sysfs.size();
    // The whole line must be a number of at least 1000 kHz, so the result is never 0; 3600000
    // gives 3600. Anything else, including empty text, falls through to cpuinfo.
    if (auto [ptr, ec] = std::from_chars(sysfs.data(), end, khz);
        ec == std::errc() && ptr == end && khz >= 1000)
        return static_cast<int>(std::min<long long>(khz / 1000, 1000000));
    const std::string field = CpuInfoField(Path("/proc/cpuinfo"), "cpu MHz");
    double mhz = 0;
    // The range check keeps the cast to int defined. The fraction is dropped, so "2899.998" gives
    // 2899.
    if (auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), mhz);
        ec == std::errc() && std::isfinite(mhz) && mhz >= 1.0 && mhz < 1e6)
        return static_cast<int>(mhz);
    return 0;
}

std::string DesktopDeviceInfo::GraphicsDeviceName() const {
    const std::string card = FirstCard();
    if (card.empty()) return {};
    std::error_code ec;
    // The link's target ends in the driver's name, so "../../bus/pci/drivers/i915" yields "i915".
    const auto driver = std::filesystem::read_symlink(std::filesystem::path(card) / "device" / "driver", ec);
    return ec ? std::string() : driver.filename().string();
}

std::string DesktopDeviceInfo::GraphicsDeviceVendor() const {
    const std::string card = FirstCard();
    if (card.empty()) return {};
    std::string id = FirstLine(std::filesystem::path(card) / "device" / "vendor");
    // Lower case lets "0x10DE" match below. The unsigned cast is needed because tolower is
    // undefined for negative char values.
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (id == "0x8086") return "Intel";
    if (id == "0x1002") return "AMD";
    if (id == "0x10de") return "NVIDIA";
    if (id == "0x1af4") return "Red Hat";
    // An unlisted vendor is answered as its raw id, or as empty text when the file could not be
    // read.
    return id;
}

std::string DesktopDeviceInfo::GraphicsDeviceVersion() const {
    SDL_version linked{};
    // Asks the library loaded at run time, which may differ from the headers compiled against.
    SDL_GetVersion(&linked);
    return "SDL " + std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
           std::to_string(linked.patch);
}

std::string DesktopDeviceInfo::GraphicsDeviceType() const {
    SDL_RendererInfo info{};
    // Describes the first driver SDL lists, which needs no window but need not be the one a
    // renderer is using.
    if (SDL_GetNumRenderDrivers() < 1 || SDL_GetRenderDriverInfo(0, &info) != 0 || !info.name) return {};
    return info.name;
}

std::string DesktopDeviceInfo::DeviceModel() const {
    return FirstLine(Path("/sys/class/dmi/id/product_name"));
}

std::string DesktopDeviceInfo::DeviceName() const {
    char name[256] = {};
    // The last byte is held back because a truncated host name may come without a terminator.
    if (gethostname(name, sizeof(name) - 1) != 0) return {};
    return name;
}

void DesktopDeviceInfo::KeepScreenOn() {
    SDL_DisableScreenSaver();
}

NetworkReachability DesktopDeviceInfo::InternetReachability() const {
    ifaddrs* list = nullptr;
    // Judges by local interfaces alone; nothing is sent, so a connected network without internet
    // still counts as reachable.
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read.
        if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(it->ifa_flags & IFF_UP) || !(it->ifa_flags & IFF_RUNNING)) continue;
        // Other families, such as link-layer entries, do not show that the interface has an IP
        // address.
        const int family = it->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void DesktopDeviceInfo::ApplyQuality(const QualitySettings& settings) {
    // The settings are kept whole, but only the frame rate is passed to the engine here.
    quality_ = settings;
    engine::Application::Instance().SetTargetFrameRate(settings.targetFrameRate);
}

IDeviceInfo& Device::Current() {
    static DesktopDeviceInfo desktop;
    IDeviceInfo* device = Installed();
    return device ? *device : desktop;
}

void Device::Install(IDeviceInfo* device) {
    Installed() = device;
}

}  // namespace platform
