#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/content/LayoutFixture.h"
#include "platform/content/TerrainFeatures.h"

namespace bv::test {
namespace {

using nlohmann::json;

// A river between two level banks at height 4 (a cliff-free dip to -2 from x 14 to 30), a
// bridge over it, and a rock on the far side.
json Description() {
  return json::parse(R"({
    "backdrop": "night",
    "terrain": {"from": -40, "to": 90, "points": [[-40, 10], [-20, 3], [5, 3.2], [10, 4], [14, 4], [17, -2], [27, -2], [30, 4], [40, 4], [90, 9]]},
    "player": {"x": [-15, -5]},
    "water": [{"from": 14.5, "to": 29.5, "level": 2}],
    "bridges": [{"from": 14, "to": 30}],
    "rocks": [{"points": [[42, 3], [44, 9], [50, 10], [53, 3.5]]}],
    "place": [{"template": "battle/Mine", "x": 22}, {"template": "battle/Mine", "x": 48}]
  })");
}

const json* Component(const json& object, const std::string& type) {
  for (const json& c : object.at("components"))
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

using TerrainFeaturesTest = LayoutFixture;

TEST_F(TerrainFeaturesTest, ABridgeIsCutIntoSpansWithPostsDownIntoTheRiverBed) {
  ASSERT_TRUE(Expand(Description())) << error;
  // 16 m is more than two spans can carry.
  for (const char* name : {"Bridge1Span1", "Bridge1Span2", "Bridge1Span3"})
    ASSERT_NE(Named(objects, name), nullptr) << name;
  EXPECT_EQ(Named(objects, "Bridge1Span4"), nullptr);
  float top = -100, bottom = 100, left = 100, right = -100;
  for (const char* name : {"Bridge1Span1", "Bridge1Span2", "Bridge1Span3"}) {
    const json* sprite = Component(*Named(objects, name), "DestructibleSprite");
    ASSERT_NE(sprite, nullptr);
    for (const json& p : sprite->at("outline")) {
      left = std::min(left, p[0].get<float>());
      right = std::max(right, p[0].get<float>());
      top = std::max(top, p[1].get<float>());
      bottom = std::min(bottom, p[1].get<float>());
    }
  }
  // The deck lies level with the banks and reaches a little onto each; the posts stand in
  // the bed under the water.
  EXPECT_NEAR(top, 4, 0.01);
  EXPECT_NEAR(left, 14 - 0.7, 0.01);
  EXPECT_NEAR(right, 30 + 0.7, 0.01);
  EXPECT_LT(bottom, -2.5);
  // Each span has a hand rail that nothing collides with.
  const json* rail = Named(objects, "Bridge1Span2Rail");
  ASSERT_NE(rail, nullptr);
  EXPECT_EQ(Component(*rail, "DestructibleSprite")->value("outlineColliders", true), false);
  // What is placed over the river stands on the deck, not on the bed.
  EXPECT_NEAR(Named(objects, "Mine1")->at("position")[1].get<float>(), 4 + 0.11, 0.01);
}

TEST_F(TerrainFeaturesTest, ARockIsClosedUnderTheGroundAndThingsStandOnIt) {
  const json battle = Description();
  ASSERT_TRUE(Expand(battle)) << error;
  const json* rock = Named(objects, "Rock1");
  ASSERT_NE(rock, nullptr);
  const json* sprite = Component(*rock, "DestructibleSprite");
  ASSERT_NE(sprite, nullptr);
  const json& outline = sprite->at("outline");
  ASSERT_EQ(outline.size(), 6u);
  // The base runs flat under the lowest ground the rock covers, so no shell reaches it.
  const float base = outline[4][1].get<float>();
  EXPECT_EQ(outline[5][1].get<float>(), base);
  EXPECT_LT(base, BattleLayout::TerrainHeight(battle["terrain"], 42) - 1.4f);
  EXPECT_EQ(sprite->value("material", 0), 254);
  // By night it takes the backdrop's shade.
  const json* look = Component(*rock, "SpriteRenderer");
  ASSERT_NE(look, nullptr);
  EXPECT_LT(look->at("color")[0].get<float>(), 0.9f);
  // The mine at 48 sits on the rock's top, between its points at 44 (9) and 50 (10).
  EXPECT_NEAR(Named(objects, "Mine2")->at("position")[1].get<float>(), 9 + 4.0f / 6 + 0.11f, 0.01);
}

TEST_F(TerrainFeaturesTest, RockyGroundLaysAnUncutBandUnderTheWholeSurface) {
  json battle = Description();
  EXPECT_EQ(Named((Expand(battle), objects), "RockBed"), nullptr);
  battle["terrain"]["rockBed"] = 1.2;
  ASSERT_TRUE(Expand(battle)) << error;
  const json* bed = Named(objects, "RockBed");
  ASSERT_NE(bed, nullptr);
  const json* sprite = Component(*bed, "DestructibleSprite");
  ASSERT_NE(sprite, nullptr);
  // All of it bedrock, so a crater in the soil over it stops on it.
  EXPECT_GE(sprite->value("bedrockDepth", 0.0f), 50.0f);
  const json& outline = sprite->at("outline");
  for (const json& p : outline) {
    const float x = p[0].get<float>(), y = p[1].get<float>();
    const float ground = BattleLayout::TerrainHeight(battle["terrain"], x);
    EXPECT_TRUE(std::fabs(y - (ground - 1.2f)) < 0.01f || std::fabs(y - (ground - 4.2f)) < 0.01f)
        << x << ", " << y;
  }
}

TEST_F(TerrainFeaturesTest, AMalformedFeatureNamesTheFileAndTheField) {
  struct Case {
    const char* pointer;
    json value;
    const char* expected;
  } cases[] = {
      {"/bridges", json::object(), "battle.bridges: expected a list"},
      {"/terrain/rockBed", 0.2, "terrain.rockBed: expected a depth"},
      {"/terrain/rockBed", "deep", "terrain.rockBed: expected a number"},
      {"/bridges/0/to", 16, "bridges[0].to: a bridge spans at least 4 m"},
      {"/bridges/0/to", 56, "bridges[0].to: a bridge spans at most 40 m"},
      {"/bridges/0/from", -100, "bridges[0].from: outside the battlefield"},
      {"/bridges/0/deck", 6, "bridges[0].from: the bank at"},
      {"/bridges/0/to", 28, "bridges[0].to: the bank at"},
      {"/bridges/0/from", 12.5, "bridges[0]: the ground rises into the deck"},
      {"/bridges/0/template", "battle/Mine", "bridges[0].template: \"battle/Mine\" has no"},
      {"/bridges/0/template", "battle/Nothing", "bridges[0].template: no template"},
      {"/bridges/0/width", 2, "bridges[0].width: unknown field"},
      {"/rocks/0/points", json::array({json::array({42, 3}), json::array({53, 3.5})}),
       "rocks[0].points: expected at least three points"},
      {"/rocks/0/points/1", json::array({44}), "rocks[0].points[1]: expected [x, y]"},
      {"/rocks/0/points/0", json::array({42, 6}), "rocks[0].points[0]: an end of the rock"},
      {"/rocks/0/points/2", json::array({200, 10}), "rocks[0].points[2]: outside the battlefield"},
      {"/rocks/0/points/1", json::array({44, 3.5}), "rocks[0].points: the rock does not rise"},
  };
  for (const Case& c : cases) {
    json battle = Description();
    if (std::string(c.pointer) == "/rocks/0/points/1" && c.value.size() == 2 &&
        c.value[1].get<float>() < 4)
      battle["rocks"][0]["points"][2] = {50, 3.6};
    battle[json::json_pointer(c.pointer)] = c.value;
    EXPECT_FALSE(Expand(battle)) << c.pointer;
    EXPECT_NE(error.find("scenes/Test.json: battle."), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.pointer << ": " << error;
  }
}

TEST(TerrainFeaturesSurfaceTest, TheHighestOutlineOverTheGroundWins) {
  const std::vector<TerrainFeatures::Outline> solids = {
      {{0, 0}, {10, 0}, {10, 5}, {0, 5}},  // a box 5 high
      {{4, 0}, {6, 8}, {8, 0}},            // a spike over part of it
  };
  EXPECT_FLOAT_EQ(TerrainFeatures::SurfaceAt(solids, 1, 2), 5);
  EXPECT_FLOAT_EQ(TerrainFeatures::SurfaceAt(solids, 1, 6), 8);
  EXPECT_FLOAT_EQ(TerrainFeatures::SurfaceAt(solids, 1, 12), 1);
  EXPECT_FLOAT_EQ(TerrainFeatures::SurfaceAt(solids, 7, 2), 7);
}

}  // namespace
}  // namespace bv::test
