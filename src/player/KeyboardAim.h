#pragma once

class TankAiming;

// Aiming without a finger: a gun angle turned by keys or a stick, handed to the gun as the
// swipe a finger would make (full power, pulled back opposite the angle), so the gun limits,
// the preview and the launch are the swipe's own.
class KeyboardAim {
 public:
  // Degrees per second while a turn key is held.
  static constexpr float kTurnSpeed = 45;

  // Turns by `degrees` (positive raises a gun that faces right) and aims there.
  void Turn(TankAiming& aiming, float degrees);
  // Aims at the current angle (the first call starts half-way between the gun limits).
  void Apply(TankAiming& aiming);
  // One shell along the aim; aims first when nothing has aimed yet.
  void Fire(TankAiming& aiming);
  float Angle() const { return angle; }
  bool HasAimed() const { return aimed; }

 private:
  float angle = 0;
  bool aimed = false;
};
