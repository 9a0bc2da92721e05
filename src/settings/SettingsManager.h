#pragma once
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Behaviour.h"

// The aiming control scheme; stored by name.
enum class Settings { joistick = 0, screenSwipe = 1 };

// The four player settings: loaded from the save store, read by everyone, toggled through
// the settings events, and applied to the audio kit.
class SettingsManager : public bv::Behaviour {
 public:
  static inline bv::Ref<SettingsManager> Instance;

  bool sound = true;
  bool music = true;
  bool aim = true;
  Settings controller = Settings::joistick;
  std::vector<std::string> MusicName;

  void SoundEditSetting();
  void MusicEditSetting();
  void AimEditSetting();
  void ControllEditSetting();

  static const char* ControllerName(Settings s);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayRandomTrack();

  EventManager::Subscriptions subscriptions;
};
