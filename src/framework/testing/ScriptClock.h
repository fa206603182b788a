#pragma once
// What a script's `clock` line asks of the game: the calendar set to a date and time, or moved on
// from the date it shows. The game registers its answer (the app shell does, over its network
// clock), so dated features are reached by setting the calendar, never by waiting. Main thread only.
#include "framework/DateTime.h"

namespace tessavel::testing {

class IScriptClock {
public:
    virtual ~IScriptClock() = default;
    // The calendar reads `local` from now on, and runs on with the game's time.
    virtual void SetNow(DateTime local) = 0;
    // The calendar jumps `seconds` on from what it reads now.
    virtual void Advance(double seconds) = 0;
    virtual DateTime Now() const = 0;
};

// The registered answer (not owned); null when the game has none.
void SetScriptClock(IScriptClock* clock);
IScriptClock* ScriptClock();

}  // namespace tessavel::testing
