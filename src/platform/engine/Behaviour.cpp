/*
 * Keeps the enabled flag and hands coroutines and calls scheduled by method name to Engine,
 * passing the behaviour as their owner.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneChanges.h"

namespace bv {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool e) {
  if (enabled_ == e) return;
  // Stored before Engine is told, so isActiveAndEnabled already gives the new answer during that
  // call.
  enabled_ = e;
  SceneChanges::Note();
  Engine::OnBehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  return Engine::StartRoutine(this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineId id) { Engine::StopRoutine(id); }
void Behaviour::StopAllCoroutines() { Engine::StopRoutines(this); }

void Behaviour::Invoke(const std::string& method, float delay) {
  Engine::AddInvoke(this, method, delay, 0);
}
void Behaviour::InvokeRepeating(const std::string& method, float delay, float rate) {
  // Invoke passes 0 for a call that does not repeat, so a rate of 0 or -2 becomes 0.0001 to stay a
  // repeating one.
  Engine::AddInvoke(this, method, delay, rate > 0 ? rate : 0.0001f);
}
void Behaviour::CancelInvoke() { Engine::CancelInvokes(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& method) { Engine::CancelInvokes(this, &method); }
bool Behaviour::IsInvoking(const std::string& method) const {
  return Engine::HasInvoke(this, method);
}

void Behaviour::Fields(FieldVisitor& v) { v("enabled", enabled_); }

}  // namespace bv
