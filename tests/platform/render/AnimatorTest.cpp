/*
 * Steps the engine in fixed 0.1 s frames and compares what Animator wrote into a SpriteRenderer
 * and a Transform with values worked out by hand. The fixture builds one object with three states;
 * tests start a state or set a parameter, let time pass, then read the result. The curves and keys
 * of AnimatedProperty are checked on their own, without an engine. The last test builds the object
 * from JSON instead, to show that the same setup can come from data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "OffscreenFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSerializer.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace bv {
namespace {

AnimatorState State(const char* name, float duration, bool loop,
                    std::vector<AnimatedProperty> properties, const char* next = "") {
  AnimatorState s;
  s.name = name;
  s.duration = duration;
  s.loop = loop;
  s.properties = std::move(properties);
  s.next = next;
  return s;
}

AnimatedProperty Prop(const char* property, float from, float to, const char* path = "") {
  AnimatedProperty p;
  p.property = property;
  p.from = from;
  p.to = to;
  p.path = path;
  return p;
}

// Frames of 0.1 s: ten make a second.
class AnimatorTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    object = GameObject::Create("tank");
    sprite = object->AddComponent<SpriteRenderer>();
    animator = object->AddComponent<Animator>();
    animator->states = {
        State("Destroy", 1, false, {Prop("alpha", 1, 0), Prop("scale", 1, 0.5f)}),
        State("testSlider", 1, true, {Prop("fillAmount", 0, 1)}),
        State("Blink", 0.5f, false, {Prop("alpha", 0, 1)}, "testSlider"),
    };
    Frames(1, 0.1f);  // Start runs
  }
  // Rounding keeps a quotient that lands just under a whole number from losing a frame:
  // Seconds(0.5f) is 5 frames.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / 0.1f)), 0.1f); }

  GameObject* object = nullptr;
  SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DestroyStateFadesAndShrinksThenHolds) {
  // The unequal scale shows that "scale" multiplies what the object had: halfway from 1 to 0.5 is
  // 0.75, so x becomes 1.5 and y 3.
  object->transform()->SetLocalScale({2, 4, 1});
  animator->Play("Destroy", -1, 0);
  EXPECT_FLOAT_EQ(sprite->color.a, 1);  // the first values apply at once
  Seconds(0.5f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(object->transform()->localScale().x, 2 * 0.75f, 1e-4f);
  EXPECT_NEAR(object->transform()->localScale().y, 4 * 0.75f, 1e-4f);
  EXPECT_FALSE(animator->finished());
  // Now 1.2 s have passed in a 1 s state. Without loop it stays the current state, its time stops
  // at 1 and its end values hold, so x is 2 * 0.5 = 1.
  Seconds(0.7f);
  EXPECT_TRUE(animator->finished());
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  EXPECT_NEAR(object->transform()->localScale().x, 1, 1e-4f);
  EXPECT_TRUE(animator->IsInState("Destroy"));
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
}

TEST_F(AnimatorTest, LoopingSliderWrapsAndCountsLoops) {
  animator->Play("testSlider");
  // Thirteen frames in a 1 s loop: normalizedTime keeps the whole loops (1.3), while the value
  // uses only the fraction (0.3).
  Seconds(1.3f);
  EXPECT_NEAR(sprite->fillAmount, 0.3f, 1e-3f);
  EXPECT_NEAR(animator->normalizedTime(), 1.3f, 1e-3f);
  EXPECT_FALSE(animator->finished());
}

TEST_F(AnimatorTest, PlayStartsAtTheGivenTimeAndKeepsARunningState) {
  // The third argument is a share of the duration. The state lasts 1 s, so starting at 0.5 and
  // running for 0.2 s gives 0.7.
  animator->Play("testSlider", 0, 0.5f);
  EXPECT_NEAR(sprite->fillAmount, 0.5f, 1e-4f);
  Seconds(0.2f);
  animator->Play("testSlider");  // already playing: goes on
  EXPECT_NEAR(sprite->fillAmount, 0.7f, 1e-3f);
  animator->Play("testSlider", -1, 0);  // explicit time: restarts
  EXPECT_NEAR(sprite->fillAmount, 0, 1e-4f);

  LogCapture log;
  // An unknown name is logged and leaves the running state alone.
  animator->Play("Missing");
  EXPECT_TRUE(animator->IsInState("testSlider"));
  EXPECT_TRUE(log.Has("no state \"Missing\""));
}

TEST_F(AnimatorTest, SpeedPauseAndUnscaledTime) {
  animator->speed = 2;
  animator->Play("testSlider", -1, 0);
  // 0.2 s at double speed moves the 1 s state by 0.4.
  Seconds(0.2f);
  EXPECT_NEAR(sprite->fillAmount, 0.4f, 1e-3f);

  // A disabled animator keeps its value, and switching it on again must not restart the state: the
  // later checks go on from 0.4.
  animator->SetEnabled(false);
  Seconds(0.2f);
  EXPECT_NEAR(sprite->fillAmount, 0.4f, 1e-3f);
  animator->SetEnabled(true);

  animator->speed = 1;
  Time::SetTimeScale(0);
  Seconds(0.2f);
  EXPECT_NEAR(sprite->fillAmount, 0.4f, 1e-3f);
  animator->unscaledTime = true;  // a loading bar runs while the game is paused
  Seconds(0.2f);
  EXPECT_NEAR(sprite->fillAmount, 0.6f, 1e-3f);
  // The time scale is shared by the whole engine, so later tests would stand still without this.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, BooleanParametersDriveTransitions) {
  // This transition has no from, so it applies in whatever state the animator is, here none at
  // all. The second one leaves Destroy only, once the parameter is false again.
  AnimatorTransition dead;
  dead.to = "Destroy";
  dead.parameter = "dead";
  AnimatorTransition revived;
  revived.from = "Destroy";
  revived.to = "testSlider";
  revived.parameter = "dead";
  revived.value = false;
  animator->transitions = {dead, revived};
  // A parameter that was never set doesn't fire the first transition, so no state is entered.
  Seconds(0.2f);
  EXPECT_EQ(animator->currentState(), "");
  animator->SetBool("dead", true);
  EXPECT_TRUE(animator->GetBool("dead"));
  // The condition stays true for all three frames. If the transition could enter its own target
  // again, the time would fall back each frame and never reach 0.3.
  Seconds(0.3f);
  EXPECT_TRUE(animator->IsInState("Destroy"));
  EXPECT_NEAR(animator->normalizedTime(), 0.3f, 1e-3f);  // entered once, not every frame
  animator->SetBool("dead", false);
  Seconds(0.1f);
  EXPECT_TRUE(animator->IsInState("testSlider"));
}

TEST_F(AnimatorTest, FinishedStateMovesToNext) {
  animator->Play("Blink");
  // Blink lasts 0.5 s, so 0.6 s takes it past its end and into the state named by next.
  Seconds(0.6f);
  EXPECT_TRUE(animator->IsInState("testSlider"));
}

TEST_F(AnimatorTest, DefaultStatePlaysWhenEnabled) {
  animator->defaultState = "testSlider";
  // The animator was already enabled in SetUp, before it had this default state; only enabling it
  // anew makes it look.
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->IsInState("testSlider"));
}

TEST_F(AnimatorTest, ChildrenByPathAndUnknownTargetsWarn) {
  GameObject* bar = GameObject::Create("Bar");
  bar->transform()->SetParent(object->transform());
  GameObject* fill = GameObject::Create("Fill");
  fill->transform()->SetParent(bar->transform());
  fill->transform()->SetLocalPosition({1, 2, 0});
  SpriteRenderer* fillSprite = fill->AddComponent<SpriteRenderer>();
  // Paths are child names joined by slashes, starting below the animator's own object.
  animator->states.push_back(
      State("Grow", 1, false,
            {Prop("fillAmount", 0, 1, "Bar/Fill"), Prop("positionY", 0, 3, "Bar/Fill"),
             Prop("rotation", 0, 90, "Bar")}));
  animator->Play("Grow");
  Seconds(0.5f);
  EXPECT_NEAR(fillSprite->fillAmount, 0.5f, 1e-4f);
  // Position is added to where the child stood: halfway to 3 is 1.5, plus its own 2 makes 3.5. x
  // isn't animated and keeps its 1.
  EXPECT_NEAR(fill->transform()->localPosition().y, 3.5f, 1e-4f);
  EXPECT_NEAR(fill->transform()->localPosition().x, 1, 1e-4f);
  EXPECT_NEAR(bar->transform()->localRotation(), 45, 1e-3f);

  LogCapture log;
  animator->states.push_back(
      State("Broken", 1, false, {Prop("alpha", 0, 1, "Nope"), Prop("wobble", 0, 1)}));
  // One property has a missing child and the other an unknown name. Each gets a warning of its
  // own, so the first must not hide the second.
  animator->Play("Broken");
  Seconds(0.2f);
  EXPECT_TRUE(log.Has("no child \"Nope\""));
  EXPECT_TRUE(log.Has("animates \"wobble\""));
}

TEST(AnimatedProperty, CurvesAndKeys) {
  AnimatedProperty p;
  p.from = 2;
  p.to = 4;
  // From 2 to 4, easeIn at 0.5 has gone a quarter of the way (2.5) and easeOut three quarters
  // (3.5). step holds the start value until t reaches 1, and t outside 0 to 1 is clamped, so -1
  // gives 2 and 7 gives 4.
  struct Case {
    const char* curve;
    float t, value;
  } cases[] = {{"linear", 0.25f, 2.5f}, {"easeIn", 0.5f, 2.5f}, {"easeOut", 0.5f, 3.5f},
               {"easeInOut", 0.5f, 3},  {"step", 0.99f, 2},     {"step", 1, 4},
               {"linear", -1, 2},       {"linear", 7, 4}};
  for (const Case& c : cases) {
    p.curve = c.curve;
    EXPECT_NEAR(p.Evaluate(c.t), c.value, 1e-5f) << c.curve << " at " << c.t;
  }
  p.curve = "linear";
  // Keys replace from and to. 0.25 lies midway between the keys 1 and 3, giving 2; 0.75 lies
  // midway between 3 and 0, giving 1.5.
  p.keys = {{0, 1}, {0.5f, 3}, {1, 0}};
  EXPECT_NEAR(p.Evaluate(0.25f), 2, 1e-5f);
  EXPECT_NEAR(p.Evaluate(0.75f), 1.5f, 1e-5f);
  EXPECT_NEAR(p.Evaluate(1), 0, 1e-5f);
}

class AnimatorJson : public test::EngineFixture {};

TEST_F(AnimatorJson, StatesLoadFromJson) {
  auto json = nlohmann::json::parse(R"({
    "name": "LoadingBar",
    "components": [
      {"type": "SpriteRenderer", "shape": "box", "size": [4, 0.5], "color": "#20c020"},
      {"type": "Animator", "defaultState": "testSlider", "unscaledTime": true,
       "states": [{"name": "testSlider", "duration": 2, "loop": true,
                   "properties": [{"property": "fillAmount", "from": 0, "to": 1}]}],
       "transitions": [{"to": "testSlider", "parameter": "restart"}]}
    ]
  })");
  std::string error;
  GameObject* go = ObjectSerializer::Build(json, Engine::ActiveScene(), nullptr, "test", error);
  ASSERT_NE(go, nullptr) << error;
  Engine::ActivateTree(go);
  Animator* a = go->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->states.size(), 1u);
  EXPECT_EQ(a->transitions.size(), 1u);
  EXPECT_TRUE(a->IsInState("testSlider"));
  // Six frames are 0.6 s of a 2 s state, a fill of 0.3; the bounds also accept 0.25, one frame
  // less.
  Frames(6, 0.1f);
  float fill = go->GetComponent<SpriteRenderer>()->fillAmount;
  EXPECT_GT(fill, 0.2f);
  EXPECT_LT(fill, 0.35f);
}

}  // namespace
}  // namespace bv
