#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Never destroyed: destructors of objects freed at exit may still log.
std::mutex& SinkMutex() {
    static auto* m = new std::mutex;
    return *m;
}
Debug::Sink& CurrentSink() {
    static auto* sink = new Debug::Sink;
    return *sink;
}
const char* Label(LogType t) {
    switch (t) {
        case LogType::Log: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
    }
    return "log";
}
}  // namespace

void Debug::Write(LogType type, std::string_view message) {
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(type, message);
        return;
    }
    std::lock_guard<std::mutex> lock(SinkMutex());
    std::fprintf(stderr, "[%s] %.*s\n", Label(type), static_cast<int>(message.size()), message.data());
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::LogException(std::exception_ptr e, std::string_view context) {
    std::string text(context);
    if (!text.empty()) text += ": ";
    try {
        if (e) std::rethrow_exception(e);
        text += "unknown error";
    } catch (const std::exception& ex) {
        text += ex.what();
    } catch (...) {
        text += "unknown error";
    }
    Write(LogType::Exception, text);
}

Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace engine
