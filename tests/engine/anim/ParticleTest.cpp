/*
 * Steps particle emitters by fixed frame times and checks the counts, motion, fading and end of
 * their particles, then the mesh a UIParticleSystem builds from the emitters below it. MakeEmitter
 * supplies emitters with shared settings, so the expected numbers follow from its values. Some
 * tests change settings on the returned emitter, which works because nothing is emitted before the
 * first step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AnimFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/VertexHelper.h"

namespace {

using engine::ParticleSystem;
using engine::UIParticleSystem;
using engine::Vector2;

class ParticleTest : public AnimTest {
protected:
    // Particles live 0.5 s and move up at 100 units a second, since direction 90 points along +y
    // with no spread. Over that life the size goes from 10 to 0 and the alpha from 1 to 0, so both
    // are at half after 0.25 s.
    ParticleSystem* MakeEmitter(engine::Transform* parent, float rate,
                                std::vector<engine::ParticleBurst> bursts, bool loop = true) {
        auto* go = MakeUiObject("emitter", parent);
        go->SetActive(false);  // set up before it wakes
        auto* p = go->AddComponent<ParticleSystem>();
        auto& s = p->settings();
        s.rate = rate;
        s.bursts = std::move(bursts);
        s.loop = loop;
        s.lifetime = 0.5f;
        s.speed = 100.0f;
        s.direction = 90.0f;
        s.spread = 0.0f;
        s.size = 10.0f;
        s.endSize = 0.0f;
        s.startColor = engine::Color(1, 1, 1, 1);
        s.endColor = engine::Color(1, 1, 1, 0);
        go->SetActive(true);
        return p;
    }
};

TEST_F(ParticleTest, RateBurstsAndLifetimes) {
    auto* p = MakeEmitter(nullptr, 20.0f, {{0.0f, 5}, {0.5f, 3}});
    EXPECT_TRUE(p->isPlaying());  // plays on awake
    frames.Step(0.1f);
    // The burst of 5 at time 0 plus 20 a second for 0.1 s; the next 0.3 s adds 6 more.
    EXPECT_EQ(p->particleCount(), 5 + 2);
    frames.Step(0.3f);
    EXPECT_EQ(p->particleCount(), 7 + 6);
    frames.Step(0.2f);  // 0.6 s: the first seven are 0.5 s old and gone; the burst at 0.5 and 4 more
    EXPECT_EQ(p->particleCount(), 6 + 3 + 4);
    // Strictly less: a particle whose age has just reached its lifetime is already removed.
    for (const auto& q : p->particles()) EXPECT_LT(q.age, q.lifetime);
}

TEST_F(ParticleTest, ParticlesMoveFallAndFade) {
    auto* p = MakeEmitter(nullptr, 0.0f, {{0.0f, 1}});
    p->settings().gravity = {0, -200};
    frames.Step(0.1f);
    frames.Step(0.25f);
    ASSERT_EQ(p->particleCount(), 1);
    const auto& q = p->particles()[0];
    // Emitted in the first frame, moved in the second: v = 100 - 200 * 0.25.
    EXPECT_NEAR(q.velocity.y, 50.0f, 1e-3f);
    // Gravity changes the velocity before the position moves, so the step covers 50 × 0.25 = 12.5;
    // moving with the old velocity would give 25.
    EXPECT_NEAR(q.position.y, 12.5f, 1e-3f);
    EXPECT_NEAR(p->ColorOf(q).a, 0.5f, 1e-4f);
    EXPECT_NEAR(p->SizeOf(q), 5.0f, 1e-4f);
}

TEST_F(ParticleTest, ParticlesStartInsideTheEmissionArea) {
    // Still particles, so where they start is where they are.
    auto* point = MakeEmitter(nullptr, 0.0f, {{0.0f, 40}});
    point->settings().speed = 0.0f;
    auto* area = MakeEmitter(nullptr, 0.0f, {{0.0f, 40}});
    area->settings().speed = 0.0f;
    area->settings().shapeScale = {8.0f, 2.0f, 0.0f};
    frames.Step(0.1f);
    ASSERT_EQ(point->particleCount(), 40);
    ASSERT_EQ(area->particleCount(), 40);
    for (const auto& q : point->particles()) EXPECT_EQ(q.position, Vector2(0, 0));
    float widest = 0.0f;
    for (const auto& q : area->particles()) {
        // The area is centred on the emitter, so a scale of 8 by 2 reaches 4 to either side and 1
        // up and down.
        EXPECT_LE(std::fabs(q.position.x), 4.0f);
        EXPECT_LE(std::fabs(q.position.y), 1.0f);
        widest = std::max(widest, std::fabs(q.position.x));
    }
    EXPECT_GT(widest, 1.0f) << "spread over the area's width, not only its height";
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutClearRemovesThem) {
    auto* p = MakeEmitter(nullptr, 50.0f, {});
    frames.Step(0.2f);
    int alive = p->particleCount();
    ASSERT_GT(alive, 0);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    frames.Step(0.1f);
    // The oldest are still well under 0.5 s, so the count can change only through new emission.
    EXPECT_EQ(p->particleCount(), alive);  // no new ones
    frames.Step(0.5f);
    EXPECT_EQ(p->particleCount(), 0);

    p->Play();
    frames.Step(0.2f);
    EXPECT_GT(p->particleCount(), 0);
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
    // Clear drops the living particles but, unlike Stop, leaves the emitter running.
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleTest, OneShotEndsByItself) {
    auto* p = MakeEmitter(nullptr, 0.0f, {{0.0f, 4}}, false);
    p->settings().duration = 0.2f;
    frames.Step(0.1f);
    EXPECT_EQ(p->particleCount(), 4);
    frames.Step(0.2f);
    // At 0.3 s the 0.2 s duration is over, but the burst is only 0.2 s old, and a one-shot counts
    // as playing until its last particle is gone.
    EXPECT_TRUE(p->isPlaying());  // particles left
    frames.Step(0.3f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleTest, UiSystemDrawsEveryEmitterUnderItScaled) {
    auto* root = MakeUiObject("fx");
    auto* ui = root->AddComponent<UIParticleSystem>();
    auto* a = MakeEmitter(root->transform(), 0.0f, {{0.0f, 2}});
    auto* b = MakeEmitter(root->transform(), 0.0f, {{0.0f, 3}});
    b->transform()->SetLocalPosition({100, 0, 0});
    ui->SetScale(2.0f);
    frames.Step(0.1f);
    EXPECT_TRUE(ui->isPlaying());
    const auto& mesh = ui->GetMesh();
    ASSERT_EQ(mesh.currentVertCount(), 4 * 5);
    // Emitter b's particles sit at its origin, offset along y by scale × distance, size × scale.
    engine::UIVertex lo, hi;
    // The first emitter's two quads take vertices 0 to 7, so 8 and 10 are opposite corners of the
    // second emitter's first quad.
    mesh.PopulateUIVertex(lo, 8);
    mesh.PopulateUIVertex(hi, 10);
    Vector2 centre((lo.position.x + hi.position.x) / 2, (lo.position.y + hi.position.y) / 2);
    // The scale enlarges the particles but not the emitter's own offset, which stays 100 and not
    // 200.
    EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);  // emitted this frame: not moved yet
    EXPECT_NEAR(hi.position.x - lo.position.x, 10.0f * 2.0f, 1e-3f);

    ui->Stop();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    ui->Clear();
    // The mesh is empty right after Clear, without another frame.
    EXPECT_EQ(ui->GetMesh().currentVertCount(), 0);
    ui->Play();
    EXPECT_TRUE(a->isPlaying() && b->isPlaying());
}

}  // namespace
