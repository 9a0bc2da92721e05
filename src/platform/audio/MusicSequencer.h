#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/DrumKit.h"
#include "platform/audio/Echo.h"
#include "platform/audio/MusicTrack.h"
#include "platform/audio/SynthVoice.h"

namespace bv {

// Plays a track as it goes: each call renders the next frames from the patterns, so
// the piece is never held in memory and loops forever. The same track, rate and seed
// give the same samples however the frames are split into calls.
class MusicSequencer {
 public:
  MusicSequencer(const MusicTrack& track, int sampleRate, uint32_t seed = 1);

  const std::string& TrackName() const { return track.name; }
  int SampleRate() const { return sampleRate; }
  // One pass through every bar.
  double LoopSeconds() const;
  uint64_t FramesRendered() const { return frame; }

  // Interleaved stereo floats, within [-1, 1].
  void Render(float* stereo, size_t frames);
  // Interleaved 16-bit for a device with 1, 2 or more channels (extra channels silent).
  void RenderS16(int16_t* out, size_t frames, int channels);

 private:
  void Step(uint64_t step);
  void NextFrame(float& left, float& right);

  MusicTrack track;
  int sampleRate;
  double samplesPerStep;
  uint64_t frame = 0;
  uint64_t stepCount = 0;
  uint64_t nextStepFrame = 0;
  SynthVoice lead;
  SynthVoice bass;
  std::vector<SynthVoice> pad;
  DrumKit drums;
  Echo leadEcho;
};

}  // namespace bv
