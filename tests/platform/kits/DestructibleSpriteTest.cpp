/*
 * Runs destructible ground inside the engine with real physics: stamps cut holes, and the tests
 * check colliders, point queries, falling and rolling bodies, copies and the texture. The slab
 * spans x from -20 to 20 and y from -4 to 0, so a body resting on it has its centre at its own
 * half height. Most tests follow the same path: build the slab, stamp it, let the physics step,
 * then look at where things ended up.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/engine/Behaviour.h"
#include "platform/kits/DestructibleSprites.h"
#include "platform/kits/GroundChunkCollider2D.h"
#include "platform/kits/GroundTestKit.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SpriteRenderer.h"

namespace bv {
namespace {

using groundtest::GroundFixture;

class DestructibleSpriteTest : public GroundFixture {
 protected:
  // Copies the chains of the chunks that have a collider, so the result can be compared after a
  // stamp has rebuilt them. Chunks without a collider are left out of the map.
  static std::map<int, std::vector<GroundChain>> ChainsByChunk(const DestructibleSprite& s) {
    std::map<int, std::vector<GroundChain>> out;
    for (int id = 0; id < s.Ground().Contours().ChunkCount(); ++id)
      if (GroundChunkCollider2D* c = s.ChunkCollider(id)) out[id] = c->chains();
    return out;
  }
};

TEST_F(DestructibleSpriteTest, StampRebuildsOnlyTheChunksAroundTheHole) {
  DestructibleSprite* ground = Slab();
  ASSERT_NE(ground, nullptr);
  auto before = ChainsByChunk(*ground);
  ASSERT_FALSE(before.empty());

  Vector2 hit{3, 0};
  ASSERT_EQ(DestructibleSprites::StampAll(hit, {4, 4}, 90, "circle", 0, ~0u), 1);

  auto after = ChainsByChunk(*ground);
  int changed = 0;
  for (auto& [id, chains] : after) {
    // A chunk that had no collider before counts as changed. The count check comes first because
    // indexing the map would add an empty entry.
    if (before.count(id) && before[id] == chains) continue;
    ++changed;
    Rect b = ground->Ground().Contours().ChunkBounds(id);
    // The hole's radius is 2; the other 0.3 allows for chunks that merely touch its edge.
    EXPECT_LT(b.x, hit.x + 2.3f) << "chunk " << id;
    EXPECT_GT(b.x + b.width, hit.x - 2.3f) << "chunk " << id;
  }
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, static_cast<int>(after.size()) / 2);
}

// A point to query after the cut, with ground telling whether earth should be found there.
struct Probe {
  const char* name;
  Vector2 point;
  bool ground;
};

// The base is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class DestructibleSpriteProbeTest : public DestructibleSpriteTest,
                                    public ::testing::WithParamInterface<Probe> {};

TEST_P(DestructibleSpriteProbeTest, PointProbeSeesTheHole) {
  DestructibleSprite* ground = Slab();
  DestructibleSprites::StampAll({3, 0}, {4, 4}, 90, "circle", 0, ~0u);
  Probe probe = GetParam();
  // A ray of no length asks only about its starting point, so the direction does not matter.
  RaycastHit2D hit = Physics2D::Raycast(probe.point, {1, 0}, 0);
  Collider2D* overlap = Physics2D::OverlapPoint(probe.point);
  if (probe.ground) {
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->gameObject(), ground->gameObject());
    EXPECT_EQ(hit.collider->gameObject()->tag, "Ground");
    ASSERT_TRUE(overlap);
    EXPECT_EQ(overlap->gameObject(), ground->gameObject());
  } else {
    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(overlap);
  }
}

// The hole is centred on the surface with radius 2, so its floor is at y -2. The point at -3.4 is
// well away from any outline edge and has to be found as filled earth.
INSTANTIATE_TEST_SUITE_P(Points, DestructibleSpriteProbeTest,
                         ::testing::Values(Probe{"InTheHole", {3, -0.5f}, false},
                                           Probe{"NearItsFloor", {3, -1.8f}, false},
                                           Probe{"JustBelowAtAChain", {3, -2.3f}, true},
                                           Probe{"DeepFromAnyChain", {3, -3.4f}, true},
                                           Probe{"UntouchedGround", {-10, -1}, true},
                                           Probe{"AirAbove", {-10, 0.5f}, false},
                                           Probe{"BesideTheSlab", {25, -1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestructibleSpriteTest, BodyRestingOnTheGroundFallsIntoACraterUnderIt) {
  Slab();
  GameObject* box = GameObject::Create("Crate");
  box->transform()->SetPosition(Vector2{-6, 0.5f});
  box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>()->SetSize({1, 1});
  Steps(40);
  ASSERT_NEAR(box->transform()->position().y, 0.5f, 0.05f);

  // The crate is already at rest when its support goes, so the changed collider must set it moving
  // again. On a round floor of radius 2 its lower corners, 0.5 to each side, touch at about -1.94,
  // which puts its centre near -1.44.
  DestructibleSprites::StampAll({-6, 0}, {4, 4}, 90, "circle", 0, ~0u);
  Steps(80);
  float y = box->transform()->position().y;
  EXPECT_LT(y, -1.0f);  // down in the crater
  EXPECT_GT(y, -2.0f);  // resting on its floor, not through it
}

// A ball released at x: tunnel says whether the shaft is cut first, through whether the ball
// should end up below the slab.
struct Drop {
  const char* name;
  float x;
  bool tunnel;
  bool through;
};

class DestructibleSpriteTunnelTest : public DestructibleSpriteTest,
                                     public ::testing::WithParamInterface<Drop> {};

TEST_P(DestructibleSpriteTunnelTest, BallFallsThroughATunnelOnly) {
  Slab();
  Drop drop = GetParam();
  // A shaft through the whole slab, cut by an upright ellipse taller than the ground.
  if (drop.tunnel) DestructibleSprites::StampAll({8, -2}, {1.6f, 10}, 0, "circle", 0, ~0u);
  GameObject* ball = Ball({drop.x, 3}, 0.3f);
  Steps(120);
  float y = ball->transform()->position().y;
  if (drop.through) {
    EXPECT_LT(y, -5.0f);
  } else {
    // Resting on the untouched surface at y 0, the ball's centre sits one radius above it.
    EXPECT_NEAR(y, 0.3f, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Drops, DestructibleSpriteTunnelTest,
                         ::testing::Values(Drop{"IntoTheShaft", 8, true, true},
                                           Drop{"BesideTheShaft", 4, true, false},
                                           Drop{"NoShaft", 8, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wheel rolling along the slab crosses a chunk seam every 3.2 units.
TEST_F(DestructibleSpriteTest, WheelRollsOverChunkSeamsWithoutBumping) {
  Slab();
  GameObject* wheel = Ball({-15, 0.5f}, 0.5f);
  auto* body = wheel->GetComponent<Rigidbody2D>();
  Steps(10);
  body->SetVelocity({6, 0});
  // Rolling without slipping needs speed over radius: 6 / 0.5 is 12 radians a second, negative
  // because a wheel going right turns clockwise.
  body->SetAngularVelocity(-6 / 0.5f * Mathf::Rad2Deg);  // already rolling, not skidding
  float lowest = 1, highest = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    float y = wheel->transform()->position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  // Getting past -5 means at least ten units travelled, which takes the wheel over three seams or
  // more. Without this check a wheel that stuck early could pass the height limits.
  EXPECT_GT(wheel->transform()->position().x, -5.0f);
  EXPECT_GT(lowest, 0.47f);
  EXPECT_LT(highest, 0.53f);
}

TEST_F(DestructibleSpriteTest, WheelDrivesDownIntoAShellCrater) {
  Slab();
  DestructibleSprites::StampAll({0, 0}, {5, 5}, 90, "stamps/crater1", 10, ~0u);
  GameObject* wheel = Ball({-6, 0.5f}, 0.5f);
  auto* body = wheel->GetComponent<Rigidbody2D>();
  Steps(10);
  body->SetVelocity({3, 0});
  float lowest = 1;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    lowest = std::min(lowest, wheel->transform()->position().y);
  }
  EXPECT_LT(lowest, -0.8f);  // it went down into the hole
  // A stamp 5 units across reaches at most 2.5 down, so a wheel of radius 0.5 on its floor has its
  // centre no lower than about -2.
  EXPECT_GT(lowest, -2.2f);  // and rolled on the crater's floor
  EXPECT_GT(wheel->transform()->position().x, -2.5f);
}

// Stamps from inside its trigger callback, as a shell does, and goes.
class Digger : public Behaviour {
 public:
  int hits = 0;
  void OnTriggerEnter2D(Collider2D* other) override {
    // Shells are triggers as well, so anything that is not destructible ground is ignored.
    if (!other->GetComponent<DestructibleSprite>()) return;
    ++hits;
    Vector2 at = transform()->position();
    DestructibleSprites::StampAll(at, {5, 5}, 90, "stamps/crater2", 10, ~0u);
    // Comes last, after the position has been read and the cut made.
    Destroy(gameObject());
  }
};

TEST_F(DestructibleSpriteTest, ShellsStampFromTheirTriggerInTheSameStep) {
  DestructibleSprite* ground = Slab();
  // Ref turns false once its object is destroyed, which is how the shells are checked below; a
  // plain pointer would dangle.
  std::vector<Ref<GameObject>> shells;
  // The first two craters are 5 wide and their centres 2.5 apart, so they overlap into one hole
  // with its middle at -2.75. The third stands alone.
  for (float x : {-4.0f, -1.5f, 9.0f}) {
    GameObject* shell = Ball({x, 1}, 0.2f);
    shell->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    shell->GetComponent<Rigidbody2D>()->SetVelocity({0, -20});
    shell->AddComponent<Digger>();
    shells.emplace_back(shell);
  }
  Steps(20);
  for (auto& shell : shells) EXPECT_FALSE(shell);
  // Both the ground's own answer and the physics must show the hole, since they are separate views
  // of the same cut.
  for (float x : {-4.0f, -1.5f, 9.0f}) {
    EXPECT_FALSE(ground->IsSolidAt({x, -0.8f})) << x;
    EXPECT_FALSE(Physics2D::OverlapPoint({x, -0.8f})) << x;
  }
  // A crate dropped into the shared crater lands on its floor.
  GameObject* crate = Ball({-2.75f, 2}, 0.4f);
  Steps(100);
  EXPECT_LT(crate->transform()->position().y, -0.5f);
  EXPECT_GT(crate->transform()->position().y, -2.4f);
}

TEST_F(DestructibleSpriteTest, CopyOfALiveGroundKeepsOneColliderPerChunk) {
  DestructibleSprite* ground = Slab();
  DestructibleSprites::StampAll({3, 0}, {4, 4}, 90, "circle", 0, ~0u);
  size_t originals = ground->gameObject()->GetComponents<GroundChunkCollider2D>().size();
  GameObject* copy = Instantiate(ground->gameObject(), Vector3(0, -10, 0), 0);
  ASSERT_NE(copy, nullptr);
  // The copy takes over the original's components, so building it must not add a second set of
  // colliders or another renderer.
  EXPECT_EQ(copy->GetComponents<GroundChunkCollider2D>().size(), originals);
  EXPECT_EQ(copy->GetComponents<SpriteRenderer>().size(), 1u);
  // The copy is built from its outline, whole again, and answers for its own place.
  EXPECT_TRUE(copy->GetComponent<DestructibleSprite>()->IsSolidAt({3, -10.5f}));
  // The original ends at y -4, so only the copy, which spans -14 to -10, can answer here.
  Collider2D* found = Physics2D::OverlapPoint({3, -11});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->gameObject(), copy);
}

TEST_F(DestructibleSpriteTest, TextureFollowsThePictureAndTheTint) {
  DestructibleSprite* ground = Slab();
  NullRenderDevice device;
  // No frame is drawn in this test, so the texture is brought up to date by hand before it is
  // resolved.
  ground->SyncTexture(device);
  auto* renderer = ground->GetComponent<SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  auto texture = renderer->ResolveTexture(device);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), ground->Ground().Colour().Image().Width());
  EXPECT_EQ(texture->Height(), ground->Ground().Colour().Image().Height());
  Vector2 lo, hi;
  // The bounds show that the picture covers the slab exactly, with the object's origin in the
  // middle of the top edge.
  ASSERT_TRUE(renderer->LocalBounds(device, lo, hi));
  EXPECT_NEAR(lo.x, -20, 0.05f);
  EXPECT_NEAR(lo.y, -4, 0.05f);
  EXPECT_NEAR(hi.x, 20, 0.05f);
  EXPECT_NEAR(hi.y, 0, 0.05f);

  // The tint has to reach the renderer's colour as well as be reported back by the ground.
  ground->Tint({1, 1, 1, 0.25f});
  EXPECT_FLOAT_EQ(renderer->color.a, 0.25f);
  EXPECT_FLOAT_EQ(ground->TintColour().a, 0.25f);
}

}  // namespace
}  // namespace bv
