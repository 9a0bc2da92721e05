#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/Bounds2D.h"

class b2Fixture;

namespace bv {

class BodyHost;
class Rigidbody2D;
class ShapeBuilder;

// A shape on the nearest body up the hierarchy (its own object's, else a parent's, like a
// compound); an object with colliders and no body anywhere above gets a static body of its own.
// The transform's scale applies to the shape. Contacts go to the behaviours of the collider's
// object and of the body's object, after the step.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // A trigger reports overlaps and pushes nothing; it may be switched at run time.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The trigger region of an effector on the same object.
  bool usedByEffector() const { return usedByEffector_; }
  void SetUsedByEffector(bool used) { usedByEffector_ = used; }
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  float density() const { return density_; }
  void SetDensity(float density);

  // Null for a collider on plain static scenery.
  Rigidbody2D* attachedRigidbody() const;
  int layer() const;
  // The world box around every shape; empty at the object's position while it has none.
  Bounds2D bounds() const;
  bool OverlapPoint(Vector2 worldPoint) const;
  bool IsTouching(const Collider2D* other) const;

  // The point test behind OverlapPoint and the zero-length ray probe: by default whether a
  // shape contains the point (edges and chains contain nothing). A collider that knows its own
  // inside better (destructible ground over its chains) overrides it.
  virtual bool ContainsPoint(Vector2 worldPoint) const;
  // True to be asked ContainsPoint by point probes even where none of its shapes lies.
  virtual bool AnswersPointTest() const { return false; }

  void Fields(FieldVisitor& v) override;
  void OnAttach() override;
  void OnActiveChanged(bool active) override;
  void OnDetach() override;

 protected:
  // Describes the shapes in the object's local units, without the offset (the builder adds it).
  virtual void BuildShapes(ShapeBuilder& builder) const = 0;
  // Call after the shape changed: the fixtures are built anew.
  void ShapeChanged();

 private:
  friend class BodyHost;
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class ShapeBuilder;
  friend class Rigidbody2D;
  friend class Effector2D;
  friend class PhysicsQueries;

  bool WantsFixtures() const;
  void Reattach();
  void DetachFromHost();
  void RebuildFixtures();
  void DestroyFixtures();

  BodyHost* host_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  bool wakeAround_ = false;  // rebuilt on a static body: wake the sleepers near its new shapes
  int pairCount_ = 0;        // contact pairs the contact tracker keeps for it
  uint32_t compoundVersion_ = 0;
  bool attached_ = false;

  bool enabled_ = true;
  bool isTrigger_ = false;
  bool usedByEffector_ = false;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
};

}  // namespace bv
