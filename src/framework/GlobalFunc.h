#pragma once
// Assorted helpers. The log operations here are silent on purpose: the few messages passed to
// them are dropped.
#include <string_view>

namespace tessavel {

class GlobalFunc {
public:
    static void Log(std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogError(std::string_view) {}
    static void LogError(std::string_view, std::string_view) {}
    static void WriteToLog(std::string_view) {}
    static void WriteToLogEnergy(std::string_view) {}
    static void WriteToLogRobot(std::string_view, std::string_view, std::string_view, std::string_view) {}
    static void SaveLogs() {}
};

}  // namespace tessavel
