#pragma once
// The sound, music and vibration switches the settings and the pause panel share: each applies the
// new state (true: on) to the audio and the settings record (which saves itself), tells the ads
// the game's mutes where they play sound, and shows its toast for TipShowTime Middle: the switch's
// key when turned on, the next key when turned off.
namespace tessavel::SoundSwitches {

// Turning off stops every effect already playing.
void SetSound(bool on);
// Off stops the music at once; on resumes the last music key.
void SetMusic(bool on);
void SetVibration(bool on);

}  // namespace tessavel::SoundSwitches
