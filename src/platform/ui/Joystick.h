#pragma once
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace bv {

class RectTransform;

// The on-screen stick: a base ring and a knob. Its rectangle is the touch zone. While held,
// Horizontal() and Vertical() give the knob's offset in [-1, 1] (inside the dead zone both
// read 0, beyond the ring the direction is kept at full length). onTouch fires on the press,
// onMove with the axis whenever a drag changes it, onRelease when the finger lifts.
// A floating stick puts its base where the finger lands. With background and handle set it
// moves those authored pieces instead of drawing its own.
class Joystick : public Graphic,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public DragHandler {
 public:
  enum class AxisOptions { Both, Horizontal, Vertical };

  float handleRange = 1;
  float deadZone = 0.1f;
  AxisOptions axisOptions = AxisOptions::Both;
  bool floating = false;
  float baseRadius = 0;  // canvas units; 0 fits the rectangle
  float knobRadius = 0;  // canvas units; 0 is 45% of the base
  Color ringColor{1, 1, 1, 0.55f};
  Color knobColor{1, 1, 1, 0.92f};
  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  UiEvent<> onTouch;
  UiEvent<Vector2> onMove;
  UiEvent<> onRelease;

  Joystick() { color = Color(0.05f, 0.07f, 0.1f, 0.35f); }

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vector2 Direction() const { return input_; }
  bool IsHeld() const { return pointerId_ >= 0; }

  // A stick from outside (a gamepad's) drives this one: the axis is taken as it is (inside
  // the dead zone it reads 0), onTouch fires when it leaves the rest position and onMove as
  // it changes. Coming back to rest fires no release: the aim stays for the fire button.
  // Ignored while a finger holds the stick.
  void Steer(Vector2 axis);
  bool IsSteered() const { return steered_; }

  // Hiding drops a held stick without a release event: a panel opening must not fire.
  void Show();
  void Hide();
  bool IsVisible() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  bool UseDragThreshold() const override { return false; }
  void OnDrag(PointerEventData& e) override;

  void Draw(UiPainter& painter, const RectTransform& rt) override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  // Base centre and radius in screen pixels.
  Vector2 Centre() const;
  float Radius() const;
  void Follow(Vector2 screen);
  void PlacePieces();

  Vector2 input_;
  Vector2 pressCentre_;
  int pointerId_ = -1;
  bool steered_ = false;
};

}  // namespace bv
