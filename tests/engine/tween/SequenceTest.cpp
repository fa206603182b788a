/*
 * Drives tween sequences frame by frame and checks when their parts run, by the values they leave
 * and by a log of callbacks. Appended, joined, inserted and prepended steps each take a place on
 * the sequence's own timeline. A log entry carries the game time at which its callback ran, so an
 * event that falls inside a frame shows that frame's time and not its own. Placement comes first,
 * then loops, nesting, killing and rewinding, and at the end destroyed targets and changes made
 * too late or in the middle of an update.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Time;
using engine::Tween;
using engine::Tweener;
using engine::Vector3;

class SequenceTest : public TweenTest {
protected:
    // "name@time" in game time.
    std::function<void()> Mark(std::string name) {
        // The clock is read when the callback fires, not when the mark is made. Three significant
        // digits are enough for the times used here, such as 0.125 and 1.25.
        return [this, name] {
            char buf[32];
            std::snprintf(buf, sizeof buf, "@%.3g", Time::time());
            log.push_back(name + buf);
        };
    }
    Tweener Value(float& v, float to, float duration, const std::string& name) {
        // Both lambdas hold a reference to v, so the float must outlive the tween. The log gets
        // name+ at the start and name- at the end.
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, to, duration)
            ->SetEase(Ease::Linear)
            ->OnStart(Mark(name + "+"))
            ->OnComplete(Mark(name + "-"));
    }
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    float a = 0, b = 0, d = 0;
    Sequence s = Tween::Sequence();
    s->Append(Value(a, 10, 1.0f, "A"))
        ->Join(Value(b, 1, 0.5f, "B"))
        ->AppendInterval(0.5f)
        ->AppendCallback(Mark("cb"))
        ->InsertCallback(0.25f, Mark("ins"))
        ->Append(Value(d, 1, 0.5f, "D"))
        ->OnComplete(Mark("seq"));
    // A fills 0 to 1 with B beside it, the gap runs to 1.5, where cb sits, and D takes 1.5 to 2.
    // The callback inserted at 0.25 adds no length.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    frames.StepFrames(6, 0.125f);
    EXPECT_NEAR(a, 7.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(d, 0.0f);  // not reached: untouched
    frames.StepFrames(10, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"A+@0.125", "B+@0.125", "ins@0.25", "B-@0.5", "A-@1", "cb@1.5",
                                             "D+@1.5", "D-@2", "seq@2"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OneLongFrameRunsEverythingInTimelineOrder) {
    float a = 0, b = 0;
    Tween::Sequence()
        ->AppendCallback(Mark("first"))
        ->Append(Value(a, 1, 0.2f, "A"))
        ->AppendCallback(Mark("mid"))
        ->Append(Value(b, 1, 0.2f, "B"))
        ->AppendCallback(Mark("last"));
    // The timeline is 0.4 s long, so this one step passes all of it; the entries share the time 1
    // and only their order tells them apart.
    frames.Step(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "A+@1", "A-@1", "mid@1", "B+@1", "B-@1", "last@1"}));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, PrependAndPrependIntervalMoveEverythingLater) {
    float x = 0, y = 0;
    Sequence s = Tween::Sequence();
    s->Append(Value(x, 1, 1.0f, "X"))
        ->Prepend(Value(y, 1, 0.5f, "Y"))
        ->PrependInterval(0.5f)
        ->PrependCallback(Mark("p"));
    // Y pushes X to 0.5, the interval moves both by another 0.5, and the callback goes in at 0. So
    // Y runs from 0.5 to 1 and X from 1 to 2.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    frames.StepFrames(16, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"p@0.125", "Y+@0.5", "Y-@1", "X+@1", "X-@2"}));
}

TEST_F(SequenceTest, LaterStepsStartFromWhereEarlierOnesLeftTheValue) {
    engine::Transform* n = MakeNode();
    Tween::Sequence()
        ->Append(Tween::DOScale(n, 2.0f, 0.5f)->SetEase(Ease::Linear))
        ->Append(Tween::DOScale(n, 1.0f, 0.5f)->SetEase(Ease::Linear));
    n->SetLocalScale({3, 3, 3});  // read when the first step starts
    frames.Step(0.25f);
    EXPECT_EQ(n->localScale(), Vector3(2.5f, 2.5f, 2.5f));
    frames.Step(0.5f);
    // At 0.75 s the second step, which started from the 2 the first one left, is half way to 1.
    EXPECT_EQ(n->localScale(), Vector3(1.5f, 1.5f, 1.5f));
}

struct SeqLoopCase {
    const char* name;
    LoopType type;
    std::vector<float> expected;  // scale x after each 0.25 s frame
    int callbacks;                // the callback at 0.5 s
};
void PrintTo(const SeqLoopCase& c, std::ostream* os) {
    *os << c.name;
}

class SequenceLoops : public SequenceTest, public ::testing::WithParamInterface<SeqLoopCase> {};

TEST_P(SequenceLoops, RewindOrReverseTheirContent) {
    engine::Transform* n = MakeNode();
    int calls = 0, steps = 0;
    Tween::Sequence()
        ->Append(Tween::DOScale(n, 2.0f, 0.5f)->SetEase(Ease::Linear))
        ->InsertCallback(0.5f, [&] { ++calls; })
        ->Append(Tween::DOScale(n, 3.0f, 0.5f)->SetEase(Ease::Linear))
        ->SetLoops(2, GetParam().type)
        ->OnStepComplete([&] { ++steps; });
    std::vector<float> seen;
    // The two loops take eight frames; the ninth checks that the last value stays. With Restart
    // the fourth frame lands on the loop's end and already shows 1, the start of the next pass,
    // while Yoyo shows 3 there and turns back.
    for (size_t i = 0; i < GetParam().expected.size(); ++i) {
        frames.Step(0.25f);
        seen.push_back(n->localScale().x);
    }
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], GetParam().expected[i], 1e-4f) << "frame " << i;
    EXPECT_EQ(calls, GetParam().callbacks);
    EXPECT_EQ(steps, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SequenceLoops,
    ::testing::Values(SeqLoopCase{"Restart", LoopType::Restart, {1.5, 2, 2.5, 1, 1.5, 2, 2.5, 3, 3}, 2},
                      SeqLoopCase{"Yoyo", LoopType::Yoyo, {1.5, 2, 2.5, 3, 2.5, 2, 1.5, 1, 1}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, NestedSequencesAndDelayRunInsideTheParentTimeline) {
    float a = 0, b = 0;
    Sequence inner = Tween::Sequence();
    inner->AppendCallback(Mark("in0"))->Append(Value(a, 1, 0.5f, "A"))->AppendCallback(Mark("in1"));
    Sequence outer = Tween::Sequence();
    outer->AppendInterval(0.25f)->Append(inner)->Append(Value(b, 1, 0.25f, "B"))->SetDelay(0.25f);
    // The duration leaves the delay out: 0.25 + 0.5 + 0.25 = 1. The log includes it, so in0 comes
    // at 0.25 + 0.25 = 0.5.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    frames.StepFrames(10, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"in0@0.5", "A+@0.5", "A-@1", "in1@1", "B+@1", "B-@1.25"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillStopsItsContentAndCompleteChoosesInnerCallbacks) {
    float a = 0;
    Tweener child = Value(a, 1, 1.0f, "A");
    Sequence s = Tween::Sequence()->Append(child)->AppendCallback(Mark("cb"))->OnComplete(Mark("seq"));
    frames.Step(0.5f);
    EXPECT_TRUE(child.IsActive());
    child.Kill();  // inside a sequence: the sequence is in charge
    EXPECT_TRUE(child.IsActive());
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    frames.Step(1.0f);
    // The value stays where the kill left it, and A-, cb and seq are not logged.
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"A+@0.5"}));

    log.clear();
    float b = 0;
    Sequence quiet = Tween::Sequence()
                         ->Append(Value(b, 1, 1.0f, "B"))
                         ->AppendCallback(Mark("cb"))
                         ->OnComplete(Mark("seq"));
    // Complete jumps to the end and fires only the sequence's own callback; B+, B- and cb stay
    // silent. Kill(true) below does run the inner ones. No frame passes in between, so both log
    // 1.5.
    quiet.Complete();
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"seq@1.5"}));

    log.clear();
    float c = 0;
    Sequence loud = Tween::Sequence()->Append(Value(c, 1, 1.0f, "C"))->AppendCallback(Mark("cb"));
    loud.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"C+@1.5", "C-@1.5", "cb@1.5"}));
    EXPECT_FALSE(loud.IsActive());
}

TEST_F(SequenceTest, RestartRewindsTheContentInReverse) {
    engine::Transform* n = MakeNode();
    n->SetLocalScale({1, 1, 1});
    int cbs = 0;
    Sequence s = Tween::Sequence()
                     ->Append(Tween::DOScale(n, 2.0f, 0.5f))
                     ->Append(Tween::DOScale(n, 3.0f, 0.5f))
                     ->AppendCallback([&] { ++cbs; })
                     ->SetAutoKill(false);
    frames.Step(1.0f);
    EXPECT_EQ(n->localScale(), Vector3(3, 3, 3));
    // Possible because SetAutoKill(false) keeps the finished sequence alive. The steps are undone
    // last to first: the second puts the scale back to 2, then the first to 1. The other order
    // would end on 2.
    s.Restart();
    EXPECT_EQ(n->localScale(), Vector3(1, 1, 1));
    frames.Step(1.0f);
    EXPECT_EQ(n->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(cbs, 2);
    s.Goto(0.5f);
    EXPECT_EQ(n->localScale(), Vector3(2, 2, 2));
}

TEST_F(SequenceTest, DestroyedTargetInsideIsSkippedAndTheRestGoesOn) {
    engine::Transform* n = MakeNode("gone");
    engine::Transform* m = MakeNode("stays");
    Tween::Sequence()
        ->Append(Tween::DOLocalMoveX(n, 10.0f, 0.5f))
        ->Join(Tween::DOLocalMoveX(m, 10.0f, 0.5f)->SetEase(Ease::Linear))
        ->AppendCallback(Mark("cb"));
    frames.Step(0.25f);
    engine::DestroyImmediate(n->gameObject());
    frames.Step(0.125f);
    // 0.375 s of 0.5 s gives 7.5: the joined step keeps moving although its neighbour's target is
    // gone. The callback at 0.5 then fires in the frame that ends at 0.625.
    EXPECT_NEAR(m->localPosition().x, 7.5f, 1e-4f);
    frames.Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"cb@0.625"}));
}

TEST_F(SequenceTest, LinkedSequenceDiesWithItsObject) {
    auto* panel = engine::GameObject::Create("panel");
    float a = 0;
    Sequence s =
        Tween::Sequence()->Append(Value(a, 1, 1.0f, "A"))->AppendCallback(Mark("cb"))->SetLink(panel);
    frames.Step(0.25f);
    engine::DestroyImmediate(panel);
    frames.Step(1.0f);
    EXPECT_FALSE(s.IsActive());
    // An end forced by the linked object runs neither A- nor cb.
    EXPECT_EQ(log, (std::vector<std::string>{"A+@0.25"}));
}

TEST_F(SequenceTest, RefusesStartedTweensAndChangesAfterStart) {
    float a = 0, b = 0;
    Tweener running = Value(a, 1, 1.0f, "A");
    frames.Step(0.1f);
    // This tween has already begun, so it is refused with a warning and the duration stays 0. A
    // fresh tween is accepted until the sequence itself has started.
    Sequence s = Tween::Sequence()->Append(running);
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    ASSERT_EQ(warnings.size(), 1u);
    s->Append(Value(b, 1, 1.0f, "B"));
    frames.Step(0.1f);
    s->Append(Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f));
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // A sequence cannot contain itself; this too only adds a warning.
    s->Append(s);
    EXPECT_EQ(warnings.size(), 3u);

    // The timing of a tween inside a sequence is fixed once it is placed.
    Tweener placed = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    Sequence other = Tween::Sequence()->Append(placed);
    // Both setters are refused with a warning each, taking the count from 3 to 5.
    placed->SetLoops(3)->SetDelay(1.0f);
    EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
    EXPECT_EQ(placed.Loops(), 1);
    EXPECT_EQ(warnings.size(), 5u);
}

TEST_F(SequenceTest, FilledFromACallbackWhileTweensUpdate) {
    float v = 0.0f;
    Sequence later;
    Tweener pending;
    // OnStart first runs in the Step below, by which time `later` and `pending`, captured by
    // reference, have been assigned.
    Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)->OnStart([&] { later->Append(pending); });
    later = Tween::Sequence();
    pending = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    frames.Step(0.25f);  // the sequence takes the tween over in the same pass that updates it
    frames.Step(0.25f);
    EXPECT_TRUE(later.IsActive());
    // Two frames of 0.25 s give 0.5, so the hand-over neither lost nor doubled a frame.
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    EXPECT_EQ(Tween::TotalActiveTweens(), 2);  // the first tween and the sequence
}

TEST_F(SequenceTest, PerAxisStepsRunSideBySide) {
    // A squeeze, then the width and the height wobble at once, the whole looping twice.
    engine::Transform* n = MakeNode();
    Sequence xs = Tween::Sequence()
                      ->Append(Tween::DOScaleX(n, 1.1f, 0.2f)->SetEase(Ease::Linear))
                      ->Append(Tween::DOScaleX(n, 1.0f, 0.2f)->SetEase(Ease::Linear));
    Sequence ys = Tween::Sequence()
                      ->Append(Tween::DOScaleY(n, 0.95f, 0.2f)->SetEase(Ease::Linear))
                      ->Append(Tween::DOScaleY(n, 1.0f, 0.2f)->SetEase(Ease::Linear));
    Sequence sub = Tween::Sequence()->Append(xs)->Join(ys);
    Sequence total = Tween::Sequence()
                         ->AppendInterval(0.5f)
                         ->Append(Tween::DOScale(n, Vector3(0.9f, 0.9f, 1), 0.2f)->SetEase(Ease::Linear))
                         ->Append(sub)
                         ->SetLoops(2);
    // One pass is 0.5 of waiting, 0.2 of squeeze and 0.4 of wobble, since xs and ys overlap: 1.1,
    // run twice.
    EXPECT_NEAR(total.Duration(), 2.2f, 1e-5f);
    frames.StepFrames(9, 0.1f);  // 0.9 s: 0.2 s into the wobble
    EXPECT_NEAR(n->localScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(n->localScale().y, 0.95f, 1e-4f);
    EXPECT_NEAR(n->localScale().z, 1.0f, 1e-4f);
    frames.StepFrames(4, 0.1f);  // 1.3 s: waiting again in the second loop, back at the start
    EXPECT_NEAR(n->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(n->localScale().y, 1.0f, 1e-4f);
    frames.StepFrames(4, 0.1f);  // 1.7 s: half-way through the second squeeze
    EXPECT_NEAR(n->localScale().x, 0.95f, 1e-4f);
    // These frames end at 2.3 s, just past the whole length of 2.2 s.
    frames.StepFrames(6, 0.1f);
    EXPECT_FALSE(total.IsActive());
    EXPECT_NEAR(n->localScale().x, 1.0f, 1e-4f);
}

}  // namespace
