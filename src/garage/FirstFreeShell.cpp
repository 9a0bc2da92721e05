#include "garage/FirstFreeShell.h"

#include <algorithm>
#include <memory>

#include "catalogue/ShellDB.h"
#include "catalogue/ShellItem.h"
#include "catalogue/TankItem.h"
#include "catalogue/TankManager.h"
#include "catalogue/TanksDb.h"
#include "catalogue/TanksManagers.h"
#include "core/Data_LoaderController.h"
#include "levels/MainLevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "player/AmmunationController.h"

void FirstFreeShell::Grant(const TanksManagers& tanks, int idShell, int ammunitionQuantity) {
  using Store = Data_LoaderController;
  if (Store::GetBool(kKey)) return;
  const std::string key = AmmunationController::CountKey(idShell, tanks.GetEqipedTankId());
  // A type that was ever loaded, even with nothing, is not new: the flag stays false.
  if (Store::HasKey(key)) return;
  Store::SetInt(key, ammunitionQuantity);
  Store::SetBool(kKey, true);
}

void FirstFreeShell::GrantForEquippedTank(TanksManagers* tanks) {
  TanksManagers* tm = tanks ? tanks : TanksManagers::Instance.Get();
  if (!tm) return;
  const int tank = tm->GetEqipedTankId();
  const TankCharacteristics& c = tm->GetCharacteristicksTank(tank);
  for (const TankItem& entry : TankManager::Tank->TanksList) {
    if (entry.ID != tank) continue;
    for (const ShellItem& shell : TankManager::Shell->ShellsList) {
      for (int id : entry.ShellID) {
        if (id == shell.ID && shell.Caliber == c.caliber)
          Grant(*tm, shell.ID, c.ammunitionQuantity);
      }
    }
  }
}

void FirstFreeShell::GrantOnDirectStart(const std::string& scene) {
  if (Data_LoaderController::HasKey(kKey)) return;
  const std::vector<std::string> levels = MainLevelManager::LoadAuthoredList();
  if (std::find(levels.begin(), levels.end(), scene) == levels.end()) return;
  // The scene-loaded call comes after the scene's objects woke (the catalogue is read) and
  // before their first frame (the shell slots are built), which is just when it is needed.
  // The equipped-tank service registers itself only on that first frame, so it is found here.
  auto token = std::make_shared<int>(0);
  *token = bv::SceneManager::AddSceneLoaded([token, scene](bv::Scene&) {
    bv::SceneManager::RemoveSceneLoaded(*token);
    // The services' object has moved to the kept scene by now.
    for (bv::Scene* loaded : bv::Engine::LoadedScenes()) {
      for (auto& o : loaded->objects()) {
        if (auto* tanks = o->GetComponent<TanksManagers>()) {
          BV_LOG(Info, "garage",
                 "battle '" << scene << "' started directly: granting the first free shells");
          GrantForEquippedTank(tanks);
          return;
        }
      }
    }
  });
}
