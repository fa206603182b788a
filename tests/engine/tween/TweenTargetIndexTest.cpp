// Control by target goes through the manager's index of tweens by target: it must find exactly
// the live top-level tweens of the object, in the order they were made, whatever happened to
// their targets before.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace {

using engine::Tween;
using engine::Tweener;

// Three tweens t0, t1, t2 made in that order, none with a target yet, on nodes a and b.
struct Scene {
    engine::Transform* a = nullptr;
    engine::Transform* b = nullptr;
    std::vector<Tweener> t;
    float values[4] = {};
    std::string log;  // "k0" when t0 ends, "c0" when it completes, in the order they happen

    Tweener Make(int i) {
        Tweener tw =
            Tween::To([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; }, 1.0f, 1.0f);
        tw->OnKill([this, i] { log += "k" + std::to_string(i) + " "; })->OnComplete([this, i] {
            log += "c" + std::to_string(i) + " ";
        });
        return tw;
    }
};

enum class Act { Kill, KillCompleting, Complete, Pause };

struct IndexCase {
    const char* name;
    std::function<void(Scene&)> arrange;
    Act act;              // done to node a
    int touched;          // what the call returns
    const char* log;      // the callbacks the call runs, in order
    const char* playing;  // which tweens play after it
    const char* leftOnA;  // what a second Kill(a) then ends, in order
};

std::string Playing(const Scene& s) {
    std::string out;
    for (size_t i = 0; i < s.t.size(); ++i)
        if (s.t[i].IsPlaying()) out += std::to_string(i) + " ";
    return out;
}

void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenTargetIndex : public TweenTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(TweenTargetIndex, ControlByTargetFindsExactlyTheTargetsTweensInMakingOrder) {
    const IndexCase& c = GetParam();
    Scene s;
    s.a = MakeNode("a");
    s.b = MakeNode("b");
    for (int i = 0; i < 3; ++i) s.t.push_back(s.Make(i));
    c.arrange(s);
    frames.Step(0.25f);
    s.log.clear();

    int touched = 0;
    switch (c.act) {
        case Act::Kill:
            touched = Tween::Kill(s.a);
            break;
        case Act::KillCompleting:
            touched = Tween::Kill(s.a, true);
            break;
        case Act::Complete:
            touched = Tween::Complete(s.a);
            break;
        case Act::Pause:
            touched = Tween::Pause(s.a);
            break;
    }
    EXPECT_EQ(touched, c.touched);
    EXPECT_EQ(s.log, c.log);
    EXPECT_EQ(Playing(s), c.playing);

    s.log.clear();
    Tween::Kill(s.a);
    EXPECT_EQ(s.log, c.leftOnA);
}

void Target(Scene& s, std::initializer_list<int> which, engine::Object* target) {
    for (int i : which) s.t[size_t(i)].SetTarget(target);
}

INSTANTIATE_TEST_SUITE_P(
    Index, TweenTargetIndex,
    ::testing::Values(
        IndexCase{"Set",
                  [](Scene& s) {
                      Target(s, {0, 1}, s.a), Target(s, {2}, s.b);
                  },
                  Act::Kill, 2, "k0 k1 ", "2 ", ""},
        // Targets given in another order than the tweens were made: making order still rules.
        IndexCase{"SetOutOfOrder",
                  [](Scene& s) {
                      Target(s, {2, 0, 1}, s.a);
                  },
                  Act::Kill, 3, "k0 k1 k2 ", "", ""},
        IndexCase{"Retargeted",
                  [](Scene& s) {
                      Target(s, {0, 1}, s.a), Target(s, {0}, s.b);
                  },
                  Act::Kill, 1, "k1 ", "0 2 ", ""},
        IndexCase{"RetargetedBack",
                  [](Scene& s) {
                      Target(s, {1, 0}, s.a), Target(s, {1}, s.b), Target(s, {1}, s.a);
                  },
                  Act::Kill, 2, "k0 k1 ", "2 ", ""},
        IndexCase{"Cleared",
                  [](Scene& s) {
                      Target(s, {0, 1}, s.a), Target(s, {0}, nullptr);
                  },
                  Act::Kill, 1, "k1 ", "0 2 ", ""},
        IndexCase{"SetTwice",
                  [](Scene& s) {
                      Target(s, {0, 0, 1}, s.a);
                  },
                  Act::Kill, 2, "k0 k1 ", "2 ", ""},
        IndexCase{"KilledBefore",
                  [](Scene& s) {
                      Target(s, {0, 1, 2}, s.a);
                      s.t[1].Kill();
                  },
                  Act::Kill, 2, "k0 k2 ", "", ""},
        // A sequence's content is controlled through the sequence.
        IndexCase{"InASequence",
                  [](Scene& s) {
                      Target(s, {0, 1}, s.a);
                      Tween::Sequence().Append(s.t[0]);
                  },
                  Act::Kill, 1, "k1 ", "0 2 ", ""},
        // An OnKill that ends a later tween of the same target: that one ends once, uncounted.
        IndexCase{"OnKillKillsALaterOne",
                  [](Scene& s) {
                      Target(s, {0, 1, 2}, s.a);
                      Tweener later = s.t[1];
                      s.t[0].OnKill([&s, later]() mutable {
                          s.log += "k0 ";
                          later.Kill();
                      });
                  },
                  Act::Kill, 2, "k0 k1 k2 ", "", ""},
        // One made from an OnKill on the same target is not part of that call, and is found later.
        IndexCase{"OnKillMakesAnother",
                  [](Scene& s) {
                      Target(s, {0, 1}, s.a);
                      s.t[0].OnKill([&s] {
                          s.log += "k0 ";
                          s.t.push_back(s.Make(3));
                          s.t.back().SetTarget(s.a);
                      });
                  },
                  Act::Kill, 2, "k0 k1 ", "2 3 ", "k3 "},
        IndexCase{"KillCompleting",
                  [](Scene& s) {
                      Target(s, {1, 0}, s.a);
                  },
                  Act::KillCompleting, 2, "c0 k0 c1 k1 ", "2 ", ""},
        IndexCase{"Complete",
                  [](Scene& s) {
                      Target(s, {2, 0}, s.a);
                  },
                  Act::Complete, 2, "c0 k0 c2 k2 ", "1 ", ""},
        IndexCase{"Pause",
                  [](Scene& s) {
                      Target(s, {0, 2}, s.a), Target(s, {1}, s.b);
                  },
                  Act::Pause, 2, "", "1 ", "k0 k2 "}),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

// A destroyed target's tweens are never found through a new object, even before the tick that
// ends them, and the new object's own tweens are.
TEST_F(TweenTest, TargetIndexForgetsADestroyedObject) {
    Scene s;
    s.a = MakeNode("a");
    for (int i = 0; i < 3; ++i) s.t.push_back(s.Make(i));
    Target(s, {0, 1}, s.a);
    engine::Ref<engine::Object> gone(s.a);
    engine::DestroyImmediate(s.a->gameObject());
    ASSERT_FALSE(gone);

    // New objects may take the destroyed one's place in memory and in the object table.
    std::vector<engine::Transform*> fresh;
    for (int i = 0; i < 4; ++i) fresh.push_back(MakeNode("fresh"));
    s.t[2].SetTarget(fresh[0]);
    for (size_t i = 1; i < fresh.size(); ++i) EXPECT_FALSE(Tween::IsTweening(fresh[i])) << i;
    EXPECT_TRUE(Tween::IsTweening(fresh[0]));
    EXPECT_EQ(Tween::Kill(fresh[0]), 1);
    EXPECT_EQ(s.log, "k2 ");

    // The next tick ends the destroyed object's tweens.
    frames.Step(0.1f);
    EXPECT_EQ(s.log, "k2 k0 k1 ");
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

}  // namespace
