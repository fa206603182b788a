#pragma once
// Whether the device is a known low-end model: its model name contains one of a list of models,
// built in and replaced by the remote configuration's "SpecialDevices". The answer is worked out
// again on each call until the remote list has come; the first call after that fixes it. Once
// low-end, always low-end for the process.
#include <string>
#include <string_view>
#include <vector>

namespace tessavel {

class DeviceHelper {
public:
    // The remote list: model names separated by commas. Parts are trimmed and empty ones dropped;
    // a value without any name keeps the list as it is.
    static void ParseDevices(std::string_view devices);
    static bool IsLowEndDevice();

    static const std::vector<std::string>& SpecialDeviceModels() { return Models(); }
    static bool ReceivedRemoteList() { return receiveData_; }

    // Test support: the built-in list, nothing received, no answer.
    static void ResetForTests();

private:
    static std::vector<std::string> BuiltInModels();
    static std::vector<std::string>& Models();

    static inline bool receiveData_ = false;
    static inline bool initOver_ = false;
    static inline bool isLowDevice_ = false;
};

}  // namespace tessavel
