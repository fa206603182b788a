#pragma once
// The game's sound effects and its one background music track, by asset key.
//
// Clips load from the keyed asset store on first use and stay cached by key until ClearSound (a
// key that failed stays cached as failed, so asking again costs nothing). Sounds play on pooled
// AudioSource components of the bound root object: at most MaxPoolCount in use, finished ones
// reused, and the free pool trimmed towards the limit by one source a frame. Music plays on one
// looping source on the engine's music stream. Mutes and volumes come from the settings record
// (`BaseData`); with no record, nothing is muted and volumes are 1. Main thread only.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "framework/Singleton.h"
#include "framework/ui/UiServices.h"
#include "gamedata/records/RecordServices.h"

namespace engine {
class GameObject;
}

namespace tessavel {

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr int kDefaultPoolCount = 10;
    // Kept cached by ClearSound, and spared by StopAllSounds (by its clip's name).
    static constexpr const char* kClickKey = "SoundCommon/Click";
    static constexpr std::string_view kClickName = "Click";

    // Binds the persistent object the sources live on and adds the music source to it, disabled.
    void Init(engine::GameObject* gameObject);
    bool initialized() const { return static_cast<bool>(bind_); }

    // The source playing the sound, or null: muted, the key did not load, the pool is full, or
    // not initialised. A caller may keep the source to stop a looping sound itself.
    engine::AudioSource* PlaySound(const std::string& soundPath, bool loop = false);
    engine::AudioSource* PlaySound(std::shared_ptr<engine::AudioClip> clip, float soundVolume, bool loop);
    // Background music by key, looping; the same key again restarts it from the beginning.
    void PlayMusic(const std::string& musicPath);
    void PlayMusic(std::shared_ptr<engine::AudioClip> clip, float soundVolume);
    void StopMusic();
    void ResumeMusic();
    void StopAllSounds();
    // The clip name is the key's last part ("SoundCommon/Click" is "Click").
    void StopSoundByName(std::string_view soundName);
    void ClearSound();

    // Called by the settings record once it stored a switch.
    void UpdateMusicMute(bool mute);
    void UpdateSoundMute(bool mute);

    int MaxPoolCount() const { return maxPoolCount_; }
    void SetMaxPoolCount(int count) { maxPoolCount_ = count; }
    void ResetPoolCount() { maxPoolCount_ = kDefaultPoolCount; }

    // The per-frame step: finished sources go back to the free pool, which loses one surplus
    // source a frame.
    void Update();
    // The game's tear-down: every sound stops, the clips are released (the click's aside) and
    // no more sound sources are made.
    void OnDestroy();

    // A clip's name, as StopAllSounds and StopSoundByName match it.
    static std::string_view ClipName(const engine::AudioClip& clip);

    const engine::AudioSource* musicSource() const { return music_.get(); }
    const std::optional<std::string>& currentMusicPath() const { return currentMusicPath_; }
    // The sources assigned to a sound (playing, or over and not yet collected), oldest first.
    const std::vector<engine::Ref<engine::AudioSource>>& soundsInUse() const { return inUse_; }
    size_t poolCount() const { return pool_.size(); }
    // Whether a key is in the clip cache, and whether its load succeeded.
    bool IsCached(const std::string& key) const { return clips_.count(key) != 0; }
    bool IsLoaded(const std::string& key) const;
    // Test support: stops and destroys every source, releases every clip and forgets the binding.
    void ResetForTests();

private:
    friend class Singleton<AudioManager>;
    AudioManager();

    void ReleaseMusicHandle();

    std::vector<engine::Ref<engine::AudioSource>> inUse_;
    std::deque<engine::Ref<engine::AudioSource>> pool_;
    engine::Ref<engine::AudioSource> music_;
    std::unordered_map<std::string, engine::AssetHandle<engine::AudioClip>> clips_;
    engine::AssetHandle<engine::AudioClip> musicHandle_;
    std::optional<std::string> currentMusicPath_;
    engine::Ref<engine::GameObject> bind_;
    int maxPoolCount_ = kDefaultPoolCount;
};

// The audio manager as the panels' sound player.
class AudioManagerUiSounds final : public IUiSounds {
public:
    void PlaySound(const std::string& key, bool loop) override {
        AudioManager::Instance().PlaySound(key, loop);
    }
};

// The audio manager behind the settings record's mute switches.
class AudioManagerMutes final : public IAudioMutes {
public:
    void UpdateMusicMute(bool mute) override { AudioManager::Instance().UpdateMusicMute(mute); }
    void UpdateSoundMute(bool mute) override { AudioManager::Instance().UpdateSoundMute(mute); }
};

}  // namespace tessavel
