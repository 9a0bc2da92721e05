#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class LevelManager;

namespace bv {
class Button;
class Text;
class UiImage;
}  // namespace bv

// The level map's warning before a battle: the shells are running out (play anyway or buy)
// or they are gone (buy only).
class AttentionShellCount : public bv::Behaviour {
 public:
  static inline bv::Ref<AttentionShellCount> Instance;

  bv::Ref<bv::GameObject> PanelAttention;
  bv::Ref<bv::GameObject> Shop;
  bv::Ref<bv::Text> textWarning;
  bv::Ref<bv::UiImage> ImageWarning;
  bv::Ref<bv::Button> Buy;
  bv::Ref<bv::Button> Cancel;
  // Closes the warning and stays on the map.
  bv::Ref<bv::Button> Close;
  bv::Ref<LevelManager> LM;
  bv::Ref<bv::GameObject> levelObj;
  bv::Color standartColor{1, 1, 1, 1};

  void OpenAttentionPanel(bv::GameObject* obj, bool isZeroShell);
  void OpenShopShell();
  void ClosePanel();
  void HidePanel();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
};
