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
    // Plays a clip on a free channel at `volume` (0..1) times the sound volume; kNoSound when the
    // clip is null or cannot be decoded, when silent or muted, or when every channel is busy.
    SoundHandle PlayClip(const std::shared_ptr<AudioClip>& clip, bool loop, float volume = 1.0f);
    // The volume of one playing sound, times the sound volume; a stale handle is ignored.
    void SetSoundVolumeOf(SoundHandle handle, float volume);
    void StopSound(SoundHandle handle);
    bool IsPlaying(SoundHandle handle) const;
    int playingSoundCount() const;
    // What the mixer plays a sound (or the music) at, 0..1, mutes and volumes applied; 0 when the
    // handle is stale or the device is not open.
    float MixerVolumeOf(SoundHandle handle) const;
    float MixerMusicVolume() const;

    // One music track at a time: playing another replaces it.
    bool PlayMusic(const std::string& key, bool loop = true);
    // Puts the clip on the music stream from its beginning at `volume` (0..1) times the music
    // volume. The handle names this start of the track (kNoSound for a null or undecodable clip);
    // it stays current until another track starts or the music stops, muted or silent included.
    SoundHandle PlayMusicClip(const std::shared_ptr<AudioClip>& clip, bool loop, float volume = 1.0f);
    bool IsCurrentMusic(SoundHandle handle) const { return handle >= 0 && handle == musicHandle_; }
    // The current start of a track; a restart of the same clip gets a new one.
    SoundHandle currentMusicHandle() const { return musicHandle_; }
    // Stops the music only while `handle` is the current track.
    void StopMusic(SoundHandle handle);
    void SetMusicVolumeOf(SoundHandle handle, float volume);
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
    SoundHandle StartSound(const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                           const std::string& label);
    bool StartMusic(std::string key, std::shared_ptr<AudioClip> clip, bool loop, float volume);
    void Close();

    bool tried_ = false;
    bool open_ = false;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    struct Channel {
        uint32_t generation = 0;
        std::shared_ptr<AudioClip> clip;  // kept alive while it plays
        float volume = 1.0f;              // this sound's own, times the sound volume
    };
    std::vector<Channel> channels_;
    std::string musicKey_;
    std::shared_ptr<AudioClip> musicClip_;
    bool musicLoop_ = true;
    float musicTrackVolume_ = 1.0f;  // the track's own, times the music volume
    SoundHandle musicHandle_ = kNoSound;
    SoundHandle nextMusicHandle_ = 0;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool soundMuted_ = false;
    bool musicMuted_ = false;
};

}  // namespace engine
