#pragma once
// A component that plays one clip through the engine's audio: a sound on a mixer channel, or, as
// the music source, the engine's one music stream. Play starts the clip from its beginning;
// disabling or destroying the source stops its sound. Main thread only.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip (or none) stops what the source plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Read at the next Play; a playing sound keeps the loop it started with.
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // 0..1, times the engine's sound (or music) volume; applies to a playing sound at once.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Plays on the music stream instead of a channel; starting there replaces any other track.
    bool musicStream() const { return musicStream_; }
    void SetMusicStream(bool music);

    // Starts the clip from its beginning, stopping what played before. Nothing starts without a
    // clip, or on a source that is not active and enabled (logged).
    void Play();
    void Stop();
    // The clip this source started is still sounding (false when the device is silent or muted).
    bool isPlaying() const;
    // The last Play started a sound that has not been stopped since (it may have ended).
    bool started() const { return playing_ != Audio::kNoSound; }
    // The engine's handle of that sound (a music handle on the music stream), else kNoSound.
    Audio::SoundHandle handle() const { return playing_; }

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool musicStream_ = false;
    Audio::SoundHandle playing_ = Audio::kNoSound;
    bool playingMusic_ = false;  // which kind of handle `playing_` is
};

}  // namespace engine
