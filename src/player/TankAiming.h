#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

class AmmunationController;
class CameraController;

// The player's gun: turns the swipe into a gun angle and a launch force, and launches the
// selected shell.
class TankAiming : public bv::Behaviour {
 public:
  // Raised when the player's tank object was replaced; listeners re-acquire it.
  class Repair {
   public:
    void Subscribe(const void* owner, std::function<void()> handler);
    void Unsubscribe(const void* owner);
    void Invoke();
    size_t Count() const { return handlers.size(); }
    void Clear() { handlers.clear(); }

   private:
    std::vector<std::pair<const void*, std::function<void()>>> handlers;
  };

  static inline bv::Ref<TankAiming> Instance;
  static inline Repair RepairTank;

  // Scene data.
  bv::Ref<bv::GameObject> gun;
  bv::Ref<bv::GameObject> pointStart;
  bv::Ref<bv::GameObject> Tank;
  bv::Ref<bv::GameObject> TankMain;
  bv::Ref<bv::GameObject> TankDestroy;
  bv::Ref<bv::GameObject> Area1;
  bv::Ref<bv::GameObject> Area2;
  std::vector<bv::Ref<bv::GameObject>> wheel;
  std::vector<bv::Ref<bv::GameObject>> track;
  bv::Prefab bullets;
  float koefGunAcc = 0;
  float angleGunMin = 180;
  float angleGunMax = 250;

  // Run time.
  float attack = 0;
  float accuracy = 0;
  bv::Vector3 startPositionGun;
  bv::Vector3 endPositionGun;
  bv::Vector3 fingerVector;
  bv::Vector3 previous_fingerVector;
  bv::Vector3 vDistance;
  bv::Vector3 directionVector;
  bv::Vector3 force;
  float angle = 0;
  bv::Ref<bv::GameObject> bulletInstance;
  bv::Ref<AmmunationController> ammunation;
  bv::Ref<CameraController> camController;
  bool isDead = false;

  void RotateAimingBlog();
  void Rotating();
  void LunchShell();
  void AddMassWhell();

  // The gun limits shifted by the body's raw rotation, applied to a finger angle.
  float ClampAngle(float degrees) const;
  // The sine of half the gun's angle to its parent, the divisor of the direction's x.
  float GunQz() const;
  // (cos(a / qz), sin a) for a in degrees; the previous direction when qz is 0.
  bv::Vector3 DirectionFor(float degrees, bv::Vector3 previous) const;
  // Launches one shell along `direction` plus spread (steps shared by swipe and joystick).
  void LaunchAlong(bv::Vector3 direction, float power, float shotAttack, bool keepRightward);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
};
