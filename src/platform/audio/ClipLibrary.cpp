/*
 * Synthesises the game's sound effects into a list of clips that are looked up by name. The build
 * fills a local library and returns it by value, so it can run on a worker while nothing else sees
 * a half-filled set. Each generator gets the same sample rate, and its signal is converted to a
 * mono clip as it is added.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/ClipNames.h"
#include "platform/audio/EngineClips.h"
#include "platform/audio/ExplosionClips.h"
#include "platform/audio/Signal.h"
#include "platform/audio/StickmanClips.h"
#include "platform/audio/UiClips.h"
#include "platform/audio/WeaponClips.h"
#include "platform/engine/Log.h"

namespace bv {

ClipLibrary ClipLibrary::BuildAll(int sampleRate) {
  // The default replaces a bad rate outright instead of the nearest limit: 4000 gives 22050, not
  // 8000.
  if (sampleRate < 8000 || sampleRate > 96000) {
    BV_LOG(Warning, "audio",
           "clip sample rate " << sampleRate << " out of range, using " << kSampleRate);
    sampleRate = kSampleRate;
  }
  auto sr = static_cast<float>(sampleRate);
  ClipLibrary lib;
  // Room for the 18 clips added below, so the vector does not reallocate while it fills.
  lib.clips.reserve(20);
  auto add = [&lib](const char* name, const Signal& s) { lib.Add(AudioClip::FromSignal(name, s)); };
  using namespace ClipNames;
  add(TankShot, WeaponClips::TankShot(sr));
  add(MiniGun, WeaponClips::MiniGun(sr));
  add(Reload, WeaponClips::Reload(sr));
  add(StickmanRifle, WeaponClips::Rifle(sr));
  add(EngineIdle, EngineClips::Idle(sr));
  add(EngineDriving, EngineClips::Driving(sr));
  add(PlaneEngine, EngineClips::Plane(sr));
  add(ExplosionShell1, ExplosionClips::Shell(sr, 1));
  add(ExplosionShell2, ExplosionClips::Shell(sr, 2));
  add(ExplosionRpg, ExplosionClips::Rpg(sr));
  add(ExplosionMine, ExplosionClips::Mine(sr));
  add(ExplosionBarrel1, ExplosionClips::Barrel(sr, 1));
  add(ExplosionBarrel2, ExplosionClips::Barrel(sr, 2));
  add(StickmanHit1, StickmanClips::Hit(sr, 1));
  add(StickmanHit2, StickmanClips::Hit(sr, 2));
  add(StickmanDeath1, StickmanClips::Death(sr, 1));
  add(StickmanDeath2, StickmanClips::Death(sr, 2));
  add(UiClick, UiClips::Click(sr));
  return lib;
}

const std::vector<std::string>& ClipLibrary::LoopNames() {
  // A clip added to the build that is meant to loop has to be listed here by hand as well.
  static const std::vector<std::string> names = {ClipNames::EngineIdle, ClipNames::EngineDriving,
                                                 ClipNames::PlaneEngine};
  return names;
}

void ClipLibrary::Add(AudioClip clip) {
  for (AudioClip& c : clips) {
    if (c.Name() == clip.Name()) {
      // Replacing in place keeps the clip's position and the number of clips unchanged.
      c = std::move(clip);
      return;
    }
  }
  clips.push_back(std::move(clip));
}

const AudioClip* ClipLibrary::Find(const std::string& name) const {
  // The pointer refers into the vector, so a later Add that makes it grow leaves the pointer
  // dangling. Look the clip up again instead of keeping it.
  for (const AudioClip& c : clips)
    if (c.Name() == name) return &c;
  return nullptr;
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(clips.size());
  for (const AudioClip& c : clips) names.push_back(c.Name());
  return names;
}

size_t ClipLibrary::TotalBytes() const {
  size_t total = 0;
  // Counts sample data only, not the names or the vector's spare capacity.
  for (const AudioClip& c : clips) total += c.Bytes();
  return total;
}

}  // namespace bv
