#pragma once
#include <memory>
#include <string>

namespace bv {

class AudioClip;
class MusicSequencer;

// Where the audio kit's sound ends up: the mixer on a desktop, nothing when there is no
// device, a recorder in tests. Voices are handles: a voice that ended or was replaced
// reads as not playing, and stopping it again does nothing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* Name() const = 0;
  // Takes a clip under its name; a later clip with the same name replaces it.
  virtual void LoadClip(const AudioClip& clip) = 0;
  // Starts a loaded clip; volume in [0, 1]. Returns the voice, 0 when nothing plays.
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void StopAllSounds() = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Streams the sequencer until stopped or replaced.
  virtual void StartMusic(std::unique_ptr<MusicSequencer> music) = 0;
  virtual void StopMusic() = 0;
  // Muted music keeps running silently, so unmuting resumes it mid-phrase.
  virtual void SetMusicMuted(bool muted) = 0;
  // The device's sample rate, which music is rendered at.
  virtual int SampleRate() const = 0;
  // Game time passing; lets backends without a device end one-shot voices.
  virtual void Advance(float /*seconds*/) {}
};

}  // namespace bv
