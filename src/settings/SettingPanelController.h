#pragma once
#include "platform/engine/Behaviour.h"

namespace bv {
class Button;
}

// The settings screen: four buttons whose icons show the current values. A press goes
// through the event bus, so everyone who cares hears it, then the icon reads the value back.
class SettingPanelController : public bv::Behaviour {
 public:
  bv::Ref<bv::Button> sound;
  bv::Ref<bv::Button> music;
  bv::Ref<bv::Button> aim;
  bv::Ref<bv::Button> controllGun;
  bv::Ref<bv::GameObject> soundOn;
  bv::Ref<bv::GameObject> soundOff;
  bv::Ref<bv::GameObject> musicOn;
  bv::Ref<bv::GameObject> musicOff;
  bv::Ref<bv::GameObject> aimOn;
  bv::Ref<bv::GameObject> aimOff;
  bv::Ref<bv::GameObject> joistickControll;
  bv::Ref<bv::GameObject> swipeControll;
  // The screen itself, opened by the menus and closed by its back button.
  bv::Ref<bv::GameObject> panel;
  bv::Ref<bv::Button> closeButton;

  void ClickSoundButton();
  void ClickMusicButton();
  void ClickAimButton();
  void ClickChangeControllButton();
  void Open();
  void Close();
  void Refresh();

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
};
