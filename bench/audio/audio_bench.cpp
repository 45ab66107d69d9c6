// What sound costs the game: synthesising the catalogue at start-up, and starting a sound on a
// pooled source during play.

#include <benchmark/benchmark.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth/music_renderer.h"
#include "engine/audio/synth/sound_catalogue.h"
#include "engine/audio/synth/sound_definition_reader.h"
#include "engine/audio/synth/synthesizer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace {

const char* const kSounds = HALCYON_ASSETS_SOURCE_DIR "/sounds";

// Reading every definition and synthesising every effect, as a fresh catalogue does.
void BM_LoadAndRenderAllEffects(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        engine::SoundCatalogue catalogue = engine::SoundCatalogue::Load(kSounds);
        samples = 0;
        for (const std::string& name : catalogue.names())
            if (!catalogue.IsMusic(name)) samples += catalogue.GetClip(name)->samples();
    }
    state.counters["seconds_of_sound"] = double(samples) / engine::kSynthSampleRate;
}
BENCHMARK(BM_LoadAndRenderAllEffects)->Unit(benchmark::kMillisecond);

void BM_RenderMainTheme(benchmark::State& state) {
    engine::SoundCatalogue catalogue = engine::SoundCatalogue::Load(kSounds);
    for (auto _ : state) {
        engine::SoundCatalogue fresh = engine::SoundCatalogue::Load(kSounds);
        benchmark::DoNotOptimize(fresh.GetClip("Main Theme"));
    }
    state.counters["loop_seconds"] = catalogue.GetClip("Main Theme")->length();
}
BENCHMARK(BM_RenderMainTheme)->Unit(benchmark::kMillisecond);

// Play and Stop on a source of the real mixer (loopback), the work of one pooled sound.
void BM_SourcePlayStop(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::AudioDevice device(runtime, {.backend = engine::AudioBackendKind::Loopback});
    engine::SoundCatalogue catalogue = engine::SoundCatalogue::Load(kSounds);
    engine::GameObject::Create("Listener").AddComponent<engine::AudioListener>();
    engine::AudioSource& source = engine::GameObject::Create("Source").AddComponent<engine::AudioSource>();
    source.SetClip(catalogue.GetClip("Hit"));
    for (auto _ : state) {
        source.Play();
        source.Stop();
    }
}
BENCHMARK(BM_SourcePlayStop);

// Mixing 32 sounds at once for one 60 Hz frame of output.
void BM_LoopbackMix32Voices(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::AudioDevice device(runtime, {.backend = engine::AudioBackendKind::Loopback});
    engine::SoundCatalogue catalogue = engine::SoundCatalogue::Load(kSounds);
    engine::GameObject::Create("Listener").AddComponent<engine::AudioListener>();
    for (int i = 0; i < 32; ++i) {
        engine::AudioSource& source = engine::GameObject::Create("Source").AddComponent<engine::AudioSource>();
        source.SetClip(catalogue.GetClip(i % 2 ? "Main Theme" : "Death"));
        source.SetLoop(true);
        source.SetPitch(0.8f + 0.01f * float(i));
        source.Play();
    }
    std::vector<float> frame(735 * 2);
    for (auto _ : state) device.RenderLoopback(frame);
}
BENCHMARK(BM_LoopbackMix32Voices);

}  // namespace

BENCHMARK_MAIN();
