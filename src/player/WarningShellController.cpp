/*
 * Follows one shell at a time and drives its warning marker. CreateWarningIcon takes the shell,
 * then Update shows the panel, writes the distance to the aim point and moves the marker along an
 * inset screen border. The watch ends in Update, on the first frame the shell reference is empty:
 * Hide closes the panel and lets the next shell in. PositionAim takes one point each time
 * CreateWarningIcon raises the fire flag, and ignores the rest.
 */
#include "player/WarningShellController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

BV_COMPONENT(WarningShellController);

namespace {
void SetText(const bv::Ref<bv::GameObject>& holder, const std::string& value) {
  if (!holder) return;
  if (auto* text = holder->GetComponent<bv::Text>()) text->text = value;
}
}  // namespace

void WarningShellController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("PanelWarningShell", PanelWarningShell);
  v("TextDistanceToShell", TextDistanceToShell);
  v("ArrowText", ArrowText);
  v("edgeMargin", edgeMargin);
  v("topMargin", topMargin);
}

void WarningShellController::Awake() { Instance = this; }

void WarningShellController::Start() {
  Instance = this;
  if (PanelWarningShell) PanelWarningShell->SetActive(false);
}

void WarningShellController::CreateWarningIcon(bv::GameObject* shell) {
  // A scene without the panel has nothing to warn with.
  if (!PanelWarningShell || FirstSchellActive) return;
  shells = shell;
  fire = true;
  FirstSchellActive = true;
}

// Does nothing while the shell reference still holds, so the marker stays up until the shell is
// really gone; Update then does the hiding.
void WarningShellController::DestroyWarningIcon(bv::GameObject* /*shell*/) {
  if (!PanelWarningShell || shells) return;
  Hide();
}

void WarningShellController::PositionAim(bv::Vector3 pos) {
  if (!PanelWarningShell || !fire) return;
  fire = false;
  // Only where along the ground it comes down counts.
  tankAim = bv::Vector3(pos.x, 0, pos.z);
}

void WarningShellController::Hide() {
  if (PanelWarningShell && PanelWarningShell->activeSelf()) PanelWarningShell->SetActive(false);
  // CreateWarningIcon refuses every shell while this flag is set, so it must be cleared even when
  // the panel was already hidden.
  FirstSchellActive = false;
}

void WarningShellController::Update() {
  if (!PanelWarningShell) return;
  if (!shells) {
    // The flag is tested as well as the panel because a shell can vanish before Update has shown
    // anything.
    if (FirstSchellActive || PanelWarningShell->activeSelf()) Hide();
    return;
  }
  if (!PanelWarningShell->activeSelf()) PanelWarningShell->SetActive(true);
  // The aim point lies at height 0, so the shell's height counts: 30 up and 40 along the ground
  // reads 50. The text drops the fraction.
  distance = (shells->transform()->position() - tankAim).magnitude();
  // Further out the number would only flicker through large values; it keeps the last one.
  if (distance <= 1000) SetText(TextDistanceToShell, std::to_string(static_cast<int>(distance)));
  PlaceMarker();
}

// On a 1920 x 1080 screen with both margins 80, the border runs from 80 to 1840 across and 80 to
// 1000 up. A shell at (2500, 500) is clamped to (1840, 500). One at (300, 600) is inside, 220 from
// the left and 400 from the top, so it moves to (80, 600).
bv::Vector2 WarningShellController::EdgePoint(bv::Vector2 target, float w, float h, float margin,
                                              float topMargin) {
  // The max keeps each upper bound from falling below its lower one, which std::clamp requires; a
  // screen narrower than two margins pins the marker to the left margin.
  const float left = margin, right = std::max(margin, w - margin);
  const float bottom = margin, top = std::max(margin, h - topMargin);
  bv::Vector2 p(std::clamp(target.x, left, right), std::clamp(target.y, bottom, top));
  if (p.x != target.x || p.y != target.y) return p;
  // On screen: the marker still sits on the border, on the side closest to the shell.
  const float toLeft = p.x - left, toRight = right - p.x;
  const float toBottom = p.y - bottom, toTop = top - p.y;
  const float nearest = std::min({toLeft, toRight, toBottom, toTop});
  // nearest is a copy of one of the four values, so exact comparison works. Ties go to top, then
  // left, then right.
  if (nearest == toTop) {
    p.y = top;
  } else if (nearest == toLeft) {
    p.x = left;
  } else if (nearest == toRight) {
    p.x = right;
  } else {
    p.y = bottom;
  }
  return p;
}

// The longer axis decides: (-30, 20) points left. Equal lengths count as vertical, and identical
// points give the up arrow.
const char* WarningShellController::ArrowGlyph(bv::Vector2 from, bv::Vector2 to) {
  const bv::Vector2 d = to - from;
  if (std::fabs(d.x) > std::fabs(d.y)) return d.x < 0 ? "\u25C0" : "\u25B6";
  return d.y < 0 ? "\u25BC" : "\u25B2";
}

void WarningShellController::PlaceMarker() {
  bv::Camera* cam = bv::Camera::main();
  auto* rt = PanelWarningShell->GetComponent<bv::RectTransform>();
  if (!cam || !rt) return;
  bv::Canvas* canvas = rt->rootCanvas();
  const float scale = canvas ? canvas->scaleFactor() : 1;
  // The position is divided by the scale below, so zero must stop here. At scale 2, a margin of 80
  // units is 160 pixels, and dividing turns it back into 80.
  if (scale <= 0) return;
  const bv::Vector3 s = cam->WorldToScreenPoint(shells->transform()->position());
  const bv::Vector2 shellOnScreen(s.x, s.y);
  const bv::Vector2 at =
      EdgePoint(shellOnScreen, static_cast<float>(bv::Screen::width()),
                static_cast<float>(bv::Screen::height()), edgeMargin * scale, topMargin * scale);
  // The panel is anchored to the canvas's lower-left corner.
  rt->SetAnchors(bv::Vector2(0, 0), bv::Vector2(0, 0));
  rt->SetAnchoredPosition(at / scale);
  SetText(ArrowText, ArrowGlyph(at, shellOnScreen));
}
