#pragma once
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipLibrary.h"

namespace bv {

// The game's audio service: clips by name (now or after a delay in game seconds), clip
// lengths, music by track name, and the two mute switches. The frame loop calls
// Update with the game frame time, so delayed clips wait while the game is paused.
class AudioKit {
 public:
  // Builds every clip on a worker thread, so the first frame does not wait for synthesis;
  // they reach the backend once built, or at the first call that needs one.
  explicit AudioKit(std::unique_ptr<AudioBackend> backend);
  AudioKit(std::unique_ptr<AudioBackend> backend, ClipLibrary clips);
  AudioKit(std::unique_ptr<AudioBackend> backend, std::future<ClipLibrary> building);
  ~AudioKit();
  AudioKit(const AudioKit&) = delete;
  AudioKit& operator=(const AudioKit&) = delete;

  // A kit on the sound device, or a silent one (one Info line) when there is none.
  static std::unique_ptr<AudioKit> CreateForDevice();
  // The kit the game uses: the installed one, else a silent kit made on first use.
  static AudioKit& Instance();
  // The app installs its kit and keeps owning it; none goes back to the silent kit.
  static void Install(AudioKit* kit);

  // Unknown names log one warning each and play nothing. A delay of zero or less plays
  // at once; volume is clamped to [0, 1].
  void PlayClip(const std::string& name, float delaySeconds = 0.0f, float volume = 1.0f);
  // Seconds; 0 for an unknown clip.
  float ClipLength(const std::string& name) const;
  bool HasClip(const std::string& name) const { return Library().Find(name) != nullptr; }

  // Starts a track ("menu", "battle"); asking for the one already playing keeps it going.
  void PlayMusic(const std::string& track);
  void StopMusic();
  const std::string& MusicTrack() const { return musicTrack; }

  // Muting sound stops what plays and drops clips asked for while muted.
  void MuteSound();
  void UnmuteSound();
  void MuteMusic();
  void UnmuteMusic();
  bool IsSoundMuted() const { return soundMuted; }
  bool IsMusicMuted() const { return musicMuted; }

  // Game seconds since the last frame; fires delayed clips that are due.
  void Update(float deltaTime);
  // Stops every sound and forgets delayed clips; music and the mute switches stay.
  void StopAllSounds();
  size_t PendingClips() const { return pending.size(); }

  // Voices for audio sources on scene objects; 0 means nothing plays.
  int PlayVoice(const std::string& name, float volume, bool loop);
  void StopVoice(int voice);
  bool IsVoicePlaying(int voice) const;
  void SetVoiceVolume(int voice, float volume);

  AudioBackend& Backend() { return *backend; }
  const ClipLibrary& Clips() const { return Library(); }

 private:
  struct Pending {
    std::string name;
    float remaining;
    float volume;
  };
  bool Known(const std::string& name);
  // The clips, waiting for the worker if it is still building them.
  const ClipLibrary& Library() const;
  void TakeClips() const;
  static float CheckedVolume(float volume);

  std::unique_ptr<AudioBackend> backend;
  mutable ClipLibrary clips;
  mutable std::future<ClipLibrary> building;
  std::vector<Pending> pending;
  std::set<std::string> warned;
  std::string musicTrack;
  bool soundMuted = false;
  bool musicMuted = false;
};

}  // namespace bv
