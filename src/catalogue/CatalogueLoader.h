#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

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

  // Every picture the two catalogues name that has no file under <folder>/sprites, one
  // message each naming the catalogue file and the field ("…/tanks.json: tanks[2].logo: …").
  static std::vector<std::string> MissingPictures(const TanksDb& tanks, const ShellDB& shells,
                                                  const std::string& folder);

  // The same from parsed JSON; `file` only names the source in messages.
  static bool ReadTanks(const nlohmann::json& j, const std::string& file, TanksDb& out,
                        std::string& error);
  static bool ReadShells(const nlohmann::json& j, const std::string& file, ShellDB& out,
                         std::string& error);
};
