#pragma once
// What the path level-complete panel asks of the live-event scheduler still to come: whether the
// repeating event runs at a moment. Neutral: no repeating event runs.
#include <cstdint>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class ILoopEventWindow {
public:
    virtual ~ILoopEventWindow() = default;
    // A repeating event is scheduled and `nowMs` (local timestamp) lies within its start and end.
    virtual bool LoopEventRunsAt(std::int64_t nowMs) const = 0;
};

class NoLoopEventWindow final : public ILoopEventWindow {
public:
    bool running = false;
    bool LoopEventRunsAt(std::int64_t) const override { return running; }
};

class PathEndServices : public Singleton<PathEndServices> {
public:
    void SetLoopEventWindow(ILoopEventWindow* window) { loopWindow_.Install(window); }
    void InstallNeutral() { loopWindow_.InstallNeutral(); }
    ILoopEventWindow& loopEventWindow() const { return loopWindow_.get(); }
    NoLoopEventWindow& neutralLoopEventWindow() const { return loopWindow_.neutral(); }
    void ResetForTests() {
        loopWindow_.Install(nullptr);
        loopWindow_.neutral() = {};
    }

private:
    friend class Singleton<PathEndServices>;
    PathEndServices() = default;

    Seam<ILoopEventWindow, NoLoopEventWindow> loopWindow_{"PathEndServices.loopEventWindow"};
};

}  // namespace tessavel
