/*
 * Works out closed outlines for bridge spans, their rails, rocks and the rock bed, and puts each
 * into a copy of a template through FeatureObject. Bridges and Rocks also record their outlines in
 * `solids`, which SurfaceAt later searches for the height a placement stands on; rails and the
 * rock bed are left out of it. Outline points are world coordinates. Bad fields throw through
 * LayoutField, and objects are appended one by one, so earlier ones stay in the list when a later
 * one fails.
 */
#include "platform/content/TerrainFeatures.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ContentLibrary.h"
#include "platform/content/LayoutField.h"

namespace bv {

using nlohmann::json;

namespace {

constexpr float kPostHalfWidth = 0.3f;
constexpr float kBrace = 1.0f;        // legs of the knee braces between a post and the deck
constexpr float kRamp = 0.7f;         // how far a deck end reaches onto its bank
constexpr float kPostFooting = 1.0f;  // a post's foot sits this deep in the bed
constexpr float kRockBase = 1.5f;     // a rock's uncut base lies this far under the lowest ground
constexpr float kRailHeight = 1.0f;   // the hand rail's top over the deck
constexpr float kRailThickness = 0.14f;  // of the rail and of its posts
// A target only: RailOutline rounds to a whole number of gaps and spreads the posts evenly.
constexpr float kRailPostEvery = 1.5f;
constexpr float kBedThickness = 3.0f;

double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// The template copied as a whole object with the outline put into its destructible sprite.
json FeatureObject(const std::string& tname, const std::string& ctx, const LayoutField& at,
                   const std::string& name, const TerrainFeatures::Outline& outline) {
  // An unsafe name is never looked up and gets the same message as a missing template.
  const json* t = ContentLibrary::IsSafeName(tname) ? ContentLibrary::Template(tname) : nullptr;
  if (!t) at.Fail(ctx + ".template", "no template \"" + tname + "\"");
  // The library hands out its cached template, so the shaping is done on a copy.
  json object = *t;
  bool sprite = false;
  if (object.contains("components") && object["components"].is_array()) {
    for (json& c : object["components"]) {
      if (!c.is_object() || c.value("type", "") != "DestructibleSprite") continue;
      json points = json::array();
      for (const auto& [x, y] : outline) points.push_back({Round3(x), Round3(y)});
      c["outline"] = std::move(points);
      sprite = true;
    }
  }
  // Without such a sprite the outline would have nowhere to go and the feature would silently lack
  // its shape.
  if (!sprite) at.Fail(ctx + ".template", "\"" + tname + "\" has no DestructibleSprite to shape");
  object["name"] = name;
  // The outline is already in world coordinates, so a position kept from the template would shift
  // it.
  object["position"] = {0, 0, 0};
  return object;
}

// A hand rail on posts along a span: drawn behind the deck, never in the way of a tank or a
// shell, but cut by the same blasts, so it goes down with its span.
TerrainFeatures::Outline RailOutline(float s0, float s1, float deck) {
  const float top = deck + kRailHeight, under = top - kRailThickness, half = kRailThickness / 2;
  TerrainFeatures::Outline out{{s0, top}, {s1, top}, {s1, under}};
  // A 7.5 m span gets 5 gaps and so 6 posts; the minimum of 1 keeps a post at both ends of a short
  // span.
  const int posts = std::max(1, static_cast<int>(std::round((s1 - s0) / kRailPostEvery)));
  // The top edge went from left to right, so the posts are walked from right to left to keep the
  // outline from crossing itself.
  for (int k = posts; k >= 0; --k) {
    // The clamp pulls the end posts inwards by half their width, so they don't stick out past the
    // span.
    const float x = std::clamp(s0 + (s1 - s0) * static_cast<float>(k) / static_cast<float>(posts),
                               s0 + half, s1 - half);
    out.push_back({x + half, under});
    // The feet reach 0.05 into the deck, so no gap shows between them.
    out.push_back({x + half, deck - 0.05f});
    out.push_back({x - half, deck - 0.05f});
    out.push_back({x - half, under});
  }
  out.push_back({s0, under});
  return out;
}

// Expects an object from FeatureObject, which has made sure of its components. The rail is made
// from the deck's template, so one less in the sorting order puts it just behind the deck; a
// template without an order counts as -13 and gives -14.
json Railing(json object) {
  for (json& c : object["components"]) {
    if (c.value("type", "") != "DestructibleSprite") continue;
    c["outlineColliders"] = false;
    c["sortingOrder"] = c.value("sortingOrder", -13) - 1;
  }
  return object;
}

// Reads a required x that must lie more than 2 m inside both ends: on a field from 0 to 60, 2 is
// refused and 2.1 is accepted.
float Within(const json& j, const char* key, const LayoutField& at, const std::string& ctx,
             float from, float to) {
  const float v = at.Number(j, key, NAN, ctx);
  if (v <= from + 2 || v >= to - 2) at.Fail(ctx + "." + key, "outside the battlefield");
  return v;
}

}  // namespace

// Each bridge is checked in full before its first span is made. The spans then share the deck
// height and meet at joints, where the left span owns the post and its left brace and the right
// span owns the other brace.
void TerrainFeatures::Bridges(const json& list, const LayoutField& at, const Height& height,
                              float from, float to, json& objects, std::vector<Outline>& solids) {
  if (!list.is_array()) at.Fail("bridges", "expected a list");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string ctx = "bridges[" + std::to_string(i) + "]";
    const json& b = list[i];
    if (!b.is_object()) at.Fail(ctx, "expected {\"from\", \"to\"}");
    at.Known(b, {"from", "to", "deck", "template"}, ctx);
    const float a = Within(b, "from", at, ctx, from, to), z = Within(b, "to", at, ctx, from, to);
    // Also refuses ends in the wrong order, since their difference is negative.
    if (z - a < 4) at.Fail(ctx + ".to", "a bridge spans at least 4 m");
    if (z - a > 40) at.Fail(ctx + ".to", "a bridge spans at most 40 m");
    const float deck = at.Number(b, "deck", std::max(height(a), height(z)), ctx);
    // A tank gets onto the deck up a short ramp, not up a wall.
    for (const auto& [x, key] : {std::pair{a, "from"}, std::pair{z, "to"}}) {
      // Positive when the bank lies below the deck. With banks at 3 and 2.5 the deck defaults to 3
      // and both gaps pass; a bank at 2 leaves a gap of 1 and is refused.
      const float gap = deck - height(x);
      if (gap > 0.8f || gap < -0.1f)
        at.Fail(ctx + "." + key, "the bank at " + std::to_string(x) + " lies " +
                                     std::to_string(gap) + " m below the deck; keep it within 0.8");
    }
    const float bottom = deck - kDeckThickness;
    // The first and last 1.5 m are skipped, because there the banks come up to the deck. With the
    // deck at 3 its underside is at 2.3, so the ground between must stay at or below 2.1.
    for (float x = a + 1.5f; x <= z - 1.5f; x += 0.25f)
      if (height(x) > bottom - 0.2f)
        at.Fail(ctx, "the ground rises into the deck at x " + std::to_string(x));
    const std::string tname =
        b.contains("template") ? at.Text(b, "template", ctx) : "battle/Bridge";

    // Rounding up keeps each span within kMaxSpan: 20 m gives 3 spans of about 6.67 m.
    const int spans = static_cast<int>(std::ceil((z - a) / kMaxSpan));
    const float len = (z - a) / static_cast<float>(spans);
    for (int s = 0; s < spans; ++s) {
      const float s0 = a + len * static_cast<float>(s), s1 = s0 + len;
      Outline out;
      // Over the top, left to right; the end spans slope down onto their banks.
      if (s == 0) {
        out.push_back({a - kRamp, height(a - kRamp) - kDeckThickness});
        // The ramp's end lies just over the ground but never above the deck, even where the bank
        // rises behind it.
        out.push_back({a - kRamp, std::min(deck, height(a - kRamp) + 0.05f)});
      } else {
        out.push_back({s0, bottom});
      }
      out.push_back({s0, deck});
      out.push_back({s1, deck});
      if (s == spans - 1) {
        out.push_back({z + kRamp, std::min(deck, height(z + kRamp) + 0.05f)});
        out.push_back({z + kRamp, height(z + kRamp) - kDeckThickness});
        out.push_back({s1, bottom});
      } else {
        // The post under the joint, with its left brace; the right one goes with the next span.
        const float foot = height(s1) - kPostFooting;
        out.push_back({s1, bottom});
        // A post is made only when its foot goes deeper than the brace. With the underside at 2.3
        // and the ground at 0, the foot at -1 is below 1.3, so the post is built.
        if (foot < bottom - kBrace) {
          // The underside is walked from right to left: down the post's right side, across the
          // foot, up the left side and out along the brace.
          out.push_back({s1 + kPostHalfWidth, bottom});
          out.push_back({s1 + kPostHalfWidth, foot});
          out.push_back({s1 - kPostHalfWidth, foot});
          out.push_back({s1 - kPostHalfWidth, bottom - kBrace});
          out.push_back({s1 - kPostHalfWidth - kBrace, bottom});
        }
      }
      // The same test as for the post at the previous span's right end, so a brace is made only
      // where there is a post to lean on. The two must change together.
      if (s > 0 && height(s0) - kPostFooting < bottom - kBrace) {
        out.push_back({s0 + kPostHalfWidth + kBrace, bottom});
        out.push_back({s0 + kPostHalfWidth, bottom - kBrace});
        out.push_back({s0 + kPostHalfWidth, bottom});
      }
      const std::string name = "Bridge" + std::to_string(i + 1) + "Span" + std::to_string(s + 1);
      objects.push_back(FeatureObject(tname, ctx, at, name, out));
      // FeatureObject has copied the points by now, so the outline can be moved. The rail's
      // outline is not recorded, or placements would stand on the rail instead of the deck.
      solids.push_back(std::move(out));
      objects.push_back(
          Railing(FeatureObject(tname, ctx, at, name + "Rail", RailOutline(s0, s1, deck))));
    }
  }
}

// The points are expected from left to right along the top; the two base corners added at the end
// close the shape underground.
void TerrainFeatures::Rocks(const json& list, const LayoutField& at, const Height& height,
                            float from, float to, json& objects, std::vector<Outline>& solids) {
  if (!list.is_array()) at.Fail("rocks", "expected a list");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string ctx = "rocks[" + std::to_string(i) + "]";
    const json& r = list[i];
    if (!r.is_object()) at.Fail(ctx, "expected {\"points\"}");
    at.Known(r, {"points", "template"}, ctx);
    const json& pts = at.List(r, "points", ctx);
    if (pts.size() < 3) at.Fail(ctx + ".points", "expected at least three points");
    Outline out;
    float lo = 1e9f, hi = -1e9f, rise = -1e9f;
    for (size_t k = 0; k < pts.size(); ++k) {
      const json& p = pts[k];
      const std::string pctx = ctx + ".points[" + std::to_string(k) + "]";
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        at.Fail(pctx, "expected [x, y]");
      const float x = p[0].get<float>(), y = p[1].get<float>();
      if (x <= from + 2 || x >= to - 2) at.Fail(pctx, "outside the battlefield");
      out.push_back({x, y});
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      // The greatest height of a given point over the ground below it, which decides whether the
      // rock shows at all.
      rise = std::max(rise, y - height(x));
    }
    // Both ends go into the ground, or the rock would float with a seam under it.
    for (size_t k : {size_t{0}, pts.size() - 1}) {
      const auto& [x, y] = out[k];
      if (y > height(x) + 0.05f)
        at.Fail(ctx + ".points[" + std::to_string(k) + "]",
                "an end of the rock must be in the ground (the ground at " + std::to_string(x) +
                    " is " + std::to_string(height(x)) + ")");
    }
    if (rise < 0.5f) at.Fail(ctx + ".points", "the rock does not rise out of the ground");
    float base = 1e9f;
    for (float x = lo; x <= hi; x += 0.25f) base = std::min(base, height(x));
    // The ends may lie deeper than the ground, so they count too: lowest ground at 2 and ends at
    // 1.5 and 1.8 give a base at 0.
    base = std::min({base, out.front().second, out.back().second}) - kRockBase;
    // The right corner comes first, carrying on from the last point, and then the left one, so the
    // sides don't cross.
    out.push_back({out.back().first, base});
    out.push_back({out.front().first, base});
    const std::string tname = r.contains("template") ? at.Text(r, "template", ctx) : "battle/Rock";
    objects.push_back(FeatureObject(tname, ctx, at, "Rock" + std::to_string(i + 1), out));
    solids.push_back(std::move(out));
  }
}

}  // namespace bv

namespace bv {

void TerrainFeatures::RockBed(float depth, const LayoutField& at, const Height& height, float from,
                              float to, json& objects) {
  if (depth < 0.5f || depth > 10) at.Fail("terrain.rockBed", "expected a depth of 0.5 to 10 m");
  Outline out;
  // The upper edge follows the surface from left to right and the lower edge comes back from right
  // to left. With the ground at 5 and a depth of 2, the band reaches from 3 down to 0.
  for (float x = from; x < to + 0.01f; x += 1.0f) out.push_back({x, height(x) - depth});
  for (float x = to; x > from - 0.01f; x -= 1.0f)
    out.push_back({x, height(x) - depth - kBedThickness});
  objects.push_back(FeatureObject("battle/RockBed", "terrain.rockBed", at, "RockBed", out));
}

// Takes the highest crossing of any outline edge with the vertical line at x, and never less than
// the ground. Undersides are crossed as well, but the maximum drops them in favour of the top.
float TerrainFeatures::SurfaceAt(const std::vector<Outline>& solids, float ground, float x) {
  float top = ground;
  for (const Outline& o : solids) {
    for (size_t k = 0; k < o.size(); ++k) {
      const auto& [x0, y0] = o[k];
      // The modulo joins the last point to the first, closing the outline.
      const auto& [x1, y1] = o[(k + 1) % o.size()];
      // Vertical edges are skipped, as they would divide by zero below; the edges next to them
      // still cover their end points.
      if (x0 == x1 || x < std::min(x0, x1) || x > std::max(x0, x1)) continue;
      // Heights are read off the straight edge: from (0, 1) to (4, 3), x 1 gives 1.5.
      top = std::max(top, y0 + (y1 - y0) * (x - x0) / (x1 - x0));
    }
  }
  return top;
}

}  // namespace bv
