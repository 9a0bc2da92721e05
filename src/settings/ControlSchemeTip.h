#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "settings/SettingsManager.h"

namespace bv {
class Text;
}

// A label that tells how to aim with the scheme the player chose: the loading screen's tip
// and the settings screen's line under the scheme button. It follows a switch at once.
class ControlSchemeTip : public bv::Behaviour {
 public:
  bv::Ref<bv::Text> label;
  // Put before the description, e.g. "Tip: ".
  std::string prefix;

  // How to aim and fire with the given scheme, as one sentence.
  static std::string Describe(Settings scheme);
  // The scheme in force; the joystick when the settings service is not up.
  static Settings Current();

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void Show();
  Settings shown = Settings::joistick;
  bool drawn = false;
};
