#pragma once
// The engine's log: three levels, one replaceable sink (stderr by default). Thread-safe.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log = 0, Warning = 1, Error = 2, Exception = 3 };

struct Debug {
    using Sink = std::function<void(LogType, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // Logs the message of the exception currently held by `e` as an error.
    static void LogException(std::exception_ptr e, std::string_view context = {});

    // Replaces the sink; an empty sink restores stderr. Returns the previous one.
    static Sink SetSink(Sink sink);
    static void Write(LogType type, std::string_view message);
};

}  // namespace engine
