#include "platform/audio/EngineClips.h"

#include <cmath>
#include <vector>

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Distortion.h"
#include "platform/audio/NoiseSource.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/Signal.h"
#include "platform/engine/Math.h"

namespace bv {

namespace {
using Type = BiquadFilter::Type;
constexpr int kOverlapPulses = 4;
}  // namespace

Signal EngineClips::Build(float sr, const Recipe& r) {
  int period = std::max(1, static_cast<int>(std::lround(sr / r.firingHz)));
  // Tones at exactly sr / period so the loop holds whole cycles of each.
  float firing = sr / static_cast<float>(period);
  size_t loop = static_cast<size_t>(period) * static_cast<size_t>(r.pulses);
  size_t overlap = static_cast<size_t>(period) * kOverlapPulses;
  Signal out = Signal::OfFrames(sr, loop + overlap);
  NoiseSource noise(r.seed);

  // Pulse train: each combustion a sharp rise and a fast decay, a little uneven.
  std::vector<float> pulse(out.Size(), 0.0f);
  float decay = std::exp(-1.0f / (r.pulseTau * sr));
  for (int k = 0; k < r.pulses + kOverlapPulses; ++k) {
    float shift = (noise.Uniform() - 0.5f) * r.jitter * static_cast<float>(period);
    auto start = static_cast<long>(k) * period + static_cast<long>(shift);
    float level = 1.0f - r.jitter * 2.0f * noise.Uniform();
    if (r.wobbleEvery > 0)
      level *= 0.75f + 0.25f * std::cos(2.0f * Mathf::PI * static_cast<float>(k % r.wobbleEvery) /
                                        static_cast<float>(r.wobbleEvery));
    for (long i = std::max(0L, start); i < static_cast<long>(pulse.size()) && level > 1e-3f; ++i) {
      pulse[static_cast<size_t>(i)] += level;
      level *= decay;
    }
  }

  BiquadFilter exhaust(Type::LowPass, sr, r.cutoffHz, r.resonance);
  BiquadFilter valves(Type::HighPass, sr, 2200.0f);
  OnePoleFilter rumble(sr, 90.0f);
  Oscillator hum1(Oscillator::Shape::Sine, sr, firing);
  Oscillator hum2(Oscillator::Shape::Triangle, sr, firing * 2.0f);
  Distortion drive(r.drive);
  for (size_t i = 0; i < out.Size(); ++i) {
    float w = noise.White();
    float e = pulse[i];
    float s = exhaust.Process(e * (0.7f + 0.3f * w)) * 1.6f;
    s += rumble.LowPass(noise.Brown()) * 2.0f;
    s += hum1.Next() * 0.22f + hum2.Next() * 0.08f;
    s += valves.Process(w) * e * r.clatter;
    out[i] = s;
  }
  // Drive a known level, so the recipe's drive means the same for every engine.
  out.NormalizePeak(0.5f);
  for (size_t i = 0; i < out.Size(); ++i) out[i] = drive.Process(out[i]);

  if (r.trackEvery > 0) {
    // Track links slapping the sprockets: short metallic knocks on the pulse grid.
    for (int k = 0; k < r.pulses + kOverlapPulses; k += r.trackEvery) {
      BiquadFilter ring(Type::BandPass, sr, 1400.0f + 500.0f * noise.Uniform(), 6.0f);
      float level = 0.5f + 0.3f * noise.Uniform();
      float ringDecay = std::exp(-1.0f / (0.015f * sr));
      size_t start = static_cast<size_t>(k) * static_cast<size_t>(period);
      for (size_t i = start; i < out.Size() && level > 1e-3f; ++i) {
        out[i] += ring.Process(noise.White()) * level;
        level *= ringDecay;
      }
    }
  }

  out.MakeLoop(static_cast<float>(overlap) / sr);
  out.NormalizePeak(0.8f);
  return out;
}

Signal EngineClips::Idle(float sr) {
  Recipe r;
  r.firingHz = 24.0f;
  r.pulses = 48;  // 2 s
  r.pulseTau = 0.014f;
  r.cutoffHz = 170.0f;
  r.jitter = 0.04f;
  r.drive = 1.4f;
  r.clatter = 0.04f;
  r.seed = 901;
  return Build(sr, r);
}

Signal EngineClips::Driving(float sr) {
  // Revving: faster pulses, a brighter and rougher exhaust and the tracks clanking.
  Recipe r;
  r.firingHz = 40.0f;
  r.pulses = 60;  // 1.5 s
  r.pulseTau = 0.01f;
  r.cutoffHz = 320.0f;
  r.resonance = 3.0f;
  r.jitter = 0.14f;
  r.drive = 2.6f;
  r.clatter = 0.12f;
  r.trackEvery = 6;
  r.seed = 902;
  return Build(sr, r);
}

Signal EngineClips::Plane(float sr) {
  // A radial engine's buzz with the propeller beating through it.
  Recipe r;
  r.firingHz = 90.0f;
  r.pulses = 180;  // 2 s
  r.pulseTau = 0.004f;
  r.cutoffHz = 700.0f;
  r.resonance = 1.5f;
  r.jitter = 0.06f;
  r.drive = 2.0f;
  r.clatter = 0.06f;
  r.wobbleEvery = 6;
  r.seed = 903;
  return Build(sr, r);
}

}  // namespace bv
