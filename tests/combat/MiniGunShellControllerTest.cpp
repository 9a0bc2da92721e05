/*
 * Fires single machine-gun bullets at one box at a time and checks which effects they leave and
 * when they vanish. The effect prefabs are empty objects with distinct names, so counting names
 * tells which effect was spawned. What a bullet does depends on the tag of the box it meets, and a
 * separate set of tests covers the ground, the damage to a mine and a bullet that meets nothing.
 * The burst and the bullet are short-lived, so the number of frames run before each check matters.
 */
#include <string>

#include "combat/CombatFixture.h"
#include "combat/MineController.h"
#include "combat/MiniGunShellController.h"
#include "platform/engine/Time.h"

namespace combat_test {
namespace {

constexpr float kStep = 0.02f;

// Machine-gun bullets fired level at a box of each kind.
class MiniGunShellControllerTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    bv::Prefab::Register("test/Blood", {{"name", "Blood"}});
    bv::Prefab::Register("test/Flash", {{"name", "Flash"}});
    bv::Prefab::Register("test/Burst", {{"name", "Burst"}});
    // The bullet is a trigger, so it isn't stopped by the box itself; it ends only because its
    // controller destroys it.
    bv::Prefab::Register("test/Bullet",
                         {{"name", "Bullet"},
                          {"layer", "PlayerShell"},
                          {"components",
                           {{{"type", "Rigidbody2D"}, {"gravityScale", 0.0}, {"mass", 1}},
                            {{"type", "CircleCollider2D"}, {"isTrigger", true}, {"radius", 0.07}},
                            {{"type", "MiniGunShellController"},
                             {"explosionEffects", {"test/Flash"}},
                             {"miniExplosion", "test/Burst"},
                             {"StampTex", "hole"},
                             {"blood", {"test/Blood"}}}}}});
  }

  static bv::GameObject* Fire(bv::Vector2 at, bv::Vector2 velocity) {
    bv::GameObject* go = bv::Instantiate(bv::Prefab("test/Bullet"), bv::Vector3(at), 0);
    // With gravityScale 0 the shot stays level, and at speed 20 it covers 0.4 in each step.
    go->GetComponent<bv::Rigidbody2D>()->SetVelocity(velocity);
    return go;
  }
};

struct BulletCase {
  const char* tag;
  // Which of the three effects the tag must produce. The small burst is not listed because every
  // tag here gets it.
  bool blood, flash, hole;
};
void PrintTo(const BulletCase& c, std::ostream* os) { *os << c.tag; }

class MiniGunBulletTagTest : public MiniGunShellControllerTest,
                             public ::testing::WithParamInterface<BulletCase> {};

TEST_P(MiniGunBulletTagTest, IsSpentByWhatItHitsWithTheEffectsOfThatKind) {
  const BulletCase& c = GetParam();
  Box("Target", {3, 0}, {1, 1}, c.tag);
  bv::Ref<bv::GameObject> bullet = Fire({0, 0}, {20, 0});
  // Stops on the very frame the burst appears, about the seventh, as a fixed longer wait would
  // find it already gone. The limit of 20 ends the loop if there is no hit.
  for (int i = 0; i < 20 && CountNamed("Burst") == 0; ++i) Frames(1, kStep);
  EXPECT_EQ(CountNamed("Burst"), 1) << "a small burst at every listed kind";
  EXPECT_EQ(CountNamed("Blood"), c.blood ? 1 : 0);
  EXPECT_EQ(CountNamed("Flash"), c.flash ? 1 : 0);
  EXPECT_EQ(stamps.size(), c.hole ? 1u : 0u);
  if (c.hole) {
    EXPECT_EQ(stamps[0].size, bv::Vector2(1, 1));
    // The stamp takes its shape from the bullet's StampTex.
    EXPECT_EQ(stamps[0].shape, "hole");
  }
  Frames(1, kStep);
  EXPECT_FALSE(bullet) << "consumed at once";
  // The burst is gone a moment later; the bullet never hit anything twice.
  Frames(5, kStep);
  EXPECT_EQ(CountNamed("Burst"), 0);
  // The flash may still be there, but a second one would mean that the bullet had struck again.
  EXPECT_LE(CountNamed("Flash"), 1);
}

INSTANTIATE_TEST_SUITE_P(Tags, MiniGunBulletTagTest,
                         ::testing::Values(BulletCase{"EnemyDogface", true, false, false},
                                           BulletCase{"wood", false, true, false},
                                           BulletCase{"barrelsGas", false, true, false},
                                           BulletCase{"mine", false, true, false},
                                           BulletCase{"let", false, true, true},
                                           BulletCase{"airPlane", false, true, true}),
                         [](const ::testing::TestParamInfo<BulletCase>& info) {
                           // The tag becomes part of the test's name, which GoogleTest limits to
                           // letters, digits and underscores.
                           return std::string(info.param.tag);
                         });

TEST_F(MiniGunShellControllerTest, GroundStopsItAMomentLaterWithoutAHoleOrAnyEffect) {
  Box("Ground", {3, 0}, {1, 4});
  bv::Ref<bv::GameObject> bullet = Fire({0, 0}, {20, 0});
  float hitAt = -1;
  for (int i = 0; i < 20 && hitAt < 0; ++i) {
    Frames(1, kStep);
    // The box begins at 2.5 and the bullet's radius is 0.07, so a centre beyond 2.4 is taken as
    // contact.
    if (bullet && bullet->transform()->position().x > 2.4f) hitAt = bv::Time::time();
  }
  ASSERT_GE(hitAt, 0);
  EXPECT_TRUE(bullet) << "still there right after the contact";
  // Three more steps, 0.06 seconds, are all the time it has left after the contact. A tagged
  // target consumes it within one.
  Frames(3, kStep);
  EXPECT_FALSE(bullet);
  EXPECT_TRUE(stamps.empty());
  EXPECT_EQ(CountNamed("Burst") + CountNamed("Flash") + CountNamed("Blood"), 0);
}

TEST_F(MiniGunShellControllerTest, AMineLosesTheBulletsDamage) {
  bv::GameObject* mine = Box("Mine", {3, 0}, {1, 1}, "mine", {{{"type", "MineController"}}});
  // Set after the mine is built and before the first frame. One bullet takes 1, so 3 becomes 2; a
  // second hit by the same bullet would leave 1.
  mine->GetComponent<MineController>()->hp = 3;
  Fire({0, 0}, {20, 0});
  Frames(20, kStep);
  EXPECT_EQ(mine->GetComponent<MineController>()->hp, 2);
}

TEST_F(MiniGunShellControllerTest, ABulletThatHitsNothingIsGoneAfterTwoSeconds) {
  bv::Ref<bv::GameObject> bullet = Fire({0, 0}, {1, 0});
  // 95 steps are 1.9 seconds and the ten that follow make 2.1, so the two checks enclose the limit
  // of two seconds.
  Frames(95, kStep);
  EXPECT_TRUE(bullet);
  Frames(10, kStep);
  EXPECT_FALSE(bullet);
}

}  // namespace
}  // namespace combat_test
