#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace bv {

// Turns a short battle description ({"battle": {...}} in a scene file: terrain control points,
// water, bridges and rocks (see TerrainFeatures), the player's spawn, placements by template,
// a backdrop name) into the scene's full object list. The parts every battle shares (cameras,
// HUD, services, walls, kill zones) come from assets/battle/Frame.json, the sky and scenery
// from assets/battle/backdrops/NAME.json.
class BattleLayout {
 public:
  // Appends the battle's objects to `objects`; false with a message naming `file` and the
  // field when the description is malformed.
  static bool Expand(const nlohmann::json& battle, const std::string& file, nlohmann::json& objects,
                     std::string& error);

  // The ground's height along a terrain description at x (control points eased into each
  // other plus the seeded bumps), as the built ground outline has it.
  static float TerrainHeight(const nlohmann::json& terrain, float x);
};

}  // namespace bv
