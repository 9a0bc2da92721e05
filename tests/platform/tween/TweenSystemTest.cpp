/*
 * Checks the lifetime rules of running tweens: what ends them early, what their callbacks may do
 * to themselves and to others, and how handles behave once their tween is gone. The tests start
 * tweens, step frames with Run, and compare positions and handle states with callback counters.
 * Many callbacks capture test locals by reference, so those locals must outlive the last frame
 * that can call them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/TweenSystem.h"

namespace bv::test {
namespace {

class Owner : public Behaviour {};

// Starts one move from its first Update.
class Mover : public Behaviour {
 public:
  bool started = false;
  void Update() override {
    // Without this guard each later Update would start one more move to 10, and the halfway
    // reading would no longer come from a single linear tween.
    if (started) return;
    started = true;
    Tween::MoveX(transform(), 10, 0.5f).SetEase(Ease::Linear);
  }
};

// A tween whose callbacks only leave a trace.
struct Traced {
  int updates = 0, steps = 0, completed = 0;
  // The lambdas keep a pointer to this object, so it must stay in place as long as the tween can
  // still run. The handle is returned so that calls can go on being chained.
  Tween Watch(Tween t) {
    return t.OnUpdate([this] { ++updates; }).OnStepComplete([this] { ++steps; }).OnComplete([this] {
      ++completed;
    });
  }
  int Calls() const { return updates + steps + completed; }
};

using TweenSystemTest = TweenFixture;

TEST_F(TweenSystemTest, DestroyedTargetKillsItsTweenWithoutCallbacks) {
  Transform* t = Make();
  Traced trace;
  Tween tween = trace.Watch(Tween::MoveX(t, 10, 1));
  Run(0.5f);
  // The total is stored instead of expecting zero, because the two frames already run may have
  // counted updates. Destruction itself must add no call of any kind.
  const int before = trace.Calls();
  Destroy(t->gameObject());
  Run(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(trace.Calls(), before);
  EXPECT_EQ(trace.completed, 0);
}

TEST_F(TweenSystemTest, TargetMarkedForDestructionGetsNoCompletion) {
  // Destroyed in the frame the tween would have ended: the object is still there during the
  // tween update, but it is on its way out.
  Transform* t = Make();
  Traced trace;
  trace.Watch(Tween::MoveX(t, 10, 0.25f));
  Destroy(t->gameObject());
  Run(0.25f);
  EXPECT_EQ(trace.Calls(), 0);
}

TEST_F(TweenSystemTest, ValueTweenDiesWithTheComponentItReachesInto) {
  GameObject* go = GameObject::Create("gauge");
  auto* owner = go->AddComponent<Owner>();
  float level = 0;
  Traced trace;
  // Getter and setter touch only a local variable, so nothing but the owner argument ties this
  // tween to the component.
  Tween tween = trace.Watch(Tween::To<float>(
      owner, [&] { return level; }, [&](float v) { level = v; }, 1, 1));
  Run(0.25f);
  Destroy(owner);
  Run(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(trace.completed, 0);
  EXPECT_LT(level, 1);
  EXPECT_NE(go->transform(), nullptr);  // the object itself lives on
}

TEST_F(TweenSystemTest, LinkedTweenDiesWithItsOwnerWhileTheTargetLives) {
  Transform* t = Make();
  auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
  Traced trace;
  Tween linked = trace.Watch(Tween::MoveX(t, 10, 1)).SetLink(owner);
  // This move acts as the control: it arrives at 10 after 1.25 s in all, which shows that the
  // target is still being driven while the linked x move has stopped short.
  Tween::MoveY(t, 10, 1);  // no link: runs on
  Run(0.25f);
  Destroy(owner->gameObject());
  Run(1);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(trace.completed, 0);
  EXPECT_EQ(t->position().y, 10.0f);
  EXPECT_LT(t->position().x, 10.0f);
}

TEST_F(TweenSystemTest, KillTweensOfFindsTheTargetOrItsSceneObject) {
  Transform* a = Make({}, "a");
  Transform* b = Make({}, "b");
  Tween::MoveX(a, 10, 1);
  Tween::Scale(a, 2, 1);
  Tween bMove = Tween::MoveX(b, 10, 1);
  // The move and the scale both have a as their target, so two are killed. The second call finds
  // none left, and the tween on b is not counted.
  EXPECT_EQ(Tween::KillTweensOf(a), 2);
  EXPECT_EQ(Tween::KillTweensOf(a), 0);
  EXPECT_TRUE(bMove.IsActive());
  // The tween was started on the Transform, yet passing the object that holds it finds it too.
  EXPECT_EQ(Tween::KillTweensOf(b->gameObject()), 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
  Run(1);
  EXPECT_EQ(a->position().x, 0.0f);
}

TEST_F(TweenSystemTest, TweenMayKillItselfFromAnyOfItsCallbacks) {
  Transform* t = Make();
  // The handle is declared empty first so that the lambda can refer to it. It is filled before any
  // frame runs, so the callback kills the real tween, at 0.5 s when the linear move reaches 5.
  Tween self;
  int completed = 0;
  self = Tween::MoveX(t, 10, 1).SetEase(Ease::Linear).OnUpdate([&] {
    if (t->position().x >= 5) self.Kill();
  });
  self.OnComplete([&] { ++completed; });
  Run(2);
  EXPECT_FLOAT_EQ(t->position().x, 5);
  EXPECT_EQ(completed, 0);

  // From its own completion, plain and completing kills do nothing more.
  int again = 0;
  Tween done;
  done = Tween::MoveX(t, 0, 0.5f).OnComplete([&] {
    ++again;
    // The tween is already finishing here. If either kill ran the completion again, this callback
    // would re-enter itself and the count would pass 1.
    done.Kill();
    done.Kill(true);
  });
  Run(1);
  EXPECT_EQ(again, 1);
  EXPECT_EQ(t->position().x, 0.0f);
}

TEST_F(TweenSystemTest, KillingAnotherTweenFromACallbackStopsItThisFrame) {
  Transform* t = Make();
  Traced later;
  Tween victim;
  // Both end in the same frame; the first one's completion kills the second first.
  Tween::MoveY(t, 5, 0.5f).OnComplete([&] { victim.Kill(); });
  victim = later.Watch(Tween::MoveX(t, 10, 0.5f));
  Run(0.25f);
  // Both tweens end in the next frame. An equal total afterwards means the victim got not even an
  // update call in the frame that killed it.
  const int before = later.Calls();
  Run(1);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(later.Calls(), before);
  EXPECT_EQ(later.completed, 0);
}

TEST_F(TweenSystemTest, KillingEverythingFromACallbackIsSafe) {
  Transform* t = Make();
  Traced others;
  // The call is made first and falls due in the same frame as the five moves below, so KillAll
  // runs in the middle of the tween update and also hits the tween that is calling it.
  Tween::DelayedCall(0.25f, [] { Tween::KillAll(); });
  for (int i = 0; i < 5; ++i) others.Watch(Tween::MoveX(t, 10.0f + i, 0.25f));
  Run(1);
  EXPECT_EQ(others.completed, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSystemTest, CompletingAnotherFromACallbackRunsItsCompletionOnce) {
  Transform* t = Make();
  Traced other;
  Tween target = other.Watch(Tween::MoveX(t, 10, 1));
  // At 0.25 s this jumps x to 10 and runs the completion. The remaining 1.75 s pass the tween's
  // normal end and must not run it a second time.
  Tween::DelayedCall(0.25f, [&] { target.Kill(true); });
  Run(2);
  EXPECT_EQ(t->position().x, 10.0f);
  EXPECT_EQ(other.completed, 1);
}

TEST_F(TweenSystemTest, TweenMadeInACallbackStartsWithTheNextUpdate) {
  Transform* t = Make();
  Tween follow;
  // The move is made during the tween update at 0.25 s. That same update must not advance it, so x
  // is still 0; the next quarter second is half of its 0.5 s and gives 5.
  Tween::DelayedCall(0.25f, [&] { follow = Tween::MoveX(t, 10, 0.5f).SetEase(Ease::Linear); });
  Run(0.25f);
  ASSERT_TRUE(follow.IsActive());
  EXPECT_EQ(t->position().x, 0.0f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(t->position().x, 5);
}

TEST_F(TweenSystemTest, TweenMadeInUpdateFirstMovesInTheNextFrame) {
  // Its time starts when it was made, so the frame that made it does not count.
  auto* mover = GameObject::Create("mover")->AddComponent<Mover>();
  Run(0.25f);
  ASSERT_TRUE(mover->started);
  EXPECT_EQ(mover->transform()->position().x, 0.0f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(mover->transform()->position().x, 5);
}

TEST_F(TweenSystemTest, DelayedCallMayScheduleItselfAgain) {
  int calls = 0;
  // The lambda names itself through a std::function captured by reference, so tick must outlive
  // the last scheduled call. Calls fall at 0.5, 1, 1.5 and 2 s, then the count stops the chain.
  std::function<void()> tick = [&] {
    if (++calls < 4) Tween::DelayedCall(0.5f, tick);
  };
  Tween::DelayedCall(0.5f, tick);
  Run(1);
  EXPECT_EQ(calls, 2);
  Run(5);
  EXPECT_EQ(calls, 4);
}

TEST_F(TweenSystemTest, LaterTweenWinsOnTheSameTargetAfterSlotsAreReused) {
  Transform* t = Make();
  // Two finished tweens leave their slots free, in an order the next ones must not inherit.
  Tween::MoveX(t, 1, 0.25f);
  Tween::MoveX(t, 1, 0.25f);
  Run(0.25f);
  // Both moves write x in the same frames, so whichever is applied last decides the result. The
  // order must follow creation, not slot number, for 7 to win over 3.
  Tween::MoveX(t, 3, 0.5f);
  Tween::MoveX(t, 7, 0.5f);
  Run(0.5f);
  EXPECT_EQ(t->position().x, 7.0f);
}

TEST_F(TweenSystemTest, StaleHandleLeavesTheTweenInItsSlotAlone) {
  Transform* t = Make();
  Tween old = Tween::MoveX(t, 1, 0.25f);
  Run(0.25f);
  ASSERT_FALSE(old.IsActive());
  Tween fresh = Tween::MoveX(t, 9, 0.5f);  // reuses the freed slot
  // The index is the same for both, so the slot number alone cannot tell the old handle from the
  // new one.
  EXPECT_EQ(fresh.Id().index, old.Id().index);
  // Any of these calls reaching the fresh tween would show below: the delay would keep x away from
  // 9, and the pause would turn IsPlaying off.
  old.SetDelay(10).SetLoops(-1).Pause();
  old.Kill();
  EXPECT_TRUE(fresh.IsPlaying());
  Run(0.5f);
  EXPECT_EQ(t->position().x, 9.0f);
}

TEST_F(TweenSystemTest, EmptyHandleDoesNothing) {
  Tween none;
  // On a live tween Kill(true) runs the completion, so FAIL would fire if the empty handle had
  // passed the callback on to anything.
  none.SetEase(Ease::Linear).SetDelay(1).OnComplete([] { FAIL(); }).Kill(true);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_EQ(none.Duration(), 0.0f);
}

TEST_F(TweenSystemTest, EngineResetDropsEveryTween) {
  Transform* t = Make();
  Traced trace;
  Tween a = trace.Watch(Tween::MoveX(t, 10, 1));
  // One tween runs on game time and this one on real time, so the reset has to clear both kinds.
  Tween b = trace.Watch(Tween::DelayedCall(0.5f, [] {}).SetUpdate(true));
  Engine::Reset();
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  Run(2);
  EXPECT_EQ(trace.Calls(), 0);
}

}  // namespace
}  // namespace bv::test
