/*
 * Saves pictures to the device gallery, either directly or as a watermarked copy. The copy is
 * written on a detached thread while a routine on the game's side polls for it once a frame behind
 * a touch blocker. The two share an `abandoned` flag, so whichever finishes last deletes an
 * unwanted copy.
 */
#include "collections/photo/PhotoGameTools.h"

#include "collections/photo/CropRules.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "engine/core/Time.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/services/NativeCall.h"

namespace tessavel {

namespace {
void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}
// Whatever way the routine ends (stopped with its owner included), the blocker goes and the copy
// is given up and deleted.
struct WaterMarkCleanup {
    std::string tempPath;
    std::shared_ptr<std::atomic<bool>> abandoned = std::make_shared<std::atomic<bool>>(false);
    ~WaterMarkCleanup() {
        // The flag is set before the file is deleted. A worker that finishes later sees the flag
        // and removes its own file; one that checked the flag earlier had already written the
        // file, so the next line removes it.
        abandoned->store(true);
        RemoveQuietly(tempPath);
        UIManager::Instance().RemovePanel(photo::kIgnoreTouchPanel, {}, false);
    }
};

}  // namespace

photo::WaterMarkWriter photo::WorkerWaterMarkWriter() {
    return [](std::string picturePath, engine::PixelImage mark, std::shared_ptr<std::atomic<bool>> abandoned) {
        // Held by pointer because the thread's closure is const and set_value needs a mutable
        // promise. A future from a promise, unlike one from std::async, does not block when
        // dropped, so the routine can give up at once.
        auto promise = std::make_shared<std::promise<WaterMarkCopy>>();
        std::future<WaterMarkCopy> answer = promise->get_future();
        std::thread([promise, picturePath = std::move(picturePath), mark = std::move(mark),
                     abandoned = std::move(abandoned)] {
            WaterMarkCopy copy = WriteWaterMarkCopy(picturePath, mark);
            // Given up on meanwhile: nothing is left behind.
            if (abandoned && abandoned->load() && copy.ok()) RemoveQuietly(copy.path);
            promise->set_value(std::move(copy));
        }).detach();
        return answer;
    };
}

void GameTools::SavePhoto(const std::string& filePath, bool showTip, std::function<void(bool)> callback) {
    NativeCall::SavePhoto(
        filePath,
        [showTip, callback = std::move(callback)](bool success) {
            // Failure always gets a tip; success is silent unless `showTip` is set.
            if (!success || showTip)
                GameDataServices::Instance().tips().ShowTip(success ? photo::kSavedTipKey : photo::kSaveFailedTipKey,
                                                            TipShowTime::Middle);
            if (callback) callback(success);
        },
        false);
}

// The arguments are taken by value because the routine outlives the call that starts it.
engine::Routine GameTools::AddWaterMarksToTexture(std::string bigTexturePath, engine::PixelImage waterMask,
                                                  bool keepSource, std::function<void(bool)> callback,
                                                  photo::WaterMarkWriter writer) {
    UIManager::Instance().ShowPanel(photo::kIgnoreTouchPanel, {}, false);
    WaterMarkCleanup cleanup{photo::WaterMarkPath(bigTexturePath)};
    // Clears a copy left by an earlier run before the writer starts.
    RemoveQuietly(cleanup.tempPath);
    const std::shared_ptr<std::atomic<bool>> abandoned = cleanup.abandoned;
    // An empty writer yields an invalid future, which skips the waiting loop and ends as a
    // failure.
    std::future<photo::WaterMarkCopy> pending =
        writer ? writer(bigTexturePath, std::move(waterMask), abandoned) : std::future<photo::WaterMarkCopy>{};
    // Unscaled time keeps the limit running even when the game's time scale is zero.
    const float start = engine::Time::unscaledTime();
    bool ready = false;
    while (pending.valid()) {
        // A zero wait only asks, so the frame is not held up. Readiness is tested before the
        // limit, so an answer that arrives in the last frame still counts.
        if (pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready = true;
            break;
        }
        if (engine::Time::unscaledTime() - start >= photo::kWaterMarkWaitSeconds) break;
        co_await engine::Wait::NextFrame();
    }
    photo::WaterMarkCopy copy;
    if (ready) {
        copy = pending.get();
    } else {
        abandoned->store(true);
        // A future still valid here means the time ran out; an invalid one means there was no
        // writer.
        copy.error = pending.valid() ? "the watermarked copy was not written within " +
                                           std::to_string(int(photo::kWaterMarkWaitSeconds)) + " s"
                                     : "no writer for the watermarked copy";
    }
    if (!keepSource) RemoveQuietly(bigTexturePath);
    bool saved = false;
    if (copy.ok()) {
        GameTools::SavePhoto(copy.path, false, [&saved](bool success) { saved = success; });
        co_await engine::Wait::Seconds(photo::kTempDeleteDelay);
    } else {
        LogUtility::LogWarning("save picture: " + copy.error);
        saved = false;
        GameDataServices::Instance().tips().ShowTip(photo::kSaveFailedTipKey, TipShowTime::Middle);
    }
    // Runs before `cleanup` is destroyed, so the blocker is still up and the copy not yet deleted
    // while the callback works.
    if (callback) callback(saved);
}

}  // namespace tessavel
