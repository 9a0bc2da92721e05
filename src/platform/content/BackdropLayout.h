#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace bv {

// The look of a battle, generated from a backdrop description: sky bands, sun or moon, stars,
// a far ridge that travel with the camera, and hills, clouds and props in the world.
class BackdropLayout {
 public:
  // Adds the camera's children to `camera` and the world scenery to `objects` for a field
  // running from x `from` to `to`. Throws LayoutField::Error naming `file` on bad fields.
  static void Build(const nlohmann::json& backdrop, const std::string& file, float from, float to,
                    nlohmann::json& camera, nlohmann::json& objects);
  // A pool from x `a` to `b` with its surface at `level` over a floor at `floor`, and the kill
  // zone that takes whatever sinks to the bottom; a ford has none, tanks drive through it.
  static void Water(const nlohmann::json& backdrop, const nlohmann::json& frame,
                    const std::string& name, float a, float b, float level, float floor, bool ford,
                    nlohmann::json& objects);
};

}  // namespace bv
