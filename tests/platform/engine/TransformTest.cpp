/*
 * Checks that transforms turn local placement into world placement and back, and that the random
 * source is repeatable and keeps to its ranges. The transform cases create their objects under the
 * engine fixture; the random case needs no engine and seeds the generator itself.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "support/EngineFixture.h"

namespace bv::test {
namespace {

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, RotationIsReportedInZeroTo360) {
  auto* t = GameObject::Create("t")->transform();
  struct Case {
    float set, expect;
  } cases[] = {{-5, 355}, {360, 0}, {725, 5}, {0, 0}, {-360, 0}};
  for (auto c : cases) {
    t->SetRotation(c.set);
    EXPECT_NEAR(t->rotation(), c.expect, 1e-3) << c.set;
    EXPECT_NEAR(t->localRotation(), c.expect, 1e-3) << c.set;
  }
}

TEST_F(TransformTest, ChildWorldValuesFollowParentRotationAndScale) {
  auto* p = GameObject::Create("p")->transform();
  auto* c = GameObject::Create("c")->transform();
  c->SetParent(p, false);
  p->SetPosition({10, 0});
  p->SetRotation(90);
  p->SetLocalScale({2, 2, 1});
  c->SetLocalPosition({1, 0});
  c->SetLocalRotation(10);
  // Scale applies first, then rotation, then the parent's position: local (1, 0) becomes (2, 0),
  // turns by 90 degrees to (0, 2) and lands at (10, 2).
  EXPECT_NEAR(c->position().x, 10, 1e-4);
  EXPECT_NEAR(c->position().y, 2, 1e-4);
  EXPECT_NEAR(c->rotation(), 100, 1e-3);
  c->SetPosition({0, 0});
  EXPECT_NEAR(c->position().x, 0, 1e-4);
  EXPECT_NEAR(c->position().y, 0, 1e-4);
  EXPECT_NEAR(c->InverseTransformPoint(c->TransformPoint({3, 4})).y, 4, 1e-4);
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacement) {
  auto* p = GameObject::Create("p")->transform();
  p->SetPosition({5, 5});
  p->SetRotation(30);
  auto* c = GameObject::Create("c")->transform();
  c->SetPosition({1, 2});
  c->SetRotation(45);
  // Without the false passed in the test above, SetParent keeps the world placement and works out
  // new local values.
  c->SetParent(p);
  EXPECT_NEAR(c->position().x, 1, 1e-4);
  EXPECT_NEAR(c->position().y, 2, 1e-4);
  EXPECT_NEAR(c->rotation(), 45, 1e-3);
  EXPECT_EQ(p->Find("c"), c);
}

TEST(RandomTest, RangesAndSeeds) {
  Random::InitState(42);
  float first = Random::value();
  Random::InitState(42);
  EXPECT_EQ(Random::value(), first);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    int k = Random::Range(0, 3);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 3);
    sawLow |= k == 0;
  }
  EXPECT_TRUE(sawLow);
  // An empty or reversed integer range gives back its first argument, although the upper bound is
  // otherwise excluded.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

}  // namespace
}  // namespace bv::test
