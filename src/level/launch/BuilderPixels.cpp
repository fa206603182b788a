#include "level/launch/BuilderPixels.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <future>
#include <random>

#include "gamedata/seams/GameToolsEvents.h"
#include "board/atlas/PieceAtlas.h"
#include "board/core/LevelGameData.h"
#include "engine/core/Application.h"
#include "engine/core/ParallelFor.h"
#include "engine/core/Time.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/assets/TextureTools.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/launch/GameManager.h"

namespace tessavel::builders {

std::vector<engine::Color32> ReadBottomUp(const engine::ITexture& texture) {
    return PieceAtlas::ReadBottomUp(engine::ImageView(texture));
}

void ReadBottomUpInto(const engine::ITexture& texture, std::vector<engine::Color32>& out) {
    const engine::ImageView view(texture);
    if (view.empty()) {
        out.clear();
        return;
    }
    const size_t w = size_t(view.width), h = size_t(view.height);
    out.resize(w * h);
    static_assert(sizeof(engine::Color32) == 4);
    for (size_t y = 0; y < h; ++y) std::memcpy(&out[y * w], view.data + (h - 1 - y) * w * 4, w * 4);
}

void ComposeOnWorker(const engine::ITexture& picture, std::shared_ptr<engine::Texture2D> mask, int rows,
                     int columns, std::function<void(std::unique_ptr<engine::Texture2D>)> done) {
    PieceAtlas::Build(picture, std::move(mask), rows, columns,
                      [done = std::move(done)](std::unique_ptr<engine::Texture2D> atlas) {
                          // The level's own copy already: its CPU pixels are given up once applied.
                          if (atlas) atlas->Apply(false, true);
                          done(std::move(atlas));
                      });
}

namespace {

// The rows of `bottomUp` top down, as a texture's pixels; `inBands` copies bands of rows on the
// worker threads (joined here), for an atlas of tens of megabytes. Empty for a size that does not
// match.
engine::PixelImage TopDownPixels(std::span<const engine::Color32> bottomUp, int width, int height, bool inBands) {
    engine::PixelImage image;
    if (width < 1 || height < 1 || bottomUp.size() != size_t(width) * size_t(height)) return image;
    static_assert(sizeof(engine::Color32) == 4);
    image.width = width;
    image.height = height;
    const size_t row = size_t(width) * 4;
    image.data.resize(row * size_t(height));
    auto copy = [&](int first, int end) {
        for (int y = first; y < end; ++y)
            std::memcpy(&image.data[size_t(height - 1 - y) * row], &bottomUp[size_t(y) * size_t(width)], row);
    };
    if (inBands)
        engine::ParallelFor(height, copy, 256);
    else
        copy(0, height);
    return image;
}

}  // namespace

std::unique_ptr<engine::Texture2D> MakeTexture(std::span<const engine::Color32> bottomUp, int width, int height,
                                               const std::string& name) {
    engine::PixelImage image = TopDownPixels(bottomUp, width, height, true);
    if (image.empty()) return nullptr;
    return WrapTexture(engine::Texture2D::PrepareImage(std::move(image), engine::TextureFormat::RGBA32), name);
}

engine::PreparedImage PrepareTexturePixels(std::vector<engine::Color32> bottomUp, int width, int height) {
    engine::PixelImage image = TopDownPixels(bottomUp, width, height, false);
    if (image.empty()) return {};
    std::vector<engine::Color32>().swap(bottomUp);
    return engine::Texture2D::PrepareImage(std::move(image), engine::TextureFormat::RGBA32);
}

std::unique_ptr<engine::Texture2D> WrapTexture(engine::PreparedImage pixels, const std::string& name) {
    if (pixels.width() < 1 || pixels.height() < 1) return nullptr;
    std::unique_ptr<engine::Texture2D> texture = engine::Texture2D::FromPrepared(std::move(pixels));
    texture->SetName(name);
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply(false, true);
    return texture;
}

namespace {

// The fitted copy made the level's picture, or the build ended through FailEnter when there is none.
bool InstallFitted(LevelGameData& level, std::unique_ptr<engine::Texture2D> fitted, int width, int height,
                   std::string_view routine) {
    if (!fitted || fitted->width() != width || fitted->height() != height) {
        GameManager::Instance().FailEnter(std::string(routine) + ": the picture could not be fitted to " +
                                              std::to_string(width) + " x " + std::to_string(height),
                                          true);
        return false;
    }
    TextureLoadManager::Instance().UnloadTexture(level.GameTexture, true);
    fitted->SetName(std::to_string(level.ID));
    level.FittedGameTexture = std::move(fitted);
    level.GameTexture = level.FittedGameTexture.get();
    return true;
}

}  // namespace

bool FitPicture(LevelGameData& level, int width, int height, std::string_view routine) {
    engine::Texture2D* picture = level.GameTexture.get();
    std::unique_ptr<engine::Texture2D> fitted =
        picture ? TextureTools::ChangeSize(*picture, width, height, engine::TextureFormat::RGB24, false, true)
                : nullptr;
    return InstallFitted(level, std::move(fitted), width, height, routine);
}

engine::Routine FitPictureOffMain(LevelGameData& level, int width, int height, std::string routine, bool& fitted) {
    fitted = false;
    const LevelHandle handle = level.Handle();
    const bool lockstep = engine::Application::Instance().lockstep();
    engine::Texture2D* picture = level.GameTexture.get();
    if (!picture || width < 1 || height < 1 || width > engine::Texture2D::kMaxRawPictureSize ||
        height > engine::Texture2D::kMaxRawPictureSize) {
        // What the blocking fit makes of these: its failure, or its picture.
        fitted = FitPicture(level, width, height, routine);
        co_return;
    }
    // The worker scales its own copy: the picture may go with the level meanwhile. The copy's
    // buffer is made on a worker first, every page of it touched there, so the frame that copies
    // the picture does not fault in tens of megabytes of fresh pages.
    const engine::ImageView first(*picture);
    const size_t bytes = first.empty() ? 0 : size_t(first.width) * size_t(first.height) * 4;
    std::future<std::shared_ptr<engine::PixelImage>> made = std::async(std::launch::async, [bytes] {
        auto image = std::make_shared<engine::PixelImage>();
        image->data.resize(bytes);
        return image;
    });
    if (lockstep) made.wait();
    while (made.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        co_await engine::Wait::NextFrame();
        if (!handle) co_return;
    }
    std::shared_ptr<engine::PixelImage> source = made.get();
    // The level's picture as it is now: it may have been given another meanwhile.
    picture = level.GameTexture.get();
    if (!picture) {
        fitted = FitPicture(level, width, height, routine);
        co_return;
    }
    const engine::ImageView view(*picture);
    if (!view.empty()) {
        source->width = view.width;
        source->height = view.height;
        source->data.assign(view.data, view.data + size_t(view.width) * size_t(view.height) * 4);
    } else {
        source->data.clear();
    }
    // TextureTools::ChangeSize's picture: the bilinear scale, transparent black without pixels.
    // The copy goes as soon as it is scaled: the future's state keeps its function until the
    // routine ends, and with it whatever the function still holds.
    std::future<engine::PixelImage> work = std::async(std::launch::async, [source = std::move(source), width,
                                                                           height]() mutable {
        engine::PixelImage scaled =
            engine::pixels::Resize(engine::ImageView(*source), width, height, engine::ResizeFilter::Bilinear);
        source.reset();
        if (scaled.empty()) scaled = engine::PixelImage::Blank(width, height);
        return scaled;
    });
    // In the tests' lock step the frame waits for it, as for the engine's other workers.
    if (lockstep) work.wait();
    while (work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        co_await engine::Wait::NextFrame();
        if (!handle) co_return;
    }
    std::unique_ptr<engine::Texture2D> texture =
        engine::Texture2D::FromImage(work.get(), engine::TextureFormat::RGB24);
    texture->Apply();
    fitted = InstallFitted(level, std::move(texture), width, height, routine);
}

engine::Routine AwaitPicture(LevelGameData& level, std::string routine, std::string arrivedMilestone,
                             bool everyTenth, bool reportFive, bool& arrived) {
    arrived = false;
    const LevelHandle handle = level.Handle();
    GameTools::UpdateLoadingProgress(4);
    bool inMemory = false;
    co_await GameManager::Instance().WaitForGameTexture(level, everyTenth, inMemory);
    if (!handle) co_return;
    if (!inMemory) {
        GameManager::Instance().FailEnter(routine + ": the level picture did not arrive", true);
        co_return;
    }
    Milestone(arrivedMilestone);
    if (reportFive) GameTools::UpdateLoadingProgress(5);
    arrived = true;
}

PieceGameData& StateOf(LevelGameSaveData& save, engine::Vector2 key, const std::function<int(int)>& pick) {
    auto& states = *save.PieceDataMap;
    auto found = states.find(key);
    if (found != states.end()) return found->second;
    PieceGameData fresh;
    if (save.Rotate) fresh.CurPieceDirection = GameManager::PieceDirections()[size_t(pick(4))];
    return states.emplace(key, std::move(fresh)).first->second;
}

namespace {
constexpr std::uint64_t kPickSeed = 0xDE30ull;
// One sequence for the process: each level's draws go on from the last level's.
std::mt19937_64& Picks() {
    static std::mt19937_64 random(kPickSeed);
    return random;
}
}  // namespace

int Pick(int n) {
    if (n < 2) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(Picks());
}

void ResetPicksForTests() { Picks().seed(kPickSeed); }

void Milestone(std::string_view name) { GameTools::LogNameEvent(name, false); }

double FrameBudget() {
    const int rate = engine::Application::Instance().targetFrameRate();
    return rate > 0 ? 1.0 / rate : 1.0 / 60.0;
}

namespace {
double g_sliceBudgetForTests = -1;
}  // namespace

void SetSliceBudgetForTests(double seconds) { g_sliceBudgetForTests = seconds; }

namespace {
int g_sliceYields = 0;
}  // namespace

void NoteSliceYield() { ++g_sliceYields; }
int SliceYieldsForTests() { return g_sliceYields; }

double SliceBudget() {
    if (g_sliceBudgetForTests >= 0) return g_sliceBudgetForTests;
    constexpr double kFrame120 = 1.0 / 120.0;
    constexpr double kRestOfFrame = 0.003;
    return std::min(kFrame120, FrameBudget()) - kRestOfFrame;
}

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

double WorkClock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace tessavel::builders
