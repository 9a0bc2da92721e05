#include "platform/audio/UiClips.h"

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseSource.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/Signal.h"

namespace bv {

Signal UiClips::Click(float sr) {
  // A soft wooden tick: short enough not to get in the way of rapid taps.
  Signal out(sr, 0.05f);
  NoiseSource noise(1201);
  Oscillator tone(Oscillator::Shape::Sine, sr, 1800.0f);
  Envelope toneEnv = Envelope::Exponential(sr, 0.0005f, 0.007f);
  BiquadFilter tickFilter(BiquadFilter::Type::HighPass, sr, 3000.0f);
  Envelope tickEnv = Envelope::Exponential(sr, 0.0001f, 0.0015f);
  for (size_t i = 0; i < out.Size(); ++i)
    out[i] =
        tone.Next() * toneEnv.Next() + tickFilter.Process(noise.White()) * tickEnv.Next() * 0.6f;
  out.FadeOut(0.01f);
  out.NormalizePeak(0.7f);
  return out;
}

}  // namespace bv
