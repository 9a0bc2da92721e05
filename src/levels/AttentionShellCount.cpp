/*
 * Shows a warning when the player is short of shells and routes the three answers to it.
 * LevelManager calls OpenAttentionPanel with the tapped level button, which is kept in levelObj
 * while the panel waits. Buy opens the shop and drops the battle, Cancel hands levelObj back to
 * LevelManager to start it anyway, and Close only hides the panel. Start wires the buttons.
 */
#include "levels/AttentionShellCount.h"

#include "garage/ShopTabController.h"
#include "levels/LevelManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

BV_COMPONENT(AttentionShellCount);
BV_METHOD(AttentionShellCount, OpenShopShell);
BV_METHOD(AttentionShellCount, ClosePanel);
BV_METHOD(AttentionShellCount, HidePanel);

namespace {
const bv::Color kRed{1, 0, 0, 1};
}

void AttentionShellCount::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("PanelAttention", PanelAttention);
  v("Shop", Shop);
  v("textWarning", textWarning);
  v("ImageWarning", ImageWarning);
  v("Buy", Buy);
  v("Cancel", Cancel);
  v("Close", Close);
  v("LM", LM);
}

// Registered on creation as well, so the map can warn from its very first tap.
void AttentionShellCount::Awake() { Instance = this; }

void AttentionShellCount::Start() {
  Instance = this;
  if (ImageWarning) standartColor = ImageWarning->color;
  // LevelManager sets its Instance in its own Awake, so reading it in this class's Awake could
  // come too early.
  if (!LM) LM = LevelManager::Instance;
  // The listeners hold this reference and test it, so a press after the component is gone does
  // nothing.
  bv::Ref<AttentionShellCount> self = this;
  auto bind = [&](const bv::Ref<bv::Button>& b, void (AttentionShellCount::*method)()) {
    if (b)
      b->onClick.AddListener([self, method] {
        if (self) (self.Get()->*method)();
      });
  };
  bind(Buy, &AttentionShellCount::OpenShopShell);
  bind(Cancel, &AttentionShellCount::ClosePanel);
  bind(Close, &AttentionShellCount::HidePanel);
}

void AttentionShellCount::OpenAttentionPanel(bv::GameObject* obj, bool isZeroShell) {
  levelObj = obj;
  if (PanelAttention) PanelAttention->SetActive(true);
  if (isZeroShell) {
    if (ImageWarning) standartColor = ImageWarning->color;
    if (ImageWarning) ImageWarning->color = kRed;
    if (textWarning) {
      textWarning->color = kRed;
      textWarning->text = "Attention, the shells are over";
    }
  } else {
    if (textWarning) {
      textWarning->color = standartColor;
      textWarning->text = "Attention, the shells are running out!";
    }
    if (ImageWarning) ImageWarning->color = standartColor;
  }
  // Cancel is the button that goes on to the battle, so it is hidden when there are no shells at
  // all.
  if (Cancel) Cancel->gameObject()->SetActive(!isZeroShell);
}

// Nothing here starts the pending level; after shopping the player has to tap it again.
void AttentionShellCount::OpenShopShell() {
  if (Shop) Shop->SetActive(true);
  if (ShopTabController* tabs = ShopTabController::Instance.Get()) {
    // Until the shell shop is part of the garage, the garage's first tab stands in for it.
    if (tabs->panelShopShell) {
      tabs->Tab2Activate();
    } else {
      tabs->Tab1Activate();
    }
  }
  if (PanelAttention) PanelAttention->SetActive(false);
}

// Despite its name this is the "play anyway" answer, bound to Cancel; HidePanel is the one that
// only closes.
void AttentionShellCount::ClosePanel() {
  if (LM) LM->ContinueLoadLevel(levelObj.Get());
  if (PanelAttention) PanelAttention->SetActive(false);
}

void AttentionShellCount::HidePanel() {
  if (PanelAttention) PanelAttention->SetActive(false);
}
