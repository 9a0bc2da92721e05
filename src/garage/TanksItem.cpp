/*
 * Fills one entry of the tank list and carries out what choosing it means. Ownership and the
 * equipped tank are read from the save store at each call, so the entry holds no copy that could
 * go stale. OpenInfo always updates the info panel first, then splits: an owned tank gets its
 * shells and is equipped, one not owned has the shell and upgrade panels hidden.
 */
#include "garage/TanksItem.h"

#include "catalogue/TankManager.h"
#include "catalogue/TanksManagers.h"
#include "core/Data_LoaderController.h"
#include "garage/InfoTank.h"
#include "garage/ScrollAutoSellected.h"
#include "garage/ShopManager.h"
#include "garage/ShopShellManager.h"
#include "garage/ShopTabController.h"
#include "garage/UpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

BV_COMPONENT(TanksItem);
BV_METHOD(TanksItem, OpenInfo);
BV_METHOD(TanksItem, OpenUpdate);

void TanksItem::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("Buy", Buy);
  v("Equip", Equip);
  v("Equiped", Equiped);
  v("NameTank", NameTank);
  v("DescriptionTank", DescriptionTank);
  v("PriceTank", PriceTank);
  v("LogoTank", LogoTank);
}

bool TanksItem::IsOwned() const {
  // Only a stored 1 counts as bought.
  return Data_LoaderController::GetInt(TankManager::BoughtKey(ID)) == 1;
}

bool TanksItem::IsEquipped() const { return Data_LoaderController::GetInt("SelectedTank") == ID; }

bv::GameObject* TanksItem::PriceTag() const {
  if (!PriceTank || !PriceTank->transform()->parent()) return nullptr;
  return PriceTank->transform()->parent()->gameObject();
}

void TanksItem::Start() {
  if (NameTank) NameTank->text = Name;
  if (DescriptionTank) DescriptionTank->text = Description;
  if (PriceTank) PriceTank->text = std::to_string(Price);
  if (LogoTank) LogoTank->sprite = Logo;
  // The equipped tank opens itself, so the info panel and shell entries have a tank without a
  // press.
  if (IsEquipped()) {
    OpenInfo();
    if (ScrollAutoSellected::Instance)
      ScrollAutoSellected::Instance->SnapTo(GetComponent<bv::RectTransform>());
  }
  // Entries that did not run OpenInfo above still need their tag set: shown with a price to pay,
  // hidden once owned.
  if (bv::GameObject* tag = PriceTag()) tag->SetActive(!IsOwned());
}

void TanksItem::OpenInfo() {
  if (InfoTank::Instance) InfoTank::Instance->UpdateInfo(this);
  if (IsOwned()) {
    // Only a tank the player can take into battle points the battle's records at itself.
    TanksManagers::SetTI(*this);
    if (bv::GameObject* tag = PriceTag()) tag->SetActive(false);
    if (ShopShellManager::Instance) ShopShellManager::Instance->OpenShopShell(this);
    // Leaving here also skips Tab1Activate, which would show the garage. Start can therefore open
    // the owned, equipped tank without covering the map or changing the tab.
    if (IsEquipped()) return;
    if (ShopManager::Instance && InfoTank::Instance) {
      ShopManager::Instance->Equip(ID, InfoTank::Instance->BuyBtn.Get(),
                                   InfoTank::Instance->EquipBtn.Get(), Equiped.Get(), this);
    }
  } else {
    if (bv::GameObject* tag = PriceTag()) tag->SetActive(true);
    if (ShopShellManager::Instance && ShopShellManager::Instance->panelShopShell)
      ShopShellManager::Instance->panelShopShell->SetActive(false);
    if (UpdateManager::Instance) {
      if (UpdateManager::Instance->panel) UpdateManager::Instance->panel->SetActive(false);
      if (UpdateManager::Instance->imagePanelUpdateBacground)
        UpdateManager::Instance->imagePanelUpdateBacground->SetEnabled(false);
    }
    if (InfoTank::Instance && InfoTank::Instance->PanelShopTanks)
      InfoTank::Instance->PanelShopTanks->SetActive(true);
  }
  // Reached by a tank not owned or one just passed to Equip; both bring the tank tab to the front.
  if (ShopTabController::Instance) ShopTabController::Instance->Tab1Activate();
}

void TanksItem::OpenUpdate() {
  if (UpdateManager::Instance) UpdateManager::Instance->UpdateTankInfo(this);
}
