/*
 * Checks what a single tween does over time: easing, loops, delay, pause, time scale, rotation
 * modes, completing kills and the property each factory method drives. The tests start a tween,
 * advance a known number of frames, and compare the value with one worked out from the curve.
 * Halfway values may use a float tolerance, while end values are mostly compared exactly, because
 * a tween has to land on its target and not just near it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace bv::test {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveLandsExactlyOnItsTargetWhenFrameTimesFallShort) {
  Transform* t = Make({1, 2, 0});
  const Vector3 target{3.3f, -7.1f, 0.7f};
  Tween tween = Tween::Move(t, target, 1.0f);
  // Fifty float 0.02 s frames sum to a hair under one second.
  Frames(49, 0.02f);
  // At about 0.98 s the default curve stands at 1 - 0.02 * 0.02 = 0.9996 of the way, close to the
  // target but not on it.
  EXPECT_NE(t->position().x, target.x);
  EXPECT_TRUE(tween.IsActive());
  // The tween must end in this frame although the summed time may be a hair short of its duration.
  // The exact comparisons hold only if the end writes the target itself and not a nearly finished
  // blend.
  Frames(1, 0.02f);
  EXPECT_EQ(t->position().x, target.x);
  EXPECT_EQ(t->position().y, target.y);
  EXPECT_EQ(t->position().z, target.z);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Transform* t = Make();
  Tween::Move(t, {10, 0, 0}, 1.0f);
  Run(0.5f);
  // The curve is 1 - (1 - t) squared: 0.75 of the way at half time, giving 7.5, and 0.9375 at 0.75
  // s, giving 9.375.
  EXPECT_FLOAT_EQ(t->position().x, 7.5f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(t->position().x, 10 * (1 - 0.25f * 0.25f));
}

TEST_F(TweenTest, ChosenEaseShapesTheWay) {
  Transform* t = Make();
  Tween::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::InCubic);
  Run(0.5f);
  // Half time cubed is 0.125, and 0.125 of 10 is 1.25.
  EXPECT_FLOAT_EQ(t->position().x, 1.25f);
}

// One table row: start makes a one second tween on a child transform, and check reads the child
// after that second. The name does more than label failures, since the loop below uses it to
// decide whether the parent is turned.
struct TransformCase {
  const char* name;
  std::function<Tween(Transform*)> start;
  std::function<void(Transform*)> check;  // after the tween ended
};

TEST_F(TweenTest, EachTransformTweenDrivesItsOwnProperty) {
  const TransformCase cases[] = {
      {"Move",
       [](Transform* t) {
         return Tween::Move(t, {4, 5, 6}, 1);
       },
       [](Transform* t) { EXPECT_EQ(t->position(), Vector3(4, 5, 6)); }},
      {"MoveLocal",
       [](Transform* t) {
         return Tween::MoveLocal(t, {4, 5, 0}, 1);
       },
       [](Transform* t) {
         EXPECT_EQ(t->localPosition(), Vector3(4, 5, 0));
         EXPECT_EQ(t->position(), Vector3(104, 5, 0));  // under a parent at x = 100
       }},
      {"Move under a parent",
       [](Transform* t) {
         // The target is a world position, so under a parent at x = 100 the local x has to end at
         // 4 - 100 = -96.
         return Tween::Move(t, {4, 5, 0}, 1);
       },
       [](Transform* t) { EXPECT_EQ(t->localPosition(), Vector3(-96, 5, 0)); }},
      {"MoveX", [](Transform* t) { return Tween::MoveX(t, 7, 1); },
       [](Transform* t) { EXPECT_EQ(t->position(), Vector3(7, 2, 3)); }},
      {"MoveY", [](Transform* t) { return Tween::MoveY(t, 7, 1); },
       [](Transform* t) { EXPECT_EQ(t->position(), Vector3(101, 7, 3)); }},
      {"MoveLocalX", [](Transform* t) { return Tween::MoveLocalX(t, 7, 1); },
       [](Transform* t) { EXPECT_EQ(t->localPosition(), Vector3(7, 2, 3)); }},
      {"MoveLocalY", [](Transform* t) { return Tween::MoveLocalY(t, 7, 1); },
       [](Transform* t) { EXPECT_EQ(t->localPosition(), Vector3(1, 7, 3)); }},
      {"Rotate", [](Transform* t) { return Tween::Rotate(t, 45, 1); },
       [](Transform* t) {
         EXPECT_FLOAT_EQ(t->rotation(), 45);
         EXPECT_FLOAT_EQ(t->localRotation(), 15);  // the parent turns 30
       }},
      {"RotateLocal", [](Transform* t) { return Tween::RotateLocal(t, 45, 1); },
       [](Transform* t) { EXPECT_FLOAT_EQ(t->localRotation(), 45); }},
      {"Scale",
       [](Transform* t) {
         return Tween::Scale(t, {2, 3, 1}, 1);
       },
       [](Transform* t) { EXPECT_EQ(t->localScale(), Vector3(2, 3, 1)); }},
      {"Scale uniform", [](Transform* t) { return Tween::Scale(t, 0.5f, 1); },
       [](Transform* t) { EXPECT_EQ(t->localScale(), Vector3(0.5f, 0.5f, 0.5f)); }},
  };
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset drops the objects and tweens of the row before, so a row can neither be helped nor
    // disturbed by an earlier one.
    Engine::Reset();
    // A parent that is moved and turned tells world and local apart.
    Transform* parent = Make({100, 0, 0}, "parent");
    // Matches names that begin with Rotate, so RotateLocal is included. The other rows keep the
    // parent straight, because a turned parent would swing the child's world position around it
    // and the exact position checks would no longer hold.
    const bool turned = std::string(c.name).rfind("Rotate", 0) == 0;
    if (turned) parent->SetRotation(30);
    Transform* t = Make({}, "child");
    t->SetParent(parent, false);
    // Set after parenting, so the child starts at world (101, 2, 3). The single axis rows rely on
    // this: MoveY must leave x at 101 and z at 3.
    t->SetLocalPosition({1, 2, 3});
    c.start(t);
    Run(1);
    c.check(t);
  }
}

TEST_F(TweenTest, TwoSingleAxisMovesOnOneTransformBothArrive) {
  Transform* t = Make({0, 0, 0});
  Tween::MoveX(t, 10, 1);
  // This move ends at 0.5 s while the x move goes on. If a single axis move wrote the whole
  // position back from its own start, y would be pulled away from 20 during the second half.
  Tween::MoveY(t, 20, 0.5f).SetEase(Ease::InOutQuint);
  Run(0.5f);
  EXPECT_FLOAT_EQ(t->position().x, 7.5f);
  EXPECT_EQ(t->position().y, 20.0f);
  Run(0.5f);
  EXPECT_EQ(t->position(), Vector3(10, 20, 0));
}

struct TurnCase {
  float from, to;
  RotateMode mode;
  float atHalf;    // rotation halfway, linear easing
  float maxSwing;  // how far from the start any frame may be
};

TEST_F(TweenTest, RotationTurnsTheShorterWayUnlessToldOtherwise) {
  // Going from 350 to 10 the short way is 20 degrees through 0, so halfway is 0. In the full mode
  // the same numbers mean 340 degrees downwards, with 180 at the half. From 0 to 720 the halfway
  // value 360 reads as 0.
  const TurnCase cases[] = {
      {350, 10, RotateMode::Fast, 0, 20},          {10, 350, RotateMode::Fast, 0, 20},
      {170, 190, RotateMode::Fast, 180, 20},       {300, 60, RotateMode::Fast, 0, 120},
      {90, 90, RotateMode::Fast, 90, 0},           {350, 10, RotateMode::FastBeyond360, 180, 340},
      {0, 720, RotateMode::FastBeyond360, 0, 180},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    Engine::Reset();
    Transform* t = Make();
    t->SetRotation(c.from);
    float swing = 0;
    Tween::Rotate(t, c.to, 1, c.mode).SetEase(Ease::Linear).OnUpdate([&] {
      // The largest distance from the start is kept over all frames, because the end angle alone
      // cannot tell a short turn from a long one.
      swing = std::max(swing, std::fabs(Mathf::DeltaAngle(c.from, t->rotation())));
    });
    Frames(10, 0.05f);
    // Angles are compared by their difference, so a reading just under 360 still counts as next to
    // 0.
    EXPECT_NEAR(Mathf::DeltaAngle(c.atHalf, t->rotation()), 0, 1e-3f);
    Frames(10, 0.05f);
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::Repeat(c.to, 360), t->rotation()), 0, 1e-4f);
    // DeltaAngle never gives more than 180, so a long sweep is recognised by coming near the far
    // side. From 350 to 10 the full mode moves 17 degrees a frame and reads 173 after eleven
    // frames.
    if (c.mode == RotateMode::Fast)
      EXPECT_LE(swing, c.maxSwing + 1e-3f);
    else
      EXPECT_GT(swing, 170.0f);
  }
}

TEST_F(TweenTest, FullModeSpinsThroughEveryTurn) {
  Transform* t = Make();
  Tween::Rotate(t, 720, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Run(0.25f);
  // A quarter of 720 is 180. At 0.75 s the angle is 540, which is 180 again after one whole turn.
  EXPECT_NEAR(t->rotation(), 180, 1e-3f);
  Run(0.5f);
  EXPECT_NEAR(t->rotation(), 180, 1e-3f);  // the second turn
}

TEST_F(TweenTest, YoyoPlaysBackwardsAndEndsWhereItStarted) {
  // The locked-level shake: to 0.9 and back, two plays.
  Transform* t = Make();
  int completed = 0;
  Tween::Scale(t, 0.9f, 1).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
  Run(0.75f);
  // At 1.25 s the way back stands at loop time 0.75 again, so the scale is once more 1 - 0.1 *
  // 0.9375 = 0.90625. Easing the return as a fresh tween would give 0.94375 instead.
  const float forwardAt75 = t->localScale().x;
  Run(0.25f);
  EXPECT_FLOAT_EQ(t->localScale().x, 0.9f);
  Run(0.25f);
  // Backwards in time: 0.25 s into the way back shows what 0.75 s in did.
  EXPECT_FLOAT_EQ(t->localScale().x, forwardAt75);
  EXPECT_EQ(completed, 0);
  Run(0.75f);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RestartLoopsJumpBackAndReportEachLoop) {
  Transform* t = Make();
  int steps = 0, completed = 0;
  Tween::MoveX(t, 10, 1)
      .SetEase(Ease::Linear)
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] {
        ++completed;
        EXPECT_EQ(steps, 3);  // the last step reports before completion
      });
  Run(1.5f);
  EXPECT_FLOAT_EQ(t->position().x, 5);
  EXPECT_EQ(steps, 1);
  // Time goes from 1.5 to 2.75 s in one step. That crosses the loop end at 2 s, which must still
  // be reported, and leaves the third loop at 0.75, so x is 7.5.
  Frames(1, 1.25f);  // one long frame crosses a loop end
  EXPECT_FLOAT_EQ(t->position().x, 7.5f);
  EXPECT_EQ(steps, 2);
  Run(1);
  // The last loop does not jump back: x stays at the end value although the time run is past 3 s.
  EXPECT_EQ(t->position().x, 10.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
  Transform* t = Make();
  int steps = 0, completed = 0;
  Tween tween = Tween::MoveX(t, 10, 1)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnStepComplete([&] { ++steps; })
                    .OnComplete([&] { ++completed; });
  // Loop ends fall on whole seconds, so 100.5 s contain 100 of them and leave the tween in the
  // middle of a loop.
  Run(100.5f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(steps, 100);
  // A plain kill leaves the value where it is, neither finishing nor rewinding, and does not count
  // as completion.
  tween.Kill();
  const float x = t->position().x;
  Run(3);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(t->position().x, x);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, DelayLeavesTheTargetAloneAndReadsTheStartWhenItEnds) {
  Transform* t = Make({2, 0, 0});
  Tween::MoveX(t, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_EQ(t->position().x, 2.0f);
  t->SetPosition({6, 0, 0});  // moved by someone else during the delay
  // The delay ends exactly with this frame. The start value is read now, so the tween begins at 6
  // and x has not moved yet.
  Run(0.25f);
  EXPECT_EQ(t->position().x, 6.0f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(t->position().x, 8);  // halfway from 6, not from 2
}

TEST_F(TweenTest, TimeLeftOverFromTheDelayCountsTowardsTheTween) {
  Transform* t = Make();
  Tween::MoveX(t, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  // One frame covers the whole delay and 0.25 s more. That rest is a quarter of the linear move,
  // so x is 2.5 and not 0.
  Frames(1, 0.75f);
  EXPECT_FLOAT_EQ(t->position().x, 2.5f);
}

TEST_F(TweenTest, PausedGameStopsGameTimeTweensButNotRealTimeOnes) {
  Transform* game = Make({}, "game");
  Transform* menu = Make({}, "menu");
  int calls = 0;
  Tween::MoveX(game, 10, 1);
  // With SetUpdate(true) the tween follows real time, so a time scale of 0 does not hold it.
  Tween::MoveX(menu, 10, 1).SetUpdate(true);
  Tween::DelayedCall(0.5f, [&] { ++calls; });
  Time::SetTimeScale(0);
  Run(2);
  EXPECT_EQ(game->position().x, 0.0f);
  EXPECT_EQ(menu->position().x, 10.0f);
  EXPECT_EQ(calls, 0);
  Time::SetTimeScale(1);
  // The game tweens get a full second here. The two paused seconds are not made up, and none of
  // the earlier progress is missing, since there was none.
  Run(1);
  EXPECT_EQ(game->position().x, 10.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, HalfTimeScaleHalvesTheSpeed) {
  Transform* t = Make();
  Tween::MoveX(t, 10, 1).SetEase(Ease::Linear);
  Time::SetTimeScale(0.5f);
  // One second of frames at half scale is 0.5 s of game time, half of the linear move.
  Run(1);
  EXPECT_FLOAT_EQ(t->position().x, 5);
}

struct Gauge {
  float level = 0;
  Vector2 offset{0, 0};
  Vector3 point{0, 0, 0};
  Color tint{1, 1, 1, 1};
};

TEST_F(TweenTest, ValuesGoThroughTheirGetterAndSetter) {
  Gauge g;
  g.level = 2;
  g.offset = {-4, 1};
  int writes = 0;
  // No start value is passed: it comes from the getter, so level runs from 2 to 6 and stands at 4
  // halfway. The lambdas refer to g, which must outlive the tween.
  Tween::To<float>([&] { return g.level; },
                   [&](float v) {
                     g.level = v;
                     ++writes;
                   },
                   6, 1)
      .SetEase(Ease::Linear);
  Tween::To<Vector2>([&] { return g.offset; }, [&](Vector2 v) { g.offset = v; }, {4, 1}, 1)
      .SetEase(Ease::Linear);
  Tween::To<Vector3>([&] { return g.point; }, [&](Vector3 v) { g.point = v; }, {0, 0, 8}, 1)
      .SetEase(Ease::Linear);
  Tween::To<Color>([&] { return g.tint; }, [&](Color c) { g.tint = c; }, {1, 0, 1, 0}, 1)
      .SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_FLOAT_EQ(g.level, 4);
  EXPECT_EQ(g.offset, Vector2(0, 1));
  EXPECT_EQ(g.point, Vector3(0, 0, 4));
  EXPECT_FLOAT_EQ(g.tint.g, 0.5f);
  EXPECT_FLOAT_EQ(g.tint.a, 0.5f);
  EXPECT_FLOAT_EQ(g.tint.r, 1);
  Run(0.5f);
  EXPECT_EQ(g.level, 6.0f);
  EXPECT_EQ(g.offset, Vector2(4, 1));
  EXPECT_EQ(g.tint, Color(1, 0, 1, 0));
  // Two runs of 0.5 s are four frames, so there is one write a frame and the final frame does not
  // write the end value twice.
  EXPECT_EQ(writes, 4);
}

TEST_F(TweenTest, BackCurveOvershootsItsTarget) {
  float v = 0;
  float highest = 0;
  Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 1)
      .SetEase(Ease::OutBack)
      .OnUpdate([&] { highest = std::max(highest, v); });
  // Short frames are needed to catch the overshoot, which comes before the end. The eased share
  // must be allowed past 1 on the way and still finish on exactly 1.
  Frames(20, 0.05f);
  EXPECT_GT(highest, 1.05f);
  EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, DelayedCallRepeatsWithLoopsThenCompletes) {
  // The aircraft's attack run: a shot per loop, then the run is over.
  std::vector<std::string> log;
  // The call runs at the end of each loop, at 0.5, 1 and 1.5 s. The completion follows the third
  // shot in the same frame.
  Tween::DelayedCall(0.5f, [&] { log.push_back("fire@" + std::to_string(Time::time())); })
      .SetLoops(3)
      .OnComplete([&] { log.push_back("done"); });
  Run(0.25f);
  EXPECT_TRUE(log.empty());
  Run(2);
  const std::vector<std::string> expected = {"fire@" + std::to_string(0.5f),
                                             "fire@" + std::to_string(1.0f),
                                             "fire@" + std::to_string(1.5f), "done"};
  EXPECT_EQ(log, expected);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsCallbacksOnce) {
  Transform* t = Make();
  int calls = 0, completed = 0;
  Tween move = Tween::MoveX(t, 10, 1).OnComplete([&] { ++completed; });
  Tween call = Tween::DelayedCall(5, [&] { ++calls; }).OnComplete([&] { ++completed; });
  Run(0.25f);
  move.Kill(true);
  // Completing a delayed call runs the call itself and then its completion, although its 5 s are
  // far from over. The repeated kill of move below finds a finished tween and adds nothing, so two
  // completions remain.
  call.Kill(true);
  move.Kill(true);
  EXPECT_EQ(t->position().x, 10.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completed, 2);
  // Six more seconds pass the point where the delayed call was due, so a timer left running would
  // show up in the counts.
  Run(6);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, KillBeforeTheFirstUpdateStillReachesTheEnd) {
  Transform* t = Make({3, 0, 0});
  // The tween is still in its delay and has not been updated once, so the completing kill has to
  // write the end value without any earlier frame.
  Tween::MoveX(t, 10, 1).SetDelay(2).Kill(true);
  EXPECT_EQ(t->position().x, 10.0f);
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayedAgain) {
  Transform* t = Make();
  Tween tween = Tween::MoveX(t, 10, 1).SetEase(Ease::Linear);
  Run(0.25f);
  tween.Pause();
  // The paused second does not count. The 0.25 s before it and the 0.75 s after it add up to the
  // full duration.
  Run(1);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_FLOAT_EQ(t->position().x, 2.5f);
  tween.Play();
  EXPECT_TRUE(tween.IsPlaying());
  Run(0.75f);
  EXPECT_EQ(t->position().x, 10.0f);
}

TEST_F(TweenTest, MissingTransformGivesAnEmptyHandle) {
  // No tween is created for a null transform, and the setters can still be chained on the empty
  // handle, so callers need no check of their own.
  Tween tween = Tween::Move(nullptr, {1, 1, 0}, 1).SetEase(Ease::Linear).OnComplete([] {});
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
}  // namespace bv::test
