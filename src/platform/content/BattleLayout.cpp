/*
 * Checks a battle description and appends the scene's objects to the caller's list, using one
 * height function over the sorted control points for the ground outline, spawn, walls, pools and
 * placements. Fields are read through LayoutField, whose errors unwind to the single catch in
 * Expand and become its message. Bridges and rocks must be built before the placements, because
 * they fill the list of outlines that placements stand on. Objects are appended as they are made,
 * so after a false return the list may already hold part of a battle.
 */
#include "platform/content/BattleLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/content/BackdropLayout.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/LayoutField.h"
#include "platform/content/TerrainFeatures.h"

namespace bv {

using nlohmann::json;

namespace {

// Widening to double before rounding keeps the written JSON number short: 0.1f comes out as 0.1,
// not 0.10000000149.
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// Control points sorted by x, read once per call.
std::vector<std::pair<float, float>> ControlPoints(const json& terrain, const LayoutField& at) {
  const json& pts = at.List(terrain, "points");
  std::vector<std::pair<float, float>> out;
  // Points are checked before the sort, so the index in a message is the one the description's
  // author wrote.
  for (size_t i = 0; i < pts.size(); ++i) {
    const json& p = pts[i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      at.Fail("terrain.points[" + std::to_string(i) + "]", "expected [x, height]");
    out.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
  // HeightAt and the defaults for `from` and `to` take the first and last point without checking,
  // so an empty list must not get past here.
  if (out.size() < 2) at.Fail("terrain.points", "expected at least two points");
  // A stable sort keeps two points at one x in their written order, which decides the way a cliff
  // goes: [10, 0] then [10, 5] steps up from 0 to 5.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

// Needs a non-empty list sorted by x. Outside the points the end heights carry on flat; between
// two points a half cosine wave eases the step. With [0, 0] and [10, 4], x 2.5 gives t 0.25 and a
// height of about 0.59, where a straight line would give 1.
float HeightAt(const std::vector<std::pair<float, float>>& pts, float bumps, float seed, float x) {
  float y = pts.front().second;
  if (x >= pts.back().first) {
    y = pts.back().second;
  } else if (x > pts.front().first) {
    for (size_t i = 1; i < pts.size(); ++i) {
      // The first point at or past x closes the segment that holds it, so at the x of a cliff
      // inside the field the first of its two points still counts.
      if (x > pts[i].first) continue;
      const auto& [x0, y0] = pts[i - 1];
      const auto& [x1, y1] = pts[i];
      // Two points at one x make a cliff; anything else is eased so slopes meet smoothly.
      const float t = x1 > x0 ? (x - x0) / (x1 - x0) : 1.0f;
      y = y0 + (y1 - y0) * (1 - std::cos(t * 3.14159265f)) / 2;
      break;
    }
  }
  // The two weights add up to 1, so `bumps` is the most the ground can stray from the eased curve,
  // up or down. The seed only shifts the waves, so the same description gives the same ground.
  return y + bumps * (0.6f * std::sin(0.83f * x + seed) + 0.4f * std::sin(2.1f * x + 1.7f * seed));
}

// A null colour, from a backdrop that sets none, leaves the object's own colour alone.
void SetCameraColour(json& object, const json& colour) {
  if (colour.is_null()) return;
  if (object.contains("components"))
    for (json& c : object["components"])
      if (c.value("type", "") == "Camera") c["backgroundColor"] = colour;
}

}  // namespace

// Sorts the points anew on each call and answers 0 for a description LayoutField refuses, so a
// caller can't tell a bad terrain from ground at height 0.
float BattleLayout::TerrainHeight(const json& terrain, float x) {
  LayoutField at("terrain");
  try {
    return HeightAt(ControlPoints(terrain, at), at.Number(terrain, "bumps", 0),
                    at.Number(terrain, "seed", 0), x);
  } catch (const LayoutField::Error&) {
    return 0;
  }
}

bool BattleLayout::Expand(const json& battle, const std::string& file, json& objects,
                          std::string& error) {
  // This prefix starts each message about the description, as in "FILE: battle.terrain.to: the
  // battlefield is shorter than 20 m".
  LayoutField at(file + ": battle");
  try {
    at.Known(battle,
             {"backdrop", "terrain", "player", "camera", "water", "bridges", "rocks", "place"});
    json frame, backdrop;
    if (!ContentLibrary::ReadJson("battle/Frame.json", frame, error)) return false;
    const std::string backdropName = at.Text(battle, "backdrop");
    // The name becomes part of a path, so it is checked first and no read is tried when it fails.
    if (!ContentLibrary::IsSafeName(backdropName) ||
        !ContentLibrary::ReadJson("battle/backdrops/" + backdropName + ".json", backdrop, error)) {
      at.Fail("backdrop",
              "no backdrop \"" + backdropName + "\"" + (error.empty() ? "" : " (" + error + ")"));
    }
    // A second reader, so that a fault in the frame names the frame file and not the battle.
    LayoutField frameAt("battle/Frame.json");

    // The ground.
    const json& terrain = at.Object(battle, "terrain");
    at.Known(terrain, {"from", "to", "points", "bumps", "seed", "bottom", "rockBed"});
    const auto pts = ControlPoints(terrain, at);
    const float bumps = at.Number(terrain, "bumps", 0), seed = at.Number(terrain, "seed", 0);
    // The points are sorted, so without `from` and `to` the field runs from the leftmost to the
    // rightmost point.
    const float from = at.Number(terrain, "from", pts.front().first);
    const float to = at.Number(terrain, "to", pts.back().first);
    // Also refuses ends given the wrong way round, since their difference is negative.
    if (to - from < 20) at.Fail("terrain.to", "the battlefield is shorter than 20 m");
    auto height = [&](float x) { return HeightAt(pts, bumps, seed, x); };
    json outline = json::array();
    const float bottom = at.Number(terrain, "bottom", -22);
    // The outline runs along the bottom from right to left, then over the surface from left to
    // right, and closes from the last surface point back to this one.
    outline.push_back({to, bottom});
    outline.push_back({from, bottom});
    // The extra 0.01 keeps the sample at `to` in spite of rounding in the repeated additions: 0 to
    // 60 gives 61 surface points.
    for (float x = from; x < to + 0.01f; x += 1.0f) outline.push_back({x, Round3(height(x))});

    for (const json& o : frameAt.List(frame, "objects")) {
      json copy = o;
      SetCameraColour(copy, backdrop.value("backgroundColor", json()));
      objects.push_back(std::move(copy));
    }

    // The player's spawn and the camera's first look.
    const json& player = at.Object(battle, "player");
    at.Known(player, {"x"}, "player");
    const json& spawnX = at.List(player, "x", "player");
    if (spawnX.size() != 2 || !spawnX[0].is_number() || !spawnX[1].is_number())
      at.Fail("player.x", "expected [from, to]");
    const float sx0 = spawnX[0].get<float>(), sx1 = spawnX[1].get<float>();
    float spawnGround = -1e9f;
    // The highest ground anywhere in the spawn range counts, as the tank may come in at any x of
    // it.
    for (float x = sx0; x <= sx1; x += 0.5f) spawnGround = std::max(spawnGround, height(x));
    // The first tank comes in at its template's own place; ground above that would swallow it.
    if (const json* tank = ContentLibrary::Template(frameAt.Text(frame, "startTank"))) {
      // A template without a numeric position skips this check.
      const json pos = tank->value("position", json::array());
      if (pos.size() >= 2 && pos[0].is_number() && pos[1].is_number()) {
        const float px = pos[0].get<float>(), py = pos[1].get<float>();
        // Looks 3 m to either side: a start at (0, 5) refuses ground above 3.9 between x -3 and 3.
        for (float x = px - 3; x <= px + 3; x += 0.5f)
          if (height(x) > py - 1.1f)
            at.Fail("terrain.points", "the tank starts at (" + std::to_string(px) + ", " +
                                          std::to_string(py) + "): keep the ground near it below " +
                                          std::to_string(py - 1.1f));
      }
    }
    json spawner = frameAt.Object(frame, "spawner");
    for (json& c : spawner["components"]) {
      if (c.value("type", "") != "SpawnController") continue;
      c["minPosX"] = sx0;
      c["maxPosX"] = sx1;
      // With the highest ground at 3, the spawn height lies between 7.5 and 9.5.
      c["minPosY"] = Round3(spawnGround + 4.5f);
      c["maxPosY"] = Round3(spawnGround + 6.5f);
    }
    objects.push_back(std::move(spawner));

    json camera = frameAt.Object(frame, "camera");
    SetCameraColour(camera, backdrop.value("backgroundColor", json()));
    // The default look is 14 m to the right of the middle of the spawn range: x [-20, -10] puts
    // the camera at -1. A "camera" field replaces both coordinates.
    float camX = (sx0 + sx1) / 2 + 14, camY = 15;
    if (battle.contains("camera")) {
      const json& c = at.List(battle, "camera");
      if (c.size() != 2 || !c[0].is_number() || !c[1].is_number())
        at.Fail("camera", "expected [x, y]");
      camX = c[0].get<float>();
      camY = c[1].get<float>();
    }
    camera["position"] = {camX, camY, -10};
    json ground = frameAt.Object(frame, "ground");
    for (json& c : ground["components"]) {
      if (c.value("type", "") != "DestructibleSprite") continue;
      c["outline"] = outline;
      if (backdrop.contains("ground")) c["style"] = backdrop["ground"];
    }
    // Build adds children to the camera, so it has to run before the camera is moved into the
    // list.
    BackdropLayout::Build(backdrop, "battle/backdrops/" + backdropName + ".json", from, to, camera,
                          objects);
    objects.push_back(std::move(camera));
    objects.push_back(std::move(ground));

    // Walls at both ends keep tanks and blocks on the field.
    const json& wall = frameAt.Object(frame, "wall");
    // Each wall stands 1 m inside its end of the field and is placed 20 m above the ground there.
    for (float x : {from + 1, to - 1}) {
      json w = wall;
      w["name"] = x < (from + to) / 2 ? "WallLeft" : "WallRight";
      w["position"] = {x, Round3(height(x) + 20), 0};
      objects.push_back(std::move(w));
    }

    // Water: a basin the terrain dips into, with a kill zone on its floor.
    if (battle.contains("water")) {
      const json& pools = at.List(battle, "water");
      for (size_t i = 0; i < pools.size(); ++i) {
        const std::string ctx = "water[" + std::to_string(i) + "]";
        const json& pool = pools[i];
        if (!pool.is_object()) at.Fail(ctx, "expected {\"from\", \"to\", \"level\"}");
        at.Known(pool, {"from", "to", "level", "ford"}, ctx);
        // Checked by hand because value() below would throw the JSON library's own exception on
        // another type, and the catch at the end takes only LayoutField::Error.
        if (pool.contains("ford") && !pool["ford"].is_boolean())
          at.Fail(ctx + ".ford", "expected true or false");
        // The NaN fallbacks make all three fields required.
        const float a = at.Number(pool, "from", NAN, ctx), b = at.Number(pool, "to", NAN, ctx);
        const float level = at.Number(pool, "level", NAN, ctx);
        if (b <= a) at.Fail(ctx + ".to", "the pool ends before it starts");
        // Starting at the water level keeps the floor from ever lying above the surface, even
        // where the ground does.
        float floor = level;
        for (float x = a; x <= b; x += 0.25f) floor = std::min(floor, height(x));
        BackdropLayout::Water(backdrop, frame, "Water" + std::to_string(i + 1), a, b, level, floor,
                              pool.value("ford", false), objects);
      }
    }

    // Bridges and rocks, each its own destructible body over or on the ground.
    std::vector<TerrainFeatures::Outline> solids;
    // Marks where the features begin, so that the shade further down reaches the rock bed, bridges
    // and rocks but not the ground, walls or water already in the list.
    const size_t firstFeature = objects.size();
    if (terrain.contains("rockBed"))
      TerrainFeatures::RockBed(at.Number(terrain, "rockBed", NAN, "terrain"), at, height, from, to,
                               objects);
    if (battle.contains("bridges"))
      TerrainFeatures::Bridges(battle["bridges"], at, height, from, to, objects, solids);
    if (battle.contains("rocks"))
      TerrainFeatures::Rocks(battle["rocks"], at, height, from, to, objects, solids);
    // The backdrop's light falls on them too: a rock by moonlight is no daylight grey.
    if (backdrop.contains("shade")) {
      const json& shade = backdrop["shade"];
      if (!shade.is_array() || shade.size() != 4 ||
          !std::all_of(shade.begin(), shade.end(), [](const json& v) { return v.is_number(); }))
        LayoutField("battle/backdrops/" + backdropName + ".json")
            .Fail("shade", "expected [r, g, b, a]");
      for (size_t i = firstFeature; i < objects.size(); ++i) {
        json& components = objects[i]["components"];
        // FeatureObject has refused templates without a component array, so there is an array to
        // insert into.
        components.insert(components.begin(),
                          json::object({{"type", "SpriteRenderer"}, {"color", shade}}));
      }
    }

    // Placements by template, set on the ground (or a deck or rock over it) at their x.
    const json& lifts = frameAt.Object(frame, "lifts");
    if (battle.contains("place")) {
      const json& place = at.List(battle, "place");
      // Counted by the last part of the template name across all entries, so "a/Tank" and "b/Tank"
      // become Tank1 and Tank2 rather than sharing a name.
      std::map<std::string, int> counts;
      for (size_t i = 0; i < place.size(); ++i) {
        const std::string ctx = "place[" + std::to_string(i) + "]";
        const json& p = place[i];
        if (!p.is_object()) at.Fail(ctx, "expected {\"template\", \"x\"}");
        at.Known(p, {"template", "x", "lift", "y", "name"}, ctx);
        const std::string tname = at.Text(p, "template", ctx);
        if (!ContentLibrary::IsSafeName(tname) || !ContentLibrary::Template(tname))
          at.Fail(ctx + ".template", "no template \"" + tname + "\"");
        // The entry's own lift wins, then the frame's lift for this template, then 1.
        const float lift = at.Number(p, "lift", lifts.value(tname, 1.0f), ctx);
        std::vector<float> xs;
        if (p.contains("x") && p["x"].is_array()) {
          for (const json& x : p["x"]) {
            if (!x.is_number()) at.Fail(ctx + ".x", "expected a number or a list of numbers");
            xs.push_back(x.get<float>());
          }
        } else {
          xs.push_back(at.Number(p, "x", NAN, ctx));
        }
        // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
        const std::string base = tname.substr(tname.rfind('/') + 1);
        for (float x : xs) {
          // Only what sits on the ground must be on the field; aircraft come in from beyond it.
          if (!p.contains("y") && (x <= from + 2 || x >= to - 2))
            at.Fail(ctx + ".x", "outside the battlefield");
          json o = {{"template", tname}};
          // A given name is used only for a single x; a list of several would repeat it, so those
          // are numbered instead.
          o["name"] = p.contains("name") && xs.size() == 1 ? at.Text(p, "name", ctx)
                                                           : base + std::to_string(++counts[base]);
          // A given "y" is the final height, with neither surface nor lift added.
          const float y = p.contains("y") ? at.Number(p, "y", 0, ctx)
                                          : TerrainFeatures::SurfaceAt(solids, height(x), x) + lift;
          o["position"] = {Round3(x), Round3(y), 0};
          objects.push_back(std::move(o));
        }
      }
    }
  } catch (const LayoutField::Error& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace bv
