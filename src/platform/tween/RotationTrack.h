#pragma once
#include <functional>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenTrack.h"

namespace bv {

// An angle about z in degrees. Fast mode picks the shorter way from wherever the angle is
// when the tween begins, so 350 -> 10 passes through 0.
class RotationTrack final : public TweenTrack {
 public:
  RotationTrack(std::function<float()> getter, std::function<void(float)> setter, float end,
                RotateMode mode)
      : getter_(std::move(getter)), setter_(std::move(setter)), target_(end), mode_(mode) {}

  void Begin() override {
    start_ = getter_();
    end_ = mode_ == RotateMode::Fast ? start_ + Mathf::DeltaAngle(start_, target_) : target_;
  }
  void Apply(float e) override {
    setter_(e == 1.0f ? target_ : (e == 0.0f ? start_ : start_ + (end_ - start_) * e));
  }

 private:
  std::function<float()> getter_;
  std::function<void(float)> setter_;
  float target_;
  RotateMode mode_;
  float start_ = 0, end_ = 0;
};

}  // namespace bv
