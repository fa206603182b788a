/*
 * Holds the clip constants to the engine's own name hash and then uses them to look up animator
 * states. Both tests walk one table that pairs each constant with its name, so a new row is
 * covered by both. The second test builds its controller from those same names, which ties the
 * constants to real state lookup and not just to the hash function.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "framework/extras/AnimationClipName.h"

namespace {

using tessavel::AnimationClipName;

// Keeps the constant's address, so its value is read when a test runs and does not depend on the
// order in which static objects are initialised.
struct ClipCase {
    const int* hash;
    const char* name;
};

const ClipCase kClips[] = {
    {&AnimationClipName::show, "show"},
    {&AnimationClipName::back, "back"},
    {&AnimationClipName::GiftBoxDisAppear, "GiftBoxDisAppear"},
    {&AnimationClipName::hide, "hide"},
    {&AnimationClipName::RunDisappearAction, "RunDisappearAction"},
    {&AnimationClipName::RunAppearAction, "RunAppearAction"},
    {&AnimationClipName::ShowRedImgBreathe, "ShowRedImgBreathe"},
    {&AnimationClipName::Start, "Start"},
    {&AnimationClipName::Play, "Play"},
    {&AnimationClipName::PlayCellShake, "PlayCellShake"},
    {&AnimationClipName::PlayGlodLockOpen, "PlayGlodLockOpen"},
    {&AnimationClipName::SingleReward, "SingleReward"},
};

TEST(AnimationClipNameTest, EachConstantIsTheAnimatorHashOfItsName) {
    std::set<int> seen;
    for (const auto& c : kClips) {
        EXPECT_EQ(*c.hash, engine::Animator::StringToHash(c.name)) << c.name;
        // insert reports false for a value already in the set, which here means two names with one
        // hash.
        EXPECT_TRUE(seen.insert(*c.hash).second) << c.name << " shares its hash";
    }
}

// The hashes find the states of a controller whose states carry these names.
TEST(AnimationClipNameTest, HashesFindControllerStatesByName) {
    std::string states;
    for (const auto& c : kClips) {
        if (!states.empty()) states += ",";
        // Names go into the JSON unescaped, so a name with a quote or backslash would break it.
        // The default state "show" must stay in the table.
        states += std::string(R"({"name": ")") + c.name + R"(", "duration": 0.5})";
    }
    const std::string json =
        R"({"name": "Clips", "layers": [{"name": "Base", "default": "show", "states": [)" + states + "]}]}";
    std::string error;
    auto controller = engine::AnimatorController::FromJson(json, &error);
    ASSERT_TRUE(controller) << error;
    ASSERT_EQ(controller->layers.size(), 1u);
    const auto& layer = controller->layers[0];
    for (const auto& c : kClips) {
        const auto* state = layer.Find(*c.hash);
        ASSERT_NE(state, nullptr) << c.name;
        EXPECT_EQ(state->name, c.name);
    }
}

}  // namespace
