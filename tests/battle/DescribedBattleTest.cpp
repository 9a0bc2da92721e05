#include <string>

#include "battle/BattleFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Rigidbody2D.h"

namespace battle_test {
namespace {

// A battle built from a description plays like a hand-built one: the tank arrives on the
// ground, and the lake with a kill zone on its floor is still there once physics has run.
TEST_F(BattleFixture, ADescribedBattleKeepsItsTankOnTheGroundAndItsWater) {
  ASSERT_TRUE(LoadLevel("Level1-15"));
  Frames(180);
  ASSERT_NE(Tank(), nullptr);
  // Landed on the ground at the start, not sunk through it.
  EXPECT_GT(Tank()->transform()->position().y, 3.0f);
  EXPECT_LT(Tank()->transform()->position().y, 6.0f);
  bv::GameObject* water = bv::GameObject::Find("Water1");
  ASSERT_NE(water, nullptr);
  EXPECT_TRUE(water->activeInHierarchy());
  EXPECT_NE(bv::GameObject::Find("Water1KillZone"), nullptr);
}

bv::DestructibleSprite* Sprite(const char* name) {
  bv::GameObject* go = bv::GameObject::Find(name);
  return go ? go->GetComponent<bv::DestructibleSprite>() : nullptr;
}

// Takes every enemy and hazard off the field, so only the test's own stamps cut anything.
void SilenceTheField() {
  for (const char* tag :
       {"TankEnemy", "EnemyDogface", "Howitzer", "airPlane", "mine", "wood", "barrelsGas"})
    for (bv::GameObject* go : bv::GameObject::FindGameObjectsWithTag(tag)) go->SetActive(false);
}

// Holds the drive button for up to `frames` frames or until the tank is past x.
float DriveRightUntil(float x, int frames) {
  ButtonMoveController::right = true;
  for (int i = 0; i < frames && TankAiming::Instance->transform()->position().x < x; ++i)
    bv::Engine::Frame(1.0f / 60.0f);
  ButtonMoveController::right = false;
  return TankAiming::Instance->transform()->position().x;
}

int FallingFragments() {
  int n = 0;
  for (bv::DestructibleSprite* s : bv::DestructibleSprites::All())
    if (auto* body = s->gameObject()->GetComponent<bv::Rigidbody2D>())
      n += body->bodyType() == bv::RigidbodyType2D::Dynamic ? 1 : 0;
  return n;
}

// The river battle's bridge: the tank drives across it over the water, and a shell that
// comes down on a span breaks it and drops what is left of it into the river.
TEST_F(BattleFixture, TheTankDrivesOverTheBridgeAndAShellDropsASpan) {
  ASSERT_TRUE(LoadLevel("Level1-20"));
  // Nobody shoots: the deck breaks only where this test says.
  SilenceTheField();
  Frames(120);
  ASSERT_NE(Sprite("Bridge1Span1"), nullptr);
  bv::DestructibleSprite* middle = Sprite("Bridge1Span2");
  ASSERT_NE(middle, nullptr);
  const float deck = 4.3f;
  EXPECT_TRUE(middle->IsSolidAt({22, deck - 0.3f}));
  EXPECT_FALSE(middle->IsSolidAt({22, deck + 0.3f}));
  EXPECT_TRUE(Sprite("Bridge1Span2Rail")->IsSolidAt({22, deck + 0.93f}));

  ButtonMoveController::right = true;
  float lowest = 100;
  for (int i = 0; i < 900 && Tank()->transform()->position().x < 32; ++i) {
    Frames(1);
    const bv::Vector3 p = Tank()->transform()->position();
    if (p.x > 16 && p.x < 28) lowest = std::min(lowest, p.y);
  }
  ButtonMoveController::right = false;
  EXPECT_GT(Tank()->transform()->position().x, 32)
      << "stuck at " << Tank()->transform()->position().x;
  // Over the water it rode on the deck, never down in the river.
  EXPECT_GT(lowest, deck) << lowest;

  EXPECT_EQ(FallingFragments(), 0);
  bv::DestructibleSprites::StampAll({22, deck}, {5, 5}, 90, "", 10);
  EXPECT_FALSE(middle->IsSolidAt({22, deck - 0.3f}));
  EXPECT_GT(FallingFragments(), 0);
  // Its hand rail, which the tank drove past, goes down with it.
  bv::DestructibleSprite* rail = Sprite("Bridge1Span2Rail");
  ASSERT_NE(rail, nullptr);
  EXPECT_FALSE(rail->IsSolidAt({22, deck + 0.93f}));
}

// The finale's rock ridge: too steep to drive over, so the tank stops at its foot, still level;
// once shells have dug a way through at the height of the road, it drives through under it.
TEST_F(BattleFixture, TheRockStopsTheTankUntilAWayIsDugThroughIt) {
  ASSERT_TRUE(LoadLevel("Level1-21"));
  SilenceTheField();
  Frames(120);
  bv::DestructibleSprite* rock = Sprite("Rock1");
  ASSERT_NE(rock, nullptr);
  // The rock lies in the world's frame: its mask's bounds are where it stands.
  const bv::Rect b = rock->Ground().Mask().Bounds();
  const float left = b.x, right = b.x + b.width, middle = b.x + b.width / 2;
  const float road = SurfaceY(left - 1);
  EXPECT_TRUE(rock->IsSolidAt({middle, road + 6}));
  const float stopped = DriveRightUntil(right + 2, 1500);
  EXPECT_GT(stopped, left - 6);
  EXPECT_LT(stopped, left + 1);
  // Its lip stops the tank level: a face the tracks could climb would rear it up and over.
  const float tilt = Tank()->transform()->rotation();
  EXPECT_TRUE(tilt < 20 || tilt > 340) << tilt;

  // Shells that hit the face at the height of a gun leave a floor about level with the road.
  for (float x = left + 1; x <= right + 1; x += 1.5f)
    bv::DestructibleSprites::StampAll({x, road + 1.4f}, {5, 5}, 90, "", 10);
  Frames(30);
  // A tunnel, not a cutting: the top of the ridge still stands over it.
  EXPECT_TRUE(rock->IsSolidAt({middle, road + 6}));
  EXPECT_FALSE(rock->IsSolidAt({middle, road + 1.4f}));
  EXPECT_GT(DriveRightUntil(right + 2, 1500), right + 2);
}

}  // namespace
}  // namespace battle_test
