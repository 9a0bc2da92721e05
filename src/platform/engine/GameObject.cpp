/*
 * Builds scene objects, attaches their components and tells Engine when their active state may
 * have changed. Create marks the object as created at once, so components added later run their
 * hooks, while CreateForLoad leaves created_ false until the engine's creation pass. Both go
 * through Attach, which fills the component list and drops the remembered lookups. The searches
 * walk the loaded scenes and skip inactive objects.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace bv {

GameObject::~GameObject() {
  // Set first, so a lookup made while components are being destroyed scans the list and remembers
  // no pointer that would soon dangle.
  dying_ = true;
  ForgetLookups();
  // Components go in reverse order so the transform, created first, goes last.
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  SceneChanges::Note();
  // Before the creation pass only the flag changes.
  if (created_) Engine::PropagateActive(this);
}

GameObject* GameObject::CreateForLoad(const std::string& name, Scene& scene) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->name = name;
  auto t = std::make_unique<Transform>();
  go->transform_ = t.get();
  go->Attach(std::move(t), false);
  scene.Adopt(std::move(owned));
  return go;
}

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
  GameObject* go = CreateForLoad(name, scene ? *scene : Engine::ActiveScene());
  go->created_ = true;
  go->lastActiveInHierarchy_ = true;
  return go;
}

Component* GameObject::AddComponent(const std::string& typeName) {
  auto c = ComponentRegistry::Create(typeName);
  if (!c) {
    BV_LOG(Error, "engine", "unknown component type '" << typeName << "'");
    return nullptr;
  }
  Component* raw = c.get();
  Attach(std::move(c), true);
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c, bool runHooks) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  // The templated AddComponent builds its component without the registry, so the name is still
  // empty here and is found from the dynamic type.
  if (raw->typeName_.empty()) raw->typeName_ = ComponentRegistry::NameOf(*raw);
  components_.push_back(std::move(c));
  // A remembered miss for this type would otherwise hide the new component.
  ForgetLookups();
  if (!runHooks) return;
  raw->OnAttach();
  // On an inactive object OnAttach has run by now, but Awake and OnEnable wait until it becomes
  // active.
  if (created_ && activeInHierarchy()) {
    raw->OnActiveChanged(true);
    if (auto* b = dynamic_cast<Behaviour*>(raw)) Engine::AwakeAndEnable(b);
  }
}

void GameObject::OnParentChanged() {
  // A new parent may change the active-in-hierarchy state of the whole subtree.
  if (created_) Engine::PropagateActive(this);
}

void GameObject::CollectTree(std::vector<GameObject*>& out) {
  out.push_back(this);
  // Parents come before their children: A with children B and C, where B holds D, gives A, B, D,
  // C.
  for (Transform* c : transform_->children()) c->gameObject()->CollectTree(out);
}

static GameObject* FindIn(const std::function<bool(GameObject*)>& pred) {
  for (Scene* sc : Engine::LoadedScenes())
    for (auto& o : sc->objects())
      if (o->activeInHierarchy() && pred(o.get())) return o.get();
  return nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
  return FindIn([&](GameObject* g) { return g->name == name; });
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  return FindIn([&](GameObject* g) { return g->tag == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (Scene* sc : Engine::LoadedScenes())
    for (auto& o : sc->objects())
      if (o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
  return out;
}

}  // namespace bv
