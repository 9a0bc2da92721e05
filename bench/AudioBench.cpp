// Start-up cost of the synthesised sounds and the running cost of the music.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SdlMixerBackend.h"

namespace {

using bv::ClipLibrary;

// Every effect clip, as the game builds them at start-up.
void BM_BuildAllClips(benchmark::State& state) {
  size_t bytes = 0, clips = 0;
  for (auto _ : state) {
    ClipLibrary lib = ClipLibrary::BuildAll(static_cast<int>(state.range(0)));
    bytes = lib.TotalBytes();
    clips = lib.Clips().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["clips"] = static_cast<double>(clips);
  state.counters["pcm_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildAllClips)
    ->Arg(ClipLibrary::kSampleRate)
    ->Arg(44100)
    ->Unit(benchmark::kMillisecond);

// Handing the clips to SDL_mixer, which converts them to the device format (dummy driver).
void BM_LoadClipsIntoMixer(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<bv::SdlMixerBackend> backend = bv::SdlMixerBackend::Open();
  if (!backend) {
    state.SkipWithError("no dummy audio driver");
    return;
  }
  ClipLibrary lib = ClipLibrary::BuildAll();
  for (auto _ : state)
    for (const bv::AudioClip& clip : lib.Clips()) backend->LoadClip(clip);
  // What the mixer holds once converted: 16-bit samples at the device rate and channels.
  double seconds = 0;
  for (const bv::AudioClip& clip : lib.Clips()) seconds += clip.LengthSeconds();
  state.counters["mixer_bytes"] = seconds * backend->SampleRate() * backend->DeviceChannels() * 2;
}
BENCHMARK(BM_LoadClipsIntoMixer)->Unit(benchmark::kMillisecond);

// One second of music at the device rate; the audio thread pays this as it streams.
void BM_MusicSecond(benchmark::State& state) {
  const bv::MusicTrack& track =
      state.range(0) == 0 ? bv::MusicTrack::Menu() : bv::MusicTrack::Battle();
  bv::MusicSequencer seq(track, 44100);
  std::vector<int16_t> buffer(1024 * 2);
  for (auto _ : state) {
    for (int i = 0; i < 44100; i += 1024) seq.RenderS16(buffer.data(), 1024, 2);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetLabel(track.name);
}
BENCHMARK(BM_MusicSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
