/*
 * Writes each log line by opening the day's file, appending and closing it again, so no handle is
 * held between calls. WriteToFile settles the path through InitializeLogPath first, and a failure
 * in either is thrown as an exception and caught in WriteToFile, so callers never see it.
 */
#include "app/startup/LoggerManager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/DateTime.h"

namespace tessavel {

namespace {
std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string DateText(const DateTime& t) {
    return std::to_string(t.Year()) + "-" + TwoDigits(t.Month()) + "-" + TwoDigits(t.Day());
}
}  // namespace

void LoggerManager::InitializeLogPath() {
    // A failed attempt leaves the path empty, so the next write tries the folder again.
    if (!logFilePath_.empty()) return;
    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::Instance().persistentDataPath()) / "Logs";
    std::filesystem::create_directories(folder);
    if (!std::filesystem::is_directory(folder)) throw std::runtime_error("not a folder: " + folder.string());
    logFilePath_ = (folder / ("log_" + DateText(DateTime::Now()) + ".txt")).string();
}

void LoggerManager::WriteToFile(std::string_view logType, std::string_view message) {
    try {
        InitializeLogPath();
        const std::string line = "[" + DateTime::Now().ToString() + "] " + std::string(logType) + " " +
                                 std::string(message) + "\n";
        std::FILE* file = std::fopen(logFilePath_.c_str(), "ab");
        if (!file) throw std::runtime_error(logFilePath_ + ": " + std::strerror(errno));
        const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
        // Saved before the close, which may overwrite errno. The message below uses this value for
        // a failed write and the current one for a failed close.
        const int writeError = errno;
        const bool closed = std::fclose(file) == 0;
        if (!written || !closed)
            throw std::runtime_error(logFilePath_ + ": " + std::strerror(written ? errno : writeError));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("LoggerManager: Failed to write log to file. Error: ") +
                                e.what());
    }
}

}  // namespace tessavel
