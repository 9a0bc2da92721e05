/*
 * Feeds each sample into four feedback delay lines side by side, averages their outputs, sends the
 * average through two all-pass lines in series and adds the result to the unchanged input. The
 * constructor sizes the lines, and Process keeps their contents and positions between calls.
 * Samples must therefore arrive in order, one call each.
 */
#include "platform/audio/Reverb.h"

#include "platform/engine/Math.h"

namespace bv {

namespace {
// Mutually prime lengths (at 44.1 kHz) so the combs do not ring together.
constexpr float kCombSeconds[4] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
constexpr float kAllPassSeconds[2] = {0.0050f, 0.0017f};
constexpr float kDamping = 0.4f;

size_t Length(float seconds, float sampleRate, float size) {
  size_t n = static_cast<size_t>(seconds * sampleRate * size);
  // Process reads a slot before it checks for the wrap, so a line needs at least one.
  return n > 0 ? n : 1;
}
}  // namespace

Reverb::Reverb(float sampleRate, float size, float decay, float mix)
    : decay(Mathf::Clamp(decay, 0.0f, 0.97f)), mix(mix) {
  size = Mathf::Clamp(size, 0.1f, 4.0f);
  for (int i = 0; i < 4; ++i) combs[i].buffer.assign(Length(kCombSeconds[i], sampleRate, size), 0);
  for (int i = 0; i < 2; ++i)
    allPasses[i].buffer.assign(Length(kAllPassSeconds[i], sampleRate, size), 0);
}

float Reverb::Process(float x) {
  float wet = 0.0f;
  for (Line& c : combs) {
    float out = c.buffer[c.position];
    // A low-pass inside the feedback: 0.6 of the new output plus 0.4 of the last filtered value,
    // so high tones die away sooner than low ones.
    c.filter = out + kDamping * (c.filter - out);
    c.buffer[c.position] = x + c.filter * decay;
    if (++c.position == c.buffer.size()) c.position = 0;
    wet += out;
  }
  wet *= 0.25f;
  for (Line& a : allPasses) {
    float delayed = a.buffer[a.position];
    float in = wet + delayed * 0.5f;
    a.buffer[a.position] = in;
    if (++a.position == a.buffer.size()) a.position = 0;
    // With the feedback of 0.5 above, this subtraction passes all frequencies equally loud and
    // only smears them in time.
    wet = delayed - in * 0.5f;
  }
  return x + wet * mix;
}

}  // namespace bv
