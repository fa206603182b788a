#pragma once
// Appends log lines to "Logs/log_yyyy-MM-dd.txt" in the save folder. The file's name is fixed at
// the first write, so lines written after midnight still go to the first day's file. A line that
// cannot be written is reported once to the engine's error log and dropped.
#include <string>
#include <string_view>

#include "framework/Singleton.h"

namespace tessavel {

class LoggerManager final : public MonoSingleton<LoggerManager> {
public:
    void WriteToFile(std::string_view logType, std::string_view message);
    // Empty until the first write has found or made the folder.
    const std::string& logFilePath() const { return logFilePath_; }

private:
    // Throws std::filesystem::filesystem_error when the folder cannot be made.
    void InitializeLogPath();

    std::string logFilePath_;
};

}  // namespace tessavel
