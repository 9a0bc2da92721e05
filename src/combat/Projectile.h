#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

namespace bv {
class Rigidbody2D;
}
class LetController;

// What the rifle bullet, the rocket and the artillery shell have in common: a body that flies
// nose first, a shooter whose own touch is ignored, an impact effect, and the few ways a
// projectile marks what it hit.
class Projectile : public bv::Behaviour {
 public:
  bool isFollowTrajectory = true;
  bv::Ref<bv::Rigidbody2D> bulletBody;
  // The shooter; touching exactly this object does nothing.
  bv::Ref<bv::GameObject> shellParent;
  // Element 0 is the impact effect.
  std::vector<bv::Prefab> explosionEffects;

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;

 protected:
  // A copy of the impact effect at a point, or nothing when the list is empty.
  void SpawnImpactEffect(bv::Vector3 at, float rotation) const;
  // The impact effect where the projectile is, turned as it is.
  void SpawnImpactHere() const;
  // A template copy at the projectile, gone after 0.05 s; it keeps its own blast radius.
  void SpawnBlast(const bv::Prefab& blast) const;
  // A template copy just left of what was hit, gone after 0.05 s.
  void SpawnSmallBurst(const bv::Prefab& burst, const bv::GameObject* other) const;
  // A hole punched into every destructible sprite where the projectile is.
  void StampHole(bv::Vector2 size, const std::string& shape) const;
  // Cuts a piece of scenery apart, and blows off track links; the player's tank, ground and
  // level helpers stay whole. Enemies on the piece die on the way out.
  void BlowApartScenery(bv::GameObject* other) const;
  // The rows the rocket and the artillery shell share; blast and shapes are their own.
  // Debris is blown away with a burst; the projectile is spent.
  void HitDebris(bv::GameObject* debris, const bv::Prefab& blast);
  // An obstacle's part takes a crater and the obstacle the damage.
  void HitObstacle(bv::GameObject* part, const bv::Prefab& blast,
                   const std::vector<std::string>& shapes, int damage);
  // Anything else: a crater, a blast, and the thing hit blown apart. Walls and kill zones
  // only see the impact.
  void HitScenery(bv::GameObject* other, const bv::Prefab& blast,
                  const std::vector<std::string>& shapes);
  // The obstacle behind a part tagged "let", or null.
  static LetController* ObstacleOf(const bv::GameObject* part);
  // Sinks in water: solid from now on, gone a moment later.
  void Sink();
  void Consume();

  static std::string PickShape(const std::vector<std::string>& shapes);
};
