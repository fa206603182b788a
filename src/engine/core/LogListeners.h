#pragma once
// Listeners of the engine's log, beside its one sink: each hears every message Debug writes, on the
// thread that logged it, after the sink. Errors and exceptions carry a short native backtrace.
// Thread-safe.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"

namespace engine {

struct LogListeners {
    // Message, stack trace (empty unless an error or exception), type.
    using Listener = std::function<void(std::string_view, std::string_view, LogType)>;

    // Listeners run in the order added. A message logged from inside a listener goes to the sink
    // only, so a listener cannot loop on itself; a listener that throws does not stop the others.
    static int Add(Listener listener);
    static void Remove(int id);
    // The calling thread's stack, one frame a line, without the log's own frames.
    static std::string CaptureStackTrace(int skipFrames = 0);
};

}  // namespace engine
