// One frame of the audio manager's step over 20 sources (the busiest screen's raised limit).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "gamedata/services/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "support/ToneWav.h"

namespace {

std::shared_ptr<engine::AudioClip> Tone(double seconds) {
    return std::make_shared<engine::AudioClip>(engine::testing::ToneWav(seconds), "Bench/Tone");
}

// playing:1: 20 looping sounds stay in use. playing:0: the 20 sources have just finished, so the
// step returns them all to the free pool (the untimed part of the loop hands them out again).
void BM_AudioManagerStep(benchmark::State& state) {
    const bool playing = state.range(0) != 0;
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Audio::Instance().ResetForTests();
    engine::testing::FrameStepper frames;
    tessavel::AudioManager& audio = tessavel::AudioManager::Instance();
    audio.ResetForTests();
    audio.Init(engine::GameObject::Create("root"));
    audio.SetMaxPoolCount(20);
    auto clip = Tone(1.0);
    for (int i = 0; i < 20; ++i) audio.PlaySound(clip, 1.0f, true);
    if (!playing) audio.StopAllSounds();
    audio.Update();
    if (!playing) {
        for (auto _ : state) {
            state.PauseTiming();
            for (int i = 0; i < 20; ++i) audio.PlaySound(clip, 1.0f, true)->Stop();
            state.ResumeTiming();
            audio.Update();
        }
    } else {
        for (auto _ : state) audio.Update();
    }
    state.counters["in_use"] = static_cast<double>(audio.soundsInUse().size());
    state.counters["free"] = static_cast<double>(audio.poolCount());
    audio.ResetForTests();
    engine::Audio::Instance().ResetForTests();
}
BENCHMARK(BM_AudioManagerStep)->Arg(1)->Arg(0)->ArgName("playing");

}  // namespace
