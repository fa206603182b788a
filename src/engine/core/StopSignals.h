#pragma once
// How the process ends when it is told to from outside, or when its display goes away.
//
// SIGINT and SIGTERM: the first asks for an orderly quit (`requested()` turns true; the frame loop
// polls it and quits, so pending saves are written) and sets an exit deadline; a second one ends the
// process at once. The exit deadline bounds whatever runs after the request: the quit order, the
// teardown, static destructors and handlers run at exit. When it passes, the process ends with a
// line on stderr, whatever thread is stuck. Everything the handlers touch is async-signal-safe.
namespace engine::stopsignals {

// The grace an orderly quit gets once asked for from outside: the quit order waits up to 3 s for
// the worker to write what is queued, then the teardown follows.
inline constexpr double kGraceSeconds = 8.0;

// Installs the handlers of SIGINT and SIGTERM and starts the deadline's watcher; a first signal
// gives the quit `graceSeconds`. Later calls do nothing.
void Install(double graceSeconds = kGraceSeconds);

// True once a stop signal came.
bool requested();
// The first stop signal that came, or 0.
int signalNumber();

// From now, the process ends with `exitCode` `seconds` later unless it has ended by itself; the
// first deadline armed holds. `why` (a literal) is written on stderr when it passes. Needs Install().
void ArmExitDeadline(double seconds, int exitCode, const char* why);

}  // namespace engine::stopsignals
