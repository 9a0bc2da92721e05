/*
 * Routes the back key to one of all enabled components of this type. OnEnable and OnDisable keep a
 * shared list in the order of showing, Update polls the key, Topmost picks by canvas order and
 * then by list position, and Act presses the button or opens the panel.
 */
#include "platform/ui/EscapeButton.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bv {

BV_COMPONENT(EscapeButton);

std::vector<EscapeButton*>& EscapeButton::Live() {
  static std::vector<EscapeButton*> live;
  return live;
}

void EscapeButton::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("button", button);
  v("open", open);
}

void EscapeButton::OnEnable() {
  auto& live = Live();
  // Removed first, so the entry moves to the end of the list and is never there twice.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  live.push_back(this);
}

void EscapeButton::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int EscapeButton::SortingOrder() const {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  const Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
  return canvas ? canvas->sortingOrder : 0;
}

bool EscapeButton::CanAct() const {
  if (!isActiveAndEnabled()) return false;
  // A live button decides alone; the panel counts only without one, and not while it is already
  // showing, so the key passes to another candidate.
  if (Button* b = button.Get())
    return b->isActiveAndEnabled() && b->gameObject()->activeInHierarchy() && b->IsInteractable();
  return open && !open->activeSelf();
}

bool EscapeButton::Act() {
  if (Button* b = button.Get()) {
    b->Press();
    return true;
  }
  if (open) {
    open->SetActive(true);
    return true;
  }
  return false;
}

EscapeButton* EscapeButton::Topmost() {
  EscapeButton* best = nullptr;
  // Later in the list was shown later; >= lets it win a tie.
  for (EscapeButton* e : Live())
    if (e->CanAct() && (!best || e->SortingOrder() >= best->SortingOrder())) best = e;
  return best;
}

bool EscapeButton::Back() {
  EscapeButton* top = Topmost();
  return top && top->Act();
}

void EscapeButton::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetPadButtonDown(PadButton::B)) return;
  if (handledFrame == Time::frameCount()) return;
  // Set before acting: the action may enable another EscapeButton whose Update would see the same
  // key press in this frame.
  handledFrame = Time::frameCount();
  Back();
}

}  // namespace bv
