/*
 * Maps keys and pad input to the battle's existing touch controls. Update first handles pause and
 * the trigger, then decides whether the battle is in play, and only then aims, fires, picks
 * shells, repairs and holds the machine gun. Aim remembers whether the keys or the stick moved the
 * gun last, and Fire uses that to choose the launch path.
 */
#include "player/DesktopControls.h"

#include "levels/PauseController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EscapeButton.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PadFocus.h"
#include "platform/ui/RectTransform.h"
#include "player/AmmunationController.h"
#include "player/ItemShell.h"
#include "player/JoystickController.h"
#include "player/TankAiming.h"

BV_COMPONENT(DesktopControls);

namespace {
using bv::Input;
using bv::KeyCode;
using bv::PadButton;

constexpr float kTriggerOn = 0.5f;

// The first of its kind in any loaded scene: the HUD has one stick and one stick controller.
template <class T>
T* FindFirst() {
  // Walks the objects of the loaded scenes on each call and caches nothing, so it also finds a
  // stick from a scene loaded later.
  for (bv::Scene* scene : bv::Engine::LoadedScenes())
    for (auto& o : scene->objects())
      if (auto* c = o->GetComponent<T>()) return c;
  return nullptr;
}

bv::Button* FindButtonNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  for (bv::Scene* scene : bv::Engine::LoadedScenes())
    for (auto& o : scene->objects())
      if (o->name == name)
        if (auto* b = o->GetComponent<bv::Button>()) return b;
  return nullptr;
}
}  // namespace

void DesktopControls::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("repairButton", repairButton);
  v("repairButtonName", repairButtonName);
}

bool DesktopControls::BattleInPlay() {
  if (PauseController::Instance && PauseController::Instance->isGlobalPause) return false;
  TankAiming* aiming = TankAiming::Instance.Get();
  if (!aiming || aiming->isDead) return false;
  // Result panels and offers lay a full-screen shade over the battle.
  const float w = static_cast<float>(bv::Screen::width());
  const float h = static_cast<float>(bv::Screen::height());
  // Casts at the screen centre and measures what it hits, so a small widget there does not stop
  // play. On a 1920x1080 screen a hit blocks input from 1728x972 up.
  for (const bv::RaycastResult& hit : bv::EventSystem::RaycastAll({w / 2, h / 2})) {
    auto* rt = hit.gameObject ? hit.gameObject->GetComponent<bv::RectTransform>() : nullptr;
    if (!rt) continue;
    bv::Rect r = rt->ScreenRect();
    if (r.width >= w * 0.9f && r.height >= h * 0.9f) return false;
  }
  return true;
}

void DesktopControls::OnDisable() {
  // A finger left down here would keep its touch open, since no later Update would lift it.
  gunFinger.Release();
  bv::PadFocus::battleInPlay = false;
}

void DesktopControls::Update() {
  // Start pauses and resumes, whatever is in play: it is the pad's Esc.
  if (Input::GetPadButtonDown(PadButton::Start)) bv::EscapeButton::Back();
  bool trigger = Input::GetPadAxis(bv::PadAxis::RightTrigger) > kTriggerOn;
  // The trigger is an axis, so its press is found by comparing with the last frame: 0.3 then 0.7
  // fires once, and holding 0.7 does not fire again. This is tracked before the in-play check, so
  // a trigger pulled in a menu and still held does not fire when the battle returns.
  bool triggerPressed = trigger && !triggerHeld;
  triggerHeld = trigger;

  TankAiming* aiming = TankAiming::Instance.Get();
  const bool inPlay = aiming && BattleInPlay();
  // In play the d-pad drives and A fires; otherwise they work the menus.
  bv::PadFocus::battleInPlay = inPlay;
  if (!inPlay) {
    // Lifts the finger when a panel or pause appears while F is down; Release does nothing if it
    // is already up.
    gunFinger.Release();
    return;
  }
  Aim(*aiming);
  if (Input::GetKeyDown(KeyCode::Space) || Input::GetPadButtonDown(PadButton::A) || triggerPressed)
    Fire(*aiming);

  const KeyCode slots[] = {KeyCode::Digit1, KeyCode::Digit2, KeyCode::Digit3, KeyCode::Digit4};
  for (int i = 0; i < 4; ++i)
    if (Input::GetKeyDown(slots[i])) PickSlot(i);
  if (Input::GetPadButtonDown(PadButton::X)) NextSlot();
  if (Input::GetKeyDown(KeyCode::R) || Input::GetPadButtonDown(PadButton::Y)) Repair();

  if (Input::GetKey(KeyCode::F))
    gunFinger.Hold();
  else
    gunFinger.Release();
}

void DesktopControls::Aim(TankAiming& aiming) {
  float turn = 0;
  if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) turn += 1;
  if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) turn -= 1;
  if (turn != 0) {
    // Speed times frame time gives degrees: 45 per second over 0.02 s turns the gun 0.9. Up and
    // down together cancel out and leave the last aim source unchanged.
    keys.Turn(aiming, turn * KeyboardAim::kTurnSpeed * bv::Time::unscaledDeltaTime());
    stickAimedLast = false;
  }
  // The left stick is the on-screen stick's axis, whichever scheme is on.
  bv::Vector2 stick(Input::GetPadAxis(bv::PadAxis::LeftX), Input::GetPadAxis(bv::PadAxis::LeftY));
  if (bv::Joystick* j = FindFirst<bv::Joystick>()) {
    // Steer runs every frame, also with a centred stick, so the frame that lets go is seen too.
    // Either state marks the stick as the last aimer.
    bool wasSteered = j->IsSteered();
    j->Steer(stick);
    if (j->IsSteered() || wasSteered) stickAimedLast = true;
  }
}

void DesktopControls::Fire(TankAiming& aiming) {
  // After stick aiming the shot goes through the same Up that letting go of the on-screen stick
  // calls. If no JoystickController is found, the key aim fires instead.
  if (stickAimedLast) {
    if (JoystickController* c = FindFirst<JoystickController>()) {
      c->Up();
      return;
    }
  }
  keys.Fire(aiming);
}

void DesktopControls::PickSlot(int index) {
  AmmunationController* ammo = AmmunationController::instance.Get();
  // The index can exceed the bar: key 4 with three slots does nothing.
  if (!ammo || index < 0 || index >= static_cast<int>(ammo->itemShell.size())) return;
  bv::GameObject* slot = ammo->itemShell[static_cast<size_t>(index)].Get();
  if (!slot || !slot->activeInHierarchy()) return;
  if (auto* b = slot->GetComponent<bv::Button>()) b->Press();
}

void DesktopControls::NextSlot() {
  AmmunationController* ammo = AmmunationController::instance.Get();
  if (!ammo || ammo->itemShell.empty()) return;
  const int n = static_cast<int>(ammo->itemShell.size());
  int current = 0;
  for (int i = 0; i < n; ++i) {
    bv::GameObject* slot = ammo->itemShell[static_cast<size_t>(i)].Get();
    auto* item = slot ? slot->GetComponent<ItemShell>() : nullptr;
    if (item && item->shellID == ammo->activeShell) current = i;
  }
  // Wraps round: with three slots and the last active, (2 + 1) % 3 gives slot 0. If no slot
  // matches the active shell, current stays 0 and slot 1 is pressed. An inactive next slot is not
  // skipped; PickSlot ignores it.
  PickSlot((current + 1) % n);
}

void DesktopControls::Repair() {
  // The found button is kept, so the search by name runs again only while the handle is empty.
  if (!repairButton) repairButton = FindButtonNamed(repairButtonName);
  if (repairButton) repairButton->Press();
}
