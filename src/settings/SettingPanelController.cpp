/*
 * Turns button presses into settings events and shows the resulting values as pairs of icons.
 * Start binds the buttons; each of the four setting clicks raises its event and then calls
 * Refresh, which reads SettingsManager, as the panel keeps no values itself. The order matters:
 * the event must have been handled by the time Refresh reads, or the icons would show the old
 * value.
 */
#include "settings/SettingPanelController.h"

#include "core/EventManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "settings/SettingsManager.h"

BV_COMPONENT(SettingPanelController);
BV_METHOD(SettingPanelController, ClickSoundButton);
BV_METHOD(SettingPanelController, ClickMusicButton);
BV_METHOD(SettingPanelController, ClickAimButton);
BV_METHOD(SettingPanelController, ClickChangeControllButton);
BV_METHOD(SettingPanelController, Open);
BV_METHOD(SettingPanelController, Close);

namespace {
void Show(const bv::Ref<bv::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void SettingPanelController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("sound", sound);
  v("music", music);
  v("aim", aim);
  v("controllGun", controllGun);
  v("soundOn", soundOn);
  v("soundOff", soundOff);
  v("musicOn", musicOn);
  v("musicOff", musicOff);
  v("aimOn", aimOn);
  v("aimOff", aimOff);
  v("joistickControll", joistickControll);
  v("swipeControll", swipeControll);
  v("panel", panel);
  v("closeButton", closeButton);
}

void SettingPanelController::Start() {
  bv::Ref<SettingPanelController> self = this;
  // Takes the method as a pointer so that all five buttons share one guarded handler; a button
  // left unset is skipped.
  auto bind = [&](const bv::Ref<bv::Button>& b, void (SettingPanelController::*method)()) {
    if (b)
      b->onClick.AddListener([self, method] {
        if (self) (self.Get()->*method)();
      });
  };
  bind(sound, &SettingPanelController::ClickSoundButton);
  bind(music, &SettingPanelController::ClickMusicButton);
  bind(aim, &SettingPanelController::ClickAimButton);
  bind(controllGun, &SettingPanelController::ClickChangeControllButton);
  bind(closeButton, &SettingPanelController::Close);
  Refresh();
}

void SettingPanelController::Refresh() {
  SettingsManager* s = SettingsManager::Instance.Get();
  // With no settings service the icons stay as they are.
  if (!s) return;
  Show(soundOn, s->sound);
  // Each pair gets opposite values, so one icon shows at a time: with sound off, soundOn is hidden
  // and soundOff appears.
  Show(soundOff, !s->sound);
  Show(musicOn, s->music);
  Show(musicOff, !s->music);
  Show(aimOn, s->aim);
  Show(aimOff, !s->aim);
  Show(swipeControll, s->controller == Settings::screenSwipe);
  // Tested as "not swipe" so that the two scheme icons can never both be hidden or both be shown.
  Show(joistickControll, s->controller != Settings::screenSwipe);
}

void SettingPanelController::ClickSoundButton() {
  EventManager::SoundEditSetting();
  Refresh();
}

void SettingPanelController::ClickMusicButton() {
  EventManager::MusicEditSetting();
  Refresh();
}

void SettingPanelController::ClickAimButton() {
  EventManager::AimEditSetting();
  Refresh();
}

void SettingPanelController::ClickChangeControllButton() {
  EventManager::ControllEditSetting();
  Refresh();
}

void SettingPanelController::Open() {
  Show(panel, true);
  // A setting may have changed while the panel was hidden, so the icons are read again on opening.
  Refresh();
}

// There is nothing to save on closing, since each press has already sent its event.
void SettingPanelController::Close() { Show(panel, false); }
