#pragma once
#include <string>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Math.h"

namespace bv {

// One value a state drives over its duration. Transform properties ("scale", "scaleX",
// "scaleY" multiply the object's own scale; "positionX", "positionY", "rotation" add to its
// own position and rotation); any other name ("alpha", "fillAmount") goes to the Animatable
// components of the target object.
struct AnimatedProperty {
  std::string property;
  // A child by name or path ("Bar/Fill"); empty for the Animator's own object.
  std::string path;
  float from = 0, to = 1;
  // (normalised time, value) pairs in time order; when present they replace from and to.
  std::vector<Vector2> keys;
  // "linear", "easeIn", "easeOut", "easeInOut" or "step".
  std::string curve = "linear";

  // The value at normalised time t (0 to 1).
  float Evaluate(float t) const;
  void Fields(FieldVisitor& v);
};

// A named animation: its properties run from time 0 to duration, once or looping.
struct AnimatorState {
  std::string name;
  float duration = 1;
  bool loop = false;
  // Played when this state ends (not for a looping one); empty to hold the last values.
  std::string next;
  std::vector<AnimatedProperty> properties;

  void Fields(FieldVisitor& v);
};

// Switches to a state when a boolean parameter takes a value.
struct AnimatorTransition {
  // A state name, or empty (or "Any") for every state.
  std::string from;
  std::string to;
  std::string parameter;
  bool value = true;

  void Fields(FieldVisitor& v);
};

}  // namespace bv
