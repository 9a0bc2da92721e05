/*
 * Drives the one SDL_mixer device: Open claims it and passes on its actual format, LoadClip turns
 * clips into chunks for that format, and Play puts a chunk on a free channel. Callers hold voice
 * numbers rather than channels, and channelVoice links the two. Music is rendered on the audio
 * thread by MusicHook, so the hook comes off before the sequencer is replaced or destroyed.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/PcmConverter.h"
#include "platform/audio/WavWriter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace bv {

namespace {
// Set by a successful Open and cleared by the destructor. SDL_mixer's device is global, so a
// second backend would share the first one's channels and close the device under it.
bool deviceOpen = false;

int MixVolume(float volume) {
  // Adding a half rounds to the nearest mixer step: 0.7 of 128 is 89.6, which becomes 90.
  return static_cast<int>(Mathf::Clamp01(volume) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(int frequency) {
  if (deviceOpen) {
    BV_LOG(Warning, "audio", "audio device already open; this kit plays nothing");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    BV_LOG(Info, "audio", "no audio device (" << SDL_GetError() << "); sound is off");
    return nullptr;
  }
  // Small buffers keep shots tight with the picture; 1024 frames is about 23 ms.
  if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    BV_LOG(Info, "audio", "no audio device (" << Mix_GetError() << "); sound is off");
    // No backend exists yet whose destructor would do this, so the subsystem is released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device may have settled on other values than those requested, and clips must be converted
  // to what it really uses.
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(kChannels);
  deviceOpen = true;
  BV_LOG(Debug, "audio", "device open at " << rate << " Hz, " << channels << " channels");
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(rate, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int frequency, uint16_t format, int channels)
    : frequency(frequency), format(format), deviceChannels(channels), channelVoice(kChannels, 0) {}

SdlMixerBackend::~SdlMixerBackend() {
  // The order matters: the audio thread must have left the sequencer before it is destroyed, and
  // each chunk is freed while the mixer is open and the samples it points into still exist.
  Mix_HookMusic(nullptr, nullptr);
  music.reset();
  Mix_HaltChannel(-1);
  for (auto& [name, loaded] : chunks) Mix_FreeChunk(loaded.chunk);
  chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

void SdlMixerBackend::LoadClip(const AudioClip& clip) {
  Loaded loaded;
  if (format == AUDIO_S16SYS) {
    loaded.pcm = PcmConverter::ToDevice(clip, frequency, deviceChannels);
    // This call does not copy the samples. Moving loaded into the map later keeps the vector's
    // heap block, so the chunk's pointer stays valid.
    loaded.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(loaded.pcm.data()),
                                     static_cast<Uint32>(loaded.pcm.size() * sizeof(int16_t)));
  } else {
    // An unusual device format: let the mixer convert, slower but exact.
    std::vector<uint8_t> wav = WavWriter::Encode(clip);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 lets the mixer close rw itself. The chunk gets its own converted samples, so wav may
    // go when this block ends.
    loaded.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  }
  if (!loaded.chunk) {
    BV_LOG(Warning, "audio", "clip " << clip.Name() << " not loaded: " << Mix_GetError());
    return;
  }
  auto it = chunks.find(clip.Name());
  if (it != chunks.end()) {
    // It must be freed before the assignment below releases the old samples it points into.
    Mix_FreeChunk(it->second.chunk);  // halts the channels still playing it
    it->second = std::move(loaded);
  } else {
    chunks.emplace(clip.Name(), std::move(loaded));
  }
}

int SdlMixerBackend::Play(const std::string& clip, float volume, bool loop) {
  auto it = chunks.find(clip);
  if (it == chunks.end()) return 0;
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    BV_LOG(Debug, "audio", "all channels busy, " << clip << " dropped");
    return 0;
  }
  // Volume first: once the channel plays, the mixer thread may already be reading it.
  Mix_Volume(channel, MixVolume(volume));
  // A loop count of -1 repeats until halted, and 0 plays once.
  channel = Mix_PlayChannel(channel, it->second.chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;
  int voice = nextVoice++;
  // Overwriting the entry retires the channel's previous voice. If voice 5 has ended on channel 3
  // and voice 9 starts there, a late Stop(5) finds no channel and can't cut off voice 9.
  channelVoice[static_cast<size_t>(channel)] = voice;
  return voice;
}

int SdlMixerBackend::ChannelOf(int voice) const {
  // Zero marks a channel without a voice, so searching for it would match an idle slot.
  if (voice <= 0) return -1;
  for (size_t c = 0; c < channelVoice.size(); ++c)
    if (channelVoice[c] == voice) return static_cast<int>(c);
  return -1;
}

void SdlMixerBackend::Stop(int voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice[static_cast<size_t>(channel)] = 0;
}

void SdlMixerBackend::StopAllSounds() {
  Mix_HaltChannel(-1);
  std::fill(channelVoice.begin(), channelVoice.end(), 0);
}

bool SdlMixerBackend::IsPlaying(int voice) const {
  int channel = ChannelOf(voice);
  // A one-shot that has run out keeps its entry until the channel is reused, so the mixer has to
  // be asked as well.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::SetVolume(int voice, float volume) {
  int channel = ChannelOf(voice);
  // The channel may already have gone quiet. The setting does not carry over to a later sound,
  // because Play sets the volume anew.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerBackend::StartMusic(std::unique_ptr<MusicSequencer> next) {
  // Unhooking takes the mixer's lock, so the callback is not inside the old track.
  Mix_HookMusic(nullptr, nullptr);
  music = std::move(next);
  // Passing null just ends the music and leaves the hook off.
  if (!music) return;
  if (format != AUDIO_S16SYS)
    BV_LOG(Warning, "audio",
           "device sample format " << format << " is not 16-bit; music is silent");
  Mix_HookMusic(&SdlMixerBackend::MusicHook, this);
}

void SdlMixerBackend::StopMusic() {
  Mix_HookMusic(nullptr, nullptr);
  music.reset();
}

void SdlMixerBackend::MusicHook(void* self, uint8_t* stream, int length) {
  auto* backend = static_cast<SdlMixerBackend*>(self);
  // Two bytes for each 16-bit sample: in stereo a frame takes 4 bytes, so a 4096-byte request is
  // 1024 frames.
  int frameBytes = backend->deviceChannels * 2;
  if (!backend->music || backend->format != AUDIO_S16SYS || frameBytes <= 0) {
    std::memset(stream, 0, static_cast<size_t>(length));
    return;
  }
  auto frames = static_cast<size_t>(length / frameBytes);
  auto* out = reinterpret_cast<int16_t*>(stream);
  backend->music->RenderS16(out, frames, backend->deviceChannels);
  // Muting clears the output after rendering instead of skipping the render, so the sequencer
  // keeps being called while muted.
  if (backend->musicMuted) std::memset(stream, 0, static_cast<size_t>(length));
}

}  // namespace bv
