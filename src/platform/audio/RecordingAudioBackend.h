#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace bv {

// A backend without a device. It keeps every call in order, so tests can read what the
// game asked for, and it plays voices on game time: a one-shot ends after its clip's
// length, a loop runs until stopped. With recording off it is the silent backend.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Call {
    std::string
        what;  // "load", "play", "stop", "stopAll", "volume", "music", "stopMusic", "muteMusic"
    std::string name;  // clip or track
    float value = 0;   // volume, or 1/0 for a mute switch
    bool loop = false;
    int voice = 0;
  };

  explicit RecordingAudioBackend(bool record = true, int sampleRate = 44100);
  ~RecordingAudioBackend() override;

  const char* Name() const override { return record ? "recording" : "silent"; }
  void LoadClip(const AudioClip& clip) override;
  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void StopAllSounds() override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void StartMusic(std::unique_ptr<MusicSequencer> music) override;
  void StopMusic() override;
  void SetMusicMuted(bool muted) override;
  int SampleRate() const override { return sampleRate; }
  void Advance(float seconds) override;

  const std::vector<Call>& Calls() const { return calls; }
  // The clips played, in order.
  std::vector<std::string> Played() const;
  void Clear() { calls.clear(); }
  const std::string& MusicTrack() const { return musicTrack; }
  bool MusicMuted() const { return musicMuted; }
  // The running track, for tests that listen to what would be streamed.
  MusicSequencer* Music() { return music.get(); }

 private:
  struct Voice {
    std::string clip;
    float remaining = 0;
    bool loop = false;
  };
  void Note(Call call) {
    if (record) calls.push_back(std::move(call));
  }

  bool record;
  int sampleRate;
  std::vector<Call> calls;
  std::map<std::string, float> lengths;
  std::map<int, Voice> voices;
  int nextVoice = 1;
  std::unique_ptr<MusicSequencer> music;
  std::string musicTrack;
  bool musicMuted = false;
};

}  // namespace bv
