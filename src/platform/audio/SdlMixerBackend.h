#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace bv {

// The desktop backend: clips as SDL_mixer chunks on their own channels, music
// rendered by the sequencer inside the mixer's callback. Only one may be open at a time.
class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Opens the audio device. Returns none, after one Info line, when there is no device
  // (no sound card, a headless machine, a driver name SDL does not know).
  static std::unique_ptr<SdlMixerBackend> Open(int frequency = 44100);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  const char* Name() const override { return "sdl_mixer"; }
  void LoadClip(const AudioClip& clip) override;
  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void StopAllSounds() override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void StartMusic(std::unique_ptr<MusicSequencer> music) override;
  void StopMusic() override;
  void SetMusicMuted(bool muted) override { musicMuted = muted; }
  int SampleRate() const override { return frequency; }
  int DeviceChannels() const { return deviceChannels; }

 private:
  SdlMixerBackend(int frequency, uint16_t format, int channels);
  static void MusicHook(void* self, uint8_t* stream, int length);
  int ChannelOf(int voice) const;

  int frequency;
  uint16_t format;
  int deviceChannels;
  struct Loaded {
    std::vector<int16_t> pcm;  // the chunk points into this; it must outlive the chunk
    Mix_Chunk* chunk = nullptr;
  };
  std::map<std::string, Loaded> chunks;
  std::vector<int> channelVoice;
  int nextVoice = 1;
  std::unique_ptr<MusicSequencer> music;  // touched by the audio thread only while hooked
  std::atomic<bool> musicMuted{false};
};

}  // namespace bv
