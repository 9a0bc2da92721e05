/*
 * Spawns effect prefabs in a freshly reset engine, steps frames by hand, and checks how they look,
 * when they vanish and how a blast moves a body. The fixture redirects the log for the length of a
 * test, so a warning raised while loading or playing an effect ends up in a list that the tests
 * expect to be empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bv {
namespace {

// The battle's effect templates as the game spawns them, with every warning they raise.
class EffectTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Random::InitState(1);
    ContentLibrary::Install();
    // The sink captures this, so TearDown has to put the previous one back before the fixture is
    // destroyed.
    previous =
        Log::SetSink([this](LogLevel level, const std::string& category, const std::string& text) {
          if (level >= LogLevel::Warning) warnings.push_back(category + ": " + text);
        });
  }
  void TearDown() override {
    Log::SetSink(previous);
    Engine::Reset();
  }
  static void Seconds(float s) {
    // Runs whole frames until s is reached, so the time played can overshoot by up to about a
    // frame.
    for (float t = 0; t < s; t += 1.0f / 60.0f) Engine::Frame(1.0f / 60.0f);
  }
  static float MaxAlpha(GameObject* root) {
    // Stays 0 when no renderer is drawn, so an invisible effect fails the brightness check.
    float a = 0;
    for (SpriteRenderer* r : root->GetComponentsInChildren<SpriteRenderer>())
      if (r->IsDrawn()) a = std::max(a, r->color.a);
    return a;
  }

  std::vector<std::string> warnings;
  Log::Sink previous;
};

struct Burst {
  const char* name;
  bool upright;   // smoke rises whatever heading it was spawned with
  float seconds;  // gone by then
};

class EffectBurstTest : public EffectTemplatesTest, public ::testing::WithParamInterface<Burst> {};

TEST_P(EffectBurstTest, PlaysThenRemovesItself) {
  Burst b = GetParam();
  GameObject* fx = Instantiate(Prefab(std::string("effects/") + b.name), Vector3(2, 1, 0), 250);
  ASSERT_NE(fx, nullptr);
  // The effect destroys itself during the later frames, which leaves fx dangling. The Ref turns
  // false instead and can still be tested.
  Ref<GameObject> alive = fx;
  Seconds(0.1f);
  ASSERT_TRUE(alive);
  EXPECT_GT(MaxAlpha(fx), 0.3f);
  EXPECT_NEAR(fx->transform()->rotation(), b.upright ? 0.0f : 250.0f, 1e-3f);
  // Counts on from the 0.1 s already played, so Impact has about 1.2 s in all to disappear.
  Seconds(b.seconds);
  EXPECT_FALSE(alive);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectBurstTest,
                         ::testing::Values(Burst{"Impact", true, 1.1f}, Burst{"Dust", true, 1.1f},
                                           Burst{"MuzzleFlash", false, 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectTemplatesTest, ExplosionPushesNearbyBodiesAwayWithoutFlinging) {
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition(Vector2{0.8f, 0});
  auto* body = crate->AddComponent<Rigidbody2D>();
  // With gravity off, the speed measured at the end comes from the blast.
  body->SetGravityScale(0);
  crate->AddComponent<CircleCollider2D>()->SetRadius(0.25f);

  GameObject* blast = Instantiate(Prefab("effects/Explosion"), Vector3(0, 0, 0), 0);
  ASSERT_NE(blast, nullptr);
  auto* trigger = blast->GetComponent<CircleCollider2D>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger());
  EXPECT_TRUE(trigger->usedByEffector());
  ASSERT_NE(blast->GetComponent<PointEffector2D>(), nullptr);
  bool controlled = false;
  for (const auto& c : blast->components()) controlled |= c->TypeName() == "ExplosionController";
  EXPECT_TRUE(controlled);
  // Gone 0.05 s after it was made, as a shell's blast is.
  Destroy(blast, 0.05f);
  for (int i = 0; i < 10; ++i) Engine::Frame(Time::fixedDeltaTime());
  Vector2 v = body->velocity();
  // The crate starts straight to the right of the blast, so the push must be along +x with almost
  // nothing in y. The upper bound of 20 catches a body that is flung.
  EXPECT_GT(v.x, 1.0f);
  EXPECT_LT(v.magnitude(), 20.0f);
  EXPECT_NEAR(v.y, 0.0f, 0.2f);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
}  // namespace bv
