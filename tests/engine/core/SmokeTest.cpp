/*
 * Steps three frames and checks that an active behaviour on a new object gets exactly one Update
 * in each, beginning with the first.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"

namespace {

struct Counter : engine::Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(FrameLoop, UpdatesAnActiveBehaviourEachFrame) {
    engine::testing::FrameStepper frames;
    auto* go = engine::GameObject::Create("counter");
    auto* c = go->AddComponent<Counter>();
    frames.StepFrames(3);
    EXPECT_EQ(c->updates, 3);
}

}  // namespace
