/*
 * Plays clips on 32 mixer channels and one music stream. Unless muted, a start opens the device if
 * that was not tried yet, has the clip decode itself, sets the volume and only then begins
 * playback. The channel table and the music fields hold references to what was started, so
 * replacing a key's clip does not cut off a sound that still uses the old one. Callers get handles
 * that stop matching once their channel or the music stream is reused. Muting sets mixer volumes
 * to zero and leaves running sounds going.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Debug.h"
#include "engine/io/File.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// Scales 0..1 to the mixer's 0..128; adding 0.5 before the cast rounds to the nearest level. A
// volume of 0.7 gives 89.6, then 90.1, so 90.
int MixerVolume(float volume, bool muted) {
    return muted ? 0 : static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

AudioClip::AudioClip(std::vector<uint8_t> encoded, std::string name)
    : encoded_(std::move(encoded)), name_(std::move(name)) {}

// The body runs before encoded_ is destroyed, so the music object is gone before the bytes it
// streams from.
AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string* error) {
    auto bytes = File::ReadAllBytes(path, 64ull << 20, error);
    if (!bytes) return nullptr;
    if (bytes->empty()) {
        if (error) *error = path + " is empty";
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(*bytes), File::FileName(path));
}

void AudioClip::RegisterAssetLoader(AssetStore& store) {
    store.RegisterLoader(
        AssetType::Audio, [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
            if (source.bytes.empty()) {
                error = "empty sound file";
                return nullptr;
            }
            // The clip gets its own copy because decoding waits until a first play, after this
            // loader has returned.
            std::vector<uint8_t> bytes(source.bytes.begin(), source.bytes.end());
            return MakeBoxedAsset(std::make_shared<AudioClip>(std::move(bytes), source.location.key));
        });
}

// Needs the mixer open. Decodes once and caches the result; after a failure it returns null
// without trying again and leaves `error` untouched, which is why StartSound logs a broken clip a
// single time.
Mix_Chunk* AudioClip::Chunk(std::string* error) {
    if (!chunk_ && !failed_) {
        chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size())), 1);
        if (!chunk_) {
            failed_ = true;
            if (error) *error = Mix_GetError();
        }
    }
    return chunk_;
}

// Unlike in Chunk, a failed load is not remembered, so a later start tries again.
_Mix_Music* AudioClip::Music(std::string* error) {
    if (!music_) {
        // The mixer streams music from the clip's bytes, which live as long as the clip.
        music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size())), 1);
        if (!music_ && error) *error = Mix_GetError();
    }
    return music_;
}

Audio& Audio::Instance() {
    static Audio audio;
    return audio;
}

Audio::~Audio() {
    Close();
}

// The first attempt decides: later calls return the current state without touching the device.
// Close leaves tried_ set, so only ResetForTests allows another attempt.
bool Audio::Open() {
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: no sound device, running silent: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("Audio: cannot open the sound device, running silent: ") +
                          Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Set before the volume calls below, which do nothing while open_ is false.
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channels_.assign(kChannels, Channel{});
    ApplySoundVolume();
    ApplyMusicVolume();
    return true;
}

void Audio::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    channels_.clear();
    musicClip_.reset();
    // Clips hold mixer data that must go before the mixer does.
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

// A null clip leaves the key as it was. A replaced clip stays alive while a channel or the music
// still holds it.
void Audio::RegisterClip(const std::string& key, std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    clips_[key] = std::move(clip);
}

bool Audio::LoadClip(const std::string& key, const std::string& path, std::string* error) {
    auto clip = AudioClip::FromFile(path, error);
    if (!clip) return false;
    RegisterClip(key, std::move(clip));
    return true;
}

void Audio::UnloadClip(const std::string& key) {
    auto it = clips_.find(key);
    if (it == clips_.end()) return;
    if (open_) {
        for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
            // Compares the clip, not the key, so sounds started by PlayClip or under another key
            // for the same clip stop too. Halting comes before the reference is dropped.
            if (channels_[i].clip == it->second) {
                Mix_HaltChannel(i);
                channels_[i].clip.reset();
            }
        }
    }
    if (musicClip_ == it->second) StopMusic();
    clips_.erase(it);
}

Audio::SoundHandle Audio::PlaySound(const std::string& key, bool loop) {
    auto it = clips_.find(key);
    if (it == clips_.end()) {
        Debug::LogWarning("Audio: no sound \"" + key + "\"");
        return kNoSound;
    }
    return StartSound(it->second, loop, 1.0f, key);
}

Audio::SoundHandle Audio::PlayClip(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    return clip ? StartSound(clip, loop, volume, clip->name()) : kNoSound;
}

Audio::SoundHandle Audio::StartSound(const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                                     const std::string& label) {
    if (soundMuted_ || !Open()) return kNoSound;
    std::string error;
    Mix_Chunk* chunk = clip->Chunk(&error);
    if (!chunk) {
        if (!error.empty()) Debug::LogError("Audio: cannot decode \"" + label + "\": " + error);
        return kNoSound;
    }
    // The channel is chosen first so that it has this sound's volume before it starts.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return kNoSound;  // every channel busy
    Channel& c = channels_[channel];
    c.volume = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel, MixerVolume(soundVolume_ * c.volume, soundMuted_));
    // Here the last argument counts repeats: 0 plays once, -1 loops without end.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) return kNoSound;
    ++c.generation;
    c.clip = clip;
    // The low 8 bits hold the channel (0 to 31), the bits above them its generation. Generation 3
    // on channel 5 gives 3 * 256 + 5 = 773. The generation goes up with each start, so an older
    // handle for the same channel no longer matches.
    return (static_cast<int64_t>(c.generation) << 8) | channel;
}

void Audio::SetSoundVolumeOf(SoundHandle handle, float volume) {
    if (!IsPlaying(handle)) return;
    const int channel = static_cast<int>(handle & 0xff);
    channels_[channel].volume = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel, MixerVolume(soundVolume_ * channels_[channel].volume, soundMuted_));
}

void Audio::StopSound(SoundHandle handle) {
    if (IsPlaying(handle)) {
        int channel = static_cast<int>(handle & 0xff);
        Mix_HaltChannel(channel);
        channels_[channel].clip.reset();
    }
}

// Takes the handle apart again: 773 & 0xff is channel 5 and 773 >> 8 is generation 3. kNoSound is
// negative and fails the first test. The mixer is asked as well because the generation stays the
// same after a sound ends by itself.
bool Audio::IsPlaying(SoundHandle handle) const {
    if (!open_ || handle < 0) return false;
    int channel = static_cast<int>(handle & 0xff);
    if (channel >= static_cast<int>(channels_.size())) return false;
    return channels_[channel].generation == static_cast<uint32_t>(handle >> 8) && Mix_Playing(channel) != 0;
}

float Audio::MixerVolumeOf(SoundHandle handle) const {
    if (!IsPlaying(handle)) return 0.0f;
    return static_cast<float>(Mix_Volume(static_cast<int>(handle & 0xff), -1)) / MIX_MAX_VOLUME;
}

float Audio::MixerMusicVolume() const {
    return open_ ? static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME : 0.0f;
}

int Audio::playingSoundCount() const {
    return open_ ? Mix_Playing(-1) : 0;
}

bool Audio::PlayMusic(const std::string& key, bool loop) {
    auto it = clips_.find(key);
    if (it == clips_.end()) {
        Debug::LogWarning("Audio: no music \"" + key + "\"");
        return false;
    }
    return StartMusic(key, it->second, loop, 1.0f);
}

Audio::SoundHandle Audio::PlayMusicClip(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!clip) return kNoSound;
    return StartMusic(clip->name(), clip, loop, volume) ? musicHandle_ : kNoSound;
}

bool Audio::StartMusic(std::string key, std::shared_ptr<AudioClip> clip, bool loop, float volume) {
    // The choice of track is kept even while muted or silent, so unmuting can resume it.
    musicKey_ = std::move(key);
    musicClip_ = std::move(clip);
    musicLoop_ = loop;
    musicTrackVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // The start takes a fresh number before the muted or silent return, so a caller still gets a
    // handle that names this track.
    musicHandle_ = nextMusicHandle_++;
    if (musicMuted_ || !Open()) return true;
    std::string error;
    _Mix_Music* music = musicClip_->Music(&error);
    if (!music) {
        Debug::LogError("Audio: cannot decode music \"" + musicKey_ + "\": " + error);
        return false;
    }
    ApplyMusicVolume();
    // For music the argument counts plays, so 1 plays once, where a channel uses 0.
    return Mix_PlayMusic(music, loop ? -1 : 1) == 0;
}

// A source whose track was replaced holds an old handle, so it cannot stop the newer track.
void Audio::StopMusic(SoundHandle handle) {
    if (IsCurrentMusic(handle)) StopMusic();
}

void Audio::SetMusicVolumeOf(SoundHandle handle, float volume) {
    if (!IsCurrentMusic(handle)) return;
    musicTrackVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void Audio::StopMusic() {
    if (open_) Mix_HaltMusic();
    musicKey_.clear();
    musicClip_.reset();
    musicHandle_ = kNoSound;
}

bool Audio::isMusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

void Audio::StopAll() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& c : channels_) c.clip.reset();
    }
    StopMusic();
}

void Audio::SetSoundVolume(float volume) {
    soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplySoundVolume();
}

void Audio::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void Audio::SetSoundMuted(bool muted) {
    soundMuted_ = muted;
    ApplySoundVolume();
}

void Audio::SetMusicMuted(bool muted) {
    // Worked out before musicMuted_ is overwritten, as it needs the old value. A track still
    // running at zero volume only needs its volume back, so it is not restarted.
    bool resume = musicMuted_ && !muted && musicClip_ && open_ && !Mix_PlayingMusic();
    musicMuted_ = muted;
    ApplyMusicVolume();
    // A track chosen while muted starts when sound comes back.
    if (resume) {
        if (_Mix_Music* music = musicClip_->Music(nullptr)) Mix_PlayMusic(music, musicLoop_ ? -1 : 1);
    }
}

void Audio::ApplySoundVolume() {
    if (!open_) return;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        Mix_Volume(i, MixerVolume(soundVolume_ * channels_[i].volume, soundMuted_));
}

void Audio::ApplyMusicVolume() {
    if (open_) Mix_VolumeMusic(MixerVolume(musicVolume_ * musicTrackVolume_, musicMuted_));
}

// Close returns at once when the device is not open, so the state is cleared here as well.
// nextMusicHandle_ keeps counting, so music handles from before the reset do not match later
// tracks.
void Audio::ResetForTests() {
    Close();
    clips_.clear();
    channels_.clear();
    musicKey_.clear();
    musicClip_.reset();
    musicTrackVolume_ = 1.0f;
    musicHandle_ = kNoSound;
    tried_ = false;
    soundVolume_ = musicVolume_ = 1.0f;
    soundMuted_ = musicMuted_ = false;
}

}  // namespace engine
