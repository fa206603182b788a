#pragma once
// The game's logger. One level, set at start-up, filters what reaches the engine's log:
// Normal (0) lets everything through, Warning (1) warnings and errors, Error (2) errors only.
// Every message starts with Prefix. Safe from any thread.
#include <atomic>
#include <string_view>

#include "framework/StringBuilder.h"
#include "framework/StringFormat.h"

namespace tessavel {

enum class LogLevel { Normal = 0, Warning = 1, Error = 2 };

class LogUtility {
public:
    static inline std::atomic<LogLevel> Level{LogLevel::Normal};
    static constexpr bool WriteToFile = false;
    static constexpr std::string_view Prefix = "Quorvane => ";

    static void Log(std::string_view message);
    template <class A, class... R>
    static void Log(std::string_view format, const A& first, const R&... rest) {
        if (!Allows(0)) return;
        const FormatArg list[] = {FormatArg(first), FormatArg(rest)...};
        Emit(0, format, list, 1 + sizeof...(R));
    }
    // Puts the prefix in front of the caller's text and logs all of it; the builder stays the caller's.
    static void Log(StringBuilder* stringBuilder);

    static void LogWarning(std::string_view message);
    template <class A, class... R>
    static void LogWarning(std::string_view format, const A& first, const R&... rest) {
        if (!Allows(1)) return;
        const FormatArg list[] = {FormatArg(first), FormatArg(rest)...};
        Emit(1, format, list, 1 + sizeof...(R));
    }
    static void LogWarning(StringBuilder* stringBuilder);

    static void LogError(std::string_view message);

private:
    // Log needs a level below 1, warnings at most 1, errors below 3.
    static bool Allows(int severity) {
        int level = static_cast<int>(Level.load(std::memory_order_relaxed));
        return severity == 0 ? level < 1 : severity == 1 ? level <= 1 : level < 3;
    }
    static void Emit(int severity, std::string_view format, const FormatArg* args, size_t count);
};

}  // namespace tessavel
