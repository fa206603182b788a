/*
 * Answers the game's questions about the machine and the process from Linux sources: text files
 * under /proc and /etc, statvfs, the resource limits and the allocator's counters. The file-based
 * answers go through two steps, ReadText loading the whole file and a parser picking one field out
 * of the text, and a failure at either step comes back as an answer with an error and no value.
 * Units differ between calls: available memory, free disk space and PSS are in MB, while the
 * memory limit and the allocator's figures are in bytes. Nothing is cached, so each call reads its
 * source again.
 */
#include "platform/desktop/DesktopDeviceBridge.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#ifndef TESSAVEL_VERSION_CODE
// A build that doesn't define the version macros still compiles and reports code 0 and name
// "0.0.0".
#define TESSAVEL_VERSION_CODE 0
#endif
#ifndef TESSAVEL_VERSION_NAME
#define TESSAVEL_VERSION_NAME "0.0.0"
#endif

namespace platform {

namespace {
constexpr std::int64_t kMb = 1024 * 1024;

// Streams until end of file instead of asking for the size first, because files under /proc report
// a size of 0.
BridgeAnswer<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return BridgeAnswer<std::string>::Fail("cannot read " + path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return BridgeAnswer<std::string>::Ok(text.str());
}

// The division drops the remainder: "MemAvailable: 8123456 kB" gives 7933 MB. A parse error gets
// the path put in front, since the parser sees only text.
BridgeAnswer<std::int64_t> KbFieldInMb(const std::string& path, const std::string& field) {
    auto text = ReadText(path);
    if (!text.value) return BridgeAnswer<std::int64_t>::Fail(text.error);
    auto kb = ReadKbField(*text.value, field);
    if (!kb.value) return BridgeAnswer<std::int64_t>::Fail(path + ": " + kb.error);
    return BridgeAnswer<std::int64_t>::Ok(*kb.value / 1024);
}
}  // namespace

// The label includes the colon and must start the line, so "Pss" matches "Pss:" but not
// "Pss_Anon:". The first matching line decides, even when its value can't be read.
BridgeAnswer<std::int64_t> ReadKbField(const std::string& text, const std::string& field) {
    std::istringstream lines(text);
    std::string line;
    const std::string label = field + ":";
    while (std::getline(lines, line)) {
        if (line.compare(0, label.size(), label) != 0) continue;
        std::istringstream rest(line.substr(label.size()));
        long long kb = 0;
        std::string unit;
        if (!(rest >> kb) || kb < 0) return BridgeAnswer<std::int64_t>::Fail("unreadable " + field);
        rest >> unit;
        // A missing unit is accepted as kB; a different one fails, so that a number isn't scaled
        // wrongly.
        if (!unit.empty() && unit != "kB")
            return BridgeAnswer<std::int64_t>::Fail(field + " in unit " + unit);
        return BridgeAnswer<std::int64_t>::Ok(kb);
    }
    return BridgeAnswer<std::int64_t>::Fail("no " + field);
}

BridgeAnswer<std::string> ReadPrettyName(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    const std::string label = "PRETTY_NAME=";
    while (std::getline(lines, line)) {
        if (line.compare(0, label.size(), label) != 0) continue;
        std::string value = line.substr(label.size());
        // Quotes are stripped only as a matching pair; an unquoted value is kept as it stands.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            const char quote = value.front();
            std::string plain;
            for (size_t i = 1; i + 1 < value.size(); ++i) {
                // Inside double quotes a backslash is dropped and the character after it kept, so
                // "A\"B" becomes A"B. The i + 2 bound keeps the closing quote from being taken as
                // an escaped character. Single-quoted text has no escapes.
                if (quote == '"' && value[i] == '\\' && i + 2 < value.size()) ++i;
                plain += value[i];
            }
            value = plain;
        }
        // An empty name counts as a missing one, so a successful answer always holds text.
        if (value.empty()) break;
        return BridgeAnswer<std::string>::Ok(value);
    }
    return BridgeAnswer<std::string>::Fail("no PRETTY_NAME");
}

BridgeAnswer<std::int64_t> DesktopDeviceBridge::GetAvailMemory() {
    return KbFieldInMb(sources_.meminfo, "MemAvailable");
}

BridgeAnswer<std::int64_t> DesktopDeviceBridge::GetFreeDiskSpace() {
    const std::string folder = sources_.saveFolder.empty()
                                   ? engine::Application::Instance().persistentDataPath()
                                   : sources_.saveFolder;
    struct statvfs fs {};
    if (statvfs(folder.c_str(), &fs) != 0)
        return BridgeAnswer<std::int64_t>::Fail("statvfs " + folder + ": " + std::strerror(errno));
    // f_bavail counts the blocks open to ordinary users, without those reserved for root, in units
    // of f_frsize. 1000000 blocks of 4096 bytes give 3906 MB. Widening both factors first keeps
    // the product in 64 bits.
    return BridgeAnswer<std::int64_t>::Ok(static_cast<std::int64_t>(fs.f_bavail) *
                                          static_cast<std::int64_t>(fs.f_frsize) / kMb);
}

BridgeAnswer<std::int64_t> DesktopDeviceBridge::GetProcessPssMB() {
    return KbFieldInMb(sources_.smapsRollup, "Pss");
}

BridgeAnswer<std::int64_t> DesktopDeviceBridge::GetMemoryInfo() {
    struct rlimit limit {};
    // The soft limit counts only when it is finite; a failed getrlimit also falls through to the
    // machine's total.
    if (getrlimit(RLIMIT_DATA, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return BridgeAnswer<std::int64_t>::Ok(static_cast<std::int64_t>(limit.rlim_cur));
    auto total = [&] {
        auto text = ReadText(sources_.meminfo);
        if (!text.value) return BridgeAnswer<std::int64_t>::Fail(text.error);
        return ReadKbField(*text.value, "MemTotal");
    }();
    if (!total.value) return total;
    // MemTotal is in kB, and the limit above is in bytes, so this is scaled to match.
    return BridgeAnswer<std::int64_t>::Ok(*total.value * 1024);
}

BridgeAnswer<std::int64_t> DesktopDeviceBridge::GetUsedMemory() {
    return BridgeAnswer<std::int64_t>::Ok(ReservedBytes());
}

BridgeAnswer<std::string> DesktopDeviceBridge::GetAndroidVersion() {
    auto text = ReadText(sources_.osRelease);
    if (!text.value) return text;
    auto name = ReadPrettyName(*text.value);
    if (!name.value) name.error = sources_.osRelease + ": " + name.error;
    return name;
}

BridgeAnswer<std::int32_t> DesktopDeviceBridge::GetVersionCode() {
    return BridgeAnswer<std::int32_t>::Ok(TESSAVEL_VERSION_CODE);
}

std::string DesktopDeviceBridge::VersionName() {
    return TESSAVEL_VERSION_NAME;
}

BridgeDone DesktopDeviceBridge::OpenNotificationSetting() {
    engine::Debug::Log(
        "notification settings: a desktop has no per-app screen; use the desktop's own settings");
    return {};
}

BridgeDone DesktopDeviceBridge::KillProcess() {
    if (sources_.quit)
        sources_.quit();
    else
        engine::Application::Instance().Quit(0);
    return {};
}

std::int64_t DesktopDeviceBridge::AllocatedBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Bytes in use within the heap, plus the blocks the allocator mapped separately, which
    // uordblks leaves out.
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

std::int64_t DesktopDeviceBridge::ReservedBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Takes the whole heap obtained from the system, free chunks included, so memory that was
    // freed but not handed back still counts here and not in AllocatedBytes.
    return static_cast<std::int64_t>(info.arena + info.hblkhd);
}

}  // namespace platform
