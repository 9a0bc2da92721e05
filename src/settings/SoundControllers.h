#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

// The battle's one-shot cues. Each cue plays one clip picked at random from its list, so
// repeated hits and blasts do not all sound alike.
class SoundControllers : public bv::Behaviour {
 public:
  static inline bv::Ref<SoundControllers> Instance;

  std::vector<std::string> HitSoundEnemyStickman;
  std::vector<std::string> KillSoundEnemyStickman;
  std::vector<std::string> FireSoundGunStickman;
  std::vector<std::string> ExplodeSoundRpg;
  std::vector<std::string> ExplodeSoundShellTank;
  std::vector<std::string> ExplodeSoundMine;

  void HitSoundStickman();
  void KillSoundStickman();
  void FireSoundStickmanGun();
  void ExplodeRpg();
  void ExplodeShellTank();
  void ExplodeMine();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;

 private:
  static void PlayOneOf(const std::vector<std::string>& clips);
};
