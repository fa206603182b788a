/*
 * Plays generated tones through AudioSource components and looks at the result from both sides:
 * what the source reports and what the shared Audio instance has playing. The fixture resets that
 * instance around each test and opens the device before any source plays. Sources are mostly
 * looping, so a sound that falls silent was stopped by the step under test. Sounds are followed by
 * handle, while music goes through one stream that holds a single track.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "support/ToneWav.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Each call makes a new clip, so two tones of equal length are still different clips to a source.
std::shared_ptr<AudioClip> Tone(double seconds, std::string name) {
    return std::make_shared<AudioClip>(engine::testing::ToneWav(seconds), std::move(name));
}

// The device plays in real time on its own thread.
template <class Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit = 30s) {
    // The steady clock is not moved by changes to the system time. The limit is reached only when
    // a test fails; otherwise the loop ends within about 5 ms of the condition coming true.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The final 0 of setenv keeps a driver already chosen in the environment. The variable has to
    // be set before Open, since SDL reads it when audio starts.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        Audio::Instance().ResetForTests();
        ASSERT_TRUE(Audio::Instance().Open()) << "the dummy driver should open";
        root = GameObject::Create("root");
    }
    void TearDown() override { Audio::Instance().ResetForTests(); }

    // Looping, so that "still playing" never depends on the machine's speed.
    AudioSource* Looping(const std::shared_ptr<AudioClip>& clip, bool music = false) {
        // Prepares the source but does not start it; each test calls Play itself.
        auto* source = root->AddComponent<AudioSource>();
        source->SetMusicStream(music);
        source->SetClip(clip);
        source->SetLoop(true);
        return source;
    }

    testing::FrameStepper frames;
    GameObject* root = nullptr;
    std::shared_ptr<AudioClip> tone = Tone(0.2, "SoundCommon/Tone");
};

TEST_F(AudioSourceTest, PlayStopAndTheWaysASoundEnds) {
    // Each way of ending the source's part must silence its sound and only its sound.
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything; the frame stepper is
        // passed in for the case that needs a frame to end.
        void (*end)(AudioSource*, testing::FrameStepper&);
    };
    const Case cases[] = {
        {"Stop", [](AudioSource* s, testing::FrameStepper&) { s->Stop(); }},
        {"disabled", [](AudioSource* s, testing::FrameStepper&) { s->SetEnabled(false); }},
        {"object deactivated",
         [](AudioSource* s, testing::FrameStepper&) { s->gameObject()->SetActive(false); }},
        {"destroyed at once", [](AudioSource* s, testing::FrameStepper&) { DestroyImmediate(s); }},
        {"destroyed at the frame's end",
         [](AudioSource* s, testing::FrameStepper& f) {
             // Destroy takes effect at the end of the frame, so the sound is not expected to stop
             // until a frame has been stepped.
             Destroy(s);
             f.Step(1.0f / 60);
         }},
        {"object destroyed",
         [](AudioSource* s, testing::FrameStepper&) { DestroyImmediate(s->gameObject()); }},
        {"another clip", [](AudioSource* s, testing::FrameStepper&) { s->SetClip(Tone(0.1, "Other")); }},
    };
    for (const Case& c : cases) {
        // A Ref and not a bare pointer, because one case destroys this object and the check at the
        // end of the loop must then see that it is gone.
        const Ref<GameObject> holder = GameObject::Create("holder");
        auto* source = holder->AddComponent<AudioSource>();
        source->SetClip(tone);
        source->SetLoop(true);
        source->Play();
        // Plays the very same clip from another object, so stopping by clip instead of by sound
        // would silence it too and be noticed.
        AudioSource* bystander = Looping(tone);
        bystander->Play();
        // Taken before the end, because several cases destroy the source and it must not be
        // touched afterwards.
        const Audio::SoundHandle handle = source->handle();
        ASSERT_TRUE(Audio::Instance().IsPlaying(handle)) << c.what;
        c.end(source, frames);
        EXPECT_FALSE(Audio::Instance().IsPlaying(handle)) << c.what;
        EXPECT_TRUE(bystander->isPlaying()) << c.what << ": another source's sound goes on";
        // The bystander loops, so it would play on into the next round if it were left alone.
        DestroyImmediate(bystander);
        if (holder) DestroyImmediate(holder.get());
    }
}

TEST_F(AudioSourceTest, PlayRestartsAndAOneShotEnds) {
    AudioSource* source = Looping(tone);
    source->Play();
    const Audio::SoundHandle first = source->handle();
    source->Play();
    EXPECT_FALSE(Audio::Instance().IsPlaying(first)) << "a second Play starts the clip again";
    EXPECT_TRUE(source->isPlaying());
    // A count of 1 shows that the first sound was replaced and not joined by a second one.
    EXPECT_EQ(Audio::Instance().playingSoundCount(), 1);

    source->SetLoop(false);
    source->Play();
    // started() tells whether the source was set going, isPlaying() whether it can still be heard.
    // After a one-shot runs out the first stays true and the second is false, which sets a natural
    // end apart from a stop.
    EXPECT_TRUE(source->started());
    EXPECT_TRUE(WaitFor([&] { return !source->isPlaying(); })) << "a 0.2 s one-shot ends";
    EXPECT_TRUE(source->started()) << "it ended by itself, nobody stopped it";
}

TEST_F(AudioSourceTest, NothingStartsWithoutAClipOrOnADisabledSource) {
    auto* empty = root->AddComponent<AudioSource>();
    empty->Play();
    EXPECT_FALSE(empty->started());
    AudioSource* disabled = Looping(tone);
    disabled->SetEnabled(false);
    disabled->Play();
    EXPECT_FALSE(disabled->started());
    EXPECT_EQ(Audio::Instance().playingSoundCount(), 0);
    // The same source plays once it is enabled and told again, so the refusal above came from its
    // being disabled and not from its clip.
    disabled->SetEnabled(true);
    disabled->Play();
    EXPECT_TRUE(disabled->isPlaying());
}

TEST_F(AudioSourceTest, EachSoundKeepsItsVolumeUnderTheEngineVolume) {
    AudioSource* quiet = Looping(tone);
    quiet->SetVolume(0.5f);
    quiet->Play();
    AudioSource* loud = Looping(tone);
    loud->Play();
    Audio& audio = Audio::Instance();
    // The mixer's volume is the source's times the engine's: 0.5 * 1 here, then 0.5 * 0.5 = 0.25
    // after the engine volume is halved, and 0.2 * 0.5 = 0.1 for the other source.
    EXPECT_NEAR(audio.MixerVolumeOf(quiet->handle()), 0.5f, 0.01f);
    EXPECT_NEAR(audio.MixerVolumeOf(loud->handle()), 1.0f, 0.01f);
    audio.SetSoundVolume(0.5f);
    EXPECT_NEAR(audio.MixerVolumeOf(quiet->handle()), 0.25f, 0.01f) << "the engine volume scales each sound";
    EXPECT_NEAR(audio.MixerVolumeOf(loud->handle()), 0.5f, 0.01f);
    loud->SetVolume(0.2f);
    EXPECT_NEAR(audio.MixerVolumeOf(loud->handle()), 0.1f, 0.01f) << "a playing sound follows its source";
    EXPECT_FLOAT_EQ(Looping(tone)->volume(), 1.0f);
    // Values above 1 are cut to 1 when they are set.
    quiet->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(quiet->volume(), 1.0f);

    // A channel used again at full volume is not left at the last sound's.
    quiet->Stop();
    loud->Stop();
    // The engine volume goes back to 1 first, so that anything below 1 on the next sound could
    // only be left from an earlier one.
    audio.SetSoundVolume(1.0f);
    AudioSource* next = Looping(tone);
    next->Play();
    EXPECT_NEAR(audio.MixerVolumeOf(next->handle()), 1.0f, 0.01f);
}

TEST_F(AudioSourceTest, TheMusicStreamHoldsOneTrack) {
    auto music = Tone(0.3, "Music/Home");
    AudioSource* first = Looping(music, true);
    first->SetVolume(0.5f);
    first->Play();
    Audio& audio = Audio::Instance();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(audio.currentMusic(), "Music/Home");
    EXPECT_EQ(audio.playingSoundCount(), 0) << "music takes no sound channel";
    EXPECT_NEAR(audio.MixerMusicVolume(), 0.5f, 0.01f);

    // Starting this track takes the stream away from the first source and brings its own volume
    // along, 1.0 in place of 0.5.
    AudioSource* second = Looping(Tone(0.3, "Music/Game"), true);
    second->Play();
    EXPECT_FALSE(first->isPlaying()) << "the other track replaced it";
    EXPECT_TRUE(second->isPlaying());
    EXPECT_NEAR(audio.MixerMusicVolume(), 1.0f, 0.01f);
    // The first source no longer owns the stream, so its Stop must compare owners before it
    // touches the music.
    first->Stop();
    EXPECT_TRUE(second->isPlaying()) << "a replaced source cannot stop the new track";
    EXPECT_EQ(audio.currentMusic(), "Music/Game");

    DestroyImmediate(second);
    EXPECT_FALSE(audio.isMusicPlaying()) << "destroying the music source stops the music";
    EXPECT_EQ(audio.currentMusic(), "");
}

}  // namespace
}  // namespace engine
