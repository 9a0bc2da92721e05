#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace bv {

// Every sound effect of the game, synthesised at start-up; no sound files ship.
class ClipLibrary {
 public:
  static constexpr int kSampleRate = 22050;

  // Builds the whole set (about twenty clips) as mono 16-bit PCM. 22.05 kHz keeps
  // start-up quick and memory small; nothing in these sounds needs the top octave.
  static ClipLibrary BuildAll(int sampleRate = kSampleRate);
  // Names of the clips meant to loop (engines); they join end to start without a jump.
  static const std::vector<std::string>& LoopNames();

  // A second clip with the same name replaces the first.
  void Add(AudioClip clip);
  const AudioClip* Find(const std::string& name) const;
  const std::vector<AudioClip>& Clips() const { return clips; }
  std::vector<std::string> Names() const;
  size_t TotalBytes() const;

 private:
  std::vector<AudioClip> clips;
};

}  // namespace bv
