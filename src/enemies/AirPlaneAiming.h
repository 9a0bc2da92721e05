#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

class AirPlaneController;

// Releases a plane's shots: rockets along its heading, bombs out of its belly.
class AirPlaneAiming : public bv::Behaviour {
 public:
  bv::Ref<AirPlaneController> airController;
  bv::Ref<bv::GameObject> startPoint1;
  bv::Prefab bullet;
  float speedBullet = 25;

  void Fire();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
};
