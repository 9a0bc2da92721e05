/*
 * Layers short bursts of filtered noise and pitched oscillators, each with its own envelope, into
 * a Signal. TankShot and Rifle mix their layers in a single loop, while MiniGun and Reload add
 * events at different times to one buffer, partly through AddMetalHit. Generators, filters and
 * envelopes keep state, so each must advance once per sample from the start of its event. Every
 * recipe ends with a fade and then a peak normalization, so outside the clipping stages the layer
 * gains count only relative to one another.
 */
#include "platform/audio/WeaponClips.h"

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Distortion.h"
#include "platform/audio/Echo.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseSource.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/PitchSweep.h"
#include "platform/audio/Reverb.h"
#include "platform/audio/Signal.h"

namespace bv {

namespace {
using Type = BiquadFilter::Type;

// A struck piece of steel: a few inharmonic partials dying away at different speeds.
void AddMetalHit(Signal& out, float at, float gain, const float (&partials)[3], float tau,
                 uint32_t seed) {
  float sr = out.SampleRate();
  NoiseSource noise(seed);
  // The click sits above the middle partial: 1130 Hz puts it at 1469 Hz.
  BiquadFilter click(Type::BandPass, sr, partials[1] * 1.3f, 3.0f);
  Oscillator p0(Oscillator::Shape::Sine, sr, partials[0]);
  Oscillator p1(Oscillator::Shape::Sine, sr, partials[1]);
  Oscillator p2(Oscillator::Shape::Sine, sr, partials[2]);
  Envelope ring = Envelope::Exponential(sr, 0.0005f, tau);
  // The two upper partials share this shorter envelope, so the ring dulls towards the lowest one:
  // a tau of 0.06 leaves them 0.027.
  Envelope high = Envelope::Exponential(sr, 0.0005f, tau * 0.45f);
  Envelope tick = Envelope::Exponential(sr, 0.0002f, 0.004f);
  size_t start = out.Index(at);
  // A start past the end is clamped to the size, so nothing is drawn. Otherwise the hit stops once
  // its longest envelope has finished.
  for (size_t i = start; i < out.Size() && !ring.Finished(); ++i) {
    float r = ring.Next(), h = high.Next();
    float tone = p0.Next() * r * 0.5f + p1.Next() * h * 0.35f + p2.Next() * h * 0.25f;
    out[i] += gain * (tone + click.Process(noise.White()) * tick.Next() * 2.5f);
  }
}
}  // namespace

Signal WeaponClips::TankShot(float sr) {
  Signal out(sr, 1.4f);
  NoiseSource noise(101);
  // Muzzle crack: a few milliseconds of bright noise in front of everything.
  BiquadFilter crackFilter(Type::HighPass, sr, 1800.0f);
  Envelope crack = Envelope::Exponential(sr, 0.0003f, 0.006f);
  // The boom: a falling sine pushed into the clipper so it punches on small speakers.
  Oscillator boom(Oscillator::Shape::Sine, sr);
  PitchSweep boomPitch(sr, 130.0f, 38.0f, 0.3f);
  Envelope boomEnv = Envelope::Exponential(sr, 0.002f, 0.2f);
  Distortion boomDrive(3.0f);
  // Blast body: noise whose low-pass closes from bright to dull.
  BiquadFilter body(Type::LowPass, sr, 4000.0f, 0.9f);
  PitchSweep bodyCutoff(sr, 4000.0f, 180.0f, 0.6f);
  Envelope bodyEnv = Envelope::Exponential(sr, 0.001f, 0.22f);
  // Rumble tail.
  OnePoleFilter tailFilter(sr, 140.0f);
  Envelope tailEnv = Envelope::Exponential(sr, 0.03f, 0.45f);
  Reverb room(sr, 1.6f, 0.78f, 0.35f);
  for (size_t i = 0; i < out.Size(); ++i) {
    float cutoff = bodyCutoff.Next();
    // The sweep advances on every sample to keep its timing, but the filter takes a new cutoff
    // only on every 32nd, about each 0.7 ms at 44.1 kHz, which saves updates.
    if ((i & 31) == 0) body.SetCutoff(cutoff);
    boom.SetFrequency(boomPitch.Next());
    // Crack and blast body share this value so they strike as one, while the tail draws its own
    // brown noise.
    float w = noise.White();
    float s = crackFilter.Process(w) * crack.Next() * 0.9f;
    // The envelope comes after the distortion. Applied before it, the boom would lose its grit as
    // it faded.
    s += boomDrive.Process(boom.Next() * 1.2f) * boomEnv.Next() * 0.8f;
    s += body.Process(w) * bodyEnv.Next() * 0.9f;
    s += tailFilter.LowPass(noise.Brown()) * tailEnv.Next() * 2.2f;
    out[i] = room.Process(s);
  }
  // The reverb may still be ringing when the buffer ends, so a long fade hides the cut.
  out.FadeOut(0.25f);
  out.NormalizePeak(0.9f);
  return out;
}

Signal WeaponClips::MiniGun(float sr) {
  // Three rounds per call: at the gun's 0.1 s call interval that is a fast rattle.
  Signal out(sr, 0.15f);
  NoiseSource noise(202);
  const float times[3] = {0.0f, 0.043f, 0.088f};
  // Uneven gains, like the uneven times, keep the rattle from sounding mechanical.
  const float gains[3] = {1.0f, 0.82f, 0.9f};
  for (int k = 0; k < 3; ++k) {
    // Filters and envelopes are made anew for each round so that it starts with a fresh attack,
    // while the noise runs on and differs between rounds. The centre climbs through 1600, 1850 and
    // 2100 Hz.
    BiquadFilter snap(Type::BandPass, sr, 1600.0f + 250.0f * static_cast<float>(k), 0.9f);
    Envelope snapEnv = Envelope::Exponential(sr, 0.0002f, 0.007f);
    Oscillator thump(Oscillator::Shape::Square, sr, 170.0f);
    Envelope thumpEnv = Envelope::Exponential(sr, 0.0005f, 0.008f);
    OnePoleFilter thumpFilter(sr, 900.0f);
    size_t start = out.Index(times[k]);
    for (size_t i = start; i < out.Size(); ++i) {
      float s = snap.Process(noise.White()) * snapEnv.Next() * 2.2f;
      s += thumpFilter.LowPass(thump.Next()) * thumpEnv.Next() * 0.6f;
      // Added rather than assigned, because earlier rounds have already drawn into these samples.
      // Clipping comes before the gain, so a quieter round keeps the same bite.
      out[i] += Distortion::SoftClip(s * 2.0f) * gains[k];
    }
    // Each round gets its own seed, 203 to 205, so the clicks differ.
    AddMetalHit(out, times[k], 0.12f, {2900.0f, 4100.0f, 5300.0f}, 0.012f, 203 + k);
  }
  out.FadeOut(0.01f);
  out.NormalizePeak(0.85f);
  return out;
}

Signal WeaponClips::Reload(float sr) {
  // The timeline is the clack at 0.01 s, the scrape from 0.1 s and the clunk at 0.38 s, which
  // leaves 0.17 s for the ring.
  Signal out(sr, 0.55f);
  NoiseSource noise(303);
  // Clack: the breech opening, bright and short.
  AddMetalHit(out, 0.01f, 0.8f, {1870.0f, 2950.0f, 4410.0f}, 0.035f, 304);
  // The round sliding in: a scrape rising in pitch.
  BiquadFilter scrape(Type::BandPass, sr, 1200.0f, 2.0f);
  // Starting at 0.1 s, the rise is over at 0.32 s, just before the clunk.
  PitchSweep scrapePitch(sr, 1200.0f, 2600.0f, 0.22f);
  Envelope scrapeEnv = Envelope::Adsr(sr, 0.05f, 0.05f, 0.6f, 0.08f, 0.04f);
  size_t start = out.Index(0.1f);
  for (size_t i = start; i < out.Size(); ++i) {
    float f = scrapePitch.Next();
    // Here i counts from the start of the buffer: at 44.1 kHz the scrape begins at 4410 and the
    // first update falls on 4416. Until then the filter holds the 1200 Hz it was built with, which
    // is also where the sweep starts.
    if ((i & 31) == 0) scrape.SetCutoff(f);
    out[i] += scrape.Process(noise.White()) * scrapeEnv.Next() * 0.35f;
  }
  // Clunk: the breech slamming shut, lower and heavier.
  Oscillator body(Oscillator::Shape::Sine, sr);
  PitchSweep bodyPitch(sr, 160.0f, 85.0f, 0.06f);
  Envelope bodyEnv = Envelope::Exponential(sr, 0.001f, 0.05f);
  OnePoleFilter knock(sr, 900.0f);
  Envelope knockEnv = Envelope::Exponential(sr, 0.0005f, 0.02f);
  start = out.Index(0.38f);
  for (size_t i = start; i < out.Size(); ++i) {
    body.SetFrequency(bodyPitch.Next());
    out[i] += body.Next() * bodyEnv.Next() * 0.9f + knock.LowPass(noise.White()) * knockEnv.Next();
  }
  // Shares its start with the thud above so both are heard as one blow. Its partials lie well
  // below those of the clack.
  AddMetalHit(out, 0.38f, 0.6f, {620.0f, 1130.0f, 1790.0f}, 0.06f, 305);
  Reverb room(sr, 0.5f, 0.5f, 0.2f);
  // Runs as a separate pass once all events are in the buffer, so they share one room and their
  // tails overlap.
  for (size_t i = 0; i < out.Size(); ++i) out[i] = room.Process(out[i]);
  out.FadeOut(0.04f);
  out.NormalizePeak(0.85f);
  return out;
}

Signal WeaponClips::Rifle(float sr) {
  Signal out(sr, 0.4f);
  NoiseSource noise(404);
  BiquadFilter crackFilter(Type::HighPass, sr, 1500.0f);
  Envelope crackEnv = Envelope::Exponential(sr, 0.0002f, 0.005f);
  BiquadFilter bang(Type::BandPass, sr, 900.0f, 0.8f);
  Envelope bangEnv = Envelope::Exponential(sr, 0.0005f, 0.025f);
  Oscillator thump(Oscillator::Shape::Sine, sr);
  PitchSweep thumpPitch(sr, 220.0f, 90.0f, 0.04f);
  Envelope thumpEnv = Envelope::Exponential(sr, 0.001f, 0.03f);
  Echo hills(sr, 0.11f, 0.3f, 0.3f);
  for (size_t i = 0; i < out.Size(); ++i) {
    thump.SetFrequency(thumpPitch.Next());
    // One noise value drives both crack and bang, which ties them into a single shot.
    float w = noise.White();
    float s = crackFilter.Process(w) * crackEnv.Next() * 1.2f +
              bang.Process(w) * bangEnv.Next() * 2.0f + thump.Next() * thumpEnv.Next() * 0.5f;
    // Clipping comes before the echo, so the echo works on the finished shot and its output isn't
    // squashed together with the direct sound.
    out[i] = hills.Process(Distortion::SoftClip(s * 1.5f));
  }
  out.FadeOut(0.08f);
  // Clipper, echo and fade all change the peak, so the level is set last and the loudest sample
  // ends at 0.85.
  out.NormalizePeak(0.85f);
  return out;
}

}  // namespace bv
