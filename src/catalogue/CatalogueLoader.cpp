/*
 * Turns the tank and shell catalogues from JSON into TanksDb and ShellDB. The Load functions parse
 * a file and pass it to ReadTanks or ReadShells, which walk the entries through one
 * CatalogueReader that holds the first fault. The helpers return nothing and may read on after a
 * fault, because the reader refuses later reads; the callers look at failed() instead. Entries
 * collect in a local database that is moved to the output only when no fault was recorded.
 * MissingPictures is a separate check on databases already filled.
 */
#include "catalogue/CatalogueLoader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "catalogue/CatalogueReader.h"
#include "platform/content/JsonText.h"
#include "platform/engine/AssetRoot.h"

using json = nlohmann::json;

namespace {

bool ReadFile(const std::string& path, json& out, std::string& error) {
  return bv::JsonText::ReadFile(path, path, out, error);
}

// One ladder: a list of {<amount>, price, description} levels. Reload times must stay
// above 0 because the battle divides by them.
template <class Level, class Amount>
void ReadLadder(CatalogueReader& r, const json& upgrades, const std::string& path, const char* key,
                const char* amountKey, Amount Level::*amount, std::vector<Level>& out) {
  // An absent ladder is allowed and leaves the output empty, while a value that is not a list
  // records a fault.
  const json* list = r.List(upgrades, path, key, false);
  if (!list) return;
  std::string at = CatalogueReader::Field(path, key);
  for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
    const json& level = (*list)[i];
    std::string lp = CatalogueReader::Element(at, i);
    if (!r.Object(level, lp, {amountKey, "price", "description"})) return;
    Level l;
    // The branch must be chosen at compile time, because an int member cannot bind to the float
    // reference that Float takes, nor a float member to Int's. Float amounts must be above 0; int
    // amounts have no lower limit, so a level may also lower a characteristic.
    if constexpr (std::is_same_v<Amount, float>) {
      r.Float(level, lp, amountKey, l.*amount, 0.0f, true);
    } else {
      r.Int(level, lp, amountKey, l.*amount);
    }
    r.Int(level, lp, "price", l.price, 0);
    r.Text(level, lp, "description", l.description);
    // A level whose read has just failed can still land here; that does no harm, since the caller
    // drops the whole database after a fault.
    out.push_back(std::move(l));
  }
}

// All ten fields are required, as Int and Float record a fault for an absent one. Nothing falls
// back to a default.
void ReadStart(CatalogueReader& r, const json& tank, const std::string& path,
               StartCharacteristics& s) {
  const json* start = r.Member(tank, path, "start", true);
  if (!start) return;
  std::string sp = CatalogueReader::Field(path, "start");
  if (!r.Object(*start, sp,
                {"attack", "armor", "power", "accuracy", "artilleryWarningRange", "machineGun",
                 "ammunitionQuantity", "caliber", "artilleryCall", "timeShellReload"})) {
    return;
  }
  r.Int(*start, sp, "attack", s.attack);
  r.Int(*start, sp, "armor", s.armor);
  r.Int(*start, sp, "power", s.power);
  r.Int(*start, sp, "accuracy", s.accuracy);
  r.Int(*start, sp, "artilleryWarningRange", s.artilleryWarningRange);
  r.Int(*start, sp, "machineGun", s.machineGun, 0);
  // The shell shop divides by the capacity.
  r.Int(*start, sp, "ammunitionQuantity", s.ammunitionQuantity, 1);
  r.Int(*start, sp, "caliber", s.caliber);
  r.Float(*start, sp, "artilleryCall", s.artilleryCall);
  // The last argument makes the limit exclusive, so a reload time of exactly 0 is refused.
  r.Float(*start, sp, "timeShellReload", s.timeShellReload, 0.0f, true);
}

// Both the upgrades object and each ladder inside it may be absent; a tank without them has no
// levels to buy. A misspelt ladder name is still caught, because Object refuses unknown fields.
void ReadUpgrades(CatalogueReader& r, const json& tank, const std::string& path, TankItem& t) {
  const json* upgrades = r.Member(tank, path, "upgrades", false);
  if (!upgrades) return;
  std::string up = CatalogueReader::Field(path, "upgrades");
  if (!r.Object(*upgrades, up,
                {"attack", "armor", "power", "accuracy", "artilleryWarningRange", "machineGun",
                 "ammunitionQuantity", "caliber", "artilleryCall", "timeShellReload"})) {
    return;
  }
  ReadLadder(r, *upgrades, up, "attack", "attack", &UpgradeAttack::attack, t.UpgradesAttack);
  ReadLadder(r, *upgrades, up, "armor", "armor", &UpgradeArmor::armor, t.UpgradesArmor);
  ReadLadder(r, *upgrades, up, "power", "power", &UpgradePowerEngine::power, t.UpgradesPowerEngine);
  ReadLadder(r, *upgrades, up, "accuracy", "accuracy", &UpgradeAccuracy::accuracy,
             t.UpgradesAccuracy);
  ReadLadder(r, *upgrades, up, "artilleryWarningRange", "artilleryWarningRange",
             &UpgradeArtilleryWarningRange::artilleryWarningRange, t.UpgradesArtilleryWarningRange);
  ReadLadder(r, *upgrades, up, "machineGun", "machineGun", &UpgradeMachineGun::machineGun,
             t.UpgradesMachineGun);
  ReadLadder(r, *upgrades, up, "ammunitionQuantity", "ammunitionQuantity",
             &UpgradeAmmunitionQuantity::ammunitionQuantity, t.UpgradesAmmunitionQuantity);
  ReadLadder(r, *upgrades, up, "caliber", "caliber", &UpgradeCaliber::caliber, t.UpgradesCaliber);
  ReadLadder(r, *upgrades, up, "artilleryCall", "artilleryCall",
             &UpgradeArtilleryCall::artilleryCall, t.UpgradesArtilleryCall);
  // The levels of this ladder spell their amount timeReload, unlike the ladder's own name. A level
  // that uses timeShellReload is refused as an unknown field.
  ReadLadder(r, *upgrades, up, "timeShellReload", "timeReload", &UpgradeTimeShellReload::timeReload,
             t.UpgradesTimeShellReload);
}

void ReadTank(CatalogueReader& r, const json& tank, const std::string& path, size_t place,
              TankItem& t) {
  if (!r.Object(tank, path,
                {"id", "name", "description", "price", "logo", "template", "ballId", "isBought",
                 "isPublished", "shellIds", "start", "upgrades"})) {
    return;
  }
  // The shop finds tank n at list element n - 1, so the IDs may not skip or repeat.
  if (r.Int(tank, path, "id", t.ID) && t.ID != static_cast<int>(place) + 1) {
    r.Fail(CatalogueReader::Field(path, "id"),
           "expected " + std::to_string(place + 1) + ", the tank's place in the list");
  }
  r.Text(tank, path, "name", t.Name);
  r.Text(tank, path, "description", t.Description);
  r.Int(tank, path, "price", t.Price, 0);
  r.AssetName(tank, path, "logo", t.Logo);
  std::string templateName;
  // The prefab is made only from a name that passed the check; otherwise the template stays as it
  // was.
  if (r.AssetName(tank, path, "template", templateName)) t.Template = bv::Prefab(templateName);
  r.Text(tank, path, "ballId", t.BallID, false);
  r.Bool(tank, path, "isBought", t.isBought);
  r.Bool(tank, path, "isPublished", t.isPublished, false);
  if (const json* ids = r.List(tank, path, "shellIds", true)) {
    std::string ip = CatalogueReader::Field(path, "shellIds");
    for (size_t i = 0; i < ids->size(); ++i) {
      int id = 0;
      // IDs start at 1. IntValue has already recorded the fault when it returns false, so leaving
      // the loop is enough.
      if (!r.IntValue((*ids)[i], CatalogueReader::Element(ip, i), id, 1)) break;
      // A type listed twice would get two shop entries writing one count: shells and money
      // would be lost between them.
      if (auto seen = std::find(t.ShellID.begin(), t.ShellID.end(), id); seen != t.ShellID.end()) {
        // The list [4, 7, 4] fails at shellIds[2], and the message points back to shellIds[0].
        r.Fail(CatalogueReader::Element(ip, i),
               std::to_string(id) + " is already listed at " +
                   CatalogueReader::Element(ip, static_cast<size_t>(seen - t.ShellID.begin())));
        break;
      }
      t.ShellID.push_back(id);
    }
  }
  ReadStart(r, tank, path, t.StartCharacteristics);
  ReadUpgrades(r, tank, path, t);
  // Whatever levels are bought, the tank must still carry a shell: the shell shop divides by
  // the capacity and clamps every count to it.
  int64_t lowest = t.StartCharacteristics.ammunitionQuantity;
  // Only the negative levels are added, which gives the worst mix a player could reach. A start of
  // 10 with levels +5, -4 and -6 comes to 0 and is refused; with -5 in place of -6 it comes to 1
  // and passes. The 64-bit sum keeps large negative levels from overflowing an int.
  for (const UpgradeAmmunitionQuantity& l : t.UpgradesAmmunitionQuantity) {
    if (l.ammunitionQuantity < 0) lowest += l.ammunitionQuantity;
  }
  // After an earlier fault the start value and the ladders may be only partly read, so the sum
  // would mean nothing.
  if (!r.failed() && lowest < 1) {
    r.Fail(CatalogueReader::Field(CatalogueReader::Field(path, "upgrades"), "ammunitionQuantity"),
           "these levels can bring the capacity to " + std::to_string(lowest) +
               "; it must stay at least 1");
  }
}

void ReadShell(CatalogueReader& r, const json& shell, const std::string& path, ShellItem& s) {
  if (!r.Object(shell, path,
                {"id", "name", "description", "caliber", "damage", "explosionRadius", "price",
                 "iconShell"})) {
    return;
  }
  r.Int(shell, path, "id", s.ID, 1);
  r.Text(shell, path, "name", s.Name);
  r.Text(shell, path, "description", s.Description);
  r.Int(shell, path, "caliber", s.Caliber);
  // Damage and radius may be exactly 0 here, unlike the reload time of a tank, because the limit
  // is inclusive.
  r.Float(shell, path, "damage", s.Damage, 0.0f, false);
  r.Float(shell, path, "explosionRadius", s.ExplosionRadius, 0.0f, false);
  r.Int(shell, path, "price", s.price, 0);
  r.AssetName(shell, path, "iconShell", s.iconShell);
}

}  // namespace

// The path operator drops the folder when `relative` is an absolute path, so callers must pass a
// relative one for the folder to count.
std::string CatalogueLoader::AssetPath(const std::string& relative, const std::string& folder) {
  return (std::filesystem::path(folder.empty() ? bv::AssetRoot::Folder() : folder) / relative)
      .string();
}

bool CatalogueLoader::LoadTanks(const std::string& path, TanksDb& out, std::string& error) {
  json j;
  // A file that cannot be read or parsed stops here, before the reader is built, and `error` then
  // comes from ReadFile.
  return ReadFile(path, j, error) && ReadTanks(j, path, out, error);
}

bool CatalogueLoader::LoadShells(const std::string& path, ShellDB& out, std::string& error) {
  json j;
  return ReadFile(path, j, error) && ReadShells(j, path, out, error);
}

bool CatalogueLoader::ReadTanks(const json& j, const std::string& file, TanksDb& out,
                                std::string& error) {
  CatalogueReader r(file);
  TanksDb db;
  // The root has an empty path, so messages start straight at the field name, as in "tanks[2].id".
  if (r.Object(j, "", {"tanks"})) {
    if (const json* tanks = r.List(j, "", "tanks", true)) {
      // The loop ends at the first faulty tank; later ones are not looked at, so an author sees
      // one fault per run.
      for (size_t i = 0; i < tanks->size() && !r.failed(); ++i) {
        TankItem t;
        ReadTank(r, (*tanks)[i], CatalogueReader::Element("tanks", i), i, t);
        db.TanksList.push_back(std::move(t));
      }
    }
  }
  if (r.failed()) {
    error = r.error();
    return false;
  }
  // This is the only write to `out`, reached after every tank was accepted. Filling `out` directly
  // would leave a half-read list behind on a fault.
  out = std::move(db);
  return true;
}

bool CatalogueLoader::ReadShells(const json& j, const std::string& file, ShellDB& out,
                                 std::string& error) {
  CatalogueReader r(file);
  ShellDB db;
  std::map<int, size_t> seen;  // shell ID -> place, for duplicates
  if (r.Object(j, "", {"shells"})) {
    if (const json* shells = r.List(j, "", "shells", true)) {
      for (size_t i = 0; i < shells->size() && !r.failed(); ++i) {
        ShellItem s;
        std::string path = CatalogueReader::Element("shells", i);
        ReadShell(r, (*shells)[i], path, s);
        // A shell that failed may still have its default ID of 0, so it must not enter the
        // duplicate check.
        if (r.failed()) break;
        // emplace keeps the first entry when the ID is already there, so it->second is the earlier
        // place. IDs 3, 5, 3 fail at shells[2].id and the message names shells[0].
        auto [it, fresh] = seen.emplace(s.ID, i);
        if (!fresh) {
          r.Fail(CatalogueReader::Field(path, "id"), std::to_string(s.ID) +
                                                         " is already used by shells[" +
                                                         std::to_string(it->second) + "]");
        }
        db.ShellsList.push_back(std::move(s));
      }
    }
  }
  if (r.failed()) {
    error = r.error();
    return false;
  }
  out = std::move(db);
  return true;
}

std::vector<std::string> CatalogueLoader::MissingPictures(const TanksDb& tanks,
                                                          const ShellDB& shells,
                                                          const std::string& folder) {
  std::vector<std::string> out;
  auto check = [&](const char* file, const std::string& field, const std::string& picture) {
    const std::string relative = "sprites/" + picture + ".png";
    std::error_code ec;
    // The error_code overload reports trouble through `ec` instead of throwing, so a path that
    // cannot be examined counts as a missing picture. A folder of that name counts as missing too.
    if (!std::filesystem::is_regular_file(AssetPath(relative, folder), ec))
      out.push_back(AssetPath(file, folder) + ": " + field + ": no picture " + relative);
  };
  for (size_t i = 0; i < tanks.TanksList.size(); ++i)
    check(kTanksFile, CatalogueReader::Field(CatalogueReader::Element("tanks", i), "logo"),
          tanks.TanksList[i].Logo);
  for (size_t i = 0; i < shells.ShellsList.size(); ++i)
    check(kShellsFile, CatalogueReader::Field(CatalogueReader::Element("shells", i), "iconShell"),
          shells.ShellsList[i].iconShell);
  return out;
}
