#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace bv {

class Collider2D;
struct Collision2D;

// A component with lifecycle hooks, called on the main thread in this order each frame:
// input, first-frame hooks, physics steps (FixedUpdate, then the step and its contacts),
// Update, routines and scheduled calls, tweens, LateUpdate, render, end-of-frame routines,
// then the destruction of objects marked during the frame.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  // Enabling twice in a row (with a disable between) calls OnEnable twice.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;

  // --- hooks ---
  // Once, when the behaviour first lives on an active object, after every field of the
  // object tree it came with is loaded.
  virtual void Awake() {}
  // Each time it becomes active and enabled (right after Awake the first time).
  virtual void OnEnable() {}
  // Once, at the start of the first frame after it became active and enabled (objects made
  // during frame N start at the beginning of frame N+1, before its physics and Update).
  virtual void Start() {}
  // Each frame, after Start has run.
  virtual void Update() {}
  // Each physics step (1/50 s of game time), before the world steps.
  virtual void FixedUpdate() {}
  // Each frame after Update, routines and tweens.
  virtual void LateUpdate() {}
  // When it stops being active and enabled, also on destruction and on scene unload, so
  // handlers subscribed in OnEnable always unsubscribe.
  virtual void OnDisable() {}
  // Once, when it is destroyed (after OnDisable), if Awake ran.
  virtual void OnDestroy() {}
  // Contacts of this object's colliders (or of the body it belongs to), after the step.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  // Window focus and minimising; sent to every active behaviour.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // --- routines: run their first part at once, end with the behaviour or its object's
  // deactivation ---
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // --- scheduled calls of this class's registered methods by name (game time) ---
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  void Fields(FieldVisitor& v) override;

 private:
  friend class Engine;
  friend class GameObject;
  bool enabled_ = true;
  bool awakeCalled_ = false;
  bool startCalled_ = false;
  bool startQueued_ = false;
  bool onEnableCalled_ = false;  // inside the enabled state (OnEnable ran, OnDisable not yet)
  int listIndex_ = -1;           // slot in the engine's active list
};

}  // namespace bv
