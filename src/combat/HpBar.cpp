#include "combat/HpBar.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

BV_COMPONENT(HpBar);

void HpBar::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("keepLevel", keepLevel);
}

void HpBar::SetFill(bv::GameObject* bar, float fill) {
  if (!bar) return;
  fill = fill >= 0 ? bv::Mathf::Clamp01(fill) : 0.0f;  // a tank with no hit points shows empty
  // A bar with a backdrop keeps its moving part in a child named "Fill".
  if (bv::Transform* child = bar->transform()->Find("Fill")) bar = child->gameObject();
  if (auto* image = bar->GetComponent<bv::UiImage>()) image->SetFillAmount(fill);
  if (auto* sprite = bar->GetComponent<bv::SpriteRenderer>()) sprite->fillAmount = fill;
}

void HpBar::LateUpdate() {
  if (keepLevel) transform()->SetRotation(0);
}
