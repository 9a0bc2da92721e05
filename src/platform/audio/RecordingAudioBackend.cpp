/*
 * Answers audio calls from bookkeeping alone: LoadClip stores a clip's length, Play turns it into
 * a voice with that much time left, and Advance counts the time down and drops voices that have
 * run out. A clip must therefore be loaded before it can get a voice. Calls are logged through
 * Note, which drops them when recording is off, while the bookkeeping runs either way.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicSequencer.h"

namespace bv {

RecordingAudioBackend::RecordingAudioBackend(bool record, int sampleRate)
    : record(record), sampleRate(sampleRate) {}

RecordingAudioBackend::~RecordingAudioBackend() = default;

void RecordingAudioBackend::LoadClip(const AudioClip& clip) {
  lengths[clip.Name()] = clip.LengthSeconds();
  Note({"load", clip.Name()});
}

int RecordingAudioBackend::Play(const std::string& clip, float volume, bool loop) {
  auto length = lengths.find(clip);
  // An unknown clip is still logged, with voice 0. Real voices count up from 1, so 0 can't name
  // one.
  if (length == lengths.end()) {
    Note({"play", clip, volume, loop, 0});
    return 0;
  }
  int voice = nextVoice++;
  voices[voice] = Voice{clip, length->second, loop};
  Note({"play", clip, volume, loop, voice});
  return voice;
}

void RecordingAudioBackend::Stop(int voice) {
  auto it = voices.find(voice);
  // A voice that has already ended or never existed leaves no log entry.
  if (it == voices.end()) return;
  Note({"stop", it->second.clip, 0, false, voice});
  voices.erase(it);
}

void RecordingAudioBackend::StopAllSounds() {
  voices.clear();
  Note({"stopAll", ""});
}

bool RecordingAudioBackend::IsPlaying(int voice) const { return voices.count(voice) > 0; }

void RecordingAudioBackend::SetVolume(int voice, float volume) {
  auto it = voices.find(voice);
  if (it != voices.end()) Note({"volume", it->second.clip, volume, it->second.loop, voice});
}

void RecordingAudioBackend::StartMusic(std::unique_ptr<MusicSequencer> next) {
  // The name has to be read before the move empties next.
  musicTrack = next ? next->TrackName() : "";
  music = std::move(next);
  Note({"music", musicTrack});
}

void RecordingAudioBackend::StopMusic() {
  music.reset();
  musicTrack.clear();
  Note({"stopMusic", ""});
}

void RecordingAudioBackend::SetMusicMuted(bool muted) {
  musicMuted = muted;
  Note({"muteMusic", "", muted ? 1.0f : 0.0f});
}

void RecordingAudioBackend::Advance(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return;
  for (auto it = voices.begin(); it != voices.end();) {
    Voice& v = it->second;
    if (!v.loop) v.remaining -= seconds;
    // Erasing yields the next iterator, so the loop steps on only when the voice stays. A 0.5 s
    // one-shot advanced twice by 0.3 has 0.2 left, then -0.1, and goes.
    if (!v.loop && v.remaining <= 0)
      it = voices.erase(it);
    else
      ++it;
  }
}

std::vector<std::string> RecordingAudioBackend::Played() const {
  std::vector<std::string> names;
  for (const Call& c : calls)
    if (c.what == "play") names.push_back(c.name);
  return names;
}

}  // namespace bv
