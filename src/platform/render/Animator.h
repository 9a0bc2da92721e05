#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/AnimatorState.h"

namespace bv {

// Plays states defined as data on its object and children: fades, shrinks, offsets, fills.
// One layer; boolean parameters drive the transitions.
class Animator : public Behaviour {
 public:
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  // Played from the start whenever the Animator is enabled; empty waits for Play.
  std::string defaultState;
  float speed = 1;
  // Real time instead of game time, so it runs while the game is paused.
  bool unscaledTime = false;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // normalizedTime below 0 keeps the time of a state that is already playing and starts
  // any other from 0. Only layer 0 exists (-1 means it too).
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = -1);

  bool HasState(const std::string& name) const;
  // Empty while no state plays.
  const std::string& currentState() const;
  bool IsInState(const std::string& name) const { return current >= 0 && currentState() == name; }
  // Time in the current state over its duration; counts loops (1.5 is halfway in the second).
  float normalizedTime() const;
  // A state that does not loop has run to its end.
  bool finished() const { return done; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Base {
    Ref<Transform> target;
    Vector3 scale, position;
    float rotation = 0;
  };
  struct Binding {
    int kind = 0;
    Ref<Transform> target;
    std::vector<Ref<Component>> animatables;
  };

  void Enter(int index, float normalizedStart);
  void Bind();
  void Apply();
  const Base& BaseOf(Transform* t);
  int IndexOf(const std::string& name) const;
  void FollowTransitions();

  std::vector<std::pair<std::string, bool>> parameters;
  std::vector<Base> bases;
  std::vector<Binding> bindings;
  int current = -1;
  float time = 0;
  bool done = false;
};

}  // namespace bv
