// tanks.json and shells.json: the same bytes offered as either catalogue.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "catalogue/CatalogueLoader.h"
#include "fuzz/FuzzSupport.h"
#include "platform/content/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (bv::fuzz::QuietLog(), true);
  (void)ready;
  nlohmann::json j;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!bv::JsonText::Parse(text, "catalogue/fuzz.json", j, error)) {
    // Searching backwards from position 0 can match only there, so this tests that the error
    // begins with the file name.
    bv::fuzz::Check(error.rfind("catalogue/fuzz.json: ", 0) == 0, "the error names the file");
    return 0;
  }
  TanksDb tanks;
  // One entry stands in the list beforehand, so a refused read that cleared or extended it would
  // show as a size other than 1.
  tanks.TanksList.resize(1);
  if (!CatalogueLoader::ReadTanks(j, "catalogue/fuzz.json", tanks, error)) {
    bv::fuzz::Check(error.rfind("catalogue/fuzz.json: ", 0) == 0, "the error names the file");
    bv::fuzz::Check(tanks.TanksList.size() == 1, "a refused catalogue changes nothing");
  }
  ShellDB shells;
  // Without this, a message left by the tank reader could satisfy the check on the shell reader.
  error.clear();
  if (!CatalogueLoader::ReadShells(j, "catalogue/fuzz.json", shells, error)) {
    bv::fuzz::Check(error.rfind("catalogue/fuzz.json: ", 0) == 0, "the error names the file");
    bv::fuzz::Check(shells.ShellsList.empty(), "a refused catalogue changes nothing");
  }
  return 0;
}
