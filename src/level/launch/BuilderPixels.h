#pragma once
// What the grid and shaped board builders share: pixel arrays as the builders work on them (rows
// from the bottom up, left to right within a row, as the pixels of a texture are counted there)
// and their conversion at the texture edges, the fitted copy of the level picture, the builders'
// random draws, their milestones and their frame budget, and work handed to a worker thread.
// Main thread only, but for the pixel work said to be for any thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/core/LevelHandle.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Application.h"
#include "engine/core/Color.h"
#include "engine/routine/Routine.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

class LevelGameData;

namespace builders {

// The name of a grid level's piece atlas.
inline constexpr const char* kAtlasName = "GamePieceTexture";

// The texture's pixels, bottom row first; empty when it holds none.
std::vector<engine::Color32> ReadBottomUp(const engine::ITexture& texture);

// The same into `out`, whose storage is kept when it is large enough (an array made and touched
// on a worker, so the copy does not fault in fresh pages).
void ReadBottomUpInto(const engine::ITexture& texture, std::vector<engine::Color32>& out);

// The grid atlas composed on the worker from the picture and the square mask atlas (PieceAtlas):
// the mask goes back to the store once its pixels are read; `done` runs on the main thread with
// the level's own copy of the atlas, or null when it could not be composed.
void ComposeOnWorker(const engine::ITexture& picture, std::shared_ptr<engine::Texture2D> mask, int rows,
                     int columns, std::function<void(std::unique_ptr<engine::Texture2D>)> done);

// A width x height bottom-up array as an RGBA32 texture without mipmaps, trilinear, clamped at the
// edges, named `name`, uploaded with its CPU copy given up. Null when the array does not hold
// width x height pixels.
std::unique_ptr<engine::Texture2D> MakeTexture(std::span<const engine::Color32> bottomUp, int width, int height,
                                               const std::string& name);

// MakeTexture in two halves. The pixel work, for any thread: the bottom-up array (freed there) as
// the top-down pixels of an RGBA32 texture, every page of them touched; empty when the array does
// not hold width x height pixels. Then the texture, on the main thread: the pixels wrapped, set
// and uploaded as MakeTexture does; null for empty pixels.
engine::PreparedImage PrepareTexturePixels(std::vector<engine::Color32> bottomUp, int width, int height);
std::unique_ptr<engine::Texture2D> WrapTexture(engine::PreparedImage pixels, const std::string& name);

// Runs `work` on a worker thread while frames go on (within the frame in the tests' lock step, as
// the engine's other workers) and sets `out` to its result; nothing is set when the level under
// `handle` went meanwhile, though the routine, once stopped, waits for the worker before it goes.
// What `work` reads must stay until the routine ends. Pass it as a named local moved in: a lambda
// with captures written inside the co_await's arguments was destroyed twice by GCC's coroutines.
template <class T, class Work>
engine::Routine OffMain(LevelHandle handle, Work work, T& out);

// Replaces the level picture by a width x height RGB24 copy the level owns (FittedGameTexture),
// named with the level id; the texture cache's reference to the old one is dropped at once. False
// when there is no picture to fit or the copy cannot be made: the build then ends through
// FailEnter, `routine` naming the builder.
bool FitPicture(LevelGameData& level, int width, int height, std::string_view routine);
// The same with the scaling on a worker thread while frames go on (within one frame in the tests'
// lock step); `fitted` says whether the level has its copy. Nothing is done once the level went.
engine::Routine FitPictureOffMain(LevelGameData& level, int width, int height, std::string routine, bool& fitted);

// How every builder starts: progress 4, the wait for the level picture, then the routine's
// milestone `arrivedMilestone` (and progress 5 with `reportFive`). `arrived` stays false when the
// build is over: the picture never came (the failure reported, `routine` naming the builder) or
// the level went meanwhile.
engine::Routine AwaitPicture(LevelGameData& level, std::string routine, std::string arrivedMilestone,
                             bool everyTenth, bool reportFive, bool& arrived);

// The saved state of the piece under `key`, or a new one added there: in the tray, turned to a
// direction drawn with `pick` when the board turns pieces.
PieceGameData& StateOf(LevelGameSaveData& save, engine::Vector2 key, const std::function<int(int)>& pick);

// The builders' draws: from 0 to n - 1 (0 for n below 2).
int Pick(int n);
// The draws start over from their seed, as in a fresh process.
void ResetPicksForTests();

// A parameterless milestone to both analytics services.
void Milestone(std::string_view name);

// The time one frame may take, 1 / the target frame rate, in seconds.
double FrameBudget();
// The work one slice of a builder does before it yields to the next frame, in seconds: a frame at
// 120 Hz (8.3 ms) less room for the rest of that frame (the loading screen, the engine), so the
// loading screen keeps moving on slower machines at 60 Hz. Never more than FrameBudget() allows.
double SliceBudget();
// Tests: every slice this long (0: a yield after every step), or the measured budget again with
// a negative value.
void SetSliceBudgetForTests(double seconds);
// Counted each time a builder's slice ends and it yields to the next frame; tests read how often a
// build was cut, which the frames it took (worker waits included) do not tell apart.
void NoteSliceYield();
int SliceYieldsForTests();
// Real seconds since start-up.
double Now();
// Seconds on the machine's steady clock, for the work a slice has done within its frame: the
// game's clock (Now) may stand still inside a frame, as a test's or a benchmark's manual clock does.
double WorkClock();

template <class T, class Work>
engine::Routine OffMain(LevelHandle handle, Work work, T& out) {
    std::future<T> result = std::async(std::launch::async, std::move(work));
    if (engine::Application::Instance().lockstep()) result.wait();
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        co_await engine::Wait::NextFrame();
        if (!handle) co_return;
    }
    if (handle) out = result.get();
}

}  // namespace builders
}  // namespace tessavel
