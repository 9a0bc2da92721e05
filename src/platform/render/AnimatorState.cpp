/*
 * Turns a normalised time into a property value, from either a from/to pair or a list of keys, and
 * visits the fields of the animation data.
 */
#include "platform/render/AnimatorState.h"

#include <cmath>

namespace bv {

namespace {

float Shape(const std::string& curve, float t) {
  if (curve == "easeIn") return t * t;
  if (curve == "easeOut") return 1 - (1 - t) * (1 - t);
  if (curve == "easeInOut") return t * t * (3 - 2 * t);
  if (curve == "step") return t >= 1 ? 1.0f : 0.0f;
  // An unknown curve name acts as linear.
  return t;
}

}  // namespace

float AnimatedProperty::Evaluate(float t) const {
  t = Mathf::Clamp01(t);
  if (keys.empty()) return from + (to - from) * Shape(curve, t);
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    Vector2 a = keys[i - 1], b = keys[i];
    if (t > b.x) continue;
    float span = b.x - a.x;
    // The curve shapes each segment separately. Linear keys (0, 0), (0.5, 10) at t 0.25 give 5.
    // Where two keys share a time, t equal to it takes the earlier value.
    return span > 0 ? a.y + (b.y - a.y) * Shape(curve, (t - a.x) / span) : b.y;
  }
  return keys.back().y;
}

void AnimatedProperty::Fields(FieldVisitor& v) {
  v("property", property);
  v("path", path);
  v("from", from);
  v("to", to);
  v("keys", keys);
  v("curve", curve);
}

void AnimatorState::Fields(FieldVisitor& v) {
  v("name", name);
  v("duration", duration);
  v("loop", loop);
  v("next", next);
  v("properties", properties);
}

void AnimatorTransition::Fields(FieldVisitor& v) {
  v("from", from);
  v("to", to);
  v("parameter", parameter);
  v("value", value);
}

}  // namespace bv
