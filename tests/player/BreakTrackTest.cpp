/*
 * Checks that a trap region pins track links and lets them go, and that losing a link changes the
 * hull's mass. The bodies are spawned alone without a battle, and a few frames let the physics
 * report their overlap.
 */
#include "player/BattleFixture.h"
#include "player/BreakTrack.h"
#include "player/TrackController.h"

namespace player_test {
namespace {

class BreakTrackTest : public BattleFixture {
 protected:
  // A track link tagged "track" hanging still in the air at x, and a trap region at the origin.
  bv::Rigidbody2D* Link(float x) {
    return Spawn({{"name", "Link"},
                  {"tag", "track"},
                  {"position", {x, 10, 0}},
                  {"components",
                   {{{"type", "Rigidbody2D"}, {"mass", 0.3}, {"gravityScale", 0}},
                    {{"type", "BoxCollider2D"}, {"size", {0.4, 0.2}}}}}})
        ->GetComponent<bv::Rigidbody2D>();
  }
  BreakTrack* Trap(bool holds) {
    // The region reaches from -1 to 1 in x, so a link at x = 0 lies inside it.
    return Spawn({{"name", "Trap"},
                  {"position", {0, 10, 0}},
                  {"components",
                   {{{"type", "BoxCollider2D"}, {"size", {2, 2}}, {"isTrigger", true}},
                    {{"type", "BreakTrack"}, {"breakTrack", holds}}}}})
        ->GetComponent<BreakTrack>();
  }
};

TEST_F(BreakTrackTest, TrapPinsTrackLinksUntilReleased) {
  BreakTrack* trap = Trap(true);
  bv::Rigidbody2D* link = Link(0);
  Frames(3);
  // The link is listed once, though three frames span more than one physics step.
  ASSERT_EQ(trap->track.size(), 1u);
  EXPECT_EQ(link->constraints(), bv::RigidbodyConstraints2D::FreezePosition);
  EXPECT_EQ(BreakTrack::instance.Get(), trap);

  // Release has to empty the list and lift the constraint as well; a link that stayed frozen would
  // hang in place.
  trap->DontBreak();
  EXPECT_TRUE(trap->track.empty());
  EXPECT_EQ(link->constraints(), bv::RigidbodyConstraints2D::None);
}

TEST_F(BreakTrackTest, UntaggedBodiesAreNotHeld) {
  BreakTrack* trap = Trap(true);
  // Placed where the other test puts its link, so the missing tag is what keeps it out.
  Spawn({{"name", "Crate"},
         {"position", {0, 10, 0}},
         {"components",
          {{{"type", "Rigidbody2D"}, {"gravityScale", 0}}, {{"type", "BoxCollider2D"}}}}});
  Frames(3);
  EXPECT_TRUE(trap->track.empty());
}

TEST_F(BreakTrackTest, LosingATrackLinkLeavesTheHullHeavy) {
  auto* hull = Spawn({{"name", "Hull"}, {"components", {{{"type", "Rigidbody2D"}, {"mass", 40}}}}})
                   ->GetComponent<bv::Rigidbody2D>();
  auto* link = Link(3)->gameObject()->AddComponent<TrackController>();
  // Assigned before the first frame runs, so the link has its hull from the start.
  link->Tank = hull;
  Frames(1);
  bv::Destroy(link->gameObject());
  // Destruction needs a frame to take effect. The 500 replaces the hull's mass of 40 rather than
  // adding to it.
  Frames(1);
  EXPECT_EQ(hull->mass(), 500);
}

}  // namespace
}  // namespace player_test
