#include "catalogue/TankManager.h"

#include "core/Data_LoaderController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

BV_COMPONENT(TankManager);

std::string TankManager::BoughtKey(int tankId) {
  return "Tank_" + std::to_string(tankId) + "_Bought";
}

void TankManager::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("TankDB", TankDB);
  v("ShellsDB", ShellsDB);
  v("assetFolder", assetFolder);
}

void TankManager::Awake() {
  // A second loader still refreshes the copies, but the first one stays the service.
  LoadCatalogues();
  WriteFirstStart(*Tank);
  if (Instance && Instance.Get() != this) {
    bv::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void TankManager::LoadCatalogues() {
  const std::string folder = assetFolder.empty() ? bv::ContentLibrary::AssetFolder() : assetFolder;
  std::string error;
  auto tanks = std::make_shared<TanksDb>();
  if (CatalogueLoader::LoadTanks(CatalogueLoader::AssetPath(TankDB, folder), *tanks, error)) {
    Tank = tanks;
  } else {
    BV_LOG(Error, "catalogue", error);
  }
  auto shells = std::make_shared<ShellDB>();
  if (CatalogueLoader::LoadShells(CatalogueLoader::AssetPath(ShellsDB, folder), *shells, error)) {
    Shell = shells;
  } else {
    BV_LOG(Error, "catalogue", error);
  }
  // A missing picture draws as an empty frame in the garage and the battle's slots.
  for (const std::string& missing : CatalogueLoader::MissingPictures(*Tank, *Shell, folder))
    BV_LOG(Warning, "catalogue", missing);
  // An unknown shell is only ignored by the shops, but it is almost always a typo.
  if (Shell->ShellsList.empty()) return;
  for (const TankItem& tank : Tank->TanksList) {
    for (int id : tank.ShellID) {
      if (!Shell->Find(id)) {
        BV_LOG(Warning, "catalogue",
               "tank " << tank.ID << " lists shell " << id
                       << ", which the shell catalogue does not have");
      }
    }
  }
}

void TankManager::WriteFirstStart(TanksDb& tanks) {
  for (TankItem& tank : tanks.TanksList) {
    const std::string key = BoughtKey(tank.ID);
    if (tank.isBought) {
      Data_LoaderController::SetInt(key, 1);
      if (!Data_LoaderController::HasKey("SelectedTank")) {
        Data_LoaderController::SetInt("SelectedTank", tank.ID);
      }
    }
    // The copy mirrors ownership for the rest of the run, also for tanks bought earlier.
    if (Data_LoaderController::HasKey(key)) tank.isBought = true;
  }
}

void TankManager::Reset() {
  Tank = std::make_shared<TanksDb>();
  Shell = std::make_shared<ShellDB>();
}
