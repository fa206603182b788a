#pragma once
// Keyed sound effects and music over SDL2_mixer.
//
// The device opens on first use. When no device can be opened (a machine without sound, a test run
// with no driver) the engine goes silent: every call still works and keeps its settings, nothing
// plays, and the game carries on. Sounds and music have separate volumes (0..1) and mute switches;
// muting keeps the volume for when sound comes back. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AssetStore;

// Encoded sound data (WAV, or whatever SDL2_mixer reads), decoded once the device is open.
class AudioClip {
public:
    explicit AudioClip(std::vector<uint8_t> encoded, std::string name = {});
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string* error = nullptr);
    // Makes the store read AssetType::Audio keys as AudioClips (to hand to Audio::RegisterClip).
    static void RegisterAssetLoader(AssetStore& store);
    const std::string& name() const { return name_; }
    const std::vector<uint8_t>& encoded() const { return encoded_; }

private:
    friend class Audio;
    Mix_Chunk* Chunk(std::string* error);
    _Mix_Music* Music(std::string* error);

    std::vector<uint8_t> encoded_;
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    _Mix_Music* music_ = nullptr;
    bool failed_ = false;
};

template <>
struct AssetTraits<AudioClip> {
    static constexpr AssetType type = AssetType::Audio;
};

class Audio {
public:
    // Identifies one playing sound; a stale handle (its sound over) is ignored.
    using SoundHandle = int64_t;
    static constexpr SoundHandle kNoSound = -1;

    static Audio& Instance();

    // Opens the device if not yet tried; false when running silent.
    bool Open();
    bool isSilent() const { return tried_ && !open_; }

    void RegisterClip(const std::string& key, std::shared_ptr<AudioClip> clip);
    bool LoadClip(const std::string& key, const std::string& path, std::string* error = nullptr);
    void UnloadClip(const std::string& key);  // stops its sounds (and its music) first
    bool HasClip(const std::string& key) const { return clips_.count(key) != 0; }

    // Plays a registered clip once (or looped); kNoSound when silent, muted, or the key is unknown.
    SoundHandle PlaySound(const std::string& key, bool loop = false);
    void StopSound(SoundHandle handle);
    bool IsPlaying(SoundHandle handle) const;
    int playingSoundCount() const;

    // One music track at a time: playing another replaces it.
    bool PlayMusic(const std::string& key, bool loop = true);
    void StopMusic();
    bool isMusicPlaying() const;
    const std::string& currentMusic() const { return musicKey_; }

    void StopAll();

    float soundVolume() const { return soundVolume_; }
    void SetSoundVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    bool soundMuted() const { return soundMuted_; }
    void SetSoundMuted(bool muted);
    bool musicMuted() const { return musicMuted_; }
    void SetMusicMuted(bool muted);

    // Test support: stops everything, forgets clips and settings, closes the device.
    void ResetForTests();

private:
    Audio() = default;
    ~Audio();
    void ApplySoundVolume();
    void ApplyMusicVolume();
    void Close();

    bool tried_ = false;
    bool open_ = false;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    struct Channel {
        uint32_t generation = 0;
        std::shared_ptr<AudioClip> clip;  // kept alive while it plays
    };
    std::vector<Channel> channels_;
    std::string musicKey_;
    std::shared_ptr<AudioClip> musicClip_;
    bool musicLoop_ = true;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool soundMuted_ = false;
    bool musicMuted_ = false;
};

}  // namespace engine
