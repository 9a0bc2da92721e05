/*
 * Expands a short backdrop description into the JSON of game objects, taking random detail from
 * seeded sequences. Build hangs the sky, stars, sun, moon and ridge on the camera, and puts hills,
 * clouds and props among the level's objects. Hills must be read before props, because a prop gets
 * its height from the wave of the hill it names. The sortingOrder numbers are shared across the
 * helpers, so changing one can reorder layers built elsewhere. Water is a separate entry that adds
 * one stretch of water and, unless it is a ford, a kill zone on its floor.
 */
#include "platform/content/BackdropLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/content/LayoutField.h"

namespace bv {

using nlohmann::json;

namespace {

// Widens to double before rounding, so the JSON holds short decimals: 0.1f widens to
// 0.10000000149, and comes out as the double nearest 0.1.
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// A small fixed sequence, so a backdrop looks the same on every run and every machine.
struct Dice {
  uint32_t state;
  // Scaling lets fractional seeds differ too: 0.5 gives 3976 and 1 gives 7936 before the XOR. The
  // state must not be zero, since the shifts in Next would then return zero forever.
  explicit Dice(float seed) : state(2166136261u ^ static_cast<uint32_t>(seed * 7919.0f + 17)) {}
  // Returns steps of 1/100000 from 0 up to 0.99999, so Between(a, b) stays below b apart from
  // float rounding. Each call advances the state, so an added or removed draw changes everything
  // drawn after it.
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state % 100000u) / 100000.0f;
  }
  float Between(float a, float b) { return a + (b - a) * Next(); }
};

// Returns a copy of a checked four-number array. The checks rely on Fail not returning: with a
// missing key, the lines after it would dereference the end iterator.
json Colour(const LayoutField& at, const json& j, const char* key, const std::string& ctx) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 4)
    at.Fail(ctx.empty() ? key : ctx + "." + key, "expected a colour [r, g, b, a]");
  for (const json& c : *it)
    if (!c.is_number()) at.Fail(ctx.empty() ? key : ctx + "." + key, "expected numbers");
  return *it;
}

// Blends channel by channel, alpha included: 0.2 and 0.6 at t = 0.5 give 0.4. Both inputs need
// four numbers, and t is not clamped.
json Mix(const json& a, const json& b, float t) {
  json out = json::array();
  for (int i = 0; i < 4; ++i)
    out.push_back(Round3(a[i].get<float>() + (b[i].get<float>() - a[i].get<float>()) * t));
  return out;
}

// Holds only what all shapes share; the caller adds the size, radius or points that fit the shape.
json Shape(const std::string& shape, const json& colour, int order) {
  return {{"type", "SpriteRenderer"}, {"shape", shape}, {"color", colour}, {"sortingOrder", order}};
}

// A rolling line of hills: three waves of falling size.
struct Wave {
  float base, amplitude, frequency, seed;
  // The weights 0.55, 0.3 and 0.15 add up to 1, so the height stays within base plus or minus
  // amplitude. At frequency 0.06 the main wave is about 105 units long.
  float At(float x) const {
    const float f = frequency;
    return base +
           amplitude * (0.55f * std::sin(x * f + seed) + 0.3f * std::sin(x * 2.3f * f + 2 * seed) +
                        0.15f * std::sin(x * 5.1f * f + 3 * seed));
  }
};

// The values fill Wave by position, so their order must follow its field order.
Wave ReadWave(const LayoutField& at, const json& j, const std::string& ctx) {
  return {at.Number(j, "base", NAN, ctx), at.Number(j, "amplitude", NAN, ctx),
          at.Number(j, "frequency", 0.06f, ctx), at.Number(j, "seed", 0, ctx)};
}

// Runs from the bottom left corner along the wave to the bottom right corner. The 0.01 of slack
// keeps the sample at x1 when repeated float additions land slightly past it. The step must be
// positive or the loop would not end.
json Polygon(const Wave& w, float x0, float x1, float step, float bottom) {
  json pts = json::array({{x0, bottom}});
  for (float x = x0; x < x1 + 0.01f; x += step) pts.push_back({x, Round3(w.At(x))});
  pts.push_back({x1, bottom});
  return pts;
}

void Sky(const LayoutField& at, const json& sky, json& children) {
  at.Known(sky, {"bottom", "middle", "top"}, "sky");
  const json bottom = Colour(at, sky, "bottom", "sky"), top = Colour(at, sky, "top", "sky");
  // Without a middle colour the mean of the two ends is used, which makes one even gradient.
  const json middle =
      sky.contains("middle") ? Colour(at, sky, "middle", "sky") : Mix(bottom, top, 0.5f);
  constexpr int kBands = 48;
  for (int i = 0; i < kBands; ++i) {
    const float t = static_cast<float>(i) / (kBands - 1);
    // The first half blends bottom to middle, the second middle to top. Band 0 is exactly bottom
    // and band 47 exactly top; bands 23 and 24 fall just either side of middle.
    const json c = t < 0.5f ? Mix(bottom, middle, t * 2) : Mix(middle, top, t * 2 - 1);
    // Orders run from -300 to -253. Two more bands would reach -251, the order of the halo in
    // Light.
    json band = Shape("box", c, -300 + i);
    // Bands are 2.8 high but 2.5 apart, so neighbours overlap by 0.3 and leave no gap between
    // them.
    band["size"] = {400, 2.8};
    children.push_back({{"name", "Sky" + std::to_string(i)},
                        {"position", {0, -50.0f + 2.5f * static_cast<float>(i), 10}},
                        {"components", json::array({band})}});
  }
}

// A sun or a moon: a disc, its halo, and for the moon a few darker seas.
void Light(const LayoutField& at, const json& j, const std::string& name, json& children) {
  at.Known(j, {"position", "radius", "color", "halo", "haloRadius", "spots"}, name);
  const json& pos = at.List(j, "position", name);
  if (pos.size() != 2) at.Fail(name + ".position", "expected [x, y]");
  const float r = at.Number(j, "radius", NAN, name);
  // The disc sits at -250 between its halo at -251 and its spots at -249. Halo and spots are
  // children of the disc, so spot positions are relative to its centre.
  json disc = Shape("circle", Colour(at, j, "color", name), -250);
  disc["radius"] = r;
  json kids = json::array();
  json halo = Shape("circle", Colour(at, j, "halo", name), -251);
  halo["radius"] = at.Number(j, "haloRadius", r * 1.6f, name);
  kids.push_back({{"name", "Halo"}, {"components", json::array({halo})}});
  if (j.contains("spots")) {
    int n = 0;
    for (const json& s : at.List(j, "spots", name)) {
      if (!s.is_array() || s.size() != 4 || !s[3].is_array())
        at.Fail(name + ".spots", "expected [x, y, radius, colour]");
      json spot = Shape("circle", s[3], -249);
      spot["radius"] = s[2];
      kids.push_back({{"name", "Spot" + std::to_string(++n)},
                      {"position", {s[0], s[1], 0}},
                      {"components", json::array({spot})}});
    }
  }
  children.push_back({{"name", name == "sun" ? "Sun" : "Moon"},
                      {"position", {pos[0], pos[1], 10}},
                      {"components", json::array({disc})},
                      {"children", kids}});
}

void Stars(const LayoutField& at, const json& j, json& children) {
  at.Known(j, {"count", "seed", "color"}, "stars");
  Dice dice(at.Number(j, "seed", 1, "stars"));
  const json colour = Colour(at, j, "color", "stars");
  const int count = static_cast<int>(at.Number(j, "count", 60, "stars"));
  // Each star takes four draws in a fixed order: alpha, radius, x, y. Braced lists evaluate left
  // to right, which keeps x before y. Raising the count therefore leaves the earlier stars
  // unchanged.
  for (int i = 0; i < count; ++i) {
    json dot = Shape("circle", Mix(colour, colour, 0), -280);
    // Varies brightness through alpha alone: a configured 0.8 gives 0.36 to 0.8.
    dot["color"][3] = Round3(colour[3].get<float>() * dice.Between(0.45f, 1.0f));
    dot["radius"] = Round3(dice.Between(0.07f, 0.2f));
    children.push_back(
        {{"name", "Star" + std::to_string(i)},
         {"position", {Round3(dice.Between(-48, 48)), Round3(dice.Between(-2, 24)), 10}},
         {"components", json::array({dot})}});
  }
}

json Cloud(const json& colour, const json& shade, int order) {
  // Each row is x, y and radius, relative to the cloud's centre.
  const float puffs[][3] = {{-1.6f, 0, 1.3f},
                            {0, 0.5f, 1.8f},
                            {1.7f, 0.1f, 1.4f},
                            {0.6f, -0.3f, 1.3f},
                            {-0.7f, -0.4f, 1.2f}};
  json kids = json::array();
  int n = 0;
  for (auto& p : puffs) {
    json c = Shape("circle", colour, order);
    c["radius"] = p[2];
    kids.push_back({{"name", "Puff" + std::to_string(n++)},
                    {"position", {p[0], p[1], 0}},
                    {"components", json::array({c})}});
  }
  // One order below the puffs, so a cloud occupies two orders: -150 and -151 as Build calls it.
  json base = Shape("box", shade, order - 1);
  base["size"] = {4.6, 1.0};
  base["cornerRadius"] = 0.5;
  kids.push_back(
      {{"name", "Shade"}, {"position", {0.2, -0.7, 0}}, {"components", json::array({base})}});
  return kids;
}

}  // namespace

void BackdropLayout::Build(const json& backdrop, const std::string& file, float from, float to,
                           json& camera, json& objects) {
  LayoutField at(file);
  at.Known(backdrop, {"backgroundColor", "sky", "sun", "moon", "stars", "ridge", "hills", "clouds",
                      "props", "ground", "water", "shade", "cameraObjects", "objects"});
  // Indexing creates a null entry when the camera has no children, and the next line turns it into
  // an array. Existing children are kept and the new ones follow them.
  json& children = camera["children"];
  if (!children.is_array()) children = json::array();
  Sky(at, at.Object(backdrop, "sky"), children);
  if (backdrop.contains("stars")) Stars(at, at.Object(backdrop, "stars"), children);
  if (backdrop.contains("sun")) Light(at, at.Object(backdrop, "sun"), "sun", children);
  if (backdrop.contains("moon")) Light(at, at.Object(backdrop, "moon"), "moon", children);
  if (backdrop.contains("ridge")) {
    const json& r = at.Object(backdrop, "ridge");
    json poly = Shape("polygon", Colour(at, r, "color", "ridge"), -200);
    poly["points"] = Polygon(ReadWave(at, r, "ridge"), -200, 200, 4, -60);
    children.push_back(
        {{"name", "FarRidge"}, {"position", {0, 0, 10}}, {"components", json::array({poly})}});
  }
  if (backdrop.contains("cameraObjects"))
    for (const json& o : at.List(backdrop, "cameraObjects")) children.push_back(o);

  // Keeps the waves in list order, because props refer to them by index.
  std::vector<Wave> hills;
  if (backdrop.contains("hills")) {
    const json& list = at.List(backdrop, "hills");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string ctx = "hills[" + std::to_string(i) + "]";
      const json& h = list[i];
      at.Known(h, {"color", "base", "amplitude", "frequency", "seed", "sortingOrder"}, ctx);
      hills.push_back(ReadWave(at, h, ctx));
      // Later hills default to higher orders: -120, -110, -100. A twelfth would get -10, past the
      // water body's -12, and needs its own sortingOrder to stay below it.
      json poly = Shape("polygon", Colour(at, h, "color", ctx),
                        static_cast<int>(at.Number(h, "sortingOrder", -120.0f + 10.0f * i, ctx)));
      // The outline overhangs the level by 50 on the left and 70 on the right. For a level from 0
      // to 100 it is sampled from -50 to 169, then closed at 170.
      poly["points"] = Polygon(hills.back(), from - 50, to + 70, 3, -30);
      objects.push_back(
          {{"name", "Hills" + std::to_string(i)}, {"components", json::array({poly})}});
    }
  }
  if (backdrop.contains("clouds")) {
    const json& c = at.Object(backdrop, "clouds");
    at.Known(c, {"count", "seed", "color", "shade", "low", "high"}, "clouds");
    Dice dice(at.Number(c, "seed", 3, "clouds"));
    const int count = static_cast<int>(at.Number(c, "count", 7, "clouds"));
    const json colour = Colour(at, c, "color", "clouds"), shade = Colour(at, c, "shade", "clouds");
    const float low = at.Number(c, "low", 21, "clouds"), high = at.Number(c, "high", 29, "clouds");
    for (int i = 0; i < count; ++i) {
      // Each cloud lands in the first 60 % of its own slot, so neighbours stay at least 40 % of a
      // slot apart. With from 0, to 140 and 7 clouds, a slot is 20 wide: cloud 2 falls in 70 to 82
      // and cloud 3 starts at 90. A count of zero never reaches the division.
      const float x =
          from + 30 +
          (to - from) * (static_cast<float>(i) + dice.Between(0, 0.6f)) / static_cast<float>(count);
      const float s = Round3(dice.Between(0.9f, 1.4f));
      // Duration and distance depend on the index, so clouds do not drift in step: cloud 4 gets 58
      // and 5. The last key equals the first, so the loop closes without a jump.
      json drift = {{"type", "Animator"},
                    {"defaultState", "Drift"},
                    {"states",
                     {{{"name", "Drift"},
                       {"duration", 30 + 7 * i},
                       {"loop", true},
                       {"properties",
                        {{{"property", "positionX"},
                          {"curve", "easeInOut"},
                          {"keys", {{0, 0}, {0.5, 4 + i % 3}, {1, 0}}}}}}}}}};
      objects.push_back({{"name", "Cloud" + std::to_string(i)},
                         {"position", {Round3(x), Round3(dice.Between(low, high)), 0}},
                         {"scale", {s, s, 1}},
                         {"components", json::array({drift})},
                         {"children", Cloud(colour, shade, -150)}});
    }
  }
  if (backdrop.contains("props")) {
    const json& list = at.List(backdrop, "props");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string ctx = "props[" + std::to_string(i) + "]";
      const json& p = list[i];
      at.Known(p, {"hill", "every", "offset", "sink", "object"}, ctx);
      const int hill = static_cast<int>(at.Number(p, "hill", NAN, ctx));
      // Guards the index into hills below; with no hills, every prop entry fails here.
      if (hill < 0 || hill >= static_cast<int>(hills.size()))
        at.Fail(ctx + ".hill", "no such hill");
      const float every = at.Number(p, "every", NAN, ctx);
      // The minimum also bounds the loop below: a level 200 wide gets at most 100 props from one
      // entry.
      if (every < 2) at.Fail(ctx + ".every", "expected at least 2");
      const json& object = at.Object(p, "object", ctx);
      int n = 0;
      // The end is exclusive: from 0, to 100, offset 5 and every 30 give props at 5, 35, 65 and
      // 95.
      for (float x = from + at.Number(p, "offset", 0, ctx); x < to; x += every) {
        // Copies the template, since name and position are overwritten for each prop. Numbering
        // restarts with each entry, so two entries with the same object name produce equal names.
        json o = object;
        o["name"] = object.value("name", "Prop") + std::to_string(++n);
        // The sink pushes the prop below the wave's height at x, so its base does not hover where
        // the hill slopes away.
        o["position"] = {Round3(x), Round3(hills[hill].At(x) - at.Number(p, "sink", 0.3f, ctx)), 0};
        objects.push_back(std::move(o));
      }
    }
  }
  if (backdrop.contains("objects"))
    for (const json& o : at.List(backdrop, "objects")) objects.push_back(o);
}

void BackdropLayout::Water(const json& backdrop, const json& frame, const std::string& name,
                           float a, float b, float level, float floor, bool ford, json& objects) {
  LayoutField at("battle/Frame.json");
  // A backdrop's own water replaces the frame's as a whole; the two are not merged, so it must
  // carry all three colours.
  const json& look = backdrop.contains("water") ? backdrop["water"] : at.Object(frame, "water");
  const std::string ctx = "water";
  // With a 10, b 30, level 0 and floor -6, the body is 20 wide and 6.5 high, centred on (20,
  // -3.25). Its trigger is 4.8 high and spans -4.8 to 0, while the kill zone spans -5.7 to -4.9.
  const float w = b - a, bottom = floor - 0.5f, h = level - bottom, x = (a + b) / 2;
  // The wet part stops short of the kill zone on the floor: a kill zone touching the water
  // would take the water itself.
  const float wet = std::max(0.3f, level - (floor + 1.2f));
  json body = Shape("box", Colour(at, look, "color", ctx), -12);
  body["size"] = {Round3(w), Round3(h)};
  json top = Shape("box", Colour(at, look, "surface", ctx), -11);
  top["size"] = {Round3(w), 0.12};
  // Covers the lower half of the body: half its height, centred a quarter of the height below the
  // middle.
  json deep = Shape("box", Colour(at, look, "deep", ctx), -11);
  deep["size"] = {Round3(w), Round3(h / 2)};
  objects.push_back({{"name", name},
                     {"tag", "water"},
                     {"position", {Round3(x), Round3(bottom + h / 2), 0}},
                     {"components", json::array({{{"type", "BoxCollider2D"},
                                                  {"size", {Round3(w), Round3(wet)}},
                                                  {"offset", {0, Round3(h / 2 - wet / 2)}},
                                                  {"isTrigger", true}},
                                                 body})},
                     {"children", json::array({{{"name", "Surface"},
                                                {"position", {0, Round3(h / 2 - 0.05f), 0}},
                                                {"components", json::array({top})}},
                                               {{"name", "Deep"},
                                                {"position", {0, Round3(-h / 4), 0}},
                                                {"components", json::array({deep})}}})}});
  // A ford keeps the water and its trigger but gets no kill zone.
  if (ford) return;
  // Spans floor + 0.3 to floor + 1.1, just under the floor + 1.2 where the trigger of deep water
  // ends. Its width is 35 % of the water, capped at 3: water 4 wide gets 1.4.
  objects.push_back(
      {{"name", name + "KillZone"},
       {"layer", "LevelHelper"},
       {"position", {Round3(x), Round3(floor + 0.7f), 0}},
       {"components", json::array({{{"type", "BoxCollider2D"},
                                    {"size", {Round3(std::min(3.0f, w * 0.35f)), 0.8}},
                                    {"isTrigger", true}},
                                   {{"type", "DestroyObject"}}})}});
}

}  // namespace bv
