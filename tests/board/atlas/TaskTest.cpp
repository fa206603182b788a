/*
 * Exercises ProcessNormalBigTextureTask, which composes an atlas in DoTask and hands it over in
 * TaskCallback. Queued tests add the task to the manager and pump until the callback has recorded
 * its result; one test makes the two calls by hand. Across success, failure and a missing
 * callback, the tests check that a result is delivered once at most and that the task lets go of
 * its pixel arrays afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "AtlasFixtures.h"
#include "board/atlas/ProcessNormalBigTextureTask.h"

namespace {

using atlastest::Pixels;
using tessavel::ProcessNormalBigTextureTask;

// Records what a task delivers. The callback captures this object by address, so a Delivery has to
// stay in place for as long as its task may still call back.
struct Delivery {
    // Counted rather than flagged, so that a second delivery is noticed.
    int calls = 0;
    bool failed = false;
    tessavel::AtlasPixels colors;
    ProcessNormalBigTextureTask::Callback Callback() {
        return [this](tessavel::AtlasPixels c, bool f) {
            ++calls;
            failed = f;
            colors = std::move(c);
        };
    }
};

// A step that finishes its atlas and then fails, as an allocation in a later stage would.
class FailingAfterComposeTask : public ProcessNormalBigTextureTask {
public:
    using ProcessNormalBigTextureTask::ProcessNormalBigTextureTask;
    void DoTask() override {
        // The base step runs to its end first, so a finished atlas already exists when the
        // exception is thrown. That atlas must not be delivered along with the failure.
        ProcessNormalBigTextureTask::DoTask();
        throw std::runtime_error("late failure");
    }
};

class PieceAtlasTaskTest : public atlastest::TaskQueueTest {
protected:
    // The picture side is two thirds of the mask side, 24 for 36. Both arrays are const, so no
    // test can move them away, and they remain usable for the expected atlas after a task has
    // dropped its own.
    const Pixels mask = atlastest::Noise(36, 3);
    const Pixels picture = atlastest::Noise(24, 4);
};

TEST_F(PieceAtlasTaskTest, DeliversTheAtlasOnceAndDropsEveryArray) {
    Delivery d;
    auto task = std::make_shared<ProcessNormalBigTextureTask>(2, 3, 24, 36, mask, picture, d.Callback());
    // Confirms that the task holds arrays at the start; without this the later check that they are
    // gone would prove nothing.
    ASSERT_TRUE(task->HoldsArrays());
    tm.AddThreadTask(task);
    ASSERT_TRUE(PumpUntil([&] { return d.calls > 0; }));
    EXPECT_FALSE(d.failed);
    EXPECT_TRUE(d.colors == tessavel::ComposePieceAtlas(2, 3, 24, 36, mask, picture, 1));
    EXPECT_FALSE(task->HoldsArrays());
    task->TaskCallback();  // a second delivery has nothing to hand over
    EXPECT_EQ(d.calls, 1);
}

TEST_F(PieceAtlasTaskTest, AThrowingStepDeliversTheFailureAndNoAtlas) {
    struct Case {
        const char* name;
        std::shared_ptr<ProcessNormalBigTextureTask> task;
    };
    // Each task gets its own record, so a failure of one cannot be mistaken for that of the other
    // while both are in the queue.
    Delivery late, bad;
    const Case cases[] = {
        {"fails after composing",
         std::make_shared<FailingAfterComposeTask>(2, 2, 24, 36, mask, picture, late.Callback())},
        {"no rows",
         std::make_shared<ProcessNormalBigTextureTask>(0, 2, 24, 36, mask, picture, bad.Callback())},
    };
    for (const Case& c : cases) tm.AddThreadTask(c.task);
    // Waits for both records, since the two tasks need not finish in the order they were added.
    ASSERT_TRUE(PumpUntil([&] { return late.calls > 0 && bad.calls > 0; }));
    for (Delivery* d : {&late, &bad}) {
        EXPECT_EQ(d->calls, 1);
        EXPECT_TRUE(d->failed);
        EXPECT_TRUE(d->colors.empty());
    }
    for (const Case& c : cases) EXPECT_FALSE(c.task->HoldsArrays()) << c.name;
}

// The image form: laid out top-down on the worker; a failing step hands over no image.
TEST_F(PieceAtlasTaskTest, AnImageTaskDeliversTheAtlasTopDownOnceOrItsFailure) {
    struct Got {
        int calls = 0;
        bool failed = false;
        engine::PixelImage image;
    };
    struct Case {
        const char* name;
        int rows;
        bool fails;
    };
    const Case cases[] = {{"composes", 2, false}, {"no rows", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Got got;
        // The AsImage tag selects the constructor whose callback takes a PixelImage. Only the row
        // count varies between the cases, and zero rows makes the step fail.
        auto task = std::make_shared<ProcessNormalBigTextureTask>(
            ProcessNormalBigTextureTask::AsImage{}, c.rows, 3, 24, 36, mask, picture,
            [&got](engine::PixelImage image, bool failed) {
                ++got.calls;
                got.failed = failed;
                got.image = std::move(image);
            });
        tm.AddThreadTask(task);
        ASSERT_TRUE(PumpUntil([&] { return got.calls > 0; }));
        EXPECT_EQ(got.failed, c.fails);
        if (c.fails)
            EXPECT_TRUE(got.image.data.empty());
        else
            EXPECT_TRUE(got.image.data == tessavel::ComposePieceAtlasImage(2, 3, 24, 36, mask, picture, 1).data);
        EXPECT_FALSE(task->HoldsArrays());
        task->TaskCallback();
        EXPECT_EQ(got.calls, 1);
    }
}

TEST_F(PieceAtlasTaskTest, WithoutACallbackTheArraysAreOnlyDropped) {
    // The task lives on the stack and never enters the queue, so both halves are called here in
    // the order the queue tests depend on: DoTask first, then TaskCallback. The null callback must
    // be skipped while the arrays are still released.
    ProcessNormalBigTextureTask task(2, 2, 24, 36, mask, picture, nullptr);
    task.DoTask();
    EXPECT_TRUE(task.TaskIsOver);
    task.TaskCallback();
    EXPECT_FALSE(task.HoldsArrays());
}

}  // namespace
