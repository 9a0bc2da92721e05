/*
 * Loads scenes and templates from JSON under the asset folder and supplies them to the engine.
 * Install sets the folder and registers two hooks, after which prefabs ask Template for their data
 * and the scene manager calls BuildScene. Templates are parsed once and kept in a shared cache,
 * failures included, while scenes are read again on each build. Names are checked by IsSafeName
 * before templates are looked up on disk.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/JsonText.h"
#include "platform/engine/AssetRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectSerializer.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace fs = std::filesystem;

namespace bv {

namespace {
struct State {
  std::map<std::string, std::unique_ptr<nlohmann::json>> templates;  // null: known bad
};
// A static local is created on first use, so the cache exists even when another static object's
// constructor asks for it.
State& S() {
  static State s;
  return s;
}

// Works all or nothing: the objects are built in file order, and the first failure empties the
// scene and reports the object's index in the error.
bool BuildScene(const std::string& name, Scene& scene, std::string& error) {
  std::string rel = "scenes/" + name + ".json";
  nlohmann::json j;
  if (!ContentLibrary::ReadJson(rel, j, error)) return false;
  auto objects = j.find("objects");
  if (!j.is_object() || objects == j.end() || !objects->is_array()) {
    error = rel + ": objects: expected a list of objects";
    return false;
  }
  // Unknown keys are refused, so a misspelt field gives an error and is not silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "objects" && it.key() != "comment") {
      error = rel + ": " + it.key() + ": unknown field";
      return false;
    }
  }
  for (size_t i = 0; i < objects->size(); ++i) {
    std::string err;
    if (!ObjectSerializer::Build((*objects)[i], scene, nullptr,
                                 rel + " objects[" + std::to_string(i) + "]", err)) {
      error = err;
      // Leave nothing half-built behind.
      for (GameObject* root : scene.GetRootGameObjects()) Engine::DestroyImmediate(root);
      return false;
    }
  }
  return true;
}
}  // namespace

void ContentLibrary::Install(const std::string& assetFolder) {
  AssetRoot::Set(assetFolder);
  // Cached templates belong to the previous folder. Pointers handed out by Template before this
  // call are no longer valid.
  S().templates.clear();
  Prefab::SetProvider([](const std::string& name) { return Template(name); });
  SceneManager::SetBuilder(BuildScene, SceneExists);
}

const std::string& ContentLibrary::AssetFolder() { return AssetRoot::Folder(); }

// Accepts relative paths made of plain segments: "a/b" passes, while "a//b", "../a" and "/a" fail.
// The limited character set also shuts out backslashes and colons, which mean something in Windows
// paths.
bool ContentLibrary::IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string part =
        name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '_' || c == '-' || c == '.' || c == ' ';
      if (!ok) return false;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

bool ContentLibrary::SceneExists(const std::string& name) {
  // Scenes lie directly in their folder, so a slash is refused here although IsSafeName allows it.
  if (!IsSafeName(name) || name.find('/') != std::string::npos) return false;
  std::error_code ec;
  // Passing an error code makes a file system failure read as false where it would otherwise
  // throw.
  return fs::is_regular_file(fs::path(AssetRoot::Folder()) / "scenes" / (name + ".json"), ec);
}

bool ContentLibrary::ReadJson(const std::string& rel, nlohmann::json& out, std::string& error) {
  return JsonText::ReadFile((fs::path(AssetRoot::Folder()) / rel).string(), rel, out, error);
}

// The returned pointer is owned by the cache and lasts until ClearCache or Install. A null result
// is cached too, so a bad template is logged once and not read again until the cache is cleared.
const nlohmann::json* ContentLibrary::Template(const std::string& name) {
  auto& s = S();
  if (auto it = s.templates.find(name); it != s.templates.end()) return it->second.get();
  if (!IsSafeName(name)) {
    BV_LOG(Error, "content", "refused template name '" << name << "'");
    s.templates[name] = nullptr;
    return nullptr;
  }
  auto j = std::make_unique<nlohmann::json>();
  std::string error;
  if (!ReadJson("templates/" + name + ".json", *j, error)) {
    BV_LOG(Error, "content", error);
    s.templates[name] = nullptr;
    return nullptr;
  }
  // Taken before the move, which leaves `j` empty.
  const nlohmann::json* raw = j.get();
  s.templates[name] = std::move(j);
  return raw;
}

static std::vector<std::string> ListJson(const fs::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  // A missing folder gives an empty list, not an error.
  if (!fs::is_directory(root, ec)) return out;
  for (auto& e : fs::recursive_directory_iterator(root, ec)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::string rel = fs::relative(e.path(), root, ec).generic_string();
    // Cuts off the five characters of ".json", so "a/b.json" becomes "a/b".
    out.push_back(rel.substr(0, rel.size() - 5));
  }
  // Directory order is unspecified, so sorting gives the same list on every machine.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> ContentLibrary::ListTemplates(const std::string& folder) {
  auto names = ListJson(fs::path(AssetRoot::Folder()) / "templates" / folder);
  // ListJson returns names relative to the subfolder. Putting the folder back in front gives names
  // that Template accepts.
  if (!folder.empty())
    for (auto& n : names) n = folder + "/" + n;
  return names;
}

std::vector<std::string> ContentLibrary::ListScenes() {
  return ListJson(fs::path(AssetRoot::Folder()) / "scenes");
}

void ContentLibrary::ClearCache() { S().templates.clear(); }

}  // namespace bv
