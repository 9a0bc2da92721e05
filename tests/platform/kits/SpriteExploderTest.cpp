/*
 * Breaks blocks into debris with SpriteExploder::Explode and measures what comes back: area, mass,
 * look, speed, lifetime and count. The returned pieces are read through their polygon colliders,
 * taken to world units by WorldParts and summed with PolygonMath::SignedArea. The shared fixture
 * resets the engine and seeds the random generator before a test runs, so a failure can be
 * repeated. Time moves on in whole physics steps through Steps, which is how fading and removal
 * are reached.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Layers.h"
#include "platform/kits/DestructibleSprites.h"
#include "platform/kits/GroundTestKit.h"
#include "platform/kits/PolygonMath.h"
#include "platform/kits/SpriteExploder.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bv {
namespace {

using groundtest::GroundFixture;

class SpriteExploderTest : public GroundFixture {
 protected:
  // A drawn box with a body, like a wooden block of a level.
  static GameObject* Block(Vector2 at, Vector2 size, float rotation = 0, Vector2 scale = {1, 1}) {
    // The renderer and the collider get the same unscaled size, and the transform's scale
    // stretches both. A block of size 2 x 1 with scale {2, 3} therefore covers 4 x 3 in the world.
    GameObject* go = GameObject::Create("Block");
    go->layer = 4;
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(rotation);
    go->transform()->SetLocalScale({scale.x, scale.y, 1});
    auto* look = go->AddComponent<SpriteRenderer>();
    look->shape = SpriteShape::Box;
    look->size = size;
    look->color = Color(0.6f, 0.4f, 0.2f, 1);
    go->AddComponent<Rigidbody2D>()->SetMass(3);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
  }
  // A piece's colliders in world units.
  static std::vector<std::vector<Vector2>> WorldParts(GameObject* piece) {
    std::vector<std::vector<Vector2>> out;
    // A piece can carry several polygon colliders, since a concave piece needs more than one
    // convex part. The points go through the transform alone, without a collider offset.
    for (auto* c : piece->GetComponents<PolygonCollider2D>()) {
      std::vector<Vector2> part = c->points();
      for (Vector2& p : part) p = piece->transform()->TransformPoint(p);
      out.push_back(part);
    }
    return out;
  }
};

struct Placement {
  const char* name;
  // In degrees. A negative scale mirrors the block, which reverses the winding of its corners.
  float rotation;
  Vector2 scale;
};

class SpriteExploderPlacementTest : public SpriteExploderTest,
                                    public ::testing::WithParamInterface<Placement> {};

TEST_P(SpriteExploderPlacementTest, PiecesTileTheOriginalAndAreLooseDebris) {
  Placement p = GetParam();
  Vector2 at{3, 4}, size{2, 1};
  GameObject* block = Block(at, size, p.rotation, p.scale);
  std::vector<GameObject*> pieces = SpriteExploder::Explode(block, 4, 20);
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_TRUE(block->IsDestroying());

  float area = 0, mass = 0;
  for (GameObject* piece : pieces) {
    EXPECT_EQ(piece->tag, "Sliced");
    EXPECT_EQ(piece->layer, 4);
    auto* body = piece->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    mass += body->mass();
    auto* look = piece->GetComponent<SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->shape, SpriteShape::Polygon);
    EXPECT_FLOAT_EQ(look->color.r, 0.6f);
    for (const auto& part : WorldParts(piece)) {
      // The area is signed, so a part wound clockwise in world units would be subtracted and spoil
      // the total. This is what the mirrored placement puts to the test.
      area += PolygonMath::SignedArea(part);
      // Every corner lies inside the original box, wherever it stood.
      for (Vector2 q : part) {
        // Turning the offset from the block's centre back by its rotation lets the corner be
        // compared with plain half extents. For the stretched block these are 2 * 2 / 2 = 2 and 1
        // * 3 / 2 = 1.5.
        Vector2 d = Vector2::Rotate(q - at, -p.rotation);
        EXPECT_LE(std::fabs(d.x), size.x * std::fabs(p.scale.x) / 2 + 1e-3f);
        EXPECT_LE(std::fabs(d.y), size.y * std::fabs(p.scale.y) / 2 + 1e-3f);
      }
    }
  }
  // Together with the corner check above this leaves no room for lost material or for pieces
  // reaching outside. The totals are 2 upright or turned, 12 stretched and 3 mirrored.
  EXPECT_NEAR(area, size.x * size.y * std::fabs(p.scale.x * p.scale.y), 1e-3f);
  EXPECT_NEAR(mass, 3, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Placements, SpriteExploderPlacementTest,
                         ::testing::Values(Placement{"Upright", 0, {1, 1}},
                                           Placement{"Turned", 30, {1, 1}},
                                           Placement{"Stretched", 0, {2, 3}},
                                           Placement{"Mirrored", 120, {-1.5f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteExploderTest, OriginalLeavesAtOnceAndPiecesFlyApart) {
  // Without gravity the speed measured two steps later comes from the explosion alone.
  Physics2D::SetGravity({0, 0});
  GameObject* block = Block({0, 0}, {2, 2});
  std::vector<GameObject*> pieces = SpriteExploder::Explode(block, 3, 20);
  ASSERT_GE(pieces.size(), 2u);
  // Gone from sight and touch in the same frame, so no later step pushes the debris around.
  EXPECT_FALSE(block->GetComponent<SpriteRenderer>()->visible);
  EXPECT_FALSE(block->GetComponent<BoxCollider2D>()->enabled());
  // The raw pointer would dangle once the block is removed, while the Ref then tests false.
  Ref<GameObject> original = block;
  Steps(2);
  EXPECT_FALSE(original);
  for (GameObject* piece : pieces) {
    // The block stood at the origin, so the centre of mass doubles as the direction away from the
    // blast.
    Vector2 out = piece->GetComponent<Rigidbody2D>()->worldCenterOfMass();
    Vector2 v = piece->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_GT(v.magnitude(), 2.0f);
    // Adding v.y lets a low piece pass when it is thrown upwards. With out = (0, -0.5) and v = (0,
    // 3) the sum is -1.5 + 3 = 1.5.
    EXPECT_GT(Vector2::Dot(v, out) + v.y, 0.0f);  // outwards (or up)
  }
}

TEST_F(SpriteExploderTest, DebrisFadesAndGoes) {
  std::vector<GameObject*> pieces = SpriteExploder::Explode(Block({0, 10}, {2, 1}), 2, 5);
  ASSERT_FALSE(pieces.empty());
  Ref<GameObject> first = pieces[0];
  auto* look = pieces[0]->GetComponent<SpriteRenderer>();
  Steps(50);  // 1 s: still whole
  EXPECT_FLOAT_EQ(look->color.a, 1.0f);
  // Brings the age to about half a second past pieceSeconds. The piece must still exist then but
  // be partly transparent, so pieceSeconds marks when fading is under way and not when the piece
  // is removed.
  Steps(static_cast<int>((SpriteExploder::pieceSeconds - 0.5f) / Time::fixedDeltaTime()));
  // Must come before the next read, because look belongs to this piece and dies with it.
  ASSERT_TRUE(first);
  EXPECT_LT(look->color.a, 1.0f);
  Steps(static_cast<int>(1.2f / Time::fixedDeltaTime()));
  EXPECT_FALSE(first);
  EXPECT_EQ(SpriteExploder::LivePieces(), 0);
}

TEST_F(SpriteExploderTest, DebrisCountStaysBounded) {
  // The blocks are 2 wide and 3 apart, so they don't overlap. No step runs between the explosions,
  // which makes the debris pile up before anything can be removed.
  for (int i = 0; i < 12; ++i) SpriteExploder::Explode(Block({i * 3.0f, 0}, {2, 2}), 6, 2);
  Steps(25);  // half a second: the oldest were told to go
  EXPECT_LE(static_cast<int>(GameObject::FindGameObjectsWithTag("Sliced").size()),
            SpriteExploder::maxPieces);
}

TEST_F(SpriteExploderTest, CutsTheColliderWhenNothingIsDrawn) {
  GameObject* go = GameObject::Create("Crate");
  go->AddComponent<Rigidbody2D>();
  go->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 2}, {0, 1}});
  float area = 0;
  // With no SpriteRenderer the outline has to come from the collider. Its area is a 2 x 1
  // rectangle plus a triangle of base 2 and height 1, so 2 + 1 = 3.
  for (GameObject* piece : SpriteExploder::Explode(go, 3, 10))
    for (const auto& part : WorldParts(piece)) area += PolygonMath::SignedArea(part);
  EXPECT_NEAR(area, 3.0f, 1e-3f);
}

TEST_F(SpriteExploderTest, GroundIsNotSlicedAndKeepsItsTag) {
  DestructibleSprite* ground = Slab();
  DestructibleSprites::StampAll({0, 0}, {5, 5}, 90, "stamps/crater1", 10, ~0u);
  ground->gameObject()->tag = SpriteExploder::SlicedTag;  // what a shell does to scenery
  // An empty result is how Explode reports that it left the object whole. It also has to put back
  // the tag that was overwritten just above.
  EXPECT_TRUE(SpriteExploder::Explode(ground->gameObject(), 4, 20).empty());
  EXPECT_FALSE(ground->gameObject()->IsDestroying());
  EXPECT_EQ(ground->gameObject()->tag, "Ground");
}

}  // namespace
}  // namespace bv
