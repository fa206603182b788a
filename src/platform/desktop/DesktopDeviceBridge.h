#pragma once
// The device bridge of a Linux desktop: available memory from /proc/meminfo, free space of the save
// folder (statvfs), the process's PSS from /proc/self/smaps_rollup, the allocator's counters
// (mallinfo2), the system's PRETTY_NAME from /etc/os-release, the build's version code. There is
// no per-app notification screen on a generic desktop, so opening it is a log line; ending the
// process is the engine's quit, so the saves are flushed on the way out.
#include <functional>
#include <string>

#include "platform/DeviceBridge.h"

namespace platform {

struct DesktopBridgeSources {
    std::string meminfo = "/proc/meminfo";
    std::string smapsRollup = "/proc/self/smaps_rollup";
    std::string osRelease = "/etc/os-release";
    // Empty: the engine's persistent data path.
    std::string saveFolder;
    // Empty: the engine's quit.
    std::function<void()> quit;
};

class DesktopDeviceBridge final : public IDeviceBridge {
public:
    DesktopDeviceBridge() = default;
    explicit DesktopDeviceBridge(DesktopBridgeSources sources) : sources_(std::move(sources)) {}

    BridgeAnswer<std::int64_t> GetAvailMemory() override;
    BridgeAnswer<std::int64_t> GetFreeDiskSpace() override;
    BridgeAnswer<std::int64_t> GetProcessPssMB() override;
    // The data size limit when one is set, else the machine's memory.
    BridgeAnswer<std::int64_t> GetMemoryInfo() override;
    BridgeAnswer<std::int64_t> GetLargeMemoryInfo() override { return GetMemoryInfo(); }
    BridgeAnswer<std::int64_t> GetUsedMemory() override;
    BridgeAnswer<std::string> GetAndroidVersion() override;
    BridgeAnswer<std::int32_t> GetVersionCode() override;
    BridgeDone OpenNotificationSetting() override;
    BridgeDone KillProcess() override;
    std::int64_t AllocatedBytes() override;
    std::int64_t ReservedBytes() override;

    static std::string VersionName();

private:
    DesktopBridgeSources sources_;
};

// Parsers of the files above, apart so that tests can give them text.
// The value of `field` ("MemAvailable") in a /proc/meminfo-style text, in kB.
BridgeAnswer<std::int64_t> ReadKbField(const std::string& text, const std::string& field);
// PRETTY_NAME of an os-release text, quotes and escapes removed.
BridgeAnswer<std::string> ReadPrettyName(const std::string& text);

}  // namespace platform
