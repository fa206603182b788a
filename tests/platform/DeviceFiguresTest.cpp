/*
 * Checks the hardware figures the desktop device reports, mostly against a made-up machine. A test
 * writes small files and links under a temporary folder, then asks for a device rooted there, so
 * the results do not depend on the real hardware. The last test uses a device without that root
 * and compares it with what the running system says.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"
#include "platform/DeviceInfo.h"

namespace {

namespace fs = std::filesystem;

// A machine's /sys and /proc laid out under a temporary folder.
class FakeMachine {
public:
    // The path must be relative: joining a path that starts with a slash would discard the
    // temporary folder and write to the real one.
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = fs::path(dir_.path()) / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A graphics card with its driver, as the kernel links it.
    void Card(const std::string& card, const std::string& driver, const std::string& vendor) {
        const fs::path device = fs::path(dir_.path()) / "sys/class/drm" / card / "device";
        fs::create_directories(device);
        fs::create_directories(fs::path(dir_.path()) / "sys/bus/pci/drivers" / driver);
        // The driver's name is carried only by the link's target, so the last folder of that
        // target is what a reader has to take. Creating a link that already exists throws, so a
        // card name can be used once per machine.
        fs::create_symlink(fs::path(dir_.path()) / "sys/bus/pci/drivers" / driver, device / "driver");
        std::ofstream(device / "vendor") << vendor << "\n";
    }
    platform::DesktopDeviceInfo Device() const { return platform::DesktopDeviceInfo(dir_.path()); }

private:
    engine::testing::TempDir dir_;
};

constexpr const char* kCpuFreq = "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq";

struct FrequencyCase {
    const char* name;
    const char* sysfs;    // null: no cpufreq file
    const char* cpuinfo;  // null: no /proc/cpuinfo
    // Expected whole megahertz, with 0 for a frequency that can't be found.
    int mhz;
};

class ProcessorFrequencyTest : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(ProcessorFrequencyTest, ReadsCpufreqElseCpuinfo) {
    const FrequencyCase& c = GetParam();
    FakeMachine machine;
    // A null leaves the file out altogether, which is a different case from a file with unusable
    // text.
    if (c.sysfs) machine.Write(kCpuFreq, c.sysfs);
    if (c.cpuinfo) machine.Write("proc/cpuinfo", c.cpuinfo);
    EXPECT_EQ(machine.Device().ProcessorFrequency(), c.mhz);
}

// The cpufreq figure is in kilohertz and wins when usable: 3600000 gives 3600 although cpuinfo
// says 1200. The cpuinfo figure loses its fraction, so 2445.412 gives 2445, and nan counts as not
// reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessorFrequencyTest,
    ::testing::Values(
        FrequencyCase{"SysfsKilohertz", "3600000\n", "cpu MHz\t\t: 1200.000\n", 3600},
        FrequencyCase{"CpuinfoWhenNoCpufreq", nullptr, "processor\t: 0\ncpu MHz\t\t: 2445.412\n", 2445},
        FrequencyCase{"CpuinfoWhenCpufreqIsGarbage", "fast\n", "cpu MHz\t\t: 1800.5\n", 1800},
        FrequencyCase{"CpuinfoWhenCpufreqIsZero", "0\n", "cpu MHz\t\t: 1800.5\n", 1800},
        // "cpu MHz dynamic" is another field; only the exact key counts.
        FrequencyCase{"OtherFieldsOfTheSameStemIgnored", nullptr, "cpu MHz dynamic: 900\ncpu MHz : 2000\n",
                      2000},
        FrequencyCase{"NeitherReported", nullptr, "processor\t: 0\nmodel name\t: Some CPU\n", 0},
        FrequencyCase{"NoFilesAtAll", nullptr, nullptr, 0},
        FrequencyCase{"NonsenseMegahertz", nullptr, "cpu MHz\t\t: nan\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopDeviceFiguresTest, GraphicsDeviceIsTheFirstCardsDriverAndVendor) {
    FakeMachine machine;
    // card1 is made before card0, so creation order alone would not lead to the expected answer.
    machine.Card("card1", "nouveau", "0x10de");
    machine.Card("card0", "i915", "0x8086");
    // Connectors and render nodes are not cards.
    machine.Write("sys/class/drm/card0-HDMI-A-1/status", "connected");
    machine.Write("sys/class/drm/renderD128/dev", "226:128");
    const auto device = machine.Device();
    EXPECT_EQ(device.GraphicsDeviceName(), "i915");
    EXPECT_EQ(device.GraphicsDeviceVendor(), "Intel");
}

TEST(DesktopDeviceFiguresTest, UnknownVendorIsItsId) {
    FakeMachine machine;
    machine.Card("card0", "simpledrm", "0x1234");
    EXPECT_EQ(machine.Device().GraphicsDeviceVendor(), "0x1234");
}

TEST(DesktopDeviceFiguresTest, NoCardReportsNoGraphicsDevice) {
    FakeMachine machine;
    // The drm folder exists but holds just a plain file, so the search finds an entry and still no
    // card.
    machine.Write("sys/class/drm/version", "drm 1.1.0");
    const auto device = machine.Device();
    EXPECT_EQ(device.GraphicsDeviceName(), "");
    EXPECT_EQ(device.GraphicsDeviceVendor(), "");
}

TEST(DesktopDeviceFiguresTest, ModelIsTheDmiProductNameAndNameTheHost) {
    FakeMachine machine;
    machine.Write("sys/class/dmi/id/product_name", "ThinkStation P3  \n");
    const auto device = machine.Device();
    EXPECT_EQ(device.DeviceModel(), "ThinkStation P3");
    // The buffer starts zeroed and its last byte is held back from the call, so the name is
    // terminated even if it gets cut.
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof(host) - 1), 0);
    EXPECT_EQ(device.DeviceName(), host);
    // The temporary machine lives until the end of the full expression, so its folder is still
    // there when the model is read.
    EXPECT_EQ(FakeMachine().Device().DeviceModel(), "");
}

TEST(DesktopDeviceFiguresTest, ThisMachinesProcessorsAndRenderer) {
    platform::DesktopDeviceInfo device;
    EXPECT_EQ(device.ProcessorCount(), sysconf(_SC_NPROCESSORS_ONLN));
    // Zero is allowed here because a real machine may not report a frequency.
    EXPECT_GE(device.ProcessorFrequency(), 0);
    EXPECT_EQ(device.GraphicsDeviceVersion().rfind("SDL 2.", 0), 0u) << device.GraphicsDeviceVersion();
    // SDL always has its software renderer, so some driver is named.
    EXPECT_FALSE(device.GraphicsDeviceType().empty());
}

}  // namespace
