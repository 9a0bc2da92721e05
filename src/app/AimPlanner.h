#pragma once
#include "platform/engine/Math.h"

namespace bv {

// Picks the gun angle of a full-power shot, as a player reads the trajectory preview: any real
// drag is past the game's power cap, so only the angle and where the tank stands set the range.
class AimPlanner {
 public:
  // Where the best angle's path goes when none arrives.
  enum class Reach { Arrives, TooFar, TooClose };

  struct Shot {
    float angle = 0;    // degrees, as the game clamps it
    float miss = 1e9f;  // predicted distance from the aim point
    Reach reach = Reach::TooFar;
  };

  // The game's cap on swipe power, in pixels of drag.
  static constexpr float kFullPower = 6;
  // How close a predicted path must pass to count as arriving.
  static constexpr float kTolerance = 0.3f;

  // The shot from the player's gun at `aimPoint`: of the angles that arrive, the one the
  // launch spread throws off least, or with `highArc` the steepest (lobbing over cover).
  static Shot Plan(Vector2 aimPoint, bool highArc);
};

}  // namespace bv
