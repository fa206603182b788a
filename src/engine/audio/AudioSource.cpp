/*
 * Keeps a clip, its settings and the handle of the last start, and turns them into calls on the
 * shared Audio object. Play stops the previous sound and stores the new handle, which SetVolume,
 * Stop and isPlaying use later. Channel and music handles are numbered separately and can have
 * equal values, so playingMusic_ records which kind is held.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (playing_ == Audio::kNoSound) return;
    Audio& audio = Audio::Instance();
    if (playingMusic_)
        audio.SetMusicVolumeOf(playing_, volume_);
    else
        audio.SetSoundVolumeOf(playing_, volume_);
}

void AudioSource::SetMusicStream(bool music) {
    if (music == musicStream_) return;
    Stop();
    musicStream_ = music;
}

void AudioSource::Play() {
    // Runs before the checks, so the old sound ends even if nothing new can start.
    Stop();
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource: cannot play \"" + clip_->name() + "\" on a disabled source");
        return;
    }
    Audio& audio = Audio::Instance();
    playingMusic_ = musicStream_;
    playing_ =
        musicStream_ ? audio.PlayMusicClip(clip_, loop_, volume_) : audio.PlayClip(clip_, loop_, volume_);
}

void AudioSource::Stop() {
    if (playing_ == Audio::kNoSound) return;
    Audio& audio = Audio::Instance();
    if (playingMusic_)
        audio.StopMusic(playing_);
    else
        audio.StopSound(playing_);
    playing_ = Audio::kNoSound;
}

bool AudioSource::isPlaying() const {
    if (playing_ == Audio::kNoSound) return false;
    const Audio& audio = Audio::Instance();
    if (playingMusic_) return audio.IsCurrentMusic(playing_) && audio.isMusicPlaying();
    return audio.IsPlaying(playing_);
}

}  // namespace engine
