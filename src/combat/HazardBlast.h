#pragma once
#include <vector>

#include "platform/engine/Prefab.h"

namespace bv {
class GameObject;
}

// What a mine or a barrel leaves when it goes off: a blast wave that can set off the next
// hazard, and a cloud of fire picked from the hazard's list.
class HazardBlast {
 public:
  static constexpr float kWaveSeconds = 0.5f;

  // A copy of wave at the hazard with that radius, gone after half a second. Null when the
  // hazard has no wave template.
  static bv::GameObject* Wave(const bv::Prefab& wave, bv::GameObject* hazard, int radius);
  // One of the templates at the hazard, five times its size; nothing for an empty list.
  static void Particles(const std::vector<bv::Prefab>& templates, bv::GameObject* hazard);
};
