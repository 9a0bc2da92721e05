#include "settings/SettingsManager.h"

#include "core/Data_LoaderController.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "player/MoveTanksController.h"

BV_COMPONENT(SettingsManager);

namespace {
using Store = Data_LoaderController;
}

const char* SettingsManager::ControllerName(Settings s) {
  return s == Settings::joistick ? "joistick" : "screenSwipe";
}

void SettingsManager::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("MusicName", MusicName);
}

void SettingsManager::Awake() {
  if (Instance && Instance != this) {
    bv::Destroy(gameObject());
  } else {
    Instance = this;
  }
  // A desktop screen does not doze off mid-battle, so there is no sleep timer to hold off.

  for (const char* key : {"SoundEnable", "MusicEnable", "AimEnable"})
    if (!Store::HasKey(key)) Store::SetBool(key, true);
  if (!Store::HasKey("ControllSetting"))
    Store::SetString("ControllSetting", ControllerName(Settings::joistick));

  sound = Store::GetBool("SoundEnable");
  music = Store::GetBool("MusicEnable");
  aim = Store::GetBool("AimEnable");
  controller = Store::GetString("ControllSetting") == "joistick" ? Settings::joistick
                                                                 : Settings::screenSwipe;

  // The kit starts unmuted each run, so the stored switches are applied here: a player who
  // turned sound off hears none after a restart.
  bv::AudioKit& kit = bv::AudioKit::Instance();
  if (sound)
    kit.UnmuteSound();
  else
    kit.MuteSound();
  if (music)
    kit.UnmuteMusic();
  else
    kit.MuteMusic();

  if (music) PlayRandomTrack();
}

void SettingsManager::OnEnable() {
  subscriptions.Subscribe(
      EventManager::SoundSetting,
      EventManager::SoundSettingAction::Bind<&SettingsManager::SoundEditSetting>(this));
  subscriptions.Subscribe(
      EventManager::MusicSetting,
      EventManager::MusicSettingAction::Bind<&SettingsManager::MusicEditSetting>(this));
  subscriptions.Subscribe(
      EventManager::AimSetting,
      EventManager::AimSettingAction::Bind<&SettingsManager::AimEditSetting>(this));
  subscriptions.Subscribe(
      EventManager::ControllSetting,
      EventManager::ControllSettingAction::Bind<&SettingsManager::ControllEditSetting>(this));
}

void SettingsManager::OnDisable() { subscriptions.UnsubscribeAll(); }

void SettingsManager::SoundEditSetting() {
  Store::SetBool("SoundEnable", !sound);
  sound = !sound;
  // Stopping the player's tank brings its engine loop in line with the new value. The kit
  // drops sounds asked for while muted, so it is unmuted before the idle loop restarts.
  bv::AudioKit& kit = bv::AudioKit::Instance();
  if (sound) kit.UnmuteSound();
  if (MoveTanksController::Instance) MoveTanksController::Instance->Stop();
  if (!sound) kit.MuteSound();
}

void SettingsManager::MusicEditSetting() {
  bv::AudioKit& kit = bv::AudioKit::Instance();
  if (music) {
    Store::SetBool("MusicEnable", false);
    kit.StopMusic();
    music = false;
    kit.MuteMusic();
  } else {
    Store::SetBool("MusicEnable", true);
    music = true;
    PlayRandomTrack();
    kit.UnmuteMusic();
  }
}

void SettingsManager::AimEditSetting() {
  aim = !aim;
  Store::SetBool("AimEnable", aim);
}

void SettingsManager::ControllEditSetting() {
  controller = controller == Settings::joistick ? Settings::screenSwipe : Settings::joistick;
  Store::SetString("ControllSetting", ControllerName(controller));
}

void SettingsManager::PlayRandomTrack() {
  if (MusicName.empty()) return;
  int index = bv::Random::Side().Range(0, static_cast<int>(MusicName.size()));
  bv::AudioKit::Instance().PlayMusic(MusicName[index]);
}
