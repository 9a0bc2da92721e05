/*
 * Builds the infantry sounds sample by sample from noise, oscillators, filters and envelopes, then
 * fades the end and normalizes. Variant 2 is the lower-pitched one, and other numbers give the
 * base sound. The generators carry their own position, so each is advanced once per output sample.
 */
#include "platform/audio/StickmanClips.h"

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseSource.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/PitchSweep.h"
#include "platform/audio/Signal.h"

namespace bv {

namespace {
using Type = BiquadFilter::Type;
}

Signal StickmanClips::Hit(float sr, int variant) {
  Signal out(sr, 0.25f);
  // Variant 2 shifts the thud's glide from 120-55 Hz to 96-44 Hz and the slap from 1200 to 960 Hz.
  float pitch = variant == 2 ? 0.8f : 1.0f;
  NoiseSource noise(variant == 2 ? 1002 : 1001);
  Oscillator body(Oscillator::Shape::Sine, sr);
  PitchSweep bodyPitch(sr, 120.0f * pitch, 55.0f * pitch, 0.08f);
  Envelope bodyEnv = Envelope::Exponential(sr, 0.002f, 0.045f);
  OnePoleFilter muffle(sr, 500.0f);
  Envelope muffleEnv = Envelope::Exponential(sr, 0.001f, 0.02f);
  BiquadFilter slap(Type::BandPass, sr, 1200.0f * pitch, 1.5f);
  Envelope slapEnv = Envelope::Exponential(sr, 0.0003f, 0.005f);
  for (size_t i = 0; i < out.Size(); ++i) {
    body.SetFrequency(bodyPitch.Next());
    // One noise value feeds both the muffled and the slap layer, so they sound like a single
    // impact.
    float w = noise.White();
    out[i] = body.Next() * bodyEnv.Next() + muffle.LowPass(w) * muffleEnv.Next() * 1.5f +
             slap.Process(w) * slapEnv.Next() * 0.8f;
  }
  out.FadeOut(0.05f);
  // Comes after the fade, so the peak is measured on the finished samples.
  out.NormalizePeak(0.85f);
  return out;
}

Signal StickmanClips::Death(float sr, int variant) {
  // A throat: a buzzy source falling in pitch through two vowel formants ("ah" or "oh").
  Signal out(sr, 0.8f);
  bool oh = variant == 2;
  NoiseSource noise(oh ? 1102 : 1101);
  Oscillator voice(Oscillator::Shape::Saw, sr);
  Oscillator vibrato(Oscillator::Shape::Sine, sr, 5.5f);
  // The glide ends at 0.7 s, and the remaining 0.1 s holds the low pitch while the fade-out below
  // runs.
  PitchSweep pitch(sr, oh ? 190.0f : 230.0f, oh ? 85.0f : 100.0f, 0.7f);
  BiquadFilter formant1(Type::BandPass, sr, oh ? 480.0f : 720.0f, 5.0f);
  BiquadFilter formant2(Type::BandPass, sr, oh ? 820.0f : 1150.0f, 6.0f);
  OnePoleFilter breath(sr, 2500.0f);
  Envelope env = Envelope::Adsr(sr, 0.04f, 0.25f, 0.6f, 0.3f, 0.2f);
  for (size_t i = 0; i < out.Size(); ++i) {
    // A vibrato value of 1 raises 230 Hz by 3 percent, to 236.9 Hz.
    voice.SetFrequency(pitch.Next() * (1.0f + 0.03f * vibrato.Next()));
    // Breath is mixed in ahead of the formants, so it takes on the same vowel as the voice.
    float src = voice.Next() + breath.LowPass(noise.White()) * 0.25f;
    float s = formant1.Process(src) * 1.0f + formant2.Process(src) * 0.6f;
    out[i] = s * env.Next();
  }
  out.FadeOut(0.1f);
  out.NormalizePeak(0.8f);
  return out;
}

}  // namespace bv
