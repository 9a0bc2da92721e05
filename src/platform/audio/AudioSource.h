#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

namespace bv {

// A sound on a scene object, played through the audio kit: engine loops, aircraft
// drones. Disabling or destroying the object stops it.
class AudioSource : public Behaviour {
 public:
  std::string clip;  // clip name in the kit's library
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;  // start whenever the source becomes enabled

  void Play();
  void Stop();
  bool IsPlaying() const;
  void SetVolume(float v);
  // Changes the clip; a playing source goes on with the new one.
  void SetClip(const std::string& name);

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int voice = 0;
};

}  // namespace bv
