#pragma once

namespace bv {

// The value a tween drives. The system only calls it while the tween's target lives.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Reads the start value; runs once, when the start delay is over.
  virtual void Begin() = 0;
  // Writes the value at eased progress e: exactly the start at 0 and the end at 1, and
  // beyond either for overshooting curves.
  virtual void Apply(float e) = 0;
};

}  // namespace bv
