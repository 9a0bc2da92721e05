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
    bool blocked = false;  // some angle would arrive but for something in the way
    float spread = 1e9f;   // the mean miss the launch spread gives it
  };

  // The game's cap on swipe power, in pixels of drag.
  static constexpr float kFullPower = 6;
  // How close a predicted path must pass to count as arriving.
  static constexpr float kTolerance = 0.3f;
  // A path that passes this close still counts as a shot worth firing.
  static constexpr float kFallback = 1.5f;

  // Where the gun fires from: its muzzle and the turn of the body it sits on.
  struct Pose {
    bool valid = false;
    Vector3 muzzle;
    float bodyTurn = 0;    // degrees in [0, 360), as the body's rotation reads
    float parentTurn = 0;  // the gun's parent's rotation
  };
  static Pose Current();

  // The shot from the player's gun at `aimPoint` on the low arc or, with `highArc`, a lob:
  // of the angles whose path gets there clear, the one the launch spread throws off least.
  static Shot Plan(Vector2 aimPoint, bool highArc);
  static Shot Plan(Vector2 aimPoint, bool highArc, const Pose& pose);
};

}  // namespace bv
