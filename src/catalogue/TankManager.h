#pragma once
#include <memory>
#include <string>

#include "catalogue/CatalogueLoader.h"
#include "catalogue/ShellDB.h"
#include "catalogue/TanksDb.h"
#include "platform/engine/Behaviour.h"

// The catalogue loader. On creation it makes fresh working copies of the two catalogues,
// publishes them in Tank and Shell, and writes the ownership of the tanks the catalogue
// gives away at the first start. Everyone else reads the catalogue through Tank and Shell.
class TankManager : public bv::Behaviour {
 public:
  static inline bv::Ref<TankManager> Instance;
  // Never null: empty catalogues until a loader has run. A catalogue that fails to load
  // leaves the previous copy in place.
  static inline std::shared_ptr<TanksDb> Tank = std::make_shared<TanksDb>();
  static inline std::shared_ptr<ShellDB> Shell = std::make_shared<ShellDB>();

  // The catalogue assets, relative to the asset folder.
  std::string TankDB = CatalogueLoader::kTanksFile;
  std::string ShellsDB = CatalogueLoader::kShellsFile;
  // Empty: the game's asset folder.
  std::string assetFolder;

  // "Tank_3_Bought": holds 1 while tank 3 is owned.
  static std::string BoughtKey(int tankId);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;

  // Test-only: empty working copies again.
  static void Reset();

 private:
  void LoadCatalogues();
  static void WriteFirstStart(TanksDb& tanks);
};
