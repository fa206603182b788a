// The dog-rescue steps on stepped frames with skeletons of no data (each animation completes on the
// next update): by show level, what the old and new dog play and rest on, which particles show, and
// the callback's value; the resting picture by pass level; the named positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardGameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "events/board_game/MonopolySaveDog.h"

namespace tessavel::testing {
namespace {

class SaveDogTest : public BoardGameTest {
protected:
    void SetUp() override {
        BoardGameTest::SetUp();
        // Tween state is shared beyond one test, so it is reset before this test's objects exist
        // and nothing left over can run among them.
        engine::Tween::ResetForTests();
        canvas_ = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        bee_ = Skeleton("Bee");
        oldDog_ = Skeleton("OldDog");
        newDog_ = Skeleton("NewDog");
        prop_ = Skeleton("Prop");
        posRoot_ = engine::GameObject::CreateWith<engine::RectTransform>("Positions", canvas_->transform())->transform();
        // Walks the addresses of the struct's fields so that each gets an object of its own. All
        // start inactive, so a particle that is active later was switched on by a step.
        for (engine::GameObject** go : {&p_.smallParticle, &p_.bigParticle, &p_.penwuParticle, &p_.sparkingParticle,
                                        &p_.loveParticel, &p_.hairParticle, &p_.washParticle, &p_.roleParticle}) {
            *go = engine::GameObject::CreateWith<engine::RectTransform>("Particle", canvas_->transform());
            (*go)->SetActive(false);
        }
        // The resting picture takes its pass level from the manager, so a record has to be in
        // place before a test sets one.
        NewBoard();
    }
    void TearDown() override {
        // The skeletons, the particles and the position root all hang below the canvas, so this
        // one call is enough for them. The raw pointers must not be used afterwards.
        engine::DestroyImmediate(canvas_.get());
        BoardGameTest::TearDown();
    }
    engine::SkeletonGraphic* Skeleton(const char* name) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, canvas_->transform());
        return go->AddComponent<engine::SkeletonGraphic>();
    }
    void Step(float seconds) {
        // The small margin absorbs rounding. Half a second should be 30 frames, but the summed
        // float can land just under 0.5, which would otherwise add a 31st.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) frames_.Step(1.0f / 60.0f);
    }
    static std::string Playing(engine::SkeletonGraphic* s) {
        // Track 0 may have nothing on it. The empty name then makes a comparison fail with a
        // readable message instead of reading through a null entry.
        auto entry = s->AnimationState().GetCurrent(0);
        return entry ? entry->animationName() : std::string();
    }

    engine::Ref<engine::GameObject> canvas_;
    engine::SkeletonGraphic *bee_ = nullptr, *oldDog_ = nullptr, *newDog_ = nullptr, *prop_ = nullptr;
    engine::Transform* posRoot_ = nullptr;
    GameTools::SaveDogParticles p_;
};

TEST_F(SaveDogTest, EachStepPlaysItsTreatmentShowsItsParticlesAndReportsItsValue) {
    struct Case {
        int level;
        std::string prop;        // what the prop plays; empty: no prop
        std::string resting;     // the dog's loop at the end
        bool newDog;             // the new dog takes the old one's place
        std::vector<int> shown;  // particles shown by the end (small, big, spray, sparks, love, hair, wash, role)
        float value;
    } cases[] = {
        {0, "", "idle3", false, {0}, 1.5f},
        {1, "active_eyedrop", "idle4", false, {}, 2.5f},
        {2, "active_ointment", "idle5", false, {0}, 2.5f},
        {3, "active_Insecticide", "idle6", false, {2, 3}, 3.0f},
        {4, "", "idle7", false, {0, 4}, 2.5f},
        {5, "active_brush", "idle8", false, {1, 5}, 2.0f},
        {6, "", "idle9", false, {1, 4}, 4.0f},
        {7, "", "idle10", false, {1, 6}, 1.0f},
        {8, "", "idle", true, {7}, 3.0f},
        {9, "", "", false, {7}, 2.0f},
    };
    // The order must match the numbers used in the shown lists: {2, 3} at level 3 stands for the
    // third and fourth entries here.
    engine::GameObject* particles[] = {p_.smallParticle, p_.bigParticle,  p_.penwuParticle, p_.sparkingParticle,
                                       p_.loveParticel,  p_.hairParticle, p_.washParticle,  p_.roleParticle};
    for (const Case& c : cases) {
        // The same objects serve all the levels, so visibility and tracks are put back first.
        // Otherwise an animation or particle left by the level before could satisfy this one's
        // checks.
        for (engine::GameObject* go : particles) go->SetActive(false);
        oldDog_->gameObject()->SetActive(true);
        newDog_->gameObject()->SetActive(false);
        oldDog_->AnimationState().ClearTracks();
        prop_->AnimationState().ClearTracks();
        engine::Sequence beeLoop = GameTools::InitMonopolyBeeSpineAnim(bee_);
        // Keeps every value the callback is given, so a second call shows up as a second entry.
        std::vector<float> values;
        GameTools::PlayMonopolySaveDogAnim(bee_, &beeLoop, oldDog_, newDog_, prop_, posRoot_, p_, c.level,
                                           [&](float v) { values.push_back(v); });
        // Checked before any frame is stepped: the animation has no data and completes on the next
        // update, so later it may no longer be the current one.
        if (!c.prop.empty()) {
            EXPECT_EQ(Playing(prop_), c.prop) << c.level;
        }
        // Five seconds are 300 frames, enough for every step to come to its end before the final
        // state is read.
        Step(5);
        ASSERT_EQ(values.size(), 1u) << c.level << ": the callback runs once";
        EXPECT_FLOAT_EQ(values[0], c.value) << c.level;
        engine::SkeletonGraphic* dog = c.newDog ? newDog_ : oldDog_;
        if (!c.resting.empty()) {
            EXPECT_EQ(Playing(dog), c.resting) << c.level;
        }
        EXPECT_EQ(newDog_->gameObject()->activeSelf(), c.newDog) << c.level;
        EXPECT_EQ(oldDog_->gameObject()->activeSelf(), !c.newDog) << c.level;
        for (int i = 0; i < 8; ++i) {
            // Each particle is checked in both directions, so one that shows without being listed
            // fails just as a missing one does.
            const bool want = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
            EXPECT_EQ(particles[i]->activeSelf(), want) << c.level << " particle " << i;
        }
        if (c.level == 3) {
            EXPECT_FALSE(bee_->gameObject()->activeSelf()) << "the sprayed bee is gone";
        }
        // Ends the bee's loop before the next level starts a new one on the same bee, so that two
        // loops never move it together.
        beeLoop.Kill();
    }
    // A level past the steps does nothing.
    bool called = false;
    // Level 9 is the last step, so 10 is the first value past them. No bee loop is passed either,
    // and the callback must stay silent.
    GameTools::PlayMonopolySaveDogAnim(bee_, nullptr, oldDog_, newDog_, prop_, posRoot_, p_, 10,
                                       [&](float) { called = true; });
    Step(1);
    EXPECT_FALSE(called);
}

TEST_F(SaveDogTest, TheRestingPictureFollowsThePassLevel) {
    struct Case {
        int level;
        bool bee, newDog;
        // The old dog rests on the level plus 2: level 0 gives idle2 and level 8 gives idle10.
        // This continues the steps above, where level 2 ends on idle5, the picture for level 3. At
        // level 9 the new dog takes over with idle.
        std::string idle;
    } cases[] = {{0, true, false, "idle2"}, {3, true, false, "idle5"}, {4, false, false, "idle6"},
                 {8, false, false, "idle10"}, {9, false, true, "idle"}};
    for (const Case& c : cases) {
        // Both are hidden first, so whichever is active afterwards was shown by the call.
        bee_->gameObject()->SetActive(false);
        newDog_->gameObject()->SetActive(false);
        // The level reaches the function through the manager and not as an argument, so it has to
        // be set before the call.
        Manager().SetCurLevel(c.level);
        engine::Sequence seq = GameTools::InitMonopolySaveDogSpineAnim(bee_, oldDog_, newDog_);
        EXPECT_EQ(bee_->gameObject()->activeSelf(), c.bee) << c.level;
        EXPECT_EQ(Playing(c.newDog ? newDog_ : oldDog_), c.idle) << c.level;
        if (c.bee) {
            EXPECT_EQ(Playing(bee_), "idle6");
            // Half a second up and half a second down: y is about 310 after the first step and
            // back at about 270 after the second, with one unit of room for the frame steps.
            Step(0.5f);
            EXPECT_NEAR(bee_->transform()->localPosition().y, 310, 1) << "the bee bobs up";
            Step(0.5f);
            EXPECT_NEAR(bee_->transform()->localPosition().y, 270, 1) << "and down";
        }
        seq.Kill();
    }
}

TEST_F(SaveDogTest, PositionsAreTheNamedChildrenOrTheOrigin) {
    // The two points for level 1 have different names and different coordinates, so a lookup that
    // mixes up icon and prop gives the wrong number instead of passing by chance.
    auto* yaoshui = engine::GameObject::CreateWith<engine::RectTransform>("YaoshuiIcon", posRoot_)->transform();
    yaoshui->SetPosition({10, 20, 0});
    auto* prop = engine::GameObject::CreateWith<engine::RectTransform>("PropYaoshui", posRoot_)->transform();
    prop->SetPosition({30, 40, 0});
    EXPECT_EQ(GameTools::GetMonopolySaveDogIconPosition(posRoot_, 1).x, 10);
    EXPECT_EQ(GameTools::GetMonopolySaveDogPropPosition(posRoot_, 1).y, 40);
    EXPECT_EQ(GameTools::GetMonopolySaveDogParticlePosition(posRoot_, 1).x, 0) << "level 1 names no particle point";
    EXPECT_EQ(GameTools::GetMonopolySaveDogIconPosition(posRoot_, 2).x, 0) << "not in the tree";
    // Level 12 is past the last step and gives the origin as well, so a caller gets a usable
    // position for a level that names no point.
    EXPECT_EQ(GameTools::GetMonopolySaveDogIconPosition(posRoot_, 12).x, 0);
}

}  // namespace
}  // namespace tessavel::testing
