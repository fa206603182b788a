/*
 * Checks the desktop device against the real machine, the effect of applied quality settings on
 * the application, and the replacement of the current device. The last two touch state shared by
 * the process, so each puts it back before it ends.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <string>

#include "engine/core/Application.h"
#include "platform/DeviceInfo.h"

namespace {

TEST(DesktopDeviceInfoTest, ReadsTheMachineItRunsOn) {
    platform::DesktopDeviceInfo device;
    // Widening before multiplying keeps the product from overflowing where long has 32 bits. The
    // result is in whole mebibytes: 4194304 pages of 4096 bytes give 16384.
    const long long physical = static_cast<long long>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE) / (1024 * 1024);
    EXPECT_EQ(device.SystemMemorySize(), physical);
    EXPECT_GT(device.GraphicsMemorySize(), 0);
    utsname name{};
    ASSERT_EQ(uname(&name), 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(device.ProcessorType().rfind(name.machine, 0), 0u) << device.ProcessorType();
    EXPECT_TRUE(device.IsDesktopClass());
}

TEST(DesktopDeviceInfoTest, AppliedQualitySetsTheFrameRate) {
    auto& app = engine::Application::Instance();
    const int previous = app.targetFrameRate();
    platform::DesktopDeviceInfo device;
    platform::QualitySettings settings;
    settings.targetFrameRate = 30;
    settings.antiAliasing = 0;
    device.ApplyQuality(settings);
    EXPECT_EQ(app.targetFrameRate(), 30);
    EXPECT_EQ(device.Quality().antiAliasing, 0);
    app.SetTargetFrameRate(previous);
}

TEST(DeviceTest, AnInstalledDeviceAnswersUntilRemoved) {
    struct Offline : platform::DesktopDeviceInfo {
        platform::NetworkReachability InternetReachability() const override {
            return platform::NetworkReachability::NotReachable;
        }
        bool IsDesktopClass() const override { return false; }
    } offline;
    EXPECT_TRUE(platform::Device::Current().IsDesktopClass());
    // Install takes the address of a local object, so it has to be removed before the test
    // returns.
    platform::Device::Install(&offline);
    EXPECT_EQ(&platform::Device::Current(), &offline);
    EXPECT_FALSE(platform::Device::Current().IsDesktopClass());
    platform::Device::Install(nullptr);
    EXPECT_TRUE(platform::Device::Current().IsDesktopClass());
}

}  // namespace
