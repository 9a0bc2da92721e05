/*
 * Checks Easing::Evaluate against a table of curves and against the symmetries that link them. The
 * table fixes both ends and the middle of each curve, and also drives the clamping test. The last
 * two tests sample other points, where a wrong formula could still pass through the right
 * midpoint.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Easing.h"

namespace bv::test {
namespace {

struct Midpoint {
  Ease ease;
  const char* name;
  // Back curves leave the range 0 to 1 on purpose: InBack is t² * (2.70158 * t - 1.70158), which
  // at 0.5 is 0.25 * -0.35079 = -0.0876975.
  float atHalf;
};

// Values of each curve at t = 0.5, worked out by hand from its formula.
const Midpoint kMidpoints[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InSine, "InSine", 1 - std::sqrt(0.5f)},
    {Ease::OutSine, "OutSine", std::sqrt(0.5f)},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
};

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndHitsItsMidpoint) {
  for (const Midpoint& m : kMidpoints) {
    SCOPED_TRACE(m.name);
    // The ends are compared exactly. The plain formula for InExpo, 2^(10 * (t - 1)), gives about
    // 0.001 at 0, so such a curve needs its ends handled separately.
    EXPECT_EQ(Easing::Evaluate(m.ease, 0), 0.0f);
    EXPECT_EQ(Easing::Evaluate(m.ease, 1), 1.0f);
    EXPECT_NEAR(Easing::Evaluate(m.ease, 0.5f), m.atHalf, 1e-5f);
  }
}

TEST(EasingTest, ProgressOutsideTheTweenIsClamped) {
  for (const Midpoint& m : kMidpoints) {
    SCOPED_TRACE(m.name);
    // Without clamping, InQuad would give 0.25 at -0.5 and 2.25 at 1.5.
    EXPECT_EQ(Easing::Evaluate(m.ease, -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(m.ease, 1.5f), 1.0f);
  }
}

TEST(EasingTest, InOutCurvesArePointSymmetricAboutTheirMiddle) {
  const Ease inOut[] = {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                        Ease::InOutSine, Ease::InOutExpo,  Ease::InOutBack};
  for (Ease e : inOut) {
    // Samples from the first half are enough, because 1 - t supplies the second: for InOutQuad,
    // 0.1 gives 0.02 and 0.9 gives 0.98.
    for (float t : {0.1f, 0.3f, 0.45f}) {
      SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(e) << " t " << t);
      EXPECT_NEAR(Easing::Evaluate(e, t) + Easing::Evaluate(e, 1 - t), 1.0f, 1e-5f);
    }
  }
}

TEST(EasingTest, OutCurvesMirrorTheirInCurves) {
  // OutBounce and OutElastic are left out because kMidpoints has no In curve to pair them with.
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
      {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint},
      {Ease::InSine, Ease::OutSine},   {Ease::InExpo, Ease::OutExpo},
      {Ease::InBack, Ease::OutBack},
  };
  for (auto [in, out] : pairs) {
    for (float t : {0.2f, 0.7f}) {
      SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(in) << " t " << t);
      // An Out curve is its In curve turned by half a circle: at 0.2, OutQuad gives 0.36, and 1 -
      // InQuad(0.8) = 1 - 0.64 is the same.
      EXPECT_NEAR(Easing::Evaluate(out, t), 1 - Easing::Evaluate(in, 1 - t), 1e-5f);
    }
  }
}

}  // namespace
}  // namespace bv::test
