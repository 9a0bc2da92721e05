/*
 * Checks how transforms combine position, rotation and scale down a parent chain, and that world
 * values stay right after changes higher up. A separate test covers the random generator, whose
 * state is global and is therefore seeded first.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "support/EngineFixture.h"

namespace bv::test {
namespace {

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, RotationIsReportedInZeroTo360) {
  auto* t = GameObject::Create("t")->transform();
  // Differences are compared plainly, not around the circle: a result just under 360 would fail
  // where 0 is expected.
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
  // Passing false keeps the child's local values; its world values then come from the parent.
  c->SetParent(p, false);
  p->SetPosition({10, 0});
  p->SetRotation(90);
  p->SetLocalScale({2, 2, 1});
  c->SetLocalPosition({1, 0});
  c->SetLocalRotation(10);
  // Local (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by the parent's
  // (10, 0) to (10, 2). The rotations add up: 90 + 10.
  EXPECT_NEAR(c->position().x, 10, 1e-4);
  EXPECT_NEAR(c->position().y, 2, 1e-4);
  EXPECT_NEAR(c->rotation(), 100, 1e-3);
  // Setting a world position must undo the parent's turn and scale to find the local one.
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
  // Without the second argument the world placement is kept, so the local values have to change:
  // the local rotation becomes 45 - 30 = 15.
  c->SetParent(p);
  EXPECT_NEAR(c->position().x, 1, 1e-4);
  EXPECT_NEAR(c->position().y, 2, 1e-4);
  EXPECT_NEAR(c->rotation(), 45, 1e-3);
  EXPECT_EQ(p->Find("c"), c);
}

// World values are kept between reads; every change above a transform must still reach it,
// however often its world values were read in between.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
  auto* top = GameObject::Create("top")->transform();
  auto* mid = GameObject::Create("mid")->transform();
  auto* leaf = GameObject::Create("leaf")->transform();
  auto* other = GameObject::Create("other")->transform();
  mid->SetParent(top, false);
  leaf->SetParent(mid, false);
  leaf->SetLocalPosition({1, 0});
  other->SetPosition({0, 100});
  struct Step {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and get the transforms as
    // arguments.
    void (*apply)(Transform* top, Transform* mid, Transform* leaf, Transform* other);
    Vector2 expect;
  };
  // The steps build on one another, so their order matters. After the first three, leaf is at 5 +
  // 0 across and 2 * 1 up; under the new parent the scale of 2 no longer applies, which gives 100
  // + 1.
  const Step steps[] = {
      {"top moves",
       [](Transform* t, Transform*, Transform*, Transform*) {
         t->SetPosition({5, 0});
       },
       {6, 0}},
      {"mid turns",
       [](Transform*, Transform* m, Transform*, Transform*) { m->SetLocalRotation(90); },
       {5, 1}},
      {"top grows",
       [](Transform* t, Transform*, Transform*, Transform*) {
         t->SetLocalScale({2, 2, 1});
       },
       {5, 2}},
      {"mid moves to another parent",
       [](Transform*, Transform* m, Transform*, Transform* o) { m->SetParent(o, false); },
       {0, 101}},
      {"the new parent moves",
       [](Transform*, Transform*, Transform*, Transform* o) {
         o->SetPosition({3, 100});
       },
       {3, 101}},
      {"the old parent moves (no effect)",
       [](Transform* t, Transform*, Transform*, Transform*) {
         t->SetPosition({-50, 0});
       },
       {3, 101}},
      {"leaf itself moves",
       [](Transform*, Transform*, Transform* l, Transform*) {
         l->SetLocalPosition({2, 0});
       },
       {3, 102}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Read first, so the values are kept from before the change.
    (void)leaf->position();
    (void)mid->TransformPoint({0, 0});
    s.apply(top, mid, leaf, other);
    EXPECT_NEAR(leaf->position().x, s.expect.x, 1e-4);
    EXPECT_NEAR(leaf->position().y, s.expect.y, 1e-4);
    // The local origin must land on the world position, which checks point conversion as well as
    // position().
    Vector2 p = leaf->TransformPoint({0, 0});
    EXPECT_NEAR(p.x, s.expect.x, 1e-4);
    EXPECT_NEAR(p.y, s.expect.y, 1e-4);
  }
}

// The float range may return both of its ends, while the int range leaves out its upper one:
// Range(0, 3) gives 0, 1 or 2.
TEST(RandomTest, RangesAndSeeds) {
  Random::InitState(42);
  float first = Random::value();
  Random::InitState(42);
  // Exact equality is intended: the same seed must repeat the same sequence.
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
  // An empty or reversed int range returns its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

}  // namespace
}  // namespace bv::test
