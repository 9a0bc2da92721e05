/*
 * Owns a scene's objects in one flat list where children sit beside roots; a root is simply an
 * object whose transform has no parent. Adopt and Release move ownership in and out and keep the
 * object's scene_ pointer in step.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace bv {

// Defined here because the unique_ptr list needs the complete GameObject type to delete its
// objects.
Scene::~Scene() = default;

GameObject* Scene::CreateObject(const std::string& name) { return GameObject::Create(name, this); }

GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : objects_)
    if (!o->transform()->parent() && o->name == name) return o.get();
  for (auto& o : objects_)
    if (o->name == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform()->parent()) roots.push_back(o.get());
  return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

// Returns null if the object is not in this scene. The caller becomes the owner, so dropping the
// result deletes the object.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  auto it =
      std::find_if(objects_.begin(), objects_.end(),
                   [object](const std::unique_ptr<GameObject>& o) { return o.get() == object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  out->scene_ = nullptr;
  return out;
}

}  // namespace bv
