#pragma once
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

namespace bv {
class Button;
class Text;
}  // namespace bv

class ShellsItem;
class TanksItem;

// The shell shop tab: an entry per shell type the tank can fire, the total cost, and the
// purchase that pays for the missing shells and loads the chosen counts into the tank.
class ShopShellManager : public bv::Behaviour {
 public:
  static inline bv::Ref<ShopShellManager> Instance;

  bv::Ref<bv::GameObject> parrentShellItem;
  bv::Prefab templateShellItem;
  bv::Ref<bv::Text> TottalPriceShell;
  bv::Ref<bv::GameObject> panelShopShell;
  // The tab's buy button; pressable only while the total can be paid.
  bv::Ref<bv::Button> BtnBuyShell;

  float tottalShellCost = 0;
  std::vector<bv::Ref<bv::GameObject>> itemShell;

  // The tank the entries were built for, with its capacity and caliber as they were then:
  // later changes to the shop record do not reach the entries until they are rebuilt.
  int tankId = 0;
  int ammunitionQuantity = 0;
  int caliber = 0;

  // Rebuilds the entries for the tank with this ID and shell list.
  void OpenShopShell(int id, const std::vector<int>& shellIds);
  // For a tank shop list entry.
  void OpenShopShell(TanksItem* item);
  void FirstFreeShell(int idShell);
  void CheckShellCount();
  void BuyShell();

  // The live entries, in list order.
  std::vector<ShellsItem*> Entries() const;

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RefreshBuyButton();
  EventManager::Subscriptions subscriptions;
};
