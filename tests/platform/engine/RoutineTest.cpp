/*
 * Checks coroutines and calls scheduled by method name against game time, real time and frames.
 * One behaviour has an endless routine for each kind of wait and a counter beside each, so a test
 * starts what it needs, steps a number of frames and reads the counters. The cases cover a stopped
 * time scale, destruction, deactivation and cancelling.
 */
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace bv::test {
namespace {

class Waiter : public Behaviour {
 public:
  int gameTicks = 0, realTicks = 0, frameTicks = 0, invokes = 0, firstPart = 0;
  // The line before the loop runs inside StartCoroutine, up to the first wait. That makes
  // firstPart 1 while gameTicks is still 0.
  Routine GameClock() {
    ++firstPart;
    while (true) {
      co_await WaitForSeconds(0.1f);
      ++gameTicks;
    }
  }
  Routine RealClock() {
    while (true) {
      co_await WaitForSecondsRealtime(0.1f);
      ++realTicks;
    }
  }
  // A routine of the behaviour, not to be confused with the fixture's Frames(n), which steps the
  // engine.
  Routine Frames() {
    while (true) {
      co_await NextFrame();
      ++frameTicks;
    }
  }
  void Tick() { ++invokes; }
};
// Invoke and InvokeRepeating take the method as a string, so Tick has to be registered under its
// name. An unregistered name is refused, as the last test shows.
BV_METHOD(Waiter, Tick);

class RoutineTest : public EngineFixture {};

TEST_F(RoutineTest, FirstPartRunsAtOnce) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->GameClock());
  EXPECT_EQ(w->firstPart, 1);
  EXPECT_EQ(w->gameTicks, 0);
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameTimeButNotRealTimeOrFrames) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->GameClock());
  w->StartCoroutine(w->RealClock());
  w->StartCoroutine(w->Frames());
  w->InvokeRepeating("Tick", 0.1f, 0.1f);
  // About one second at a 0.1 s interval gives 10 ticks; the tolerance of 1 allows for waits that
  // end on frame boundaries.
  Frames(61);  // a little over one second
  EXPECT_NEAR(w->gameTicks, 10, 1);
  EXPECT_NEAR(w->realTicks, 10, 1);
  EXPECT_NEAR(w->invokes, 10, 1);
  int game = w->gameTicks, real = w->realTicks, frames = w->frameTicks, inv = w->invokes;

  // With game time frozen the counts must match exactly. The 60 frames still add about 10
  // real-time ticks and one frame tick each.
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(w->gameTicks, game);
  EXPECT_EQ(w->invokes, inv);
  EXPECT_NEAR(w->realTicks, real + 10, 1);
  EXPECT_EQ(w->frameTicks, frames + 60);
}

TEST_F(RoutineTest, RoutinesAndScheduledCallsDieWithTheirBehaviour) {
  auto* go = GameObject::Create("w");
  auto* w = go->AddComponent<Waiter>();
  w->StartCoroutine(w->Frames());
  w->Invoke("Tick", 0.05f);
  Engine::Destroy(go);
  Frames(10);  // would crash or count on a dead object if they lived on
  SUCCEED();
}

// Two frames take about 0.033 s, so the call due at 0.05 s is still pending when the object is
// switched off. It must neither fire nor be lost during the 10 inactive frames, and fires once
// within the two frames after reactivation.
TEST_F(RoutineTest, DeactivationStopsRoutinesButScheduledCallsWaitForReactivation) {
  auto* go = GameObject::Create("w");
  auto* w = go->AddComponent<Waiter>();
  w->StartCoroutine(w->Frames());
  w->Invoke("Tick", 0.05f);
  Frames(2);
  int frames = w->frameTicks;
  go->SetActive(false);
  Frames(10);
  EXPECT_EQ(w->frameTicks, frames);
  EXPECT_EQ(w->invokes, 0);
  go->SetActive(true);
  Frames(2);
  EXPECT_EQ(w->frameTicks, frames);  // a stopped routine stays stopped
  EXPECT_EQ(w->invokes, 1);
}

// The routine is stopped through the id that StartCoroutine returned, the repeating call through
// its method name. Counters are read after both are cancelled, so any later change is a leftover
// call.
TEST_F(RoutineTest, CancelInvokeByNameAndStopCoroutine) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  RoutineId id = w->StartCoroutine(w->Frames());
  w->InvokeRepeating("Tick", 0, 0.02f);
  EXPECT_TRUE(w->IsInvoking("Tick"));
  Frames(3);
  w->CancelInvoke("Tick");
  w->StopCoroutine(id);
  EXPECT_FALSE(w->IsInvoking("Tick"));
  int inv = w->invokes, frames = w->frameTicks;
  Frames(5);
  EXPECT_EQ(w->invokes, inv);
  EXPECT_EQ(w->frameTicks, frames);
}

TEST_F(RoutineTest, UnknownMethodNameIsRefused) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->Invoke("NoSuchMethod", 0);
  EXPECT_FALSE(w->IsInvoking("NoSuchMethod"));
}

}  // namespace
}  // namespace bv::test
