#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace bv {

class GameObject;
class Scene;
class Transform;

// Object trees to and from JSON: templates, scene files and copies of live objects.
//
//   { "name": "Tank", "id": "tank", "tag": "Player", "layer": "Default", "active": true,
//     "position": [0, 1], "rotation": 0, "scale": [1, 1],
//     "template": "tanks/Base",            // optional: start from a template's tree
//     "components": [ { "type": "Rigidbody2D", "mass": 2, "target": "#gun" } ],
//     "children": [ { "name": "Gun", "id": "gun" } ] }
//
// A reference field holds "#id" (the object with that id in the same file, or the first
// component of the field's type on it), "#id.k" (its k-th component) or null.
class ObjectSerializer {
 public:
  // Builds the tree into scene, under parent if given, without running any hook; the caller
  // activates it (Engine::ActivateTree). On failure returns null, deletes what was built and
  // sets error to a message naming source and the field.
  static GameObject* Build(const nlohmann::json& object, Scene& scene, Transform* parent,
                           const std::string& source, std::string& error);
  // The tree as JSON with references inside it as "#n" / "#n.k" and outside it kept by id.
  static nlohmann::json Save(GameObject* root);
};

}  // namespace bv
