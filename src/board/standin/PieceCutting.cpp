#include "board/standin/PieceCutting.h"

#include <algorithm>
#include <utility>

#include "board/core/LevelGameData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "persistence/TaskBase.h"
#include "persistence/TaskManager.h"

namespace tessavel::piececut {

namespace {

// DoTask writes the task's own pieces_, and in this task the shared result is touched by
// TaskCallback alone. A reader on the main thread therefore needs no lock as long as the callback
// runs there too.
class CutTask final : public TaskBase {
public:
    CutTask(std::function<std::vector<engine::PixelImage>()> cut, std::shared_ptr<WorkerCut> result)
        : cut_(std::move(cut)), result_(std::move(result)) {}

    void DoTask() override {
        pieces_ = cut_();
        TaskIsOver = true;
    }
    void TaskCallback() override {
        result_->pieces = std::move(pieces_);
        result_->over = true;
    }

private:
    std::function<std::vector<engine::PixelImage>()> cut_;
    std::shared_ptr<WorkerCut> result_;
    std::vector<engine::PixelImage> pieces_;
};

}  // namespace

engine::Routine LoadMask(std::string key, MaskPixels* out) {
    engine::AssetHandle<engine::Texture2D> handle =
        engine::AssetStore::Instance().LoadAsync<engine::Texture2D>(key);
    engine::AssetHandle<engine::Texture2D>* h = &handle;
    // An invalid handle ends the wait at once. The handle lives in the routine's frame, so the
    // pointer to it stays good across the wait; `out` must outlive the routine as well.
    co_await engine::Wait::Until([h] { return !h->IsValid() || h->IsDone(); });
    out->ok = handle.IsValid() && handle.Succeeded() && handle.Result();
    // The pixels are taken before the release, after which the texture may be unloaded.
    if (out->ok) out->image = handle.Result()->image();
    if (handle.IsValid()) handle.Release();
}

std::unique_ptr<engine::Texture2D> ResizePicture(LevelGameData& level, int side) {
    if (!level.GameTexture) return nullptr;
    std::unique_ptr<engine::Texture2D> picture = level.GameTexture->Resized(side, side);
    if (!picture) return nullptr;
    picture->Apply(false);
    picture->SetName(std::to_string(level.ID));
    // The level does not own the picture, so the caller must keep the returned pointer for as long
    // as the level uses its GameTexture.
    level.GameTexture = picture.get();
    return picture;
}

std::shared_ptr<const WorkerCut> CutOnWorker(std::function<std::vector<engine::PixelImage>()> cut) {
    auto result = std::make_shared<WorkerCut>();
    TaskManager::Instance().AddThreadTask(std::make_shared<CutTask>(std::move(cut), result));
    return result;
}

std::unique_ptr<engine::Texture2D> PieceTexture(const engine::PixelImage& pixels, int index) {
    auto texture = std::make_unique<engine::Texture2D>(pixels.width, pixels.height);
    // std::copy does not check the target's size: pixels.data must be no longer than the buffer
    // made for width x height.
    std::copy(pixels.data.begin(), pixels.data.end(), texture->GetPixelData().begin());
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->SetName("GamePieceTexture_" + std::to_string(index));
    texture->Apply(false, true);
    return texture;
}

}  // namespace tessavel::piececut

namespace tessavel {

void CutBoardStandIn::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::CheckWin, this, &CutBoardStandIn::OnCheckWin);
}

void CutBoardStandIn::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::CheckWin, this, &CutBoardStandIn::OnCheckWin);
}

void CutBoardStandIn::Start() {
    StartCoroutine(Build());
}

void CutBoardStandIn::Fail(const std::string& why) {
    LogUtility::LogError(std::string(boardName()) + ": " + why);
    if (options_.built) options_.built(false);
    // Cleared so the callback runs at most once, whichever of Fail and Built comes first.
    options_.built = nullptr;
}

void CutBoardStandIn::Built() {
    if (options_.built) options_.built(true);
    options_.built = nullptr;
}

void CutBoardStandIn::OnCheckWin(const EventObject&) {
    LevelGameData* level = CurrentLevelGameData();
    if (won_ || !level || !AllComplete(*level)) return;
    // Set before the callback, so a CheckWin fired from inside it, or a later one, returns above.
    won_ = true;
    level->GameEnd = true;
    if (options_.won) options_.won();
}

}  // namespace tessavel
