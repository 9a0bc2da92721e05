/*
 * Places the equipped tank on waking and later adds copies of it at random points. Awake needs
 * TanksManagers::Instance to be set already; when no tank can be placed it logs the reason and
 * carries on. While the component is enabled, a Hp_Controller::Spawn event schedules SpawnTank,
 * which copies the placed tank rather than the prefab.
 */
#include "catalogue/SpawnController.h"

#include "catalogue/TanksManagers.h"
#include "combat/Hp_Controller.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"

BV_COMPONENT(SpawnController);
// Spawn names this method in a string, so the two spellings must stay the same.
BV_METHOD(SpawnController, SpawnTank);

void SpawnController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("timeSpawn", timeSpawn);
  v("minPosX", minPosX);
  v("maxPosX", maxPosX);
  v("minPosY", minPosY);
  v("maxPosY", maxPosY);
}

void SpawnController::Awake() {
  Instance = this;
  if (!TanksManagers::Instance) {
    BV_LOG(Error, "catalogue", "SpawnController: no TanksManagers yet, so no tank is placed");
    return;
  }
  bv::Prefab prefab = TanksManagers::Instance->GetEquipedTemplateTank();
  if (!prefab) {
    BV_LOG(Warning, "catalogue",
           "SpawnController: the equipped tank "
               << TanksManagers::Instance->GetEqipedTankId()
               << " is not in the catalogue, so no tank is placed");
    return;
  }
  // At the template's own position and rotation.
  Tank = bv::Instantiate(prefab);
  if (!Tank) {
    BV_LOG(Error, "catalogue",
           "SpawnController: battle template '" << prefab.name() << "' of tank "
                                                << TanksManagers::Instance->GetEqipedTankId()
                                                << " is missing, so no tank is placed");
  }
}

void SpawnController::OnEnable() {
  subscriptions.Subscribe(Hp_Controller::Spawn,
                          EventManager::Handler<>::Bind<&SpawnController::Spawn>(this));
}

void SpawnController::OnDisable() { subscriptions.UnsubscribeAll(); }

void SpawnController::Spawn() { Invoke("SpawnTank", bv::Random::Range(1.0f, 3.0f)); }

// Runs 1 to 3 seconds after the event, so Tank has to be tested here and not when the event
// arrives.
void SpawnController::SpawnTank() {
  // x first, then y: a seeded run draws them in that order.
  const float x = bv::Random::Range(minPosX, maxPosX);
  const float y = bv::Random::Range(minPosY, maxPosY);
  // A repair replaced the first tank, or it burnt out: there is nothing left to copy.
  if (Tank) bv::Instantiate(Tank.Get(), bv::Vector3(x, y, 0.0f), 0.0f);
}
