#include "player/ControlsHint.h"

#include "core/Data_LoaderController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "player/TankAiming.h"
#include "settings/SettingsManager.h"

BV_COMPONENT(ControlsHint);

namespace {
bool JoystickScheme() {
  return SettingsManager::Instance && SettingsManager::Instance->controller == Settings::joistick;
}
}  // namespace

std::string ControlsHint::Describe(bool joystickScheme, bool padConnected) {
  std::string text = joystickScheme ? "Push the stick to aim, let go to fire"
                                    : "Drag back on the left half to aim, let go to fire";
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
  if (Data_LoaderController::GetBool(firstLevel + "_levelComplete")) {
    gameObject()->SetActive(false);
    return;
  }
  padSeen = bv::Input::padConnected();
  if (label) label->text = Describe(JoystickScheme(), padSeen);
}

void ControlsHint::Update() {
  shown += bv::Time::deltaTime();
  TankAiming* aiming = TankAiming::Instance.Get();
  if (shown >= showSeconds || (aiming && aiming->bulletInstance)) {
    gameObject()->SetActive(false);
    return;
  }
  if (bv::Input::padConnected() != padSeen && label) {
    padSeen = bv::Input::padConnected();
    label->text = Describe(JoystickScheme(), padSeen);
  }
}
