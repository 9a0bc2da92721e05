/*
 * Expands battle descriptions written as JSON into lists of scene objects and checks what comes
 * out or which error is reported. The fixture tests start from one valid description, usually
 * alter a copy, and pass it to Expand, which refills the inherited object list and error text on
 * each call. The last test works on the shipped scenes instead and compares the scores found in
 * their templates with levels.json.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/LayoutFixture.h"

namespace bv::test {
namespace {

using nlohmann::json;

// Returns a fresh value on each call, so a test can alter its copy freely. Expected numbers
// elsewhere derive from these: the ground is level at 3 from x -20 to 10, then dips to 0 at x 20,
// where the pool lies.
json Description() {
  return json::parse(R"({
    "backdrop": "snow",
    "terrain": {"from": -40, "to": 80, "points": [[-40, 10], [-20, 3], [10, 3], [20, 0], [30, 6], [80, 9]]},
    "player": {"x": [-15, -5]},
    "water": [{"from": 16, "to": 24, "level": 2}],
    "place": [{"template": "battle/EnemyTank", "x": [35, 50]}, {"template": "battle/Mine", "x": 5, "lift": 0.5}]
  })");
}

using BattleLayoutTest = LayoutFixture;

// Named returns pointers into the object list, so they hold only until the next Expand replaces
// it.
TEST_F(BattleLayoutTest, BuildsTheGroundThePlacementsAndTheSharedParts) {
  const json battle = Description();
  ASSERT_TRUE(Expand(battle)) << error;
  // The ground follows the control points, eased between them; a cliff-free slope stays
  // between its ends.
  const json* ground = Named(objects, "Ground");
  ASSERT_NE(ground, nullptr);
  const json& outline = ground->at("components")[0].at("outline");
  // The outline starts at the bottom right corner; its third point is the surface at the left end,
  // x -40, where the first control point gives height 10.
  EXPECT_EQ(outline.front(), json({80, -22}));
  EXPECT_NEAR(outline[2][1].get<float>(), 10, 1e-3);
  for (const json& p : outline) {
    const float x = p[0].get<float>();
    // Both control points around this stretch have height 3, so easing between them must leave it
    // flat.
    if (x > -20 && x < 10) {
      EXPECT_NEAR(p[1].get<float>(), 3, 1e-3) << x;
    }
    if (x > 10 && x < 20) {
      EXPECT_TRUE(p[1].get<float>() < 3 && p[1].get<float>() > 0) << x;
    }
  }
  // Placements sit on the ground at their template's lift, or at the one asked for.
  const json* tank = Named(objects, "EnemyTank2");
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->at("template"), "battle/EnemyTank");
  // An x list places one object per entry, numbered from 1, so EnemyTank2 stands at x 50. That is
  // on a slope between control points, hence the height comes from TerrainHeight and not from a
  // literal.
  EXPECT_NEAR(tank->at("position")[1].get<float>(),
              BattleLayout::TerrainHeight(battle["terrain"], 50) + 1.6f, 1e-3);
  const json* mine = Named(objects, "Mine1");
  ASSERT_NE(mine, nullptr);
  // Level ground at 3 plus the requested lift of 0.5.
  EXPECT_NEAR(mine->at("position")[1].get<float>(), 3.5f, 1e-3);
  // The pool fills the dip up to its level, with a kill zone on the floor below the wet part.
  const json* water = Named(objects, "Water1");
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->at("tag"), "water");
  EXPECT_NE(Named(objects, "Water1KillZone"), nullptr);
  // The shared and generated parts.
  for (const char* name : {"Main Camera", "Shell Camera", "Battle", "Hud", "BattleOutcome",
                           "KillZone", "Spawner", "WallLeft", "WallRight", "Hills0", "Cloud0"})
    EXPECT_NE(Named(objects, name), nullptr) << name;
  const json& sky = Named(objects, "Main Camera")->at("children");
  EXPECT_GE(sky.size(), 48u);
}

TEST_F(BattleLayoutTest, AFordHasNoKillZone) {
  json battle = Description();
  // The key is absent from the description; assigning through operator[] adds it.
  battle["water"][0]["ford"] = true;
  ASSERT_TRUE(Expand(battle)) << error;
  EXPECT_NE(Named(objects, "Water1"), nullptr);
  EXPECT_EQ(Named(objects, "Water1KillZone"), nullptr);
}

// Each case puts one fault into an otherwise valid battle, so the reported error can only come
// from that field.
TEST_F(BattleLayoutTest, AMalformedDescriptionNamesTheFileAndTheField) {
  struct Case {
    const char* pointer;  // where the fault goes
    json value;
    // Matched as a substring, so a case may give just the start of the message.
    const char* expected;
  } cases[] = {
      {"/backdrop", "moonbase", "battle.backdrop: no backdrop \"moonbase\""},
      {"/backdrop", "../x", "battle.backdrop: no backdrop"},
      {"/colour", "red", "battle.colour: unknown field"},
      {"/terrain/points", json::array({json::array({0, 1})}), "terrain.points: expected at least"},
      {"/terrain/points/1", "high", "terrain.points[1]: expected [x, height]"},
      {"/terrain/to", -30, "terrain.to: the battlefield is shorter"},
      {"/place/0/template", "battle/Nothing", "place[0].template: no template"},
      {"/place/1/x", 500, "place[1].x: outside the battlefield"},
      {"/place/1/x", json::array({5, "a"}), "place[1].x: expected a number"},
      {"/water/0/to", 10, "water[0].to: the pool ends before it starts"},
      {"/water/0/ford", 1, "water[0].ford: expected true or false"},
      {"/player", json::object(), "player.x: expected a list"},
  };
  for (const Case& c : cases) {
    json battle = Description();
    // A non-const lookup by pointer creates a missing member, which is how /colour becomes an
    // unknown field; for existing paths it replaces the value.
    battle[json::json_pointer(c.pointer)] = c.value;
    EXPECT_FALSE(Expand(battle)) << c.pointer;
    EXPECT_NE(error.find("scenes/Test.json: battle."), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.pointer << ": " << error;
  }
}

TEST_F(BattleLayoutTest, GroundOverTheStartingTankIsRefused) {
  // The first tank comes in at its template's place (x -8): ground above it would swallow it.
  json battle = Description();
  // Both points go up from 3 to 6, which makes the ground level at 6 from x -20 to 10 and so under
  // x -8 too.
  battle["terrain"]["points"][1] = {-20, 6};
  battle["terrain"]["points"][2] = {10, 6};
  EXPECT_FALSE(Expand(battle));
  EXPECT_NE(error.find("terrain.points: the tank starts at"), std::string::npos) << error;
}

// Every shipped battle described this way promises, in levels.json, the score of a run that
// destroys everything on the field.
TEST(ShippedBattlesTest, MaxScoreIsWhatDestroyingEverythingScores) {
  // A plain TEST has no fixture SetUp, so the library is installed here before anything is read.
  ContentLibrary::Install();
  json levels;
  std::string error;
  ASSERT_TRUE(ContentLibrary::ReadJson("levels.json", levels, error)) << error;
  int described = 0;
  for (const std::string& name : ContentLibrary::ListScenes()) {
    json scene;
    ASSERT_TRUE(ContentLibrary::ReadJson("scenes/" + name + ".json", scene, error)) << error;
    if (!scene.contains("battle")) continue;
    ++described;
    json objects = json::array();
    ASSERT_TRUE(BattleLayout::Expand(scene["battle"], name, objects, error)) << error;
    int perfect = 0;
    for (const json& o : objects) {
      const json* t = o.contains("template") ? ContentLibrary::Template(o["template"]) : nullptr;
      // Objects without a template, or whose template has no components, add nothing to the score.
      if (!t || !t->contains("components")) continue;
      for (const json& c : (*t)["components"])
        for (const char* field : {"score", "ScoreForDestroy", "scoreForDeath"})
          perfect += c.value(field, 0);
    }
    // A scene without an entry in levels.json keeps -1 and so fails against a sum of zero or more.
    float maxScore = -1;
    for (const json& item : levels["item"])
      if (item.value("Name", "") == name) maxScore = item.value("maxScore", -1.0f);
    EXPECT_EQ(maxScore, static_cast<float>(perfect)) << name;
  }
  // Without this the test would pass having compared nothing if no scene held a battle.
  EXPECT_GT(described, 0);
}

}  // namespace
}  // namespace bv::test
