/*
 * Binds the button on its own object to Open, which goes through the scene's objects and opens the
 * first settings panel found. Without a panel the press does nothing.
 */
#include "settings/OpenSettings.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "settings/SettingPanelController.h"

BV_COMPONENT(OpenSettings);
BV_METHOD(OpenSettings, Open);

void OpenSettings::Start() {
  auto* button = GetComponent<bv::Button>();
  if (!button) return;
  // The handler checks this reference on each press, in case the component is gone by then.
  bv::Ref<OpenSettings> self = this;
  button->onClick.AddListener([self] {
    if (self) self->Open();
  });
}

void OpenSettings::Open() {
  // The screen sits in the same scene as the button, hidden until now.
  bv::Scene* scene = gameObject()->scene();
  if (!scene) return;
  for (auto& o : scene->objects()) {
    if (auto* panel = o->GetComponent<SettingPanelController>()) {
      panel->Open();
      return;
    }
  }
}
