/*
 * Checks that a skeleton graphic and a UI particle system both end up in the renderer's draw list
 * after one frame. The two are told apart by texture: the skeleton draws with a picture supplied
 * by the test, and whatever uses another texture is counted as particles.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UITestSupport.h"

namespace {

TEST(CanvasDraw, SkeletonPlaceholderAndParticlesReachTheDrawList) {
    uitest::UIFixture ui;
    auto picture = std::make_shared<engine::PixelTexture>(4, 4);
    // The loader ignores the image name and returns the same picture, so its address identifies
    // the skeleton's draw commands below.
    auto data =
        engine::SkeletonData::FromJson(R"({"animations":[{"name":"03","duration":0.5,"image":"hand"}]})",
                                       [&](const std::string&) { return picture; });
    ASSERT_TRUE(data);
    auto* handRect = ui.MakeRect("hand", nullptr, {100, 100}, {50, 50});
    auto* hand = handRect->gameObject()->AddComponent<engine::SkeletonGraphic>();
    hand->SetSkeletonData(data);
    hand->AnimationState().SetAnimation(0, "03", true);

    auto* fxRect = ui.MakeRect("fx", nullptr, {500, 500}, {10, 10});
    auto* fx = fxRect->gameObject()->AddComponent<engine::UIParticleSystem>();
    auto* emitterObject = engine::GameObject::CreateWith<engine::RectTransform>("emitter", fxRect);
    // Kept inactive while it is set up, since the emitter starts playing when it wakes.
    emitterObject->SetActive(false);
    auto* emitter = emitterObject->AddComponent<engine::ParticleSystem>();
    emitter->settings().rate = 0.0f;
    emitter->settings().bursts = {{0.0f, 3}};
    emitterObject->SetActive(true);
    fx->SetScale(40.0f);

    ui.frames.Step(0.1f);
    engine::DrawList list;
    engine::UIRenderer::Instance().BuildDrawList(list);
    bool sawPicture = false;
    size_t plainIndices = 0;
    for (const auto& c : list.commands()) {
        if (c.texture == picture.get()) sawPicture = true;
        // This sums everything not drawn with the picture, so another visible element in this
        // scene would break the count. A quad is two triangles, or six indices.
        if (c.texture != picture.get()) plainIndices += c.indexCount;
    }
    EXPECT_TRUE(sawPicture);
    EXPECT_EQ(plainIndices, 3u * 6u);  // three particle quads
}

}  // namespace
