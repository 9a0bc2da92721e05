/*
 * Makes the button on this object open the level map, or leaves it unpressable when there is no
 * scene called "Maps".
 */
#include "garage/GarageEntrance.h"

#include "garage/ShopTabController.h"
#include "levels/SceneController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

BV_COMPONENT(GarageEntrance);
BV_METHOD(GarageEntrance, Enter);

void GarageEntrance::Start() {
  auto* button = GetComponent<bv::Button>();
  if (!button) return;
  if (!bv::SceneManager::SceneExists("Maps")) {
    button->interactable = false;
    return;
  }
  bv::Ref<GarageEntrance> self = this;
  button->onClick.AddListener([self] {
    if (self) self->Enter();
  });
}

void GarageEntrance::Enter() {
  if (!SceneController::Instance) return;
  // Raised before the scene change is requested, so the flag is already up when the map arrives.
  ShopTabController::openOnArrival = true;
  SceneController::Instance->GoToScene("Maps");
}
