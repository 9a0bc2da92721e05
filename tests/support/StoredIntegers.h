#pragma once
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace bv::test {

// The integer part of a save file, read the way the store writes it: key&value joined by |.
inline std::map<std::string, int> StoredIntegers(const TempDir& data) {
  std::ifstream in(data.path() / "preferences.json");
  std::map<std::string, int> out;
  if (!in.good()) return out;
  const auto store =
      nlohmann::json::parse(nlohmann::json::parse(in)["SaveData"].get<std::string>());
  std::stringstream entries(store["i"].get<std::string>());
  std::string entry;
  while (std::getline(entries, entry, '|')) {
    const auto amp = entry.find('&');
    if (amp != std::string::npos) out[entry.substr(0, amp)] = std::stoi(entry.substr(amp + 1));
  }
  return out;
}

}  // namespace bv::test
