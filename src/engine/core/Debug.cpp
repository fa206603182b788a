/*
 * Sends each log message to one sink, or to stderr when none is set, and then to the registered
 * listeners. The Log functions and LogException all end in Write, which copies the sink and
 * listeners under one mutex and calls them after releasing it, so they may log or change the
 * registration themselves. A flag per thread keeps a message logged by a listener from reaching
 * the listeners again.
 */
#include "engine/core/Debug.h"

#include "engine/core/LogListeners.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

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
struct ListenerEntry {
    int id;
    LogListeners::Listener fn;
};
std::vector<ListenerEntry>& Listeners() {
    static auto* list = new std::vector<ListenerEntry>;
    return *list;
}
int& NextListenerId() {
    // Guarded by SinkMutex, which Add holds while it takes the next id.
    static int next = 1;
    return next;
}
// Set while this thread runs the listeners.
thread_local bool t_inListener = false;
constexpr int kMaxTraceFrames = 16;

const char* Label(LogType t) {
    switch (t) {
        case LogType::Log:
            return "info";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Exception:
            return "exception";
    }
    return "log";
}
}  // namespace

void Debug::Write(LogType type, std::string_view message) {
    Sink sink;
    std::vector<LogListeners::Listener> listeners;
    {
        std::lock_guard<std::mutex> lock(SinkMutex());
        sink = CurrentSink();
        // A message logged from inside a listener still reaches the sink, but skipping the
        // listeners here prevents endless recursion.
        if (!t_inListener)
            for (const ListenerEntry& e : Listeners()) listeners.push_back(e.fn);
    }
    if (sink) {
        sink(type, message);
    } else {
        // Locked again so that lines from several threads are printed one at a time.
        std::lock_guard<std::mutex> lock(SinkMutex());
        std::fprintf(stderr, "[%s] %.*s\n", Label(type), static_cast<int>(message.size()), message.data());
    }
    if (listeners.empty()) return;
    const bool withTrace = type == LogType::Error || type == LogType::Exception;
    // Taken once for all listeners, and only for errors and exceptions; other types get an empty
    // trace. The 1 leaves Write itself out.
    const std::string trace = withTrace ? LogListeners::CaptureStackTrace(1) : std::string();
    t_inListener = true;
    for (const LogListeners::Listener& fn : listeners) {
        try {
            fn(message, trace, type);
        } catch (...) {
            // Nothing to report it to but the sink: the listeners are what failed.
        }
    }
    t_inListener = false;
}

int LogListeners::Add(Listener listener) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    const int id = NextListenerId()++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

// A Write that has already copied the list on another thread may still call the listener after
// this returns.
void LogListeners::Remove(int id) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    std::erase_if(Listeners(), [id](const ListenerEntry& e) { return e.id == id; });
}

std::string LogListeners::CaptureStackTrace(int skipFrames) {
    void* frames[kMaxTraceFrames + 8];
    // One more for this function itself.
    const int skip = std::max(0, skipFrames) + 1;
    // Asks for the skipped frames on top of the limit: skipFrames 1 makes skip 2, so up to 18 are
    // captured and at most 16 reported.
    const int count = backtrace(frames, kMaxTraceFrames + skip);
    std::string text;
    if (count <= skip) return text;
    // backtrace_symbols returns one malloc'ed block holding the array and its strings, so a single
    // free releases it all. It may return null, and the loop then prints raw addresses.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames + skip, count - skip),
                                                       &std::free);
    for (int i = 0; i < count - skip; ++i) {
        if (names) {
            text += names.get()[i];
        } else {
            char address[32];
            std::snprintf(address, sizeof address, "%p", frames[skip + i]);
            text += address;
        }
        text += '\n';
    }
    return text;
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}

// Rethrows to learn the type: context "routine" and what() "bad index" give "routine: bad index".
// A null pointer must not be rethrown, so it is reported as an unknown error, as are exceptions
// not derived from std::exception.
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

// Returns the previous sink so that the caller can put it back; an empty one restores output to
// stderr.
Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace engine
