#pragma once
#include <memory>
#include <string>
#include <vector>

namespace bv {

class GameObject;

// A loaded scene: owns its scene objects. The engine keeps one active scene plus the
// scene of objects kept across scene changes.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }

  // A new empty active object at the origin; its hooks run once it has components.
  GameObject* CreateObject(const std::string& name);
  // The first object with this name, active or not, roots first then depth first.
  GameObject* Find(const std::string& name) const;
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

  // Engine use.
  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);
  void SetLoaded(bool loaded) { loaded_ = loaded; }

 private:
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool loaded_ = false;
};

}  // namespace bv
