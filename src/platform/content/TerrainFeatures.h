#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace bv {

class LayoutField;

// The parts of a battle's ground that the one hill outline cannot be: wooden bridges over a
// pool or a gap, rock masses to dig a way through, and a rock bed under rocky ground. Each is a
// destructible sprite of its own (its template's material and look) with an outline made here, so
// shells cut it like the ground and the pieces they cut loose fall away.
class TerrainFeatures {
 public:
  using Height = std::function<float(float)>;
  using Outline = std::vector<std::pair<float, float>>;

  // "bridges": [{"from", "to", "deck"?, "template"?}]: a deck between two banks at the higher
  // bank's height (or "deck"), cut into spans of at most kMaxSpan with a post under each
  // joint. A span cut through falls as a whole.
  static void Bridges(const nlohmann::json& list, const LayoutField& at, const Height& height,
                      float from, float to, nlohmann::json& objects, std::vector<Outline>& solids);
  // "rocks": [{"points", "template"?}]: the rock's upper outline, left end and right end in
  // the ground; the layout closes it underground on a base no shell cuts, so a tunnel's roof
  // holds.
  static void Rocks(const nlohmann::json& list, const LayoutField& at, const Height& height,
                    float from, float to, nlohmann::json& objects, std::vector<Outline>& solids);
  // "terrain.rockBed": rocky ground, a band of rock no shell cuts this deep under the whole
  // surface, so a crater is a dip a tank drives out of rather than a pit that keeps it.
  static void RockBed(float depth, const LayoutField& at, const Height& height, float from,
                      float to, nlohmann::json& objects);
  // The highest solid at x: the ground's height or the top of an outline over it, so that
  // placements stand on a deck or a rock rather than under it.
  static float SurfaceAt(const std::vector<Outline>& solids, float ground, float x);

  static constexpr float kMaxSpan = 7.5f;
  static constexpr float kDeckThickness = 0.7f;
};

}  // namespace bv
