#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace bv {

// The authored content on disk: object templates (assets/templates/NAME.json) and scenes
// (assets/scenes/NAME.json, {"objects": [...]}). Installs itself as the template provider
// and the scene builder. Names come from content and the command line, so only plain names
// are accepted: letters, digits, '_', '-', '.', and '/' between parts, never "..".
class ContentLibrary {
 public:
  // Uses the default content folder (AssetRoot) unless a folder is given.
  static void Install(const std::string& assetFolder = "");
  static const std::string& AssetFolder();

  static bool IsSafeName(const std::string& name);
  static bool SceneExists(const std::string& name);
  // The parsed template, cached; null with a log line naming the file when it is missing or
  // malformed.
  static const nlohmann::json* Template(const std::string& name);
  // Reads and parses an asset file (relative to the asset folder); false with a message
  // naming the file (and the place of a JSON syntax error).
  static bool ReadJson(const std::string& relativePath, nlohmann::json& out, std::string& error);
  // Every template under a folder, by name ("shells/ShellAP"); for tests that load them all.
  static std::vector<std::string> ListTemplates(const std::string& folder = "");
  static std::vector<std::string> ListScenes();
  static void ClearCache();
};

}  // namespace bv
