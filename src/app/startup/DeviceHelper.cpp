/*
 * Decides whether the device's model name contains an entry of a list of low-end models, ignoring
 * case. ParseDevices swaps the list and marks the remote one as received; IsLowEndDevice reads
 * both and stores its answer in static fields.
 */
#include "app/startup/DeviceHelper.h"

#include <algorithm>
#include <cctype>

#include "base/const/AppConst.h"
#include "framework/LogUtility.h"
#include "platform/DeviceInfo.h"

namespace tessavel {

namespace {

// The unsigned char matters: tolower is undefined for negative values, which a plain char can
// hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<std::string> DeviceHelper::BuiltInModels() {
    return {"moto e13",         "TECNO BG6m",       "GFY-LX3",          "GFY-LX2",
            "GFY-LX2P",         "Infinix X6525D",   "Lenovo TB-X306F",  "Lenovo X606F",
            "Lenovo X606X",     "Samsung SM-A022F", "Samsung SM-A022M", "Samsung SM-A022G",
            "Samsung SM-M022F", "Samsung SM-M022G", "Samsung SM-M022M"};
}

// The list is built on first use and returned by reference, so that assigning to the result
// replaces it for later calls.
std::vector<std::string>& DeviceHelper::Models() {
    static std::vector<std::string> models = BuiltInModels();
    return models;
}

void DeviceHelper::ParseDevices(std::string_view devices) {
    if (AppConst::LogOpen) LogUtility::Log("devices received => " + std::string(devices));
    // An empty part would be contained in every model name and make every device low-end.
    std::vector<std::string> models;
    size_t start = 0;
    // Traced on "a, ,a,b": the blank part and the second "a" are dropped, leaving a and b. The
    // bound is inclusive, so an empty text makes one pass with an empty part.
    while (start <= devices.size()) {
        size_t comma = devices.find(',', start);
        if (comma == std::string_view::npos) comma = devices.size();
        const std::string_view part = Trim(devices.substr(start, comma - start));
        if (!part.empty() && std::find(models.begin(), models.end(), part) == models.end())
            models.emplace_back(part);
        start = comma + 1;
    }
    if (!models.empty()) Models() = std::move(models);
    receiveData_ = true;
}

bool DeviceHelper::IsLowEndDevice() {
    // ParseDevices does not clear initOver_, so a second remote list is stored but no longer
    // changes the answer.
    if (initOver_ && receiveData_) {
        if (AppConst::LogOpen)
            LogUtility::Log(std::string("stored low-end answer => ") + (isLowDevice_ ? "True" : "False"));
        return isLowDevice_;
    }
    const std::string model = Lower(platform::Device::Current().DeviceModel());
    for (const std::string& entry : Models()) {
        // A part of the name is enough: the entry "GFY-LX2" also matches a device called
        // "gfy-lx2p".
        if (model.find(Lower(entry)) != std::string::npos) {
            isLowDevice_ = true;
            break;
        }
    }
    if (receiveData_) initOver_ = true;
    if (AppConst::LogOpen)
        LogUtility::Log(std::string("low-end device => ") + (isLowDevice_ ? "True" : "False"));
    return isLowDevice_;
}

void DeviceHelper::ResetForTests() {
    Models() = BuiltInModels();
    receiveData_ = false;
    initOver_ = false;
    isLowDevice_ = false;
}

}  // namespace tessavel
