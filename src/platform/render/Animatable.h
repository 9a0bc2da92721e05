#pragma once
#include <string_view>

namespace bv {

// A component whose values an Animator may drive by name ("alpha", "fillAmount", ...).
// Mixed into components next to their Component base.
class Animatable {
 public:
  virtual ~Animatable() = default;
  // False when this component has no property of that name.
  virtual bool SetAnimatedValue(std::string_view property, float value) = 0;
};

}  // namespace bv
