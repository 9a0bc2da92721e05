/*
 * Turns a track's patterns into samples one frame at a time. NextFrame runs each sixteenth-note
 * step when its start frame is reached, Step sends the note and drum events to the voices, and
 * NextFrame then mixes those voices to stereo. Render and RenderS16 share one song position, so a
 * call to either moves it on for both.
 */
#include "platform/audio/MusicSequencer.h"

#include <cmath>

#include "platform/audio/Distortion.h"

namespace bv {

namespace {
constexpr int kStepsPerBar = 16;
constexpr size_t kPadVoices = 4;

SynthVoice::Patch LeadPatch(MusicTrack::Lead lead) {
  SynthVoice::Patch p;
  if (lead == MusicTrack::Lead::Horn) {
    // Soft brass: a saw behind a dark filter, slow attack and a little vibrato.
    p.shape = Oscillator::Shape::Saw;
    p.attack = 0.04f;
    p.decay = 0.6f;
    p.sustain = 0.7f;
    p.release = 0.25f;
    p.cutoff = 1600.0f;
    p.vibratoHz = 5.0f;
    p.vibratoDepth = 0.004f;
  } else {
    p.shape = Oscillator::Shape::Square;
    p.attack = 0.005f;
    p.decay = 0.25f;
    p.sustain = 0.5f;
    p.release = 0.08f;
    p.cutoff = 3200.0f;
  }
  return p;
}

SynthVoice::Patch BassPatch() {
  SynthVoice::Patch p;
  p.shape = Oscillator::Shape::Saw;
  p.detuneCents = 3.0f;
  p.attack = 0.004f;
  p.decay = 0.25f;
  p.sustain = 0.35f;
  p.release = 0.06f;
  p.cutoff = 700.0f;
  return p;
}

SynthVoice::Patch PadPatch() {
  SynthVoice::Patch p;
  p.shape = Oscillator::Shape::Triangle;
  p.detuneCents = 9.0f;
  p.attack = 0.35f;
  p.decay = 1.0f;
  p.sustain = 0.8f;
  p.release = 0.5f;
  p.cutoff = 1200.0f;
  return p;
}
}  // namespace

// The sampleRate member is declared before the voices, so its corrected value is ready when they
// are built from it. A dotted eighth is 0.75 beat, which gives the echo 45 / bpm seconds: about
// 0.54 s at 84 bpm.
MusicSequencer::MusicSequencer(const MusicTrack& source, int rate, uint32_t seed)
    : track(source),
      sampleRate(rate > 0 ? rate : 44100),
      lead(static_cast<float>(sampleRate), LeadPatch(source.lead)),
      bass(static_cast<float>(sampleRate), BassPatch()),
      drums(static_cast<float>(sampleRate), seed),
      // A dotted-eighth echo on the lead gives the tune some air.
      leadEcho(static_cast<float>(sampleRate), 45.0f / (source.bpm > 0 ? source.bpm : 100.0f), 0.3f,
               0.3f) {
  float bpm = track.bpm > 0 ? track.bpm : 100.0f;
  // Four steps per beat. At 44100 Hz and 132 bpm a step is 5011.36 samples; the fraction is kept
  // so the tempo stays exact.
  samplesPerStep = static_cast<double>(sampleRate) * 60.0 / (static_cast<double>(bpm) * 4.0);
  pad.reserve(kPadVoices);
  for (size_t i = 0; i < kPadVoices; ++i)
    pad.emplace_back(static_cast<float>(sampleRate), PadPatch());
}

double MusicSequencer::LoopSeconds() const {
  // The sample rate cancels out: 8 bars at 132 bpm last about 14.5 s at any rate.
  return samplesPerStep * kStepsPerBar * track.bars / sampleRate;
}

void MusicSequencer::Step(uint64_t absoluteStep) {
  // A track without bars plays no events; this also keeps the modulo below from dividing by zero.
  if (track.bars <= 0) return;
  auto loopSteps = static_cast<uint64_t>(track.bars) * kStepsPerBar;
  auto step = static_cast<size_t>(absoluteStep % loopSteps);
  size_t bar = step / kStepsPerBar, inBar = step % kStepsPerBar;

  // Chords change only on the first step of a bar. Pad voices with no note of their own are
  // released, so a three-note chord silences the fourth voice. Notes sound an octave above the
  // written pitch.
  if (inBar == 0 && bar < track.chords.size()) {
    const std::vector<int>& chord = track.chords[bar];
    for (size_t i = 0; i < pad.size(); ++i) {
      if (i < chord.size() && chord[i] >= 0)
        pad[i].NoteOn(chord[i] + 12, 1.0f);
      else
        pad[i].NoteOff();
    }
  }
  if (step % 2 == 0) {
    // Melody and bass are indexed across the whole loop, not per bar: step 38 is bar 2, sixteenth
    // 6, and reads eighth 19.
    size_t eighth = step / 2;
    auto play = [](SynthVoice& voice, const std::vector<int>& notes, size_t i, float velocity) {
      if (i >= notes.size()) return;
      int note = notes[i];
      // A hold leaves the voice untouched, so the earlier note keeps sounding without a new
      // attack.
      if (note == MusicTrack::kHold) return;
      if (note == MusicTrack::kRest)
        voice.NoteOff();
      else
        voice.NoteOn(note, velocity);
    };
    // Downbeats a touch harder: it is what makes a pattern groove rather than tick.
    float accent = inBar % 8 == 0 ? 1.0f : 0.85f;
    play(lead, track.melody, eighth, accent);
    play(bass, track.bass, eighth, accent);
  }
  auto hit = [&](const std::vector<std::string>& pattern) -> char {
    // Patterns that are too short read as no hit, so an incomplete track still plays.
    if (bar >= pattern.size() || inBar >= pattern[bar].size()) return '.';
    return pattern[bar][inBar];
  };
  if (hit(track.kick) == 'x') drums.Kick();
  if (hit(track.snare) == 'x') drums.Snare();
  char h = hit(track.hat);
  if (h == 'x' || h == 'o') drums.Hat(h == 'o', inBar % 4 == 0 ? 1.0f : 0.7f);
}

void MusicSequencer::NextFrame(float& left, float& right) {
  // Both counters start at 0, so step 0 fires before the first frame is mixed.
  while (frame >= nextStepFrame) {
    Step(stepCount);
    ++stepCount;
    // Computed from the step count rather than by adding rounded lengths, so rounding errors never
    // pile up: steps of 5011.36 start at 5011, 10023 and 15034.
    nextStepFrame =
        static_cast<uint64_t>(std::llround(static_cast<double>(stepCount) * samplesPerStep));
  }
  float l = 0, r = 0;
  for (size_t i = 0; i < pad.size(); ++i) {
    float v = pad[i].Next() * track.padLevel;
    // Alternate the chord tones left and right for width.
    (i % 2 == 0 ? l : r) += v * 0.8f;
    (i % 2 == 0 ? r : l) += v * 0.4f;
  }
  float m = leadEcho.Process(lead.Next() * track.leadLevel);
  l += m * 0.8f;
  r += m;
  float b = bass.Next() * track.bassLevel;
  DrumKit::Frame d = drums.Next();
  float center = b + d.center * track.drumLevel;
  l += center + d.hat * track.drumLevel;
  r += center + d.hat * track.drumLevel * 0.6f;
  left = Distortion::SoftClip(l * 1.1f) * 0.85f;
  right = Distortion::SoftClip(r * 1.1f) * 0.85f;
  ++frame;
}

void MusicSequencer::Render(float* stereo, size_t frames) {
  for (size_t i = 0; i < frames; ++i) NextFrame(stereo[2 * i], stereo[2 * i + 1]);
}

void MusicSequencer::RenderS16(int16_t* out, size_t frames, int channels) {
  if (channels < 1) return;
  auto c = static_cast<size_t>(channels);
  for (size_t i = 0; i < frames; ++i) {
    float l, r;
    NextFrame(l, r);
    int16_t* o = out + i * c;
    // There is no clamp here: the conversion relies on NextFrame keeping its output within [-1,
    // 1].
    auto pcm = [](float v) { return static_cast<int16_t>(std::lrint(v * 32767.0f)); };
    if (c == 1) {
      o[0] = pcm((l + r) * 0.5f);
      continue;
    }
    o[0] = pcm(l);
    o[1] = pcm(r);
    for (size_t k = 2; k < c; ++k) o[k] = 0;
  }
}

}  // namespace bv
