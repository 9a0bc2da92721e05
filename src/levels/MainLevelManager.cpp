/*
 * Keeps the order of the scenes and answers which one follows another. Awake fills an empty list
 * from levels.json before it publishes Instance; a list set in the scene is kept as it is. When
 * the file cannot be used the list stays empty, so NextLevel finds nothing and Contains is false.
 */
#include "levels/MainLevelManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

BV_COMPONENT(MainLevelManager);

void MainLevelManager::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("scenes", scenes);
}

void MainLevelManager::Awake() {
  // Scenes normally leave the list to levels.json, so there is one list to edit.
  if (scenes.empty()) scenes = LoadAuthoredList();
  Instance = this;
}

std::vector<std::string> MainLevelManager::LoadAuthoredList() {
  nlohmann::json doc;
  std::string error;
  std::vector<std::string> out;
  if (!bv::ContentLibrary::ReadJson("levels.json", doc, error)) {
    BV_LOG(Error, "levels", error);
    return out;
  }
  const auto it = doc.find("scenes");
  if (it == doc.end() || !it->is_array()) {
    BV_LOG(Error, "levels", "levels.json: field 'scenes' must be a list of scene names");
    return out;
  }
  for (const auto& name : *it) {
    if (name.is_string()) {
      out.push_back(name.get<std::string>());
    } else {
      // A skipped value closes the gap: in A, 5, B the level after A is B.
      BV_LOG(Error, "levels", "levels.json: 'scenes' holds a value that is not a name; skipped");
    }
  }
  return out;
}

std::optional<std::string> MainLevelManager::NextLevel(const std::string& level) const {
  auto it = std::find(scenes.begin(), scenes.end(), level);
  // The first test must come first, because stepping past end() is undefined.
  if (it == scenes.end() || std::next(it) == scenes.end()) return std::nullopt;
  return *std::next(it);
}

bool MainLevelManager::Contains(const std::string& level) const {
  return std::find(scenes.begin(), scenes.end(), level) != scenes.end();
}
