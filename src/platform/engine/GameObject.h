#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace bv {

class Scene;

// A scene object: name, tag, layer, active flag, a transform and components. Owned by its
// scene; removed at the end of the frame in which it was destroyed.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }

  // Adds a component and runs its creation (and enable) hooks if the object is active.
  template <class T>
  T* AddComponent() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    Attach(std::move(owned), true);
    return raw;
  }
  // By registered type name; null (and a log line) for an unknown type.
  Component* AddComponent(const std::string& typeName);

  // The interface walks ask every object for the same few types each frame: the answer
  // (a miss too) is remembered until the object's components change.
  template <class T>
  T* GetComponent() const {
    const void* key = TypeKey<T>();
    if (!dying_)
      for (const Lookup& l : lookups_)
        if (l.type == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    if (!dying_) lookups_.push_back({key, found});
    return found;
  }
  // Calls f(T*, Component*) for each component that is a T, in order, from a remembered list
  // (the interface asks every object for its graphics each frame). A component f adds is
  // visited too.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    if (dying_) {
      for (size_t i = 0; i < components_.size(); ++i)
        if (auto* t = dynamic_cast<T*>(components_[i].get())) f(t, components_[i].get());
      return;
    }
    for (size_t i = 0;; ++i) {
      const std::vector<Found>& list = ListOf<T>();
      if (i >= list.size()) return;
      const Found e = list[i];
      f(static_cast<T*>(e.cast), e.component);
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Creates an empty object in the active scene (or the given one).
  static GameObject* Create(const std::string& name, Scene* scene = nullptr);
  // The first active object with this name in any loaded scene.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  // Engine use: an object whose creation pass waits for Engine::ActivateTree (the loader's).
  static GameObject* CreateForLoad(const std::string& name, Scene& scene);
  // Engine use: attach a component created elsewhere (the registry, the copier).
  void Attach(std::unique_ptr<Component> c, bool runHooks);
  void OnParentChanged();
  // Engine use: after a component left components_ by another way than Attach.
  void ForgetLookups() {
    SceneChanges::Note();
    lookups_.clear();
    lists_.clear();
  }

 private:
  struct Lookup {
    const void* type;
    Component* found;
  };
  struct Found {
    Component* component;
    void* cast;  // the same object as a T*
  };
  struct ListLookup {
    const void* type;
    std::vector<Found> found;
  };
  template <class T>
  const std::vector<Found>& ListOf() const {
    const void* key = TypeKey<T>();
    for (const ListLookup& l : lists_)
      if (l.type == key) return l.found;
    ListLookup l{key, {}};
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) l.found.push_back({c.get(), static_cast<void*>(t)});
    lists_.push_back(std::move(l));
    return lists_.back().found;
  }
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }

  friend class Scene;
  friend class Engine;
  GameObject() = default;
  void CollectTree(std::vector<GameObject*>& out);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
  mutable std::vector<ListLookup> lists_;
  Transform* transform_ = nullptr;
  bool dying_ = false;  // components are being destroyed: no lookup is remembered
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool lastActiveInHierarchy_ = false;
  bool created_ = false;  // the creation pass has run
};

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_->children()) {
    child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

namespace detail {
template <class R>
class RefSlotOf;
template <class T>
class RefSlotOf<Ref<T>> final : public RefSlot {
 public:
  explicit RefSlotOf(Ref<T>& ref) : ref_(ref) {}
  ObjectId Id() const override { return ref_.Id(); }
  bool Assign(Object* object) override {
    if (!object) {
      ref_ = nullptr;
      return true;
    }
    T* t = dynamic_cast<T*>(object);
    if (!t) return false;
    ref_ = t;
    return true;
  }
  bool AssignFromGameObject(GameObject* object) override {
    if (!object) {
      ref_ = nullptr;
      return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      ref_ = object;
      return true;
    } else if constexpr (std::is_same_v<T, Transform>) {
      ref_ = object->transform();
      return true;
    } else {
      T* c = object->GetComponent<T>();
      if (!c) return false;
      ref_ = c;
      return true;
    }
  }

 private:
  Ref<T>& ref_;
};
}  // namespace detail

}  // namespace bv
