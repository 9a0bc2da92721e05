/*
 * Shows the control hint at the start of a battle and takes it down again. Start either hides the
 * card for good or writes its text and remembers the pad and scheme it was written for; Update
 * compares the live state with those two values and rewrites the text when one differs.
 */
#include "player/ControlsHint.h"

#include "core/Data_LoaderController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "player/TankAiming.h"
#include "settings/ControlSchemeTip.h"
#include "settings/SettingsManager.h"

BV_COMPONENT(ControlsHint);

namespace {
// Without a SettingsManager the scheme counts as the swipe.
bool JoystickScheme() {
  return SettingsManager::Instance && SettingsManager::Instance->controller == Settings::joistick;
}
}  // namespace

std::string ControlsHint::Describe(bool joystickScheme, bool padConnected) {
  std::string text =
      ControlSchemeTip::Describe(joystickScheme ? Settings::joistick : Settings::screenSwipe);
  text +=
      "\nKeys: \u2190 \u2192 drive   \u2191 \u2193 aim   Space fire   1-4 shell"
      "\nR repair   F machine gun   Esc pause";
  if (padConnected)
    text += "\nPad: stick aim   A fire   LB RB drive   X shell   Y repair   Start pause";
  return text;
}

void ControlsHint::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("label", label);
  v("showSeconds", showSeconds);
  v("firstLevel", firstLevel);
}

void ControlsHint::Start() {
  if (!label) label = gameObject()->GetComponentInChildren<bv::Text>();
  // With the default firstLevel the saved key is "Level1-1_levelComplete".
  if (Data_LoaderController::GetBool(firstLevel + "_levelComplete")) {
    gameObject()->SetActive(false);
    return;
  }
  padSeen = bv::Input::padConnected();
  joystickSeen = JoystickScheme();
  if (label) label->text = Describe(joystickSeen, padSeen);
}

void ControlsHint::Update() {
  shown += bv::Time::deltaTime();
  TankAiming* aiming = TankAiming::Instance.Get();
  // A bulletInstance on the aiming object is the sign that a shot was fired. Either condition
  // deactivates the whole object.
  if (shown >= showSeconds || (aiming && aiming->bulletInstance)) {
    gameObject()->SetActive(false);
    return;
  }
  // A pad plugged in, or the scheme switched in the pause menu's settings.
  if ((bv::Input::padConnected() != padSeen || JoystickScheme() != joystickSeen) && label) {
    padSeen = bv::Input::padConnected();
    joystickSeen = JoystickScheme();
    label->text = Describe(joystickSeen, padSeen);
  }
}
