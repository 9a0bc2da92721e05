/*
 * Ties input to the engine's frame and reset calls through a global object that registers the
 * system at start-up and removes it at exit.
 */
#include "platform/input/InputSystem.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace bv {

// The bv:: is needed because plain Input names this method here.
void InputSystem::Input() { bv::Input::Update(); }

void InputSystem::Reset() { bv::Input::ResetState(); }

namespace {
struct Registration {
  InputSystem system;
  Registration() { Engine::AddSystem(&system); }
  ~Registration() { Engine::RemoveSystem(&system); }
};
Registration registration;
}  // namespace

}  // namespace bv
