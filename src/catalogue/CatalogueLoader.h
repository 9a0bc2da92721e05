#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "catalogue/ShellDB.h"
#include "catalogue/TanksDb.h"

// Reads the tank and shell catalogues (catalogue/tanks.json and catalogue/shells.json under
// the asset folder). A malformed catalogue is refused as a whole: the call returns false,
// leaves `out` untouched and says which file and field are wrong.
class CatalogueLoader {
 public:
  CatalogueLoader() = delete;

  static constexpr const char* kTanksFile = "catalogue/tanks.json";
  static constexpr const char* kShellsFile = "catalogue/shells.json";

  // `relative` under `folder`; an empty folder means the built-in asset folder.
  static std::string AssetPath(const std::string& relative, const std::string& folder = "");

  static bool LoadTanks(const std::string& path, TanksDb& out, std::string& error);
  static bool LoadShells(const std::string& path, ShellDB& out, std::string& error);

  // The same from parsed JSON; `file` only names the source in messages.
  static bool ReadTanks(const nlohmann::json& j, const std::string& file, TanksDb& out,
                        std::string& error);
  static bool ReadShells(const nlohmann::json& j, const std::string& file, ShellDB& out,
                         std::string& error);
};
