/*
 * Drives the shared Audio instance directly with clips registered under string keys: sounds,
 * music, volumes, muting, bad input and running without a device. The fixture registers the clips
 * but leaves opening the device to each test, so one of them can make the opening fail. PlaySound
 * hands back a handle that later calls use, and kNoSound when nothing started; PlayMusic reports
 * whether the track was accepted. The last test brings a clip in through an asset store instead.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/AssetStore.h"
#include "support/TempDir.h"
#include "support/ToneWav.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Gives the encoded WAV bytes and not a clip, so a test can also write them to a file.
std::vector<uint8_t> Tone(double seconds, int rate = 22050) {
    return engine::testing::ToneWav(seconds, rate);
}

template <class Pred>
bool WaitForMix(Pred pred, std::chrono::milliseconds limit = 30s) {
    // The condition is tested before the deadline, so one that already holds succeeds at once
    // whatever the limit.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio().ResetForTests();
        audio().RegisterClip("SoundCommon/Click", std::make_shared<AudioClip>(Tone(0.1), "click"));
        audio().RegisterClip("SoundCommon/Long", std::make_shared<AudioClip>(Tone(5.0), "long"));
        audio().RegisterClip("Music/Home", std::make_shared<AudioClip>(Tone(2.0), "home"));
        // This key exists but its data stops right after the RIFF tag, which separates data that
        // cannot be decoded from a key that is unknown.
        audio().RegisterClip("Broken",
                             std::make_shared<AudioClip>(std::vector<uint8_t>{'R', 'I', 'F', 'F', 1, 2}));
    }
    void TearDown() override { audio().ResetForTests(); }
    static Audio& audio() { return Audio::Instance(); }
};

TEST_F(AudioTest, OneShotEndsLoopedKeepsPlayingUntilStopped) {
    ASSERT_TRUE(audio().Open()) << "the dummy driver should open";
    // The device plays in real time: a one-shot of a whole second is still playing when checked
    // right after it starts, however loaded the machine is (a 0.1 s one could already be over).
    audio().RegisterClip("SoundCommon/Second", std::make_shared<AudioClip>(Tone(1.0), "second"));
    auto once = audio().PlaySound("SoundCommon/Second");
    auto looped = audio().PlaySound("SoundCommon/Click", true);
    ASSERT_NE(once, Audio::kNoSound);
    ASSERT_NE(looped, Audio::kNoSound);
    EXPECT_TRUE(audio().IsPlaying(once));
    EXPECT_EQ(audio().playingSoundCount(), 2);
    EXPECT_TRUE(WaitForMix([&] { return !audio().IsPlaying(once); })) << "a 1 s sound ends";
    EXPECT_TRUE(audio().IsPlaying(looped));
    audio().StopSound(looped);
    // Checked without waiting: a stopped sound must count as over as soon as StopSound returns.
    EXPECT_FALSE(audio().IsPlaying(looped));
    EXPECT_EQ(audio().playingSoundCount(), 0);
}

TEST_F(AudioTest, StaleHandleDoesNotStopANewerSound) {
    ASSERT_TRUE(audio().Open());
    auto first = audio().PlaySound("SoundCommon/Long");
    audio().StopSound(first);
    auto second = audio().PlaySound("SoundCommon/Long");  // likely the same channel
    // If a handle were merely a channel number, this second stop with the old one would end the
    // new sound on the same channel.
    audio().StopSound(first);
    EXPECT_TRUE(audio().IsPlaying(second));
    EXPECT_FALSE(audio().IsPlaying(first));
}

TEST_F(AudioTest, MusicReplacesAndStopAllStopsEverything) {
    ASSERT_TRUE(audio().Open());
    EXPECT_TRUE(audio().PlayMusic("Music/Home"));
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_EQ(audio().currentMusic(), "Music/Home");
    // The clip lasts five seconds, so it cannot have run out by itself before StopAll.
    auto sound = audio().PlaySound("SoundCommon/Long");
    audio().StopAll();
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_FALSE(audio().IsPlaying(sound));
    EXPECT_EQ(audio().currentMusic(), "");
    EXPECT_FALSE(audio().PlayMusic("Music/Missing"));
}

TEST_F(AudioTest, VolumeAndMuteAreSeparate) {
    ASSERT_TRUE(audio().Open());
    // 1.7 is above the range and is kept as 1.0, the value that must still be there after muting
    // and unmuting.
    audio().SetSoundVolume(1.7f);
    EXPECT_FLOAT_EQ(audio().soundVolume(), 1.0f);
    audio().SetMusicVolume(0.5f);
    audio().SetSoundMuted(true);
    // Sound and music are muted separately, so the music below starts while sounds are refused.
    EXPECT_EQ(audio().PlaySound("SoundCommon/Click"), Audio::kNoSound) << "muted sounds do not start";
    EXPECT_TRUE(audio().PlayMusic("Music/Home")) << "music is not muted";
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.5f);
    audio().SetSoundMuted(false);
    EXPECT_FLOAT_EQ(audio().soundVolume(), 1.0f) << "unmuting restores the volume";
    EXPECT_NE(audio().PlaySound("SoundCommon/Click"), Audio::kNoSound);

    // Stops the running track first, so that what plays after the unmuting can only be the choice
    // made while muted.
    audio().StopMusic();
    audio().SetMusicMuted(true);
    // Returns true although nothing is heard: the track is remembered and not refused.
    EXPECT_TRUE(audio().PlayMusic("Music/Home"));
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().SetMusicMuted(false);
    EXPECT_TRUE(audio().isMusicPlaying()) << "the track chosen while muted starts on unmute";
}

TEST_F(AudioTest, UnknownKeysBadDataAndUnloadAreHarmless) {
    ASSERT_TRUE(audio().Open());
    EXPECT_EQ(audio().PlaySound("Nope"), Audio::kNoSound);
    EXPECT_EQ(audio().PlaySound("Broken"), Audio::kNoSound);
    EXPECT_FALSE(audio().PlayMusic("Broken"));
    auto sound = audio().PlaySound("SoundCommon/Long", true);
    // The sound loops, so its end here is the work of UnloadClip, which must stop what is still
    // playing from the clip.
    audio().UnloadClip("SoundCommon/Long");
    EXPECT_FALSE(audio().HasClip("SoundCommon/Long"));
    EXPECT_FALSE(audio().IsPlaying(sound));
    // The sound is already over, and stopping its handle again must do nothing.
    audio().StopSound(sound);
    std::string error;
    EXPECT_FALSE(audio().LoadClip("x", "/nonexistent/click.wav", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AudioTest, NoDeviceRunsSilent) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // variable is changed.
    std::string previous = saved ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Drops what SetUp prepared, after which the clips this test needs are registered again.
    audio().ResetForTests();
    audio().RegisterClip("SoundCommon/Click", std::make_shared<AudioClip>(Tone(0.1)));
    audio().RegisterClip("Music/Home", std::make_shared<AudioClip>(Tone(0.5)));
    EXPECT_FALSE(audio().Open());
    EXPECT_TRUE(audio().isSilent());
    EXPECT_EQ(audio().PlaySound("SoundCommon/Click"), Audio::kNoSound);
    // With no device the track is still accepted while a sound gets no handle, so callers need no
    // special case for music on a silent machine.
    EXPECT_TRUE(audio().PlayMusic("Music/Home"));
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().SetMusicVolume(0.3f);
    // Volume settings are kept without a device.
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.3f);
    audio().StopAll();
    // The reset comes before the variable is restored, so the silent state ends with this test. A
    // variable that was empty before becomes the dummy driver.
    audio().ResetForTests();
    ::setenv("SDL_AUDIODRIVER", previous.empty() ? "dummy" : previous.c_str(), 1);
}

TEST_F(AudioTest, ClipsLoadFromTheAssetStore) {
    namespace fs = std::filesystem;
    engine::testing::TempDir folder;
    fs::path root = folder.path();
    fs::create_directories(root / "Sounds/SoundCommon");
    auto wav = Tone(0.1);
    std::ofstream(root / "Sounds/SoundCommon/Coin.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    AssetStore store;
    store.AddRoot(root.string());
    AudioClip::RegisterAssetLoader(store);
    auto clip = store.Load<AudioClip>("Sounds/SoundCommon/Coin.wav");
    // The folder goes before the clip is used, so everything after this works from bytes in memory
    // and not from the file.
    fs::remove_all(root);
    ASSERT_TRUE(clip);
    // The clip holds the file's bytes unchanged, still encoded as WAV.
    EXPECT_EQ(clip->encoded(), wav);
    audio().RegisterClip("SoundCommon/Coin", clip);
    ASSERT_TRUE(audio().Open());
    EXPECT_NE(audio().PlaySound("SoundCommon/Coin"), Audio::kNoSound);
}

}  // namespace
}  // namespace engine
