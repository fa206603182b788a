/*
 * Steps skeleton animations through small amounts of time and compares the callbacks, track times
 * and textures that result. The fixture parses one JSON description into shared skeleton data,
 * builds an animation state on it and appends the start, complete, end and event callbacks to a
 * text log, so a test checks their order by comparing that log. State tests call Update with
 * seconds by hand. Graphic tests step the frame loop instead, and their graphics play states of
 * their own, so nothing they do reaches the log. The JSON test at the end needs no fixture.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/VertexHelper.h"

namespace {

using engine::SkeletonAnimationState;
using engine::SkeletonData;
using engine::TrackEntry;

// Three clips that differ in what the tests need: "active" is a plain 0.5 s clip with a picture,
// "Open" has an event at 0.21 s of its 0.4 s, and "light" loops and names no image. Changing a
// duration or the event time shifts the logs and track times expected below.
constexpr const char* kChest = R"({
  "name": "chest",
  "animations": [
    { "name": "active", "duration": 0.5, "image": "chest_active" },
    { "name": "Open", "duration": 0.4, "image": "chest_open",
      "events": [ { "name": "burst", "time": 0.21 } ] },
    { "name": "light", "duration": 0.3, "loop": true } ] })";

class SkeletonTest : public AnimTest {
protected:
    SkeletonTest() {
        std::string error;
        // The callback makes a new 2 by 2 texture for an image key and remembers it under that
        // key, so tests can compare the pointer an animation holds with images[key].
        data = SkeletonData::FromJson(
            kChest,
            [this](const std::string& key) {
                auto t = std::make_shared<engine::PixelTexture>(2, 2);
                images[key] = t;
                return t;
            },
            &error);
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed parse
        // is recorded here and construction goes on.
        EXPECT_TRUE(data) << error;
        state = std::make_unique<SkeletonAnimationState>(data);
        // These callbacks belong to the state and hear its entries on whatever track they play;
        // the log lines do not name the track. A callback set on one TrackEntry hears that entry
        // alone.
        state->Start = [this](TrackEntry& e) { log.push_back("start " + e.animationName()); };
        state->Complete = [this](TrackEntry& e) { log.push_back("complete " + e.animationName()); };
        state->End = [this](TrackEntry& e) { log.push_back("end " + e.animationName()); };
        state->Event = [this](TrackEntry&, const engine::SkeletonEventData& ev) {
            log.push_back("event " + ev.name);
        };
    }
    std::shared_ptr<SkeletonData> data;
    std::map<std::string, std::shared_ptr<engine::PixelTexture>> images;
    std::unique_ptr<SkeletonAnimationState> state;
    std::vector<std::string> log;
};

TEST_F(SkeletonTest, DataAnswersDurations) {
    EXPECT_FLOAT_EQ(data->AnimationDuration("Open"), 0.4f);
    // An unknown name gives 0 instead of an error, so a caller that must tell it from an empty
    // clip has to use FindAnimation.
    EXPECT_FLOAT_EQ(data->AnimationDuration("missing"), 0.0f);
    ASSERT_NE(data->FindAnimation("light"), nullptr);
    EXPECT_TRUE(data->FindAnimation("light")->loop);
    EXPECT_EQ(data->FindAnimation("active")->image, images["chest_active"]);
}

TEST_F(SkeletonTest, CompletionFiresOncePerPlayThatDoesNotLoop) {
    int own = 0;
    // The entry's own Complete runs in addition to the state's: own becomes 1 and the log gets its
    // line too.
    state->SetAnimation(0, "active", false)->Complete = [&](TrackEntry&) { ++own; };
    // Ten steps make 1.0 s, twice the length of the clip, so a second completion would show.
    for (int i = 0; i < 10; ++i) state->Update(0.1f);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"start active", "complete active"}));
    // A finished entry stays current on its track. Its end is logged when "light" replaces it
    // below, not when it completes.
    EXPECT_TRUE(state->GetCurrent(0)->isComplete());

    log.clear();
    state->SetAnimation(0, "light", true);
    for (int i = 0; i < 7; ++i) state->Update(0.1f);  // 0.7 s of a 0.3 s loop
    // 0.7 s crosses the end of the loop at 0.3 and at 0.6, hence two completions and no end.
    EXPECT_EQ(log,
              (std::vector<std::string>{"end active", "start light", "complete light", "complete light"}));
}

TEST_F(SkeletonTest, QueuedAnimationFollowsAndEventsFire) {
    state->SetAnimation(0, "Open", false);
    auto light = state->AddAnimation(0, "light", true, 0.0f);
    state->Update(0.25f);
    // This step runs from 0.25 to 0.5 s. "Open" uses it up to 0.4, and the remaining 0.1 s carries
    // over to the queued entry, which is why its track time is 0.1 and not 0 or 0.25.
    state->Update(0.25f);
    EXPECT_EQ(state->GetCurrent(0), light);
    EXPECT_NEAR(light->trackTime(), 0.1f, 1e-5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start Open", "event burst", "complete Open", "end Open",
                                             "start light"}));
}

TEST_F(SkeletonTest, ReplacingEndsWithoutCompletingAndTimeScalesMultiply) {
    state->SetAnimation(0, "active", false);
    state->Update(0.1f);
    // "active" stands at 0.1 of 0.5 s here, so it is logged as ended without a completion.
    auto open = state->SetAnimation(0, "Open", false);
    open->SetTimeScale(2.0f);
    state->SetTimeScale(0.5f);
    state->SetTimeScale(std::numeric_limits<float>::infinity());  // ignored
    // The entry's scale 2 times the state's 0.5 gives 1, so the track moves by 0.39 s: past the
    // event at 0.21 and short of the end at 0.4, which keeps "complete Open" out of the log.
    state->Update(0.39f);
    EXPECT_NEAR(open->trackTime(), 0.39f, 1e-5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start active", "end active", "start Open", "event burst"}));
}

// Set at its end with the time scale -1, an entry plays backwards: its events fire as they are
// crossed going back, it completes once on reaching 0 and stays there; a looping one wraps.
TEST_F(SkeletonTest, AnEntryStartedAtItsEndWithTimeScaleMinusOnePlaysBackwards) {
    auto open = state->SetAnimation(0, "Open", false);
    open->SetTimeScale(-1.0f);
    // Setting the track time is a jump, not playback: neither the burst it passes nor a completion
    // is logged for it.
    open->SetTrackTime(open->trackEnd());
    EXPECT_FLOAT_EQ(open->trackTime(), 0.4f);
    state->Update(0.1f);
    EXPECT_NEAR(open->trackTime(), 0.3f, 1e-5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start Open"}));
    state->Update(0.15f);  // back past the burst at 0.21
    EXPECT_EQ(log, (std::vector<std::string>{"start Open", "event burst"}));
    // 0.15 - 0.3 would be -0.15; the time is held at 0 instead. The further update below shows
    // that staying there does not complete again.
    state->Update(0.3f);   // past 0: stops at the start
    EXPECT_FLOAT_EQ(open->trackTime(), 0.0f);
    EXPECT_TRUE(open->isComplete());
    state->Update(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"start Open", "event burst", "complete Open"}));

    log.clear();
    auto light = state->SetAnimation(0, "light", true);
    light->SetTimeScale(-1.0f);
    light->SetTrackTime(0.1f);
    // 0.1 - 0.2 gives -0.1, which wraps to 0.3 - 0.1 = 0.2. Crossing 0 counts as one completion of
    // the loop.
    state->Update(0.2f);  // wraps into the run before
    EXPECT_NEAR(light->trackTime(), 0.2f, 1e-5f);
    EXPECT_EQ(log, (std::vector<std::string>{"end Open", "start light", "complete light"}));
}

TEST_F(SkeletonTest, UnknownAnimationLogsAndCompletesAtTheNextUpdate) {
    int completes = 0;
    // An unknown name still gives a usable entry, with one warning at the call. Its completion
    // waits for the next Update, which leaves the caller time to set Complete on the entry.
    auto e = state->SetAnimation(0, "Jump", false);
    e->Complete = [&](TrackEntry&) { ++completes; };
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Jump"), std::string::npos);
    state->Update(0.01f);
    state->Update(0.01f);
    EXPECT_EQ(completes, 1);
    // Also when looping: once, not every update.
    state->SetAnimation(1, "Spin", true)->Complete = [&](TrackEntry&) { ++completes; };
    state->Update(0.01f);
    state->Update(0.01f);
    EXPECT_EQ(completes, 2);
}

TEST_F(SkeletonTest, CallbackMayStartTheNextAnimation) {
    // The callback replaces the very entry that is completing, so after it returns Update must not
    // treat that entry as the current one of track 0.
    state->SetAnimation(0, "active", false)->Complete = [this](TrackEntry&) {
        state->SetAnimation(0, "Open", false);
        state->SetAnimation(3, "light", true);  // grows the track list mid-update
    };
    // The clip ends at 0.5, so 0.1 s of this step is left over. The animation set from the
    // callback does not receive it: after the next step of 0.1 s its track time is 0.1, not 0.2.
    state->Update(0.6f);
    state->Update(0.1f);
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "Open");
    // The list reaches up to the highest track used, so track 3 gives a count of 4 although tracks
    // 1 and 2 were never set.
    EXPECT_EQ(state->trackCount(), 4);
    EXPECT_NEAR(state->GetCurrent(0)->trackTime(), 0.1f, 1e-5f);
}

TEST_F(SkeletonTest, GraphicPlaysOnTheFrameLoopAndDrawsThePlaceholder) {
    auto* go = MakeUiObject("chest");
    auto* g = go->AddComponent<engine::SkeletonGraphic>();
    // The data and the starting animation are given before Initialize, so that the state begins
    // with "active" and its picture is there before the first frame.
    g->SetSkeletonData(data);
    g->SetStartingAnimation("active");
    g->Initialize(false);
    g->SetColor(engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(g->IsValid());
    int completes = 0;
    g->AnimationState().Complete = [&](TrackEntry& e) { completes += e.animationName() == "active"; };
    EXPECT_EQ(g->mainTexture(), images["chest_active"].get());

    frames.Step(0.3f);
    g->SetTimeScale(0.5f);
    frames.Step(0.3f);  // 0.45 s of 0.5
    EXPECT_EQ(completes, 0);
    // 0.2 s at half speed adds 0.1 s, and 0.55 passes the end at 0.5.
    frames.Step(0.2f);
    EXPECT_EQ(completes, 1);

    g->AnimationState().SetAnimation(0, "Open", false);
    frames.Step(0.01f);
    EXPECT_EQ(g->mainTexture(), images["chest_open"].get());
    const engine::VertexHelper& mesh = g->GetMesh();
    // The placeholder is a single quad of four vertices, tinted with the graphic's colour.
    ASSERT_EQ(mesh.currentVertCount(), 4);
    engine::UIVertex v;
    mesh.PopulateUIVertex(v, 0);
    EXPECT_EQ(v.color, engine::Color32(255, 0, 0, 255));

    g->AnimationState().SetAnimation(0, "light", true);  // no picture: plain colour
    frames.Step(0.01f);
    EXPECT_EQ(g->mainTexture(), nullptr);

    g->Initialize(true);  // a new state, back to the starting animation
    EXPECT_EQ(g->AnimationState().GetCurrent(0)->animationName(), "active");
    EXPECT_FLOAT_EQ(g->GetAnimationDuration("Open"), 0.4f);
}

TEST_F(SkeletonTest, GraphicFreezesWhenDisabledAndStopsWithItsObject) {
    auto* go = MakeUiObject("hand");
    auto* g = go->AddComponent<engine::SkeletonGraphic>();
    g->SetSkeletonData(data);
    // The entry is kept in the test, as its track time is read again after the graphic is gone.
    auto e = g->AnimationState().SetAnimation(0, "light", true);
    frames.Step(0.1f);
    // Time spent disabled is dropped and not made up for later: the track reads 0.1, still 0.1,
    // then 0.2.
    g->SetEnabled(false);
    frames.Step(0.1f);
    EXPECT_NEAR(e->trackTime(), 0.1f, 1e-5f);
    g->SetEnabled(true);
    frames.Step(0.1f);
    EXPECT_NEAR(e->trackTime(), 0.2f, 1e-5f);
    engine::DestroyImmediate(go);
    frames.Step(0.1f);  // nothing left to step, nothing touched
    EXPECT_NEAR(e->trackTime(), 0.2f, 1e-5f);
}

TEST_F(SkeletonTest, CloneSharesTheSkeletonAndItsPlayingSettings) {
    // The registry is shared by whoever calls Instance(), so it may hold the type already; the
    // check keeps it from being registered twice.
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find(typeid(engine::SkeletonGraphic)))
        registry.Register<engine::SkeletonGraphic>("SkeletonGraphic");
    auto* go = MakeUiObject("box");
    auto* g = go->AddComponent<engine::SkeletonGraphic>();
    g->SetSkeletonData(data);
    g->SetStartingAnimation("Open");
    g->SetTimeScale(2.0f);
    g->Initialize(false);
    // Puts the original 0.2 s ahead, so a copy that took over its track time would show 0.2
    // instead of 0 below.
    frames.Step(0.1f);

    auto* copy = engine::Instantiate(g);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, g);
    EXPECT_EQ(copy->skeletonData(), data.get());
    EXPECT_EQ(copy->startingAnimation(), "Open");
    EXPECT_FLOAT_EQ(copy->timeScale(), 2.0f);
    ASSERT_TRUE(copy->IsValid());
    // Its own state, from the start of the starting animation: the picture shows, not a blank.
    EXPECT_EQ(copy->mainTexture(), images["chest_open"].get());
    EXPECT_FLOAT_EQ(copy->AnimationState().GetCurrent(0)->trackTime(), 0.0f);
    frames.Step(0.1f);  // 0.2 s at twice the speed
    EXPECT_NEAR(copy->AnimationState().GetCurrent(0)->trackTime(), 0.2f, 1e-5f);
    // The original went from 0.2 to 0.4 while the copy went from 0 to 0.2: they share the data but
    // advance separately.
    EXPECT_NEAR(g->AnimationState().GetCurrent(0)->trackTime(), 0.4f, 1e-5f);
}

// A refused description gives null and leaves the reason in error. An empty image callback is
// enough, as none of these clips names an image.
TEST(SkeletonDataJson, RefusesBrokenDescriptions) {
    std::string error;
    EXPECT_EQ(SkeletonData::FromJson("[", {}, &error), nullptr);
    EXPECT_EQ(SkeletonData::FromJson(R"({"animations":[{"name":"a"}]})", {}, &error), nullptr);
    EXPECT_NE(error.find("duration"), std::string::npos);
    EXPECT_EQ(SkeletonData::FromJson(R"({"animations":[{"name":"a","duration":-2}]})", {}, &error), nullptr);
    EXPECT_EQ(SkeletonData::FromJson(
                  R"({"animations":[{"name":"a","duration":1},{"name":"a","duration":1}]})", {}, &error),
              nullptr);
    EXPECT_NE(error.find("twice"), std::string::npos);
    // Numbers beyond the float range are refused, not read as infinite.
    EXPECT_EQ(SkeletonData::FromJson(R"({"animations":[{"name":"a","duration":1e39}]})", {}, &error),
              nullptr);
    EXPECT_EQ(
        SkeletonData::FromJson(
            R"({"animations":[{"name":"a","duration":1,"events":[{"name":"e","time":1e300}]}]})", {}, &error),
        nullptr);
    EXPECT_NE(error.find("bad time"), std::string::npos);
}

}  // namespace
