/*
 * Plays at most one voice at a time through the current audio kit and keeps its handle so that
 * later calls can stop or adjust it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioKit.h"
#include "platform/engine/ComponentRegistry.h"

namespace bv {

BV_COMPONENT(AudioSource);

void AudioSource::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("clip", clip);
  v("volume", volume);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
}

void AudioSource::Play() {
  // Like any player: play restarts from the top rather than layering a second copy.
  AudioKit& kit = AudioKit::Instance();
  kit.StopVoice(voice);
  voice = kit.PlayVoice(clip, volume, loop);
}

void AudioSource::Stop() {
  AudioKit::Instance().StopVoice(voice);
  // With the handle at zero, a second Stop does nothing and IsPlaying returns false.
  voice = 0;
}

bool AudioSource::IsPlaying() const { return AudioKit::Instance().IsVoicePlaying(voice); }

void AudioSource::SetVolume(float v) {
  // Stored as given for the next Play; the kit clamps the value it passes to the voice.
  volume = v;
  AudioKit::Instance().SetVoiceVolume(voice, v);
}

void AudioSource::SetClip(const std::string& name) {
  if (name == clip) return;
  clip = name;
  if (IsPlaying()) Play();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace bv
