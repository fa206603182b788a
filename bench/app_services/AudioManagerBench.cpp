// One frame of the audio manager's step over 20 sources (the busiest screen's raised limit).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/services/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"

namespace {

std::shared_ptr<engine::AudioClip> Tone(double seconds) {
    const int rate = 22050;
    const int samples = static_cast<int>(seconds * rate);
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(36 + samples * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16), put16(1), put16(1), put32(rate), put32(rate * 2), put16(2), put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(samples * 2);
    for (int i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    return std::make_shared<engine::AudioClip>(std::move(out), "Bench/Tone");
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
