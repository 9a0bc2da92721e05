#pragma once
#include <functional>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/tween/TweenTrack.h"

namespace bv {

// Unclamped, so Back and Elastic curves can overshoot.
inline float TweenLerp(float a, float b, float e) { return a + (b - a) * e; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float e) { return a + (b - a) * e; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float e) { return a + (b - a) * e; }
inline Color TweenLerp(Color a, Color b, float e) {
  return {TweenLerp(a.r, b.r, e), TweenLerp(a.g, b.g, e), TweenLerp(a.b, b.b, e),
          TweenLerp(a.a, b.a, e)};
}

// A value read through a getter when the tween begins and written through a setter.
template <class T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  void Begin() override { start_ = getter_(); }
  void Apply(float e) override {
    // The ends are written as given, not recomputed, so a move lands exactly on its target.
    setter_(e == 1.0f ? end_ : (e == 0.0f ? start_ : TweenLerp(start_, end_, e)));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
};

}  // namespace bv
