/*
 * Checks the tank shell at two scales. The first half fires it at simple boxes and reads the
 * recorded holes, slicing, sounds and the blast objects in the scene, with the target's tag, layer
 * and hit point component choosing the outcome. The second half loads the real level with its
 * services and either places a shell in front of a tank or launches one by an injected swipe.
 * Blasts live for a few steps, so many tests stop at the first contact before they look.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/CombatFixture.h"
#include "combat/CriticalTankHpEnemy.h"
#include "combat/ExplosionController.h"
#include "combat/GameLayers.h"
#include "combat/Hp_Controller.h"
#include "combat/Hp_Controller_Enemy.h"
#include "combat/MineController.h"
#include "combat/ShellController.h"
#include "core/Data_LoaderController.h"
#include "levels/GameFixture.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/kits/DestructibleSprite.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/AmmunationController.h"
#include "player/TankAiming.h"
#include "settings/SettingsManager.h"

namespace combat_test {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

class ShellControllerTest : public CombatFixture {
 protected:
  // Steps until the shell has touched something (or gives up), so the blast it left is
  // still there to look at.
  void FlyUntilContact(const bv::Ref<bv::GameObject>& shell, int limit = 100) {
    // There are three signs of a contact: the shell is gone, an impact or explosion object exists,
    // or its collider has stopped being a trigger. The last one covers water, which leaves no
    // effect object. Without a contact the loop ends after limit steps, 2 s by default, and the
    // caller's checks then fail.
    for (int i = 0; i < limit; ++i) {
      Frames(1, kStep);
      if (!shell || CountNamed("Impact") > 0 || CountNamed("Explosion") > 0) return;
      if (auto* c = shell->GetComponent<bv::Collider2D>(); c && !c->isTrigger()) return;
    }
  }
  // Gives the radius of the first blast that has a controller. Zero stands for no blast, which
  // lets ShellTagTest compare both outcomes in one line.
  static float BlastRadius() {
    for (bv::GameObject* go : FindAll("Explosion"))
      if (auto* ec = go->GetComponent<ExplosionController>()) return ec->explosionRadius;
    return 0;
  }
};

TEST_F(ShellControllerTest, DirectHitOnAnEnemyTankDealsItsRaisedDamageOnceWithNoHoleAndNoBlast) {
  SetAttack(30);
  bv::GameObject* enemy = Box("EnemyTank", {3, 0}, {2, 2}, "TankEnemy",
                              {{{"type", "Hp_Controller_Enemy"}, {"hp", 100.0}}});
  bv::Ref<bv::GameObject> shell = FireShell({0, 0}, {10, 0}, 20)->gameObject();
  Frames(30, kStep);

  EXPECT_FALSE(shell);
  // With attack at 30 the fired 20 arrives as 20.1. A second count of the same hit would give
  // 40.2, so this value also proves that the damage is dealt once.
  EXPECT_NEAR(enemy->GetComponent<Hp_Controller_Enemy>()->allDamage, 20.1f, 1e-4f);
  EXPECT_TRUE(stamps.empty());
  EXPECT_EQ(CountNamed("Explosion"), 0);
  EXPECT_EQ(CountNamed("Impact"), 1);
  EXPECT_EQ(CountNamed("Muzzle"), 1);
}

TEST_F(ShellControllerTest, LaunchPlaysTheShotAndEveryContactTheExplosionCue) {
  Box("Ground", {3, 0}, {2, 2});
  FireShell({0, 0}, {10, 0});
  // One step moves the shell 0.2 units, far from the ground's face at x = 2, so just the launch
  // sound can have played. Taking it here leaves the contact sound alone in the next list.
  Frames(1, kStep);
  EXPECT_EQ(TakePlayed(), std::vector<std::string>{bv::ClipNames::TankShot});
  Frames(30, kStep);
  std::vector<std::string> played = TakePlayed();
  ASSERT_EQ(played.size(), 1u);
  // Either clip may be chosen for a contact, so the test accepts both.
  EXPECT_TRUE(played[0] == bv::ClipNames::ExplosionShell1 ||
              played[0] == bv::ClipNames::ExplosionShell2)
      << played[0];
}

TEST_F(ShellControllerTest, EnemyShellBornInsideItsOwnTankOnlyPlaysTheCueAndFliesOn) {
  bv::GameObject* own = Box("EnemyTank", {0, 0}, {2, 2}, "TankEnemy",
                            {{{"type", "Hp_Controller_Enemy"}, {"hp", 100.0}}});
  ShellController* shell = FireShell({0, 0}, {5, 0});
  // Set before the first step, because the shell starts inside the tank's box and touches it at
  // once. In 10 steps at speed 5 it moves 1 unit, which is just to the edge of the box, so the
  // whole run takes place at its own tank.
  shell->shellParent = own;
  bv::Ref<bv::GameObject> shellObject = shell->gameObject();
  Frames(10, kStep);

  ASSERT_TRUE(shellObject);
  EXPECT_EQ(own->GetComponent<Hp_Controller_Enemy>()->allDamage, 0.0f);
  // The cue plays before the shooter is recognised.
  std::vector<std::string> played = TakePlayed();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0], bv::ClipNames::TankShot);
  EXPECT_NE(played[1], bv::ClipNames::TankShot);
  EXPECT_EQ(CountNamed("Impact"), 0);
  EXPECT_EQ(CountNamed("Explosion"), 0);
  EXPECT_TRUE(stamps.empty());
}

TEST_F(ShellControllerTest, ThePlayersShellLeavesThroughThePlayersOwnTank) {
  SetArmor(150);
  bv::GameObject* tank =
      Spawn({{"name", "Tank"},
             {"tag", "Player"},
             {"layer", "Player"},
             {"components",
              {{{"type", "BoxCollider2D"}, {"size", {4, 2}}}, {{"type", "Hp_Controller"}}}}});
  Box("Hill", {10, 0}, {2, 4});
  // Starts inside the tank, which spans -2 to 2, and has to leave it unharmed before it meets the
  // hill, whose face is at x = 9. A single stamp beyond x = 8 shows that the tank was passed
  // without a hole.
  bv::Ref<bv::GameObject> shell = FireShell({0.5f, 0}, {10, 0})->gameObject();
  Frames(60, kStep);

  EXPECT_FALSE(shell);
  EXPECT_EQ(tank->GetComponent<Hp_Controller>()->allDamage, 0.0f);
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_GT(stamps[0].centre.x, 8.0f);  // on the hill, not at the muzzle
}

TEST_F(ShellControllerTest, AnEnemyShellHitsThePlayersTankDirectly) {
  SetArmor(150);
  SetAttack(0);
  bv::GameObject* tank =
      Spawn({{"name", "Tank"},
             {"tag", "Player"},
             {"layer", "Player"},
             {"position", {4, 0}},
             {"components",
              {{{"type", "BoxCollider2D"}, {"size", {4, 2}}}, {{"type", "Hp_Controller"}}}}});
  ShellController* shell = FireShell({0, 0}, {10, 0}, 12);
  // The layer tells whose shell it is. In the test above a shell left on the fixture's layer
  // passes through the player's tank, while on EnemyShell it hits and the full 12 arrives.
  shell->gameObject()->layer = GameLayers::EnemyShell;
  Frames(30, kStep);

  EXPECT_FLOAT_EQ(tank->GetComponent<Hp_Controller>()->allDamage, 12.0f);
  EXPECT_TRUE(stamps.empty());
  EXPECT_EQ(CountNamed("Explosion"), 0);
}

// What a shell does to a target by its tag.
struct TagCase {
  const char* tag;
  bool hole;          // a 5 x 5 hole at the impact
  bool blast;         // an explosion of the shell's own radius
  bool consumed;      // the shell is gone after the contact
  const char* after;  // the target's tag afterwards; null when the target is gone
  bool blownApart;    // handed to the slicer
};
// GoogleTest calls this to print the parameter, so a failure shows the tag and not the raw bytes
// of the struct.
inline void PrintTo(const TagCase& c, std::ostream* os) { *os << c.tag; }

class ShellTagTest : public ShellControllerTest, public ::testing::WithParamInterface<TagCase> {};

// Checks in two stages. The hole and the blast are read right at the contact, while the blast
// still exists. The fate of the shell and of the target is read one step later, when their removal
// has taken effect.
TEST_P(ShellTagTest, ActsOnTheTargetByItsTag) {
  const TagCase& c = GetParam();
  bv::Ref<bv::GameObject> target = Box("Target", {3, 0}, {2, 2}, c.tag);
  bv::Ref<bv::GameObject> shell = FireShell({0, 0}, {10, 0})->gameObject();
  FlyUntilContact(shell);

  ASSERT_EQ(stamps.size(), c.hole ? 1u : 0u);
  if (c.hole) {
    // The face of the target is at 3 - 1 = 2. The shell moves 0.2 units per step, so the position
    // at which the contact is noticed can be off by about that much.
    EXPECT_NEAR(stamps[0].centre.x, 2.0f, 0.3f);  // where the shell was when it touched
    EXPECT_EQ(stamps[0].size, bv::Vector2(5, 5));
    EXPECT_EQ(stamps[0].angle, 90.0f);
    EXPECT_EQ(stamps[0].shape, "crater");
    EXPECT_EQ(stamps[0].hardness, 10.0f);
    EXPECT_EQ(stamps[0].mask, 0xFFFFFFFFu);
  }
  // A shell's own blast has radius 2. The smaller blast at a hazard has 0.5, so the radius also
  // tells the two apart.
  EXPECT_EQ(BlastRadius(), c.blast ? 2.0f : 0.0f);
  Frames(1, kStep);
  EXPECT_EQ(!shell, c.consumed);
  if (c.after) {
    ASSERT_TRUE(target);
    EXPECT_EQ(target->tag, c.after);
  } else {
    EXPECT_FALSE(target);
  }
  EXPECT_EQ(blowups.size(), c.blownApart ? 1u : 0u);
  if (c.blownApart) {
    EXPECT_EQ(blowups[0].name, "Target");
    EXPECT_EQ(blowups[0].cuts, 4);
    EXPECT_EQ(blowups[0].force, 20.0f);
  }
}

// The boxes carry a tag but no hit point component. That is why "TankEnemy" gets a hole and a
// blast here, while the enemy with an Hp_Controller_Enemy in the direct hit test gets neither.
// Soldiers and howitzers set off a blast but let the shell fly on. Just the untagged target goes
// to the slicer, and an already sliced piece is removed.
INSTANTIATE_TEST_SUITE_P(
    Tags, ShellTagTest,
    ::testing::Values(TagCase{"Untagged", true, true, true, "Sliced", true},
                      TagCase{"Player", true, true, true, "Player", false},
                      TagCase{"TankEnemy", true, true, true, "TankEnemy", false},
                      TagCase{"EnemyDogface", false, true, false, "EnemyDogface", false},
                      TagCase{"Howitzer", false, true, false, "Howitzer", false},
                      TagCase{"Sliced", false, true, true, nullptr, false}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST_F(ShellControllerTest, WaterSinksTheShellWithoutABlast) {
  Box("Lake", {3, 0}, {2, 2}, "water");
  bv::Ref<bv::GameObject> shell = FireShell({0, 0}, {10, 0})->gameObject();
  FlyUntilContact(shell);

  ASSERT_TRUE(shell);
  // Touching water turns the trigger into a solid collider, and this is what ended
  // FlyUntilContact.
  EXPECT_FALSE(shell->GetComponent<bv::Collider2D>()->isTrigger());
  Frames(1, kStep);
  EXPECT_TRUE(shell);  // 0.02 s later it still sinks
  // Together with the step above this makes 0.08 s, so the shell must vanish between 0.02 s and
  // 0.08 s after the contact.
  Frames(3, kStep);
  EXPECT_FALSE(shell);
  EXPECT_EQ(CountNamed("Explosion"), 0);
  EXPECT_EQ(CountNamed("Impact"), 0);
  EXPECT_TRUE(stamps.empty());
}

TEST_F(ShellControllerTest, ThroughASoldierAndOnIntoTheGroundExplodesTwice) {
  Box("Soldier", {2, 0}, {0.5f, 2}, "EnemyDogface");
  Box("Ground", {5, 0}, {2, 2});
  bv::Ref<bv::GameObject> shell = FireShell({0, 0}, {10, 0})->gameObject();
  int blasts = 0;
  for (int i = 0; i < 60 && shell; ++i) {
    // Counts rises and not the number of blasts present, since an old blast may still be there or
    // may have just gone. The soldier's face is at 1.75 and the ground's at 4, about 11 steps
    // apart, so the two blasts start in different steps.
    const int before = CountNamed("Explosion");
    Frames(1, kStep);
    blasts += CountNamed("Explosion") > before ? 1 : 0;
  }
  EXPECT_FALSE(shell);
  EXPECT_EQ(blasts, 2);
  EXPECT_EQ(stamps.size(), 1u);  // only the ground takes a hole
}

// Hazards take whole numbers: the shell's damage is cut toward zero.
struct MineCase {
  float damage;
  int hp;
  int left;
};
inline void PrintTo(const MineCase& c, std::ostream* os) { *os << c.damage << " on hp " << c.hp; }

class ShellMineTest : public ShellControllerTest, public ::testing::WithParamInterface<MineCase> {};

TEST_P(ShellMineTest, SubtractsTheTruncatedDamage) {
  const MineCase& c = GetParam();
  // Any raise from the attack value could lift 7.9 to 8 and change the truncated result.
  SetAttack(0);
  // Holds the component and not the object. The reference turns false when the mine is destroyed,
  // which is the expected end whenever left is zero or less.
  bv::Ref<MineController> mine =
      Box("Mine", {3, 0}, {1, 1}, "mine", {{{"type", "MineController"}, {"hp", c.hp}}})
          ->GetComponent<MineController>();
  bv::Ref<bv::GameObject> shell = FireShell({0, 0}, {10, 0}, c.damage)->gameObject();
  // Looked at before the shell's own blast reaches the mine a step later.
  FlyUntilContact(shell);
  if (c.left > 0) {
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->hp, c.left);
  } else {
    EXPECT_FALSE(mine);
  }
}

// 7.9 is cut to 7 and leaves 8 - 7 = 1, where rounding would have destroyed the mine. 8.0 leaves
// exactly 0, which already counts as destroyed. 40 on 30 goes below zero and ends the same way;
// for these two the value of left just selects the branch.
INSTANTIATE_TEST_SUITE_P(Damage, ShellMineTest,
                         ::testing::Values(MineCase{7.9f, 8, 1}, MineCase{8.0f, 8, 0},
                                           MineCase{40.0f, 30, -10}));

TEST_F(ShellControllerTest, HazardBlastKeepsItsOwnSizeJustLeftOfTheHazardAndGoesSoon) {
  // With 100 hit points the mine outlasts the hit, so the blast seen is the one the contact makes
  // and not that of a dying mine.
  Box("Mine", {3, 1}, {1, 1}, "mine", {{{"type", "MineController"}, {"hp", 100}}});
  bv::Ref<bv::GameObject> shell = FireShell({0, 1}, {10, 0})->gameObject();
  FlyUntilContact(shell);

  std::vector<bv::GameObject*> blasts = FindAll("Explosion");
  ASSERT_EQ(blasts.size(), 1u);
  // The blast sits half a unit left of the mine's centre, 3 - 0.5 = 2.5, at the mine's height of
  // 1.
  EXPECT_EQ(bv::Vector2(blasts[0]->transform()->position()), bv::Vector2(2.5f, 1));
  EXPECT_EQ(blasts[0]->GetComponent<ExplosionController>()->explosionRadius, 0.5f);
  EXPECT_TRUE(stamps.empty());
  Frames(4, kStep);
  EXPECT_EQ(CountNamed("Explosion"), 0);
  EXPECT_FALSE(shell);
}

TEST_F(ShellControllerTest, AnObstacleGetsAHoleOfWholeUnitsFromTwoToFive) {
  Spawn({{"name", "Obstacle"},
         {"components", {{{"type", "LetController"}, {"hp", 50}}}},
         {"children",
          {{{"name", "Part"},
            {"tag", "let"},
            {"position", {3, 0}},
            {"components", {{{"type", "BoxCollider2D"}, {"size", {2, 2}}}}}}}}});
  FireShell({0, 0}, {10, 0});
  Frames(30, kStep);
  ASSERT_EQ(stamps.size(), 1u);
  for (float side : {stamps[0].size.x, stamps[0].size.y}) {
    EXPECT_GE(side, 2.0f);
    EXPECT_LE(side, 5.0f);
    // The cast drops any fraction, so a side of 3.5 would come back as 3 and fail. The exact size
    // is left open; the range and the whole number are the rule.
    EXPECT_EQ(side, static_cast<float>(static_cast<int>(side)));
  }
}

TEST_F(ShellControllerTest, TurnsItsNoseAlongItsFlight) {
  ShellController* shell = FireShell({0, 0}, {3, 4});
  Frames(5, kStep);
  // The angle of the velocity (3, 4) is atan2(4, 3), about 53.13 degrees.
  EXPECT_NEAR(shell->transform()->rotation(), 53.13f, 0.5f);
}

TEST_F(ShellControllerTest, ATrackPieceIsBlownOffAndTheWheelsGetHeavier) {
  // The wheels stand far from the line of flight, so the shell cannot touch them. Their mass
  // changes through the wheel list of TankAiming, although the piece that is hit is not a child of
  // this tank. Without gravity they stay where they are.
  bv::GameObject* tank = Spawn(
      {{"name", "Tank"},
       {"children",
        {{{"name", "Wheel1"},
          {"id", "w1"},
          {"position", {-5, -5}},
          {"components", {{{"type", "Rigidbody2D"}, {"gravityScale", 0.0}, {"mass", 1.0}}}}},
         {{"name", "Wheel2"},
          {"id", "w2"},
          {"position", {-7, -5}},
          {"components", {{{"type", "Rigidbody2D"}, {"gravityScale", 0.0}, {"mass", 1.0}}}}}}},
       {"components", {{{"type", "TankAiming"}, {"wheel", {"#w1", "#w2"}}}}}});
  bv::Ref<bv::GameObject> piece = Box("TrackPiece", {3, 0}, {1, 1}, "track");
  piece->layer = GameLayers::Track;
  FireShell({0, 0}, {10, 0});
  Frames(30, kStep);

  EXPECT_FALSE(piece);
  for (const char* wheel : {"Wheel1", "Wheel2"})
    EXPECT_EQ(tank->transform()->Find(wheel)->gameObject()->GetComponent<bv::Rigidbody2D>()->mass(),
              20.0f)
        << wheel;
  EXPECT_TRUE(blowups.empty());
}

TEST_F(ShellControllerTest, AShellLandingOnTheGroundDigsAHoleThatTheGroundsCollidersFollow) {
  // The real ground kit; the slicer stays recorded, since ground must never reach it.
  DestructionKits::SetStampAll(nullptr);
  bv::GameObject* ground = Spawn({{"name", "Ground"},
                                  {"components",
                                   {{{"type", "DestructibleSprite"},
                                     {"outline", {{-20, -4}, {20, -4}, {20, 0}, {-20, 0}}}}}}});
  Frames(1, kStep);
  // A point 0.6 below the surface, which lies at y = 0. It must be solid before the shot and open
  // after it, which proves that the colliders follow the cut and not just the picture.
  const bv::Vector2 inside(0, -0.6f);
  ASSERT_NE(bv::Physics2D::OverlapPoint(inside), nullptr);
  const float surfaceBefore = bv::Physics2D::Raycast({0, 5}, {0, -1}, 20).point.y;
  EXPECT_NEAR(surfaceBefore, 0.0f, 0.1f);

  ShellController* shell = FireShell({0, 3}, {0, -10});
  // Replaces the name "crater" that the recorded tests see, because in this test the shape is
  // really cut out of the ground.
  shell->StampTex = {"stamps/crater1"};
  bv::Ref<bv::GameObject> shellObject = shell->gameObject();
  // The shell falls 3 units at speed 10, so it lands after about 15 of these 40 steps.
  Frames(40, kStep);

  ASSERT_FALSE(shellObject);
  EXPECT_EQ(bv::Physics2D::OverlapPoint(inside), nullptr);
  const bv::RaycastHit2D down = bv::Physics2D::Raycast({0, 5}, {0, -1}, 20);
  ASSERT_TRUE(down.collider);
  EXPECT_LT(down.point.y, -1.0f);  // the ray now falls into the crater
  // The ground is dug, never sliced.
  ASSERT_TRUE(bv::Ref<bv::GameObject>(ground));
  EXPECT_NE(ground->tag, "Sliced");
  EXPECT_TRUE(blowups.empty());
  // Five units to the side and at the same depth the ground is still solid, so the cut stays
  // local.
  EXPECT_TRUE(ground->GetComponent<bv::DestructibleSprite>()->IsSolidAt({5, -0.6f}));
}

}  // namespace
}  // namespace combat_test

namespace bv::test {
namespace {

// The first battle as a player meets it: services, then the level, then a swipe.
class ShellControllerBattleTest : public GameFixture {
 protected:
  // The order matters. The services come first and get a frame, because SettingsManager::Instance
  // is used right after. The shell count and the swipe control are then set before the level
  // loads, so that the level starts with them.
  void SetUp() override {
    GameFixture::SetUp();
    Screen::SetSize(1280, 720);
    Input::ResetState();
    Spawn({{"name", "Services"}, {"template", "services/Services"}});
    Frames(1);
    Data_LoaderController::SetInt(AmmunationController::CountKey(1, 1), 6);
    SettingsManager::Instance->controller = Settings::screenSwipe;
    ASSERT_TRUE(SceneManager::LoadScene("Level1-1"));
    ASSERT_TRUE(FramesUntilScene("Level1-1"));
    Frames(200);
  }
  // Clears the injected touches so that a finger left down cannot reach the next test.
  void TearDown() override {
    Input::ResetState();
    GameFixture::TearDown();
  }
  // Gives each phase a frame of its own, so the game sees the touch begin, move and end one after
  // the other. The finger keeps the id 1 throughout.
  static void Touch(Vector2 at, TouchPhase phase) {
    Input::InjectTouch(1, at, phase);
    Frames(1);
  }
  // A swipe from the middle of the left half, released at `to`; follows the shell until it
  // is spent and returns its damage once launched.
  float Fire(Vector2 to) {
    Touch({420, 320}, TouchPhase::Began);
    Touch(to, TouchPhase::Moved);
    Touch(to, TouchPhase::Ended);
    Ref<GameObject> shell = TankAiming::Instance->bulletInstance;
    EXPECT_TRUE(shell);
    // EXPECT_TRUE records a failure but does not leave the function, and ASSERT_TRUE cannot be
    // used in one that returns a value. This return keeps the lines below from using a null shell.
    if (!shell) return 0;
    // The launch may change the damage, so it is read after the shell's first frame.
    Frames(1);
    const float damage = shell->GetComponent<ShellController>()->damage;
    for (int i = 0; i < 600 && shell; ++i) {
      // Stored before the frame runs, because the shell may be gone after it. What remains is the
      // last position at which the shell was alive.
      landed = shell->transform()->position();
      Frames(1);
    }
    EXPECT_FALSE(shell);
    return damage;
  }
  // Where a plumb line from high above first meets the level's ground.
  static float GroundHeight(float x) {
    // The ray runs from y = 60 down to -60 and skips whatever is not named "Ground", such as a
    // tank standing on it. With no ground below, the result of -1000 lies under anything the ray
    // could hit.
    for (const RaycastHit2D& hit : Physics2D::RaycastAll({x, 60}, {0, -1}, 120))
      if (hit.collider->gameObject()->name == "Ground") return hit.point.y;
    return -1000;
  }

  // Written by Fire in each frame of the flight and read afterwards to find the crater.
  Vector2 landed;
};

TEST_F(ShellControllerBattleTest, TheRealShellOnTheRealEnemyTankHurtsItWithoutDigging) {
  GameObject* enemy = FindAll("EnemyTank2").at(0);
  auto* hp = enemy->GetComponent<Hp_Controller_Enemy>();
  const float factor = enemy->GetComponentInChildren<CriticalTankHpEnemy>()->multiplyDamage;
  const Vector2 centre = enemy->transform()->position();
  const float before = GroundHeight(centre.x);
  // Straight at it from close by, as a flat shot arrives.
  GameObject* shell =
      Instantiate(Prefab("shells/Shell"), Vector3(centre.x - 4, centre.y + 0.3f, 0), 0);
  ASSERT_NE(shell, nullptr);
  shell->GetComponent<ShellController>()->damage = 20;
  shell->GetComponent<Rigidbody2D>()->SetVelocity({40, 0});
  Ref<GameObject> flying = shell;
  Frames(1);
  // Read back after the first frame, since the launch may have changed the 20 set above. The
  // checks below compare with this value.
  const float damage = shell->GetComponent<ShellController>()->damage;
  Frames(30);

  EXPECT_FALSE(flying);
  // The hull alone, or the hull and the weak spot it crosses on the way in.
  const float dealt = hp->allDamage;
  // Two results are right. The hull alone gives the damage once; the hull with the weak spot gives
  // damage + damage * factor. A damage of 20 with a factor of 2 would be 20 or 60.
  EXPECT_TRUE(std::abs(dealt - damage) < 1e-3f || std::abs(dealt - damage * (1 + factor)) < 1e-3f)
      << dealt;
  EXPECT_FLOAT_EQ(GroundHeight(centre.x), before);  // a tank hit digs no hole
}

TEST_F(ShellControllerBattleTest, ALobbedShellDigsACraterWhereItLands) {
  std::vector<float> before;
  // Samples the ground at each whole x from -30 to 10, so that index i stands for x = i - 30.
  for (int i = 0; i <= 40; ++i) before.push_back(GroundHeight(-30.0f + static_cast<float>(i)));
  Fire({400, 260});
  Frames(10);  // the blast is gone too

  // Turns the landing point into the nearest sample: x = -12.4 gives 17.6, which rounds to 18 and
  // stands for x = -12.
  const int at = static_cast<int>(std::lround(landed.x + 30.0f));
  ASSERT_GE(at, 2);
  ASSERT_LE(at, 38);
  auto x = [](int i) { return -30.0f + static_cast<float>(i); };
  // Half a unit is asked for, so that a small shift of the surface does not pass as a crater.
  EXPECT_LT(GroundHeight(x(at)), before[static_cast<size_t>(at)] - 0.5f);
  // Far from it the hills are as they were.
  EXPECT_FLOAT_EQ(GroundHeight(x(at - 8)), before[static_cast<size_t>(at - 8)]);
}

}  // namespace
}  // namespace bv::test
