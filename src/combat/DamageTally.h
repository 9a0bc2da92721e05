#pragma once

// Adds damage to a running total kept within [0, hp] and returns the share of hit points
// left, which is what the hit-point bars show. Negative damage (a repair) can only bring
// the total back to zero.
inline float AddDamage(float& allDamage, float hp, float damage) {
  allDamage += damage;
  if (allDamage < 0) {
    allDamage = 0;
    return 1;
  }
  if (allDamage <= hp) return 1 / hp * (hp - allDamage);
  allDamage = hp;
  return 0;
}
