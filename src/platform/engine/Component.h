#pragma once
#include <string>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Object.h"

namespace bv {

class GameObject;
class Transform;

// Anything attached to a scene object. Plain components (bodies, colliders, renderers) have
// no hooks; behaviours add the lifecycle.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  template <class T>
  T* GetComponent() const;

  // The registered type name ("Rigidbody2D"); set by the registry when it creates one.
  const std::string& TypeName() const { return typeName_; }

  // The configured fields (see FieldVisitor). Overrides call their base class first.
  virtual void Fields(FieldVisitor&) {}

  // Called once the component is attached and its fields are loaded, before any hook; for
  // plain components this is where they take effect (a body joins the world).
  virtual void OnAttach() {}
  // Called when the scene object's active-in-hierarchy state changes.
  virtual void OnActiveChanged(bool /*active*/) {}
  // Called just before the component is deleted (after the behaviours' destroy hooks).
  virtual void OnDetach() {}

 private:
  friend class GameObject;
  friend class ComponentRegistry;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  std::string typeName_;
};

}  // namespace bv
