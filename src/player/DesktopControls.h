#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "player/KeyboardAim.h"
#include "player/MachineGunFinger.h"

namespace bv {
class Button;
}

// The battle on a keyboard or a game controller. Every key acts through what a touch
// reaches: the gun through the swipe's aim and launch, the stick through the on-screen
// joystick, shell slots and repair through their buttons, the machine gun through a finger
// held on the right half. Driving lives with the move buttons; Esc with EscapeButton.
//   keys: Up/Down or W/S aim, Space fires, 1-4 pick a shell, R repairs, F holds the gun
//   pad:  left stick aims, A or the right trigger fires, X next shell, Y repairs, Start pauses
class DesktopControls : public bv::Behaviour {
 public:
  // The HUD's repair button; found by name when the scene does not wire it.
  bv::Ref<bv::Button> repairButton;
  std::string repairButtonName = "RepairBtn";

  // Battle input counts only while nothing covers the battle (pause, result panels).
  static bool BattleInPlay();

  void Fields(bv::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

 private:
  void Aim(TankAiming& aiming);
  void Fire(TankAiming& aiming);
  void PickSlot(int index);
  void NextSlot();
  void Repair();

  KeyboardAim keys;
  MachineGunFinger gunFinger;
  bool stickAimedLast = false;
  bool triggerHeld = false;
};
