/*
 * Cuts a cap off a destructible slab of ground and follows the fragment that results: a small one
 * fades and is destroyed, a large one stays. The fixture spawns the object that configures the
 * fade, GroundWithCap builds the terrain and CutTheStem breaks the cap off, so tests call them in
 * that order and then advance time in fixed steps.
 */
#include <string>
#include <vector>

#include "effects/FadeAndDestroyObjects.h"
#include "levels/GameFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/DestructibleSprite.h"
#include "platform/kits/DestructibleSprites.h"
#include "platform/physics/Collider2D.h"

namespace effects_test {
namespace {

using nlohmann::json;

// Seconds per frame: 50 frames make one second, which the frame counts below rely on.
constexpr float kStep = 0.02f;

// A slab of ground with a cap on a thin stem; a hole through the stem cuts the cap loose.
class FragmentTest : public bv::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Spawn(
        {{"name", "Battle"}, {"components", {{{"type", "FragmentFadeOut"}, {"fadeSeconds", 3}}}}});
  }
  // The slab spans y -2 to 0, the stem 0 to 0.6 and the cap 0.6 to 1.6. A capWidth of 1.5 puts the
  // cap between x -0.75 and 0.75; it must exceed the stem's 0.4 to overhang it.
  static bv::GameObject* GroundWithCap(float capWidth) {
    const float w = capWidth / 2;
    json outline = {{-5, -2}, {5, -2},   {5, 0},    {0.2, 0},    {0.2, 0.6}, {w, 0.6},
                    {w, 1.6}, {-w, 1.6}, {-w, 0.6}, {-0.2, 0.6}, {-0.2, 0},  {-5, 0}};
    return Spawn({{"name", "Ground"},
                  {"components",
                   {{{"type", "DestructibleSprite"},
                     {"outline", outline},
                     {"cellSize", 0.05},
                     {"bedrockDepth", 0.5}}}}});
  }
  static bv::GameObject* CutTheStem() {
    // Centred halfway up the stem, so the hole severs it. The fragment exists as soon as the stamp
    // returns; if nothing broke off, the result is null and callers check for that.
    bv::DestructibleSprites::StampAll({0, 0.3f}, {1, 1}, 0, "circle", 0);
    std::vector<bv::GameObject*> made = FindAll("Ground fragment");
    return made.empty() ? nullptr : made[0];
  }
  static float Alpha(bv::GameObject* fragment) {
    return fragment->GetComponent<bv::DestructibleSprite>()->TintColour().a;
  }
};

TEST_F(FragmentTest, ACapCutLooseBecomesAFallingFragmentAndLeavesTheGround) {
  bv::GameObject* ground = GroundWithCap(1.5f);
  bv::GameObject* fragment = CutTheStem();
  ASSERT_NE(fragment, nullptr);
  auto* sprite = ground->GetComponent<bv::DestructibleSprite>();
  EXPECT_FALSE(sprite->IsSolidAt({0, 1.2f}));  // the cap is no longer part of the ground
  EXPECT_TRUE(sprite->IsSolidAt({3, -1}));
  ASSERT_EQ(fragment->transform()->childCount(), 1);
  // The fragment's collider sits on its single child, not on the fragment itself.
  auto* outline = fragment->transform()->GetChild(0)->gameObject()->GetComponent<bv::Collider2D>();
  ASSERT_NE(outline, nullptr);
  EXPECT_NEAR(outline->bounds().size().x, 1.5f, 0.1f);
  const float top = outline->bounds().max.y;
  Frames(20, kStep);
  EXPECT_LT(outline->bounds().max.y, top - 0.05f);  // it falls
}

TEST_F(FragmentTest, ASmallFragmentStaysOpaqueAboutTwoSecondsThenFadesAndGoesAtThree) {
  GroundWithCap(1.5f);
  bv::Ref<bv::GameObject> fragment = CutTheStem();
  ASSERT_TRUE(fragment);
  Frames(90, kStep);  // 1.8 s
  ASSERT_TRUE(fragment);
  EXPECT_GE(Alpha(fragment.Get()), 1.0f);
  Frames(35, kStep);  // 2.5 s
  ASSERT_TRUE(fragment);
  // After 125 frames half of the last second is gone, so a fade from 1 at two seconds to 0 at
  // three is near 0.5.
  EXPECT_NEAR(Alpha(fragment.Get()), 0.5f, 0.1f);
  Frames(27, kStep);  // 3.04 s
  EXPECT_FALSE(fragment);
}

TEST_F(FragmentTest, ALargeFragmentIsNeitherFadedNorRemoved) {
  GroundWithCap(2.5f);
  bv::Ref<bv::GameObject> fragment = CutTheStem();
  ASSERT_TRUE(fragment);
  // Five seconds, well past the three after which a small fragment is gone.
  Frames(250, kStep);
  ASSERT_TRUE(fragment);
  EXPECT_EQ(Alpha(fragment.Get()), 1.0f);
}

TEST_F(FragmentTest, DestroyToTimeRemovesWithoutAFade) {
  GroundWithCap(1.5f);
  bv::Ref<bv::GameObject> fragment = CutTheStem();
  ASSERT_TRUE(fragment);
  // Stops the fade already running and restores full opacity, so what follows shows the effect of
  // DestroyToTime alone.
  fragment->GetComponent<FadeAndDestroyObjects>()->StopAllCoroutines();
  fragment->GetComponent<bv::DestructibleSprite>()->Tint(bv::Color(1, 1, 1, 1));
  fragment->GetComponent<FadeAndDestroyObjects>()->DestroyToTime(1);
  // 45 frames are 0.9 s, just short of the one second asked for; ten more reach 1.1 s.
  Frames(45, kStep);
  ASSERT_TRUE(fragment);
  EXPECT_EQ(Alpha(fragment.Get()), 1.0f);
  Frames(10, kStep);
  EXPECT_FALSE(fragment);
}

}  // namespace
}  // namespace effects_test
