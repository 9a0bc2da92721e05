/*
 * Builds a tree of scene objects from JSON and writes a tree back to JSON. Build first creates the
 * objects and components recursively, noting each component beside its JSON, then runs the field
 * passes over those notes and calls OnAttach last. These steps share one BuildState, and an error
 * in it ends the build and destroys what was made. Save walks the tree twice, first to number
 * objects and components and then to write them, so that a reference can name an object that comes
 * later.
 */
#include "platform/engine/ObjectSerializer.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonFieldReader.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Scene.h"

namespace bv {

using nlohmann::json;

namespace {

// One file's worth of ids; a template copied inside a file brings its own.
struct Namespace {
  JsonFieldReader::IdMap ids;
};

// A component waiting for its fields. data points into the caller's JSON or a template's, so that
// JSON must stay alive and unchanged until both passes are done.
struct PendingComponent {
  Component* component;
  const json* data;
  Namespace* ns;
  std::string context;
};

struct BuildState {
  Scene& scene;
  // Held by pointer, because pending components and running BuildObject calls keep Namespace
  // addresses while this vector grows.
  std::vector<std::unique_ptr<Namespace>> namespaces;
  std::vector<PendingComponent> components;
  std::vector<std::unique_ptr<json>> keepAlive;
  std::string error;
  int depth = 0;
  GameObject* firstCreated = nullptr;  // the root of all built so far, for clean-up
};

const char* kObjectKeys[] = {"name",     "id",    "tag",        "layer",    "active",  "position",
                             "rotation", "scale", "components", "children", "template"};

GameObject* BuildObject(const json& j, BuildState& st, Namespace* ns, Transform* parent,
                        const std::string& ctx);

bool ApplyObjectProperties(const json& j, GameObject* go, BuildState& st, const std::string& ctx) {
  // The reader below is not asked for unclaimed keys, so unknown ones are caught here, before
  // anything is set.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : kObjectKeys) known |= it.key() == k;
    if (!known) {
      st.error = ctx + "." + it.key() + ": unknown field";
      return false;
    }
  }
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) return st.error = ctx + ".name: expected a text", false;
    go->name = it->get<std::string>();
  }
  if (auto it = j.find("tag"); it != j.end()) {
    if (!it->is_string()) return st.error = ctx + ".tag: expected a text", false;
    go->tag = it->get<std::string>();
  }
  if (auto it = j.find("layer"); it != j.end()) {
    // A number must be a whole one from 0 to 31 and a text a known name: 5 and "UI" both give 5
    // with the starting names, while 5.0 is refused.
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < Layers::kCount) {
      go->layer = static_cast<int>(it->get<int64_t>());
    } else if (it->is_string() && Layers::NameToLayer(it->get<std::string>()) >= 0) {
      go->layer = Layers::NameToLayer(it->get<std::string>());
    } else {
      return st.error = ctx + ".layer: unknown layer " + it->dump(), false;
    }
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (!it->is_boolean()) return st.error = ctx + ".active: expected true or false", false;
    go->SetActive(it->get<bool>());
  }
  // The transform's own fields sit on the object.
  JsonFieldReader reader(j, false, nullptr, ctx);
  Transform* t = go->transform();
  // Starts from the transform's present values, which for a template copy are the template's.
  Vector3 p = t->localPosition(), s = t->localScale();
  float r = t->localRotation();
  reader("position", p);
  reader("rotation", r);
  reader("scale", s);
  if (!reader.error().empty()) return st.error = reader.error(), false;
  t->SetLocalPosition(p);
  t->SetLocalRotation(r);
  t->SetLocalScale(s);
  return true;
}

GameObject* BuildObject(const json& j, BuildState& st, Namespace* ns, Transform* parent,
                        const std::string& ctx) {
  if (!j.is_object()) {
    st.error = ctx + ": expected an object";
    return nullptr;
  }
  // Counts the levels open at once, children included, since a successful return takes its level
  // off again. A failed return leaves it, because the failure ends the whole build. Level 64 still
  // passes and 65 fails.
  if (++st.depth > 64) {
    st.error = ctx + ": templates nest too deep (a template that includes itself?)";
    return nullptr;
  }
  GameObject* go = nullptr;
  if (auto it = j.find("template"); it != j.end()) {
    if (!it->is_string()) {
      st.error = ctx + ".template: expected a template name";
      return nullptr;
    }
    const json* tj = Prefab(it->get<std::string>()).Json();
    if (!tj) {
      st.error = ctx + ".template: no template \"" + it->get<std::string>() + "\"";
      return nullptr;
    }
    // With ids kept apart, two copies of a template can both hold the id "door". Components that
    // this JSON adds to the copy still look ids up in ns.
    st.namespaces.push_back(std::make_unique<Namespace>());
    // The template's root becomes this object and not a child of it; the steps below then lay this
    // JSON's properties, components and children over it.
    go = BuildObject(*tj, st, st.namespaces.back().get(), parent,
                     "template " + it->get<std::string>());
    if (!go) return nullptr;
  } else {
    go = GameObject::CreateForLoad("GameObject", st.scene);
    if (!st.firstCreated) st.firstCreated = go;
    if (parent) go->transform()->SetParent(parent, false);
  }
  if (!ApplyObjectProperties(j, go, st, ctx)) return nullptr;
  if (auto it = j.find("id"); it != j.end()) {
    if (!it->is_string()) {
      st.error = ctx + ".id: expected a text";
      return nullptr;
    }
    // An id repeated in the same namespace points to the last object that used it.
    ns->ids[it->get<std::string>()] = go;
  }
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) {
      st.error = ctx + ".components: expected a list";
      return nullptr;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const json& cj = (*it)[i];
      std::string cctx = ctx + ".components[" + std::to_string(i) + "]";
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        st.error = cctx + ".type: expected a component type name";
        return nullptr;
      }
      std::string type = cj["type"].get<std::string>();
      auto c = ComponentRegistry::Create(type);
      if (!c) {
        st.error = cctx + ".type: unknown component type \"" + type + "\"";
        return nullptr;
      }
      Component* raw = c.get();
      go->Attach(std::move(c), false);
      // Fields wait, since a reference here may name an id further down the file.
      st.components.push_back({raw, &cj, ns, cctx + " (" + type + ")"});
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) {
      st.error = ctx + ".children: expected a list";
      return nullptr;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const json& child = (*it)[i];
      std::string cname = child.is_object() && child.contains("name") && child["name"].is_string()
                              ? child["name"].get<std::string>()
                              : std::to_string(i);
      // The context grows into a path for error messages, such as "source: Root/Door", or "source:
      // Root/2" when the third child has no name.
      if (!BuildObject(child, st, ns, go->transform(), ctx + "/" + cname)) return nullptr;
    }
  }
  --st.depth;
  return go;
}

}  // namespace

GameObject* ObjectSerializer::Build(const json& object, Scene& scene, Transform* parent,
                                    const std::string& source, std::string& error) {
  BuildState st{scene, {}, {}, {}, {}, 0, nullptr};
  st.namespaces.push_back(std::make_unique<Namespace>());
  std::string rootName = object.is_object() && object.contains("name") && object["name"].is_string()
                             ? object["name"].get<std::string>()
                             : std::string("object");
  GameObject* root = nullptr;
  try {
    root = BuildObject(object, st, st.namespaces.front().get(), parent, source + ": " + rootName);
    if (root) {
      // Every component finishes the value pass before the reference pass starts. An error breaks
      // the inner loop, and the test on st.error then prevents another pass.
      for (int pass = 0; pass < 2 && st.error.empty(); ++pass) {
        for (auto& pc : st.components) {
          JsonFieldReader reader(*pc.data, pass == 1, &pc.ns->ids, pc.context);
          pc.component->Fields(reader);
          // BuildObject has already used "type", so it must not be reported as unknown.
          if (pass == 0) {
            const char* skip[] = {"type"};
            reader.CheckUnknown(skip, 1);
          }
          if (!reader.error().empty()) {
            st.error = reader.error();
            break;
          }
        }
      }
    }
  } catch (const std::exception& e) {
    // Whatever the JSON library throws, the loader reports it like any other bad field.
    st.error = source + ": " + rootName + ": " + e.what();
  }
  if (!st.error.empty()) {
    error = st.error;
    // The error may come while root is still null, so clean-up goes through firstCreated.
    if (st.firstCreated) Engine::DestroyImmediate(st.firstCreated);
    return nullptr;
  }
  // Runs only once the fields and references of all components are set, so OnAttach does not meet
  // a half-loaded tree.
  for (auto& pc : st.components) pc.component->OnAttach();
  return root;
}

json ObjectSerializer::Save(GameObject* root) {
  std::vector<GameObject*> order;
  std::map<const Object*, std::pair<int, int>> where;  // object/component -> (object, component)
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    // The index is the object's place in a parent-before-children walk, starting at 0; the same
    // number becomes its "id" below.
    int index = static_cast<int>(order.size());
    order.push_back(g);
    where[g] = {index, -1};
    for (size_t k = 0; k < g->components().size(); ++k)
      where[g->components()[k].get()] = {index, static_cast<int>(k)};
    for (Transform* c : g->transform()->children()) collect(c->gameObject());
  };
  collect(root);
  auto namer = [&](ObjectId id) -> json {
    Object* o = Object::Resolve(id);
    // A reference to a destroyed object is saved as null.
    if (!o) return nullptr;
    auto it = where.find(o);
    // Appended piece by piece: GCC 12 at -O3 mistakes "literal" + std::string for an
    // overlapping copy (-Wrestrict) and would stop a Release build made with -Werror.
    std::string s;
    // An object outside the saved tree has no number here, so its registry slot and generation are
    // used: slot 7, generation 2 gives "$7:2".
    if (it == where.end()) {
      s += '$';
      s += std::to_string(id.index);
      s += ':';
      s += std::to_string(id.generation);
      return s;
    }
    // The third object is "#2" and its component 1 is "#2.1".
    s += '#';
    s += std::to_string(it->second.first);
    if (it->second.second >= 0) {
      s += '.';
      s += std::to_string(it->second.second);
    }
    return s;
  };
  std::function<json(GameObject*)> save = [&](GameObject* g) {
    json j = json::object();
    j["name"] = g->name;
    j["id"] = std::to_string(where[g].first);
    j["tag"] = g->tag;
    j["layer"] = g->layer;
    j["active"] = g->activeSelf();
    Transform* t = g->transform();
    Vector3 p = t->localPosition(), s = t->localScale();
    j["position"] = json::array({p.x, p.y, p.z});
    j["rotation"] = t->localRotation();
    j["scale"] = json::array({s.x, s.y, s.z});
    json comps = json::array();
    // Component 0 is left out, and the transform's values are already on the object. Component
    // numbers in references still count from 0.
    for (size_t k = 1; k < g->components().size(); ++k) {
      Component* c = g->components()[k].get();
      json cj = json::object();
      cj["type"] = c->TypeName().empty() ? ComponentRegistry::NameOf(*c) : c->TypeName();
      JsonFieldWriter w(cj, namer);
      c->Fields(w);
      comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    json children = json::array();
    for (Transform* c : t->children()) children.push_back(save(c->gameObject()));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
  };
  return save(root);
}

}  // namespace bv
