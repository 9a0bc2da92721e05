/*
 * Turns a tween's linear progress into eased progress. Evaluate() settles the two ends first and
 * then picks one formula. Most "out" curves are the "in" curve turned round, and most in-out forms
 * come from the InOut helper. Nothing is stored between calls.
 */
#include "platform/tween/Easing.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace bv {

namespace {

// Sets the overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// InOut halves its curve, so a larger factor is needed: the dip of about -0.2 becomes -0.1 again.
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of the same parabola, each shifted and raised so that neighbours meet at 1. At t = 2/d
// the second arc gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Mirrors an "in" curve into its in-out form.
template <class F>
float InOut(float t, F in) {
  // With a square curve, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InPow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  // The ends are exact for every curve, so a finished tween lands on its end value.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  using std::cos;
  using std::pow;
  using std::sin;
  const float pi = Mathf::PI;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return 1 - InPow(1 - t, 2);
    case Ease::InOutQuad:
      return InOut(t, [](float x) { return InPow(x, 2); });
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return 1 - InPow(1 - t, 3);
    case Ease::InOutCubic:
      return InOut(t, [](float x) { return InPow(x, 3); });
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return 1 - InPow(1 - t, 4);
    case Ease::InOutQuart:
      return InOut(t, [](float x) { return InPow(x, 4); });
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return 1 - InPow(1 - t, 5);
    case Ease::InOutQuint:
      return InOut(t, [](float x) { return InPow(x, 5); });
    case Ease::InSine:
      return 1 - cos(t * pi / 2);
    case Ease::OutSine:
      return sin(t * pi / 2);
    case Ease::InOutSine:
      return -(cos(pi * t) - 1) / 2;
    case Ease::InExpo:
      // Near t = 0 this is about 0.001 and not 0; the exact start comes from the check at the top.
      return pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return InOut(t, [](float x) { return x <= 0 ? 0.0f : pow(2.0f, 10 * x - 10); });
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); });
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutElastic:
      // A sine fading out around 1, with a period of 0.3 in t. The 0.75 shift starts it at -1, so
      // the curve leaves from 0.
      return pow(2.0f, -10 * t) * sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
  }
  // Reached only by a value outside the enumerators, which then runs linearly.
  return t;
}

}  // namespace bv
