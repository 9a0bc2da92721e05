#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

namespace bv {
class Button;
}

// The garage's three tabs (tanks, shells, money) and the garage itself, which lies over the
// level map. A panel the scene does not wire is looked up by its object name under the
// garage ("PanelShopTanks", "PanelShopShell", "PanelShopMoney"); a tab whose panel is not
// there at all is hidden, so a shop that is not built yet leaves no dead button behind.
class ShopTabController : public bv::Behaviour {
 public:
  static inline bv::Ref<ShopTabController> Instance;
  // Set by the main menu's garage button: the next map to start opens the garage at once.
  static inline bool openOnArrival = false;

  static constexpr const char* kTanksPanel = "PanelShopTanks";
  static constexpr const char* kShellPanel = "PanelShopShell";
  static constexpr const char* kMoneyPanel = "PanelShopMoney";

  bv::Ref<bv::Button> tab1;
  bv::Ref<bv::Button> tab2;
  bv::Ref<bv::Button> tab3;
  bv::Ref<bv::GameObject> panelShopTanks;
  bv::Ref<bv::GameObject> panelShopShell;
  bv::Ref<bv::GameObject> panelShopMoney;
  // Each tab's two pictures: the one that fits its state is shown.
  bv::Ref<bv::GameObject> tab1Enable;
  bv::Ref<bv::GameObject> tab1Disable;
  bv::Ref<bv::GameObject> tab2Enable;
  bv::Ref<bv::GameObject> tab2Disable;
  bv::Ref<bv::GameObject> tab3Enable;
  bv::Ref<bv::GameObject> tab3Disable;
  bv::Ref<bv::GameObject> BackgroundImageDisableToMap;
  // The whole garage: shown by any tab, hidden by the close button.
  bv::Ref<bv::GameObject> garage;
  bv::Ref<bv::Button> closeButton;

  void Tab1Activate();
  void Tab2Activate();
  void Tab3Activate();
  // Back to the map; every panel of the garage goes away with it.
  void CloseGarage();
  bool IsOpen() const;

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  void Activate(int tab);
  void FindPanels();
};
