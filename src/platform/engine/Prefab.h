#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/Math.h"

namespace bv {

class GameObject;
class Transform;

// A reference to an object template by name ("shells/ShellAP"). The content loader provides
// the templates; tests may register their own.
class Prefab {
 public:
  Prefab() = default;
  explicit Prefab(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool empty() const { return name_.empty(); }
  explicit operator bool() const { return !name_.empty(); }
  // The template's JSON, or null (with a log line) when there is no such template.
  const nlohmann::json* Json() const;

  using Provider = std::function<const nlohmann::json*(const std::string& name)>;
  static void SetProvider(Provider provider);
  // Templates registered here win over the provider's.
  static void Register(const std::string& name, const nlohmann::json& json);
  static void ClearRegistered();

 private:
  std::string name_;
};

// Copies a template, or a live object with its whole tree; references inside the copied
// tree point into the copy. The copy's creation hooks run before this returns.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Vector3 position, float rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

}  // namespace bv
