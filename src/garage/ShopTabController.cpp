/*
 * Switches the garage between its three tab panels and shows or hides the whole garage over the
 * map. Awake looks up panels the scene left empty, and Start tries again before it connects the
 * buttons. Each tab press ends in Activate, which sets every picture and panel from the tab number
 * alone, so no record of the previous tab is kept. Other garage code reaches the controller
 * through Instance, which is set in Awake.
 */
#include "garage/ShopTabController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

BV_COMPONENT(ShopTabController);
BV_METHOD(ShopTabController, Tab1Activate);
BV_METHOD(ShopTabController, Tab2Activate);
BV_METHOD(ShopTabController, Tab3Activate);
BV_METHOD(ShopTabController, CloseGarage);

namespace {
// An empty reference is skipped, so a picture or panel the scene leaves out needs no check at the
// call sites.
void Show(const bv::Ref<bv::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Depth-first, inactive objects included: the garage is hidden while the map shows.
bv::GameObject* FindUnder(bv::Transform* root, const std::string& name) {
  if (!root) return nullptr;
  for (bv::Transform* child : root->children()) {
    // A child's own name is tested before its subtree is searched; the root itself is not
    // compared.
    if (child->gameObject()->name == name) return child->gameObject();
    if (bv::GameObject* found = FindUnder(child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void ShopTabController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("tab1", tab1);
  v("tab2", tab2);
  v("tab3", tab3);
  v("panelShopTanks", panelShopTanks);
  v("panelShopShell", panelShopShell);
  v("panelShopMoney", panelShopMoney);
  v("tab1Enable", tab1Enable);
  v("tab1Disable", tab1Disable);
  v("tab2Enable", tab2Enable);
  v("tab2Disable", tab2Disable);
  v("tab3Enable", tab3Enable);
  v("tab3Disable", tab3Disable);
  v("BackgroundImageDisableToMap", BackgroundImageDisableToMap);
  v("garage", garage);
  v("closeButton", closeButton);
}

void ShopTabController::Awake() {
  Instance = this;
  FindPanels();
}

void ShopTabController::FindPanels() {
  bv::Transform* root = garage ? garage->transform() : transform();
  // Only empty references are searched for, so the scene's wiring wins and the second call, from
  // Start, repeats no successful lookup.
  if (!panelShopTanks) panelShopTanks = FindUnder(root, kTanksPanel);
  if (!panelShopShell) panelShopShell = FindUnder(root, kShellPanel);
  if (!panelShopMoney) panelShopMoney = FindUnder(root, kMoneyPanel);
}

void ShopTabController::Start() {
  FindPanels();
  bv::Ref<ShopTabController> self = this;
  auto bind = [&](const bv::Ref<bv::Button>& button, const bv::Ref<bv::GameObject>& panel,
                  void (ShopTabController::*method)()) {
    if (!button) return;
    // The button follows its panel: no panel after both lookups means no visible tab.
    button->gameObject()->SetActive(static_cast<bool>(panel));
    button->onClick.AddListener([self, method] {
      if (self) (self.Get()->*method)();
    });
  };
  bind(tab1, panelShopTanks, &ShopTabController::Tab1Activate);
  bind(tab2, panelShopShell, &ShopTabController::Tab2Activate);
  bind(tab3, panelShopMoney, &ShopTabController::Tab3Activate);
  if (closeButton) {
    closeButton->onClick.AddListener([self] {
      if (self) self->CloseGarage();
    });
  }
  // The flag is static, so it outlives the menu that set it. It is cleared before use, so one
  // request opens the garage once.
  if (openOnArrival) {
    openOnArrival = false;
    Tab1Activate();
  }
}

void ShopTabController::Tab1Activate() { Activate(1); }
void ShopTabController::Tab2Activate() { Activate(2); }
void ShopTabController::Tab3Activate() { Activate(3); }

// For tab 2, tab2Enable and panelShopShell go on, tab2Disable goes off, and tabs 1 and 3 get the
// reverse.
void ShopTabController::Activate(int tab) {
  Show(garage, true);
  Show(BackgroundImageDisableToMap, true);
  Show(tab1Enable, tab == 1);
  Show(tab1Disable, tab != 1);
  Show(tab2Enable, tab == 2);
  Show(tab2Disable, tab != 2);
  Show(tab3Enable, tab == 3);
  Show(tab3Disable, tab != 3);
  Show(panelShopTanks, tab == 1);
  Show(panelShopShell, tab == 2);
  Show(panelShopMoney, tab == 3);
}

void ShopTabController::CloseGarage() {
  // Every panel beside the tabs' own goes too (the upgrade screen), so the garage opens
  // fresh next time.
  if (panelShopTanks && panelShopTanks->transform()->parent()) {
    // This reaches only siblings of panelShopTanks. The Show calls after it also cover tab panels
    // under another parent.
    for (bv::Transform* panel : panelShopTanks->transform()->parent()->children())
      panel->gameObject()->SetActive(false);
  }
  Show(panelShopTanks, false);
  Show(panelShopShell, false);
  Show(panelShopMoney, false);
  Show(BackgroundImageDisableToMap, false);
  Show(garage, false);
}

// A garage under a hidden parent counts as closed, and so does a missing one.
bool ShopTabController::IsOpen() const { return garage && garage->activeInHierarchy(); }
