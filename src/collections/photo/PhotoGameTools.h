#pragma once
// Saving a finished picture into the device gallery: the plain hand-over with its tip, and the
// watermarked copy written on the worker, waited for at most ten seconds behind the touch blocker
// and then handed over the same way.
#include <atomic>
#include <functional>
#include <memory>
#include <future>
#include <string>

#include "collections/photo/WaterMark.h"
#include "engine/assets/TextureFormat.h"
#include "engine/routine/Routine.h"

namespace tessavel {

namespace photo {
inline constexpr int kSavedTipKey = 1000013;
inline constexpr int kSaveFailedTipKey = 1000014;
inline constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
inline constexpr float kTempDeleteDelay = 0.1f;

// Writes the watermarked copy of the picture file `picturePath` beside it; the answer may come from
// any thread. Once `abandoned` is set the writer removes what it wrote late.
using WaterMarkWriter = std::function<std::future<WaterMarkCopy>(
    std::string picturePath, engine::PixelImage mark, std::shared_ptr<std::atomic<bool>> abandoned)>;
// The worker's writer: WriteWaterMarkCopy off the main thread.
WaterMarkWriter WorkerWaterMarkWriter();
}  // namespace photo

namespace GameTools {

// Hands the file to the gallery (no toast of its own); a refusal, or any answer when `showTip` is
// set, shows tip 1000013 (saved) or 1000014 (failed); then `callback` hears the answer.
void SavePhoto(const std::string& filePath, bool showTip, std::function<void(bool)> callback = {});

// Stamps `waterMask` into a copy of the picture at `bigTexturePath`, written on the worker as
// "_water.jpg" beside it, and saves that copy. The source is deleted once read, unless
// `keepSource` (a photo puzzle's own picture). Behind "IgnoreTouchPanel"; the copy is waited for
// at most ten seconds, after which the save is reported failed (tip 1000014). The copy is deleted
// 0.1 s after the gallery's answer (or at once on failure), and `callback` hears the answer.
engine::Routine AddWaterMarksToTexture(std::string bigTexturePath, engine::PixelImage waterMask, bool keepSource,
                                       std::function<void(bool)> callback,
                                       photo::WaterMarkWriter writer = photo::WorkerWaterMarkWriter());

}  // namespace GameTools
}  // namespace tessavel
