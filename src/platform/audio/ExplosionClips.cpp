/*
 * Renders explosions into a Signal ahead of playback. The named methods fill a recipe and hand it
 * to Build, which sums a high-passed crack, a blast with a falling cutoff, a driven low end and
 * optional fire, then adds debris, echo and a fade. One seeded generator feeds the noise layers
 * and then the debris, so adding or removing a draw changes the random values after it.
 */
#include "platform/audio/ExplosionClips.h"

#include <cmath>

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Distortion.h"
#include "platform/audio/Echo.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseSource.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/PitchSweep.h"
#include "platform/audio/Signal.h"

namespace bv {

namespace {
using Type = BiquadFilter::Type;

// Mixes short band-passed noise ticks into the samples already there, quieter the later they
// start. Start times run from 0.2 s to 0.2 s plus half the clip, so a 1.3 s clip gets them between
// 0.2 and 0.85 s.
void AddDebris(Signal& out, NoiseSource& rng, int count) {
  float sr = out.SampleRate();
  for (int k = 0; k < count; ++k) {
    float at = 0.2f + rng.Uniform() * (out.Seconds() * 0.5f);
    BiquadFilter tick(Type::BandPass, sr, 400.0f + rng.Uniform() * 1200.0f, 1.5f);
    Envelope env = Envelope::Exponential(sr, 0.001f, 0.006f + rng.Uniform() * 0.012f);
    float gain = (0.04f + rng.Uniform() * 0.08f) * (1.0f - at / out.Seconds());
    // An exponential envelope finishes at 1e-5, about 11.5 time constants, so a tick costs roughly
    // 0.07 to 0.21 s of samples instead of the whole rest of the clip.
    for (size_t i = out.Index(at); i < out.Size() && !env.Finished(); ++i)
      out[i] += tick.Process(rng.White()) * env.Next() * gain;
  }
}
}  // namespace

Signal ExplosionClips::Build(float sr, const Recipe& r) {
  Signal out(sr, r.seconds);
  NoiseSource noise(r.seed);
  BiquadFilter crackFilter(Type::HighPass, sr, 2500.0f);
  Envelope crackEnv = Envelope::Exponential(sr, 0.0003f, 0.01f);
  BiquadFilter blast(Type::LowPass, sr, r.brightHz, 1.1f);
  PitchSweep cutoff(sr, r.brightHz, r.dullHz, r.closeSeconds);
  Envelope blastEnv = Envelope::Exponential(sr, 0.002f, r.blastTau);
  Oscillator thump(Oscillator::Shape::Sine, sr);
  // The thump drops to 40 % of its pitch, for example from 75 to 30 Hz.
  PitchSweep thumpPitch(sr, r.thumpHz, r.thumpHz * 0.4f, 0.35f);
  Envelope thumpEnv = Envelope::Exponential(sr, 0.003f, 0.22f);
  OnePoleFilter rumbleLow(sr, 110.0f);
  BiquadFilter rumble(Type::LowPass, sr, 160.0f, 1.2f);
  Envelope rumbleEnv = Envelope::Exponential(sr, 0.04f, r.rumbleTau);
  BiquadFilter fire(Type::LowPass, sr, 900.0f, 0.6f);
  OnePoleFilter flicker(sr, 7.0f);
  // Hold and release scale with the clip: 0.6 s and 0.8 s for the 2 s barrel.
  Envelope fireEnv = Envelope::Adsr(sr, 0.15f, 0.4f, 0.5f, r.seconds * 0.3f, r.seconds * 0.4f);
  for (size_t i = 0; i < out.Size(); ++i) {
    float c = cutoff.Next();
    // The sweep advances on every sample to keep its timing, but the filter is retuned only on
    // every 32nd, about each 0.7 ms at 44100 Hz.
    if ((i & 31) == 0) blast.SetCutoff(c);
    thump.SetFrequency(thumpPitch.Next());
    float w = noise.White();
    // Only the low end is driven: clipping the whole blast would smear hiss over the tail.
    float low =
        thump.Next() * thumpEnv.Next() * 0.9f +
        rumble.Process(rumbleLow.LowPass(noise.Brown()) * 6.0f) * rumbleEnv.Next() * r.rumbleGain;
    float s = Distortion::SoftClip(low * 1.8f) * 0.6f;
    s += crackFilter.Process(w) * crackEnv.Next() * r.crackGain;
    s += blast.Process(w) * blastEnv.Next() * 1.2f;
    // This branch draws extra noise, so turning fire on also changes the other layers and the
    // debris for the same seed.
    if (r.fireGain > 0) {
      float f = 0.5f + 12.0f * std::fabs(flicker.LowPass(noise.White()));
      s += fire.Process(w) * f * fireEnv.Next() * r.fireGain * 0.5f;
    }
    out[i] = s;
  }
  AddDebris(out, noise, r.debris);
  // Gives the echo a unit-peak input whatever the recipe's gains were. The echo and fade can move
  // the peak, hence the second normalisation at the end.
  out.NormalizePeak(1.0f);
  Echo hills(sr, 0.23f, 0.3f, 0.22f);
  for (size_t i = 0; i < out.Size(); ++i) out[i] = hills.Process(out[i]);
  out.FadeOut(r.seconds * 0.2f);
  out.NormalizePeak(0.92f);
  return out;
}

// Only variant 2 selects the darker, lower-pitched version; any other number gives the first one.
// Fields not set here keep the recipe defaults.
Signal ExplosionClips::Shell(float sr, int variant) {
  Recipe r;
  r.seconds = 1.8f;
  r.seed = variant == 2 ? 523 : 511;
  r.brightHz = variant == 2 ? 5200.0f : 6500.0f;
  r.thumpHz = variant == 2 ? 68.0f : 80.0f;
  return Build(sr, r);
}

Signal ExplosionClips::Rpg(float sr) {
  // Smaller charge: brighter, shorter, less earth moving.
  Recipe r;
  r.seconds = 1.3f;
  r.seed = 601;
  r.brightHz = 8000.0f;
  r.dullHz = 400.0f;
  r.closeSeconds = 0.35f;
  r.blastTau = 0.2f;
  r.thumpHz = 95.0f;
  r.rumbleGain = 0.6f;
  r.rumbleTau = 0.45f;
  r.crackGain = 0.8f;
  r.debris = 3;
  return Build(sr, r);
}

Signal ExplosionClips::Mine(float sr) {
  // Buried: a sharp crack, lots of dirt thrown up and coming down.
  Recipe r;
  r.seconds = 1.6f;
  r.seed = 701;
  r.brightHz = 5000.0f;
  r.dullHz = 200.0f;
  r.closeSeconds = 0.4f;
  r.thumpHz = 70.0f;
  r.rumbleGain = 1.1f;
  r.rumbleTau = 0.6f;
  r.crackGain = 1.0f;
  r.debris = 14;
  return Build(sr, r);
}

Signal ExplosionClips::Barrel(float sr, int variant) {
  // Fuel: a deep whump and a flame roar that outlasts the blast.
  Recipe r;
  r.seconds = 2.0f;
  r.seed = variant == 2 ? 811 : 801;
  r.brightHz = 3500.0f;
  r.dullHz = 180.0f;
  r.closeSeconds = 0.7f;
  r.blastTau = 0.35f;
  r.thumpHz = variant == 2 ? 55.0f : 62.0f;
  r.rumbleGain = 1.2f;
  r.rumbleTau = 0.9f;
  r.crackGain = 0.3f;
  r.debris = 4;
  r.fireGain = 0.9f;
  return Build(sr, r);
}

}  // namespace bv
