#pragma once
// The board builders on the composed game (the launch fixture): a builder run on the manager's
// behaviour to its end, the progress it reports, and fixture masks: the store's cached copy of a
// mask painted (or resized) by the test, which the builders then load, since a cached asset is
// shared by every load of its key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demos/BoardDemo.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "level/launch/LaunchFixture.h"

namespace tessavel::testing {

// Holds the store's copy of a mask while it lives.
class FixtureMask {
public:
    explicit FixtureMask(const std::string& key)
        : texture_(engine::AssetStore::Instance().Load<engine::Texture2D>(key)) {}
    ~FixtureMask() {
        if (texture_) engine::AssetStore::Instance().Release(texture_);
    }
    FixtureMask(const FixtureMask&) = delete;
    FixtureMask& operator=(const FixtureMask&) = delete;

    explicit operator bool() const { return bool(texture_); }
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }

    // Every pixel from `paint(x, y)`, x to the right and y up from the lower-left corner.
    void Paint(const std::function<engine::Color32(int x, int y)>& paint) { Paint(width(), height(), paint); }
    // The same at a new size.
    void Paint(int width, int height, const std::function<engine::Color32(int x, int y)>& paint) {
        if (width != texture_->width() || height != texture_->height()) texture_->Reinitialize(width, height);
        std::vector<engine::Color32> topDown(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                topDown[size_t(height - 1 - y) * size_t(width) + size_t(x)] = paint(x, y);
        texture_->SetPixels32(topDown);
        texture_->Apply(false);
    }
    // Pixels only for drawing, as a mask whose pixels cannot be read.
    void MakeUnreadable() { texture_->Apply(false, true); }

private:
    std::shared_ptr<engine::Texture2D> texture_;
};

class BuilderTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        EventManager::Instance().RegisterEvent(EventName::UpdateLoadingProgress, this,
                                               &BuilderTest::OnProgress);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::UpdateLoadingProgress, this,
                                                 &BuilderTest::OnProgress);
        LaunchTest::TearDown();
    }

    // Runs a builder on the manager's behaviour until it ends; false when it does not within the
    // fixture's step limit.
    bool RunBuilder(engine::Routine routine) {
        engine::RoutineHandle handle = manager().StartOnBound(std::move(routine));
        return StepUntil([&] { return handle.IsDone(); });
    }

    // The board demo's picture as a level's picture.
    static std::unique_ptr<engine::Texture2D> DemoPicture() {
        const engine::Texture2D& demo = *BoardDemoPicture();
        auto copy = std::make_unique<engine::Texture2D>(demo.width(), demo.height());
        copy->SetPixels32(demo.GetPixels32());
        copy->Apply(false);
        return copy;
    }

    // Frames drawn offscreen on a screen of that size; the backend, to read pixels or save a frame.
    static engine::OffscreenBackend* DrawOffscreen(int width, int height) {
        engine::Screen::SetSize(width, height);
        auto backend = std::make_unique<engine::OffscreenBackend>(width, height);
        engine::OffscreenBackend* offscreen = backend.get();
        engine::UISystem::Instance().SetBackend(std::move(backend));
        return offscreen;
    }

    // Whether the in-level panel opens (the builder asks for it as its last step).
    bool PanelOpens(const char* name) {
        return StepUntil([name] { return UIManager::Instance().FindPanel(name) != nullptr; });
    }

    // The pixel (x, y) of a texture, y up from its bottom row.
    static engine::Color32 PixelUp(const engine::Texture2D& texture, int x, int y) {
        return texture.image().At(x, texture.height() - 1 - y);
    }
    // A picture whose pixel (x, y), y up, tells where it is: R and G the low bytes of x and y, B
    // their high bits.
    static std::unique_ptr<engine::Texture2D> CoordinatePicture(int side) {
        auto texture = std::make_unique<engine::Texture2D>(side, side);
        std::vector<engine::Color32> topDown(size_t(side) * size_t(side));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                topDown[size_t(side - 1 - y) * size_t(side) + size_t(x)] = Coordinate(x, y);
        texture->SetPixels32(topDown);
        texture->Apply(false);
        return texture;
    }
    static engine::Color32 Coordinate(int x, int y) {
        return {std::uint8_t(x & 255), std::uint8_t(y & 255), std::uint8_t((x >> 8) * 16 + (y >> 8)), 255};
    }

    void OnProgress(const int& value) { progress.push_back(value); }

    std::vector<int> progress;
};

}  // namespace tessavel::testing
