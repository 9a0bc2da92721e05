/*
 * Writes the prefix and the aiming sentence for the current scheme into a label. Update compares
 * the scheme with the last one drawn and rewrites the text only on a change.
 */
#include "settings/ControlSchemeTip.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

BV_COMPONENT(ControlSchemeTip);

std::string ControlSchemeTip::Describe(Settings scheme) {
  return scheme == Settings::joistick
             ? "Push the stick to aim, let go to fire."
             : "Drag back on the left half of the screen to aim, let go to fire.";
}

Settings ControlSchemeTip::Current() {
  return SettingsManager::Instance ? SettingsManager::Instance->controller : Settings::joistick;
}

void ControlSchemeTip::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("label", label);
  v("prefix", prefix);
}

void ControlSchemeTip::Start() {
  if (!label) label = GetComponent<bv::Text>();
  Show();
}

void ControlSchemeTip::Update() {
  // shown starts as joystick, so without drawn a first text in that scheme would look already
  // written.
  if (!drawn || shown != Current()) Show();
}

void ControlSchemeTip::Show() {
  // Leaves drawn false, so Update keeps trying until a label is set.
  if (!label) return;
  shown = Current();
  label->text = prefix + Describe(shown);
  drawn = true;
}
