/*
 * Lets a test build a house ad network, move it on frame by frame, and judge it by what stands in
 * the scene. A test calls Make first, since `network` is null until then, then loads and shows ads
 * while stepping `frames`. Find, Active and Press reach the overlay's objects by their path, and
 * sounds the network asks for are collected in `sounds`.
 */
#pragma once
// The house network under stepped time on the null backend, with a small catalogue of its own and
// the jingle recorded instead of played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "platform/desktop/ads/HouseAdNetwork.h"
#include "platform/desktop/ads/PlatformOverlay.h"

namespace houseads {

// The tests rely on these amounts, given in millionths, and on the first full-screen entry being
// the one shown: 1230000 is 1.23.
inline std::vector<platform::HouseCreative> TestCreatives() {
    using Kind = platform::HouseCreative::Kind;
    return {
        {"fullscreen-daily", Kind::FullScreen, "Ads/House/FullScreen/daily", "House · Daily puzzle", 1230000,
         "Daily", ""},
        {"fullscreen-shop", Kind::FullScreen, "Ads/House/FullScreen/shop", "House · Shop", 1500000, "Shop",
         ""},
        {"banner-daily", Kind::Banner, "Ads/House/Banner/daily", "House · Daily puzzle", 52000, "Daily", ""},
        {"native-story", Kind::Native, "Ads/House/Native/story", "House · Decoration story", 760000, "Story",
         "Go"},
    };
}

class HouseAdsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::UISystem::Instance().Install(); }
    // The network holds a sound callback into this fixture and draws on `overlay`. It has to go
    // before `sounds`, which is declared after it and would otherwise be destroyed first.
    void TearDown() override { network.reset(); }

    // By default each load fills and the dpi is unknown.
    void Make(platform::AdPlan plan = {}, float dpi = 0) {
        platform::HouseAdSettings settings;
        settings.plan = std::move(plan);
        settings.dpi = dpi;
        settings.creatives = TestCreatives();
        settings.playSound = [this](const std::string& key, float volume) {
            sounds.emplace_back(key, volume);
        };
        network = std::make_unique<platform::HouseAdNetwork>(overlay, std::move(settings));
    }

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    // False both for an object that does not exist and for one that is hidden.
    static bool Active(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    static void Press(const std::string& path) {
        engine::GameObject* go = Find(path);
        // Ends only this method when the object is missing; the calling test is marked as failed
        // but runs on.
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->Press();
    }

    engine::testing::FrameStepper frames;
    platform::PlatformOverlay overlay;
    std::unique_ptr<platform::HouseAdNetwork> network;
    std::vector<std::pair<std::string, float>> sounds;
};

}  // namespace houseads
