#pragma once

namespace bv {

// The shape of a tween's progress over its duration. OutQuad is the tweens' default.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};

// Easing curves: 0 maps to 0 and 1 to 1 exactly; Back and Elastic overshoot in between.
class Easing {
 public:
  // t is clamped to [0, 1].
  static float Evaluate(Ease ease, float t);
};

}  // namespace bv
