/*
 * Routes sound requests by clip name to a backend and owns the library that feeds it. The library
 * usually comes from a background build; the first call that needs a clip, or an update that finds
 * the build done, takes it and loads the backend. Immediate clips go straight to the backend,
 * while delayed ones wait in a list that the update counts down. Music skips the library and is
 * handed over as a sequencer. The kit holds no lock, so its calls belong on one thread.
 */
#include "platform/audio/AudioKit.h"

#include <chrono>
#include <cmath>

#include "platform/audio/MusicSequencer.h"
#include "platform/audio/MusicTrack.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace bv {

namespace {
AudioKit* installed = nullptr;
}  // namespace

AudioKit::AudioKit(std::unique_ptr<AudioBackend> backend)
    : AudioKit(std::move(backend),
               std::async(std::launch::async, [] { return ClipLibrary::BuildAll(); })) {}

// A null backend is replaced by a silent one, so the other methods can use the pointer unchecked.
AudioKit::AudioKit(std::unique_ptr<AudioBackend> b, ClipLibrary library)
    : backend(b ? std::move(b) : std::make_unique<RecordingAudioBackend>(false)),
      clips(std::move(library)) {
  for (const AudioClip& clip : clips.Clips()) backend->LoadClip(clip);
}

AudioKit::AudioKit(std::unique_ptr<AudioBackend> b, std::future<ClipLibrary> work)
    : backend(b ? std::move(b) : std::make_unique<RecordingAudioBackend>(false)),
      building(std::move(work)) {}

AudioKit::~AudioKit() {
  // Only this kit's own registration is cleared, so destroying an old kit leaves a newly installed
  // one in place.
  if (installed == this) installed = nullptr;
  if (building.valid()) building.wait();
}

void AudioKit::TakeClips() const {
  // get() leaves the future invalid, so building.valid() doubles as the "not taken yet" flag and
  // the clips are loaded once. An exception thrown during the build would surface here.
  clips = building.get();
  for (const AudioClip& clip : clips.Clips()) backend->LoadClip(clip);
}

const ClipLibrary& AudioKit::Library() const {
  if (building.valid()) TakeClips();
  return clips;
}

std::unique_ptr<AudioKit> AudioKit::CreateForDevice() {
  std::unique_ptr<AudioBackend> device = SdlMixerBackend::Open();
  if (!device) device = std::make_unique<RecordingAudioBackend>(false);
  return std::make_unique<AudioKit>(std::move(device));
}

AudioKit& AudioKit::Instance() {
  if (installed) return *installed;
  // Built once and kept for the rest of the run, with its own background build. Installing a kit
  // hides it but does not reset it.
  static AudioKit silent(std::make_unique<RecordingAudioBackend>(false));
  return silent;
}

void AudioKit::Install(AudioKit* kit) { installed = kit; }

bool AudioKit::Known(const std::string& name) {
  if (Library().Find(name)) return true;
  if (warned.insert(name).second) BV_LOG(Warning, "audio", "no clip named \"" << name << "\"");
  return false;
}

float AudioKit::CheckedVolume(float volume) {
  if (std::isnan(volume)) {
    BV_LOG(Warning, "audio", "volume is not a number, using 1");
    return 1.0f;
  }
  return Mathf::Clamp01(volume);
}

void AudioKit::PlayClip(const std::string& name, float delaySeconds, float volume) {
  // The mute test comes first, so a muted request neither waits for the build nor logs an unknown
  // name.
  if (soundMuted || !Known(name)) return;
  volume = CheckedVolume(volume);
  if (std::isnan(delaySeconds)) {
    BV_LOG(Warning, "audio", "delay for " << name << " is not a number, playing now");
    delaySeconds = 0.0f;
  }
  if (delaySeconds > 0.0f) {
    pending.push_back({name, delaySeconds, volume});
    return;
  }
  backend->Play(name, volume, false);
}

float AudioKit::ClipLength(const std::string& name) const {
  const AudioClip* clip = Library().Find(name);
  return clip ? clip->LengthSeconds() : 0.0f;
}

void AudioKit::PlayMusic(const std::string& track) {
  const bv::MusicTrack* found = MusicTrack::Find(track);
  // An unknown track leaves the current music and its name as they were.
  if (!found) {
    BV_LOG(Warning, "audio", "no music track named \"" << track << "\"");
    return;
  }
  if (track == musicTrack) return;
  musicTrack = track;
  backend->StartMusic(std::make_unique<MusicSequencer>(*found, backend->SampleRate()));
}

void AudioKit::StopMusic() {
  if (musicTrack.empty()) return;
  musicTrack.clear();
  backend->StopMusic();
}

void AudioKit::MuteSound() {
  if (soundMuted) return;
  soundMuted = true;
  // Update does not test the mute switch, so clips left waiting here would still sound while
  // muted.
  pending.clear();
  backend->StopAllSounds();
}

void AudioKit::UnmuteSound() { soundMuted = false; }

void AudioKit::MuteMusic() {
  musicMuted = true;
  backend->SetMusicMuted(true);
}

void AudioKit::UnmuteMusic() {
  musicMuted = false;
  backend->SetMusicMuted(false);
}

void AudioKit::Update(float deltaTime) {
  // The zero wait only polls, so a frame is not held up by the build. This runs before the time
  // check, so the clips arrive even when no time passes.
  if (building.valid() && building.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    TakeClips();
  if (!(deltaTime >= 0.0f)) return;  // negative or NaN: time did not pass
  backend->Advance(deltaTime);
  if (pending.empty()) return;
  // Settle the list before playing, so the order of due clips is the order asked.
  std::vector<Pending> due;
  for (auto it = pending.begin(); it != pending.end();) {
    // A 0.25 s delay with 0.1 s frames leaves 0.15, 0.05, then -0.05, so the clip plays on the
    // third update.
    it->remaining -= deltaTime;
    if (it->remaining <= 0.0f) {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pending& p : due) backend->Play(p.name, p.volume, false);
}

void AudioKit::StopAllSounds() {
  pending.clear();
  backend->StopAllSounds();
}

int AudioKit::PlayVoice(const std::string& name, float volume, bool loop) {
  if (soundMuted || !Known(name)) return 0;
  return backend->Play(name, CheckedVolume(volume), loop);
}

void AudioKit::StopVoice(int voice) {
  // Zero means no voice, so callers can pass on a handle from a sound that never started.
  if (voice > 0) backend->Stop(voice);
}

bool AudioKit::IsVoicePlaying(int voice) const { return voice > 0 && backend->IsPlaying(voice); }

void AudioKit::SetVoiceVolume(int voice, float volume) {
  if (voice > 0) backend->SetVolume(voice, CheckedVolume(volume));
}

}  // namespace bv
