#pragma once
// The device's side of the game's device queries: memory, storage, system name, version code, the
// notification settings screen and the end of the process. Each call answers a value or why it has
// none; the caller picks its own fallback. A phone build brings its own bridge; the desktop one is
// in platform/desktop. Nothing here throws.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace platform {

template <class T>
struct BridgeAnswer {
    std::optional<T> value;
    std::string error;  // why there is no value

    static BridgeAnswer Ok(T v) { return {std::move(v), {}}; }
    static BridgeAnswer Fail(std::string why) { return {std::nullopt, std::move(why)}; }
};

// The answer of a call that returns nothing: empty error is success.
struct BridgeDone {
    std::string error;
    bool ok() const { return error.empty(); }
};

class IDeviceBridge {
public:
    virtual ~IDeviceBridge() = default;
    // Memory the device still has available, MB.
    virtual BridgeAnswer<std::int64_t> GetAvailMemory() = 0;
    // Free space of the save folder's file system, MB.
    virtual BridgeAnswer<std::int64_t> GetFreeDiskSpace() = 0;
    // The process's proportional set size, MB. Also asked on a worker thread, beside the main
    // thread's calls (GameTools::GetProcessPssMBOffMain).
    virtual BridgeAnswer<std::int64_t> GetProcessPssMB() = 0;
    // The largest heap the process may take, bytes; then the same with the large-heap option.
    virtual BridgeAnswer<std::int64_t> GetMemoryInfo() = 0;
    virtual BridgeAnswer<std::int64_t> GetLargeMemoryInfo() = 0;
    // Heap already taken from the system, bytes.
    virtual BridgeAnswer<std::int64_t> GetUsedMemory() = 0;
    // The operating system's release name.
    virtual BridgeAnswer<std::string> GetAndroidVersion() = 0;
    virtual BridgeAnswer<std::int32_t> GetVersionCode() = 0;
    virtual BridgeDone OpenNotificationSetting() = 0;
    virtual BridgeDone KillProcess() = 0;
    // The allocator's counters, bytes: in use by the program, and taken from the system.
    virtual std::int64_t AllocatedBytes() = 0;
    virtual std::int64_t ReservedBytes() = 0;
};

// No bridge: every query fails, the counters read 0.
class NoDeviceBridge final : public IDeviceBridge {
public:
    BridgeAnswer<std::int64_t> GetAvailMemory() override { return Missing<std::int64_t>(); }
    BridgeAnswer<std::int64_t> GetFreeDiskSpace() override { return Missing<std::int64_t>(); }
    BridgeAnswer<std::int64_t> GetProcessPssMB() override { return Missing<std::int64_t>(); }
    BridgeAnswer<std::int64_t> GetMemoryInfo() override { return Missing<std::int64_t>(); }
    BridgeAnswer<std::int64_t> GetLargeMemoryInfo() override { return Missing<std::int64_t>(); }
    BridgeAnswer<std::int64_t> GetUsedMemory() override { return Missing<std::int64_t>(); }
    BridgeAnswer<std::string> GetAndroidVersion() override { return Missing<std::string>(); }
    BridgeAnswer<std::int32_t> GetVersionCode() override { return Missing<std::int32_t>(); }
    BridgeDone OpenNotificationSetting() override { return {kMissing}; }
    BridgeDone KillProcess() override { return {kMissing}; }
    std::int64_t AllocatedBytes() override { return 0; }
    std::int64_t ReservedBytes() override { return 0; }

private:
    static constexpr const char* kMissing = "no device bridge installed";
    template <class T>
    static BridgeAnswer<T> Missing() {
        return BridgeAnswer<T>::Fail(kMissing);
    }
};

class DeviceBridge {
public:
    // The installed bridge, or a NoDeviceBridge.
    static IDeviceBridge& Current();
    // Null restores the empty bridge. The caller keeps `bridge` alive while installed.
    static void Install(IDeviceBridge* bridge);
};

}  // namespace platform
