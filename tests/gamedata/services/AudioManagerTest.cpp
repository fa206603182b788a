/*
 * Tests the sound and music manager on an audio layer opened with a dummy driver by default, with
 * short WAV files written to a temporary folder. The fixture wires the singletons together: the
 * settings hold mutes and volumes, the asset store loads clips, and the frame driver calls the
 * manager's Update. Sounds play on sources that move between an in-use list and a free pool, while
 * music has one source and an asynchronous load. Collecting and trimming happen in Update, so a
 * test must step frames to see them. The singletons outlive a test, so TearDown has to reset them.
 */
#include "gamedata/services/AudioManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "framework/FrameworkFixture.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/RecordServices.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

using namespace std::chrono_literals;

// A mono 16-bit PCM tone as a WAV file.
std::string Wav(double seconds) {
    const int rate = 22050;
    // A fraction of a sample is cut off: 0.2 s gives 4410 samples, 0.05 s gives 1102 rather than
    // 1102.5.
    const int samples = static_cast<int>(seconds * rate);
    std::string out;
    auto put32 = [&](uint32_t v) {
        // WAV numbers are little-endian, so the lowest byte goes out first whatever the machine's
        // own order; the cast keeps just the low eight bits.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own eight-byte head: 44 header bytes less 8, plus two bytes a
    // sample. For 0.2 s that is 36 + 8820 = 8856 in a file of 8864 bytes.
    put32(36 + samples * 2);
    // The space after fmt belongs to the four-character chunk name; without it every later field
    // would sit one byte off.
    out += "WAVEfmt ";
    // In order: chunk length, PCM, one channel, sample rate, bytes a second, bytes a sample frame,
    // bits a sample. The byte rate, 44100, must stay twice the sample rate for 16-bit mono.
    put32(16), put16(1), put16(1), put32(rate), put32(rate * 2), put16(2), put16(16);
    out += "data";
    put32(samples * 2);
    // The value goes through int16_t first, as turning a negative double straight into an unsigned
    // type is undefined in C++.
    for (int i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    return out;
}

class AudioManagerTest : public frameworktest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Audio::Instance().ResetForTests();
        // SDL reads the driver's name when audio is initialised, so the variable has to be set
        // before this. A driver already named in the environment is kept, since setenv is told not
        // to overwrite.
        ASSERT_TRUE(engine::Audio::Instance().Open()) << "the dummy driver should open";
        // These files exist before the store gets its root. A test that writes one later calls
        // Refresh on the store before asking for it.
        for (const char* key :
             {"SoundCommon/Click", "SoundCommon/PopUp", "SoundCommon/Coin", "Music/A", "Music/B"})
            Write(key, 0.2);
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.AddRoot(content.path());
        engine::AudioClip::RegisterAssetLoader(store);
        GameDataManager::Instance().BaseData = std::make_unique<BaseData>();
        // The link by which SetSoundMute and SetMusicMute on the settings reach the manager. It is
        // given the address of a fixture member, so TearDown resets it before the fixture goes.
        RecordServices::Instance().SetAudioMutes(&mutes);
        // Frame reaches the manager by this step, and Update is where finished sources are
        // collected and the free pool is trimmed.
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::AudioManager,
                                               [] { AudioManager::Instance().Update(); });
        root = engine::GameObject::Create("root");
        audio().Init(root);
    }
    // The manager goes first, while the settings, the store and the audio device it works with are
    // still set up.
    void TearDown() override {
        audio().ResetForTests();
        RecordServices::Instance().ResetForTests();
        GameDataManager::Instance().BaseData.reset();
        engine::AssetStore::Instance().ResetForTests();
        engine::Audio::Instance().ResetForTests();
        FrameworkTest::TearDown();
    }

    // Makes the key's folders too, so Music/A becomes Music/A.wav under the content root. The
    // stream is a temporary, closed at the end of its statement, so the file is complete on
    // return.
    void Write(const std::string& key, double seconds) {
        std::filesystem::path file = std::filesystem::path(content.path()) / (key + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << Wav(seconds);
    }
    static AudioManager& audio() { return AudioManager::Instance(); }
    // Usable only between SetUp and TearDown, which make and drop the record.
    static BaseData& settings() { return *GameDataManager::Instance().BaseData; }
    // Counts the music source as well, so a manager that has been set up but has played nothing
    // gives 1.
    size_t SourcesOnRoot() const { return root->GetComponents<engine::AudioSource>().size(); }
    void Frame() { frames.Step(1.0f / 60.0f); }
    // The music's asynchronous load completes on a later frame.
    bool FramesUntil(const std::function<bool()>& done) {
        // At most 600 frames, ten seconds of game time. The condition is tested before each frame,
        // so one that already holds costs none.
        for (int i = 0; i < 600 && !done(); ++i) Frame();
        return done();
    }
    // The pointer is checked first, as there is no music source before Init.
    bool MusicPlaying() const { return audio().musicSource() && audio().musicSource()->isPlaying(); }

    engine::testing::TempDir content;
    AudioManagerMutes mutes;
    engine::GameObject* root = nullptr;
};

TEST_F(AudioManagerTest, TheEleventhSoundIsDroppedUntilAFinishedSourceIsCollected) {
    Write("SoundCommon/Short", 0.05);
    engine::AssetStore::Instance().Refresh();
    engine::AudioSource* shortOne = audio().PlaySound("SoundCommon/Short", false);
    ASSERT_TRUE(shortOne);
    std::vector<engine::AudioSource*> sources{shortOne};
    // These loop, so that of the ten sources only the short one can finish on its own.
    for (int i = 0; i < 9; ++i) sources.push_back(audio().PlaySound("SoundCommon/Coin", true));
    for (engine::AudioSource* s : sources) ASSERT_TRUE(s && s->started());
    // A set drops duplicates, so ten entries prove that no source was handed out twice.
    EXPECT_EQ(std::set<engine::AudioSource*>(sources.begin(), sources.end()).size(), 10u);
    EXPECT_EQ(audio().PlaySound("SoundCommon/Coin", true), nullptr) << "the limit is 10";
    EXPECT_EQ(SourcesOnRoot(), 11u) << "ten sound sources and the music source";

    // The device plays in real time on its own thread: wait for the short one to end.
    const auto limit = std::chrono::steady_clock::now() + 30s;
    // No frame is stepped while waiting, so the source ends without being collected and the next
    // request still finds the limit reached.
    while (shortOne->isPlaying() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(shortOne->isPlaying());
    EXPECT_EQ(audio().PlaySound("SoundCommon/Coin", true), nullptr) << "not collected before the next step";
    Frame();
    // The step moved one source from the in-use list to the pool, 9 + 1, and a request can now
    // take it out again.
    EXPECT_EQ(audio().soundsInUse().size(), 9u);
    EXPECT_EQ(audio().poolCount(), 1u);
    EXPECT_FALSE(shortOne->clip()) << "a collected source lets go of its clip";
    EXPECT_FALSE(shortOne->enabled());
    EXPECT_EQ(audio().PlaySound("SoundCommon/PopUp", true), shortOne) << "the freed source is reused";
    EXPECT_TRUE(shortOne->isPlaying());
    EXPECT_EQ(audio().PlaySound("SoundCommon/Coin", true), nullptr);
    Frame();
    EXPECT_EQ(audio().soundsInUse().size(), 10u) << "looping sounds stay in use";
    EXPECT_EQ(SourcesOnRoot(), 11u) << "no source was made beyond the limit";
}

TEST_F(AudioManagerTest, ASoundRequestedWhileMutedClearsEverythingButTheClick) {
    engine::AudioSource* click = audio().PlaySound("SoundCommon/Click", true);
    engine::AudioSource* coin = audio().PlaySound("SoundCommon/Coin", true);
    ASSERT_TRUE(audio().PlaySound("SoundCommon/PopUp", false));
    ASSERT_TRUE(click && coin);
    engine::AssetStore& store = engine::AssetStore::Instance();
    // One store reference while the clip is both cached and on a source; it must fall to 0 once
    // the manager lets go.
    EXPECT_EQ(store.RefCount("SoundCommon/Coin", engine::AssetType::Audio), 1);

    // Written as a plain field, which tells the manager nothing: the sounds play on until the next
    // PlaySound looks at the mute.
    settings().SoundSilience = true;
    EXPECT_EQ(audio().PlaySound("SoundCommon/Coin", false), nullptr);
    EXPECT_FALSE(coin->isPlaying());
    EXPECT_FALSE(coin->clip());
    EXPECT_TRUE(click->isPlaying()) << "the click is spared";
    EXPECT_TRUE(audio().IsLoaded("SoundCommon/Click"));
    EXPECT_FALSE(audio().IsCached("SoundCommon/Coin"));
    EXPECT_FALSE(audio().IsCached("SoundCommon/PopUp"));
    EXPECT_EQ(store.RefCount("SoundCommon/Coin", engine::AssetType::Audio), 0)
        << "its clip went back to the store";
    EXPECT_EQ(audio().PlaySound("SoundCommon/Click", false), nullptr) << "muted is muted, the click too";

    settings().SoundSilience = false;
    EXPECT_TRUE(audio().PlaySound("SoundCommon/Coin", false)) << "loads again once unmuted";
}

TEST_F(AudioManagerTest, StoppingSoundsSparesTheClickAndStopsByName) {
    engine::AudioSource* click = audio().PlaySound("SoundCommon/Click", true);
    engine::AudioSource* popUp = audio().PlaySound("SoundCommon/PopUp", true);
    engine::AudioSource* coin = audio().PlaySound("SoundCommon/Coin", true);
    ASSERT_TRUE(click && popUp && coin);
    // Matches the clip's name, the last part of the key, and not the whole key.
    audio().StopSoundByName("PopUp");
    EXPECT_FALSE(popUp->isPlaying());
    EXPECT_TRUE(coin->isPlaying() && click->isPlaying());
    audio().StopAllSounds();
    EXPECT_FALSE(coin->isPlaying());
    EXPECT_FALSE(coin->clip());
    EXPECT_TRUE(click->isPlaying()) << "StopAllSounds leaves the click alone";

    // The settings record's switch reaches the manager through the records' seam.
    engine::AudioSource* again = audio().PlaySound("SoundCommon/Coin", true);
    ASSERT_TRUE(again);
    // The setter, unlike a direct write to the field, stops the sounds at once and needs no
    // PlaySound or frame.
    settings().SetSoundMute(true);
    EXPECT_FALSE(again->isPlaying());
    EXPECT_TRUE(click->isPlaying());
}

TEST_F(AudioManagerTest, ClipNamesAreTheKeysLastPart) {
    // Only a dot in the last part, and not at its start, begins an extension: a/b.c/Coin gives
    // Coin, and .hidden keeps its dot. An empty key gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"SoundCommon/Click", "Click"}, {"Click", "Click"}, {"SoundCommon/Click.wav", "Click"},
        {"a/b.c/Coin", "Coin"},         {"", ""},           {"Sounds/.hidden", ".hidden"},
    };
    for (auto [key, name] : cases) EXPECT_EQ(AudioManager::ClipName(engine::AudioClip({}, key)), name) << key;
}

TEST_F(AudioManagerTest, MutingMusicAndUnmutingRestartsTheSameTrack) {
    audio().PlayMusic("Music/A");
    ASSERT_TRUE(FramesUntil([&] { return MusicPlaying(); }));
    engine::Audio& engineAudio = engine::Audio::Instance();
    EXPECT_EQ(engineAudio.currentMusic(), "Music/A");
    // Kept to compare addresses after the unmute, since the source itself has no clip while muted.
    const engine::AudioClip* clip = audio().musicSource()->clip().get();
    // Each start gives a new handle, so comparing handles tells a restart from music that merely
    // went on.
    const auto firstStart = engineAudio.currentMusicHandle();

    settings().SetMusicMute(true);
    EXPECT_FALSE(engineAudio.isMusicPlaying());
    EXPECT_FALSE(audio().musicSource()->enabled());
    EXPECT_FALSE(audio().musicSource()->clip());
    EXPECT_EQ(audio().currentMusicPath(), "Music/A") << "the key survives the mute";

    settings().SetMusicMute(false);
    EXPECT_TRUE(MusicPlaying()) << "the kept clip starts at once";
    EXPECT_EQ(audio().musicSource()->clip().get(), clip) << "not loaded again";
    const auto secondStart = engineAudio.currentMusicHandle();
    EXPECT_NE(secondStart, firstStart) << "from the beginning";

    audio().PlayMusic("Music/A");
    EXPECT_TRUE(MusicPlaying());
    EXPECT_NE(engineAudio.currentMusicHandle(), secondStart) << "the same key again restarts it";
}

TEST_F(AudioManagerTest, PlayingMusicWhileMutedForgetsTheClipAndLoadsItOnUnmute) {
    // Muted before the request and by the field alone, so PlayMusic itself has to find the mute.
    settings().MusicSilience = true;
    audio().PlayMusic("Music/B");
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(engine::Audio::Instance().isMusicPlaying());
    EXPECT_EQ(engine::AssetStore::Instance().RefCount("Music/B", engine::AssetType::Audio), 0);
    // The key was remembered though nothing was loaded, so the unmute has to start a load and the
    // music needs frames to begin.
    settings().SetMusicMute(false);
    ASSERT_TRUE(FramesUntil([&] { return MusicPlaying(); }));
    EXPECT_EQ(engine::Audio::Instance().currentMusic(), "Music/B");
}

TEST_F(AudioManagerTest, AMuteWhileTheTrackLoadsKeepsItSilent) {
    audio().PlayMusic("Music/A");
    settings().SetMusicMute(true);  // before the load completes
    // A fixed number of frames, since staying silent gives no event to wait for.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(engine::Audio::Instance().isMusicPlaying()) << "the load's completion honours the mute";
    settings().SetMusicMute(false);
    EXPECT_TRUE(FramesUntil([&] { return MusicPlaying(); }));
}

TEST_F(AudioManagerTest, ASecondKeyStopsTheTrackAndReleasesItsClipBeforeLoading) {
    engine::AssetStore& store = engine::AssetStore::Instance();
    audio().PlayMusic("Music/A");
    ASSERT_TRUE(FramesUntil([&] { return MusicPlaying(); }));
    EXPECT_EQ(store.RefCount("Music/A", engine::AssetType::Audio), 1);
    // No frame passes before the checks that follow, so the stop and the release happen inside
    // this call; only the new track's load is left for later.
    audio().PlayMusic("Music/B");
    EXPECT_FALSE(engine::Audio::Instance().isMusicPlaying()) << "the old track stopped at once";
    EXPECT_EQ(store.RefCount("Music/A", engine::AssetType::Audio), 0) << "and its clip went back";
    EXPECT_FALSE(audio().musicSource()->clip());
    ASSERT_TRUE(FramesUntil([&] { return MusicPlaying(); }));
    EXPECT_EQ(engine::Audio::Instance().currentMusic(), "Music/B");

    // Switching back and forth before a load completes plays only the last one asked for.
    audio().PlayMusic("Music/A");
    audio().PlayMusic("Music/B");
    audio().PlayMusic("Music/A");
    ASSERT_TRUE(FramesUntil([&] { return MusicPlaying(); }));
    // Ten more frames, in which a late completion for an earlier key could still replace the track
    // or keep a reference to B.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(engine::Audio::Instance().currentMusic(), "Music/A");
    EXPECT_EQ(store.RefCount("Music/B", engine::AssetType::Audio), 0);
}

TEST_F(AudioManagerTest, ALoweredLimitTrimsTheFreePoolByOneSourceAFrame) {
    // Room for 15 sources at once; at the default limit the eleventh call would return null and
    // end the test.
    audio().SetMaxPoolCount(20);
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(audio().PlaySound("SoundCommon/Coin", true));
    audio().StopAllSounds();
    // Stopped sources stay in use until this step, which collects all 15 together, unlike the
    // trimming further on.
    Frame();
    ASSERT_EQ(audio().poolCount(), 15u);
    audio().ResetPoolCount();
    EXPECT_EQ(audio().MaxPoolCount(), AudioManager::kDefaultPoolCount);
    // One source fewer each frame, 14 down to 10, then two more frames to show that trimming stops
    // at the limit.
    for (size_t expected : {14u, 13u, 12u, 11u, 10u, 10u, 10u}) {
        Frame();
        EXPECT_EQ(audio().poolCount(), expected);
        EXPECT_EQ(SourcesOnRoot(), expected + 1) << "each trimmed source is destroyed; the music's stays";
    }
    ASSERT_TRUE(audio().PlaySound("SoundCommon/Coin", true)) << "the pool still serves";
    EXPECT_EQ(audio().poolCount(), 9u);
}

TEST_F(AudioManagerTest, AKeyThatDoesNotLoadStaysCachedAsFailedUntilCleared) {
    // A baseline, so that errors logged before this point do not upset the counts.
    const size_t errorsBefore = log.Count(engine::LogType::Error);
    EXPECT_EQ(audio().PlaySound("SoundCommon/Missing", false), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), errorsBefore + 1) << "the failed load is reported";
    // IsCached says that the key has an entry, even a failed one; IsLoaded says that the entry
    // holds a clip.
    EXPECT_TRUE(audio().IsCached("SoundCommon/Missing"));
    EXPECT_FALSE(audio().IsLoaded("SoundCommon/Missing"));
    EXPECT_TRUE(audio().soundsInUse().empty()) << "no source taken for nothing";

    // The file turns up, but the cached failure answers without asking the store.
    Write("SoundCommon/Missing", 0.2);
    engine::AssetStore::Instance().Refresh();
    EXPECT_EQ(audio().PlaySound("SoundCommon/Missing", false), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), errorsBefore + 1);

    // Drops the failed entry too, so the next request asks the store again and finds the file.
    audio().ClearSound();
    EXPECT_FALSE(audio().IsCached("SoundCommon/Missing"));
    EXPECT_TRUE(audio().PlaySound("SoundCommon/Missing", false));

    // Music that does not load plays nothing and says nothing more.
    audio().PlayMusic("Music/Missing");
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(engine::Audio::Instance().isMusicPlaying());
}

TEST_F(AudioManagerTest, VolumesComeFromTheSettingsWhenASoundStarts) {
    settings().SoundVolume = 0.5f;
    settings().MusicVolume = 0.25f;
    engine::AudioSource* sound = audio().PlaySound("SoundCommon/Coin", true);
    ASSERT_TRUE(sound);
    // Read back from the mixer by the source's handle, to show that the setting got all the way to
    // the output.
    EXPECT_NEAR(engine::Audio::Instance().MixerVolumeOf(sound->handle()), 0.5f, 0.01f);
    audio().PlayMusic("Music/A");
    ASSERT_TRUE(FramesUntil([&] { return MusicPlaying(); }));
    EXPECT_NEAR(engine::Audio::Instance().MixerMusicVolume(), 0.25f, 0.01f);
}

TEST_F(AudioManagerTest, NothingPlaysBeforeInitAndTearDownStopsMakingSources) {
    // Undoes the Init done in SetUp, so the manager has no object to put sources on; even the
    // music source is gone.
    audio().ResetForTests();
    EXPECT_EQ(audio().PlaySound("SoundCommon/Coin", false), nullptr);
    audio().PlayMusic("Music/A");
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(engine::Audio::Instance().isMusicPlaying());
    EXPECT_EQ(SourcesOnRoot(), 0u);

    audio().Init(root);
    audio().Init(root);
    EXPECT_EQ(SourcesOnRoot(), 1u) << "one music source, however often Init is called";
    engine::AudioSource* coin = audio().PlaySound("SoundCommon/Coin", true);
    ASSERT_TRUE(coin);
    ASSERT_TRUE(audio().PlaySound("SoundCommon/Click", true));
    // A looping click would stay in use, and StopAllSounds spares it, so it is stopped by name to
    // let the in-use list empty later.
    audio().StopSoundByName("Click");
    audio().OnDestroy();
    EXPECT_FALSE(coin->isPlaying());
    EXPECT_EQ(audio().MaxPoolCount(), 0);
    EXPECT_TRUE(audio().IsLoaded("SoundCommon/Click")) << "the click stays cached";
    EXPECT_FALSE(audio().IsCached("SoundCommon/Coin"));
    // Stopped sources first have to be collected, and then the pool shrinks by one a frame towards
    // the limit of 0.
    ASSERT_TRUE(FramesUntil([&] { return audio().poolCount() == 0 && audio().soundsInUse().empty(); }));
    EXPECT_EQ(SourcesOnRoot(), 1u) << "only the music source is left";
    EXPECT_EQ(audio().PlaySound("SoundCommon/Click", false), nullptr) << "no source is made at the limit 0";
}

}  // namespace
}  // namespace tessavel
