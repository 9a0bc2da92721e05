#include "settings/SoundControllers.h"

#include <cstdint>

#include "platform/audio/AudioKit.h"
#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(SoundControllers);

void SoundControllers::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("HitSoundEnemyStickman", HitSoundEnemyStickman);
  v("KillSoundEnemyStickman", KillSoundEnemyStickman);
  v("FireSoundGunStickman", FireSoundGunStickman);
  v("ExplodeSoundRpg", ExplodeSoundRpg);
  v("ExplodeSoundShellTank", ExplodeSoundShellTank);
  v("ExplodeSoundMine", ExplodeSoundMine);
}

// The newest battle's cues win.
void SoundControllers::Awake() { Instance = this; }

void SoundControllers::HitSoundStickman() { PlayOneOf(HitSoundEnemyStickman); }
void SoundControllers::KillSoundStickman() { PlayOneOf(KillSoundEnemyStickman); }
void SoundControllers::FireSoundStickmanGun() { PlayOneOf(FireSoundGunStickman); }
void SoundControllers::ExplodeRpg() { PlayOneOf(ExplodeSoundRpg); }
void SoundControllers::ExplodeShellTank() { PlayOneOf(ExplodeSoundShellTank); }
void SoundControllers::ExplodeMine() { PlayOneOf(ExplodeSoundMine); }

void SoundControllers::PlayOneOf(const std::vector<std::string>& clips) {
  // An empty list is a content slip; stay quiet rather than pick past the end.
  if (clips.empty()) return;
  // Which clip plays is presentation only: its own sequence keeps the game's random draws
  // (spread, enemy timing) the same whether or not a scene has sound cues.
  static uint32_t pick = 0x2545F491u;
  pick ^= pick << 13;
  pick ^= pick >> 17;
  pick ^= pick << 5;
  const int i = static_cast<int>(pick % static_cast<uint32_t>(clips.size()));
  bv::AudioKit::Instance().PlayClip(clips[static_cast<size_t>(i)]);
}
