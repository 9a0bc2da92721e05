/*
 * Builds new object trees from JSON, places them and activates them, and holds the process-wide
 * table of templates. The Instantiate overloads differ in where the JSON comes from, a named
 * template or a saved live object, and in whether a placement is given; they all end in
 * BuildAndPlace. Json() looks in the registered table before asking the provider.
 */
#include "platform/engine/Prefab.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectSerializer.h"
#include "platform/engine/Scene.h"

namespace bv {

namespace {
struct State {
  Prefab::Provider provider;
  std::map<std::string, nlohmann::json> registered;
};
State& S() {
  static State s;
  return s;
}

// position and rotation are world values; null leaves what the JSON itself says. The tree joins
// the parent's scene when there is one, otherwise the active scene.
GameObject* BuildAndPlace(const nlohmann::json& j, const std::string& source, Transform* parent,
                          const Vector3* position, const float* rotation) {
  Scene& scene = parent && parent->gameObject()->scene() ? *parent->gameObject()->scene()
                                                         : Engine::ActiveScene();
  std::string error;
  GameObject* go = ObjectSerializer::Build(j, scene, parent, source, error);
  if (!go) {
    BV_LOG(Error, "content", error);
    return nullptr;
  }
  // Build has run no hooks yet, so placing comes before ActivateTree; creation hooks then see the
  // final placement, not the template's.
  if (position) go->transform()->SetPosition(*position);
  if (rotation) go->transform()->SetRotation(*rotation);
  Engine::ActivateTree(go);
  return go;
}
}  // namespace

const nlohmann::json* Prefab::Json() const {
  auto& s = S();
  // The pointer leads into the map: adding other names leaves it valid, registering the same name
  // changes the JSON behind it, and ClearRegistered ends its life.
  if (auto it = s.registered.find(name_); it != s.registered.end()) return &it->second;
  const nlohmann::json* j = s.provider ? s.provider(name_) : nullptr;
  if (!j) BV_LOG(Error, "content", "no template named '" << name_ << "'");
  return j;
}

void Prefab::SetProvider(Provider provider) { S().provider = std::move(provider); }
void Prefab::Register(const std::string& name, const nlohmann::json& json) {
  S().registered[name] = json;
}
void Prefab::ClearRegistered() { S().registered.clear(); }

GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotation, Transform* parent) {
  const nlohmann::json* j = prefab.Json();
  return j ? BuildAndPlace(*j, "template " + prefab.name(), parent, &position, &rotation) : nullptr;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  const nlohmann::json* j = prefab.Json();
  return j ? BuildAndPlace(*j, "template " + prefab.name(), parent, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(GameObject* original, Vector3 position, float rotation, Transform* parent) {
  if (!original) return nullptr;
  nlohmann::json j = ObjectSerializer::Save(original);
  return BuildAndPlace(j, "copy of " + original->name, parent, &position, &rotation);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  nlohmann::json j = ObjectSerializer::Save(original);
  // A plain copy keeps the original's world placement.
  Vector3 p = original->transform()->position();
  // Only position and rotation are carried over as world values; the scale comes from the saved
  // JSON.
  float r = original->transform()->rotation();
  return BuildAndPlace(j, "copy of " + original->name, parent, &p, &r);
}

}  // namespace bv
