#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

// The incoming-shell warning: while an artillery shell is in the air, a marker at the screen
// edge nearest the shell shows how far it is from where it will come down on the tank.
class WarningShellController : public bv::Behaviour {
 public:
  static inline bv::Ref<WarningShellController> Instance;

  bv::Ref<bv::GameObject> PanelWarningShell;
  bv::Ref<bv::GameObject> TextDistanceToShell;
  // Scene data: a text whose arrow glyph points from the marker to the shell.
  bv::Ref<bv::GameObject> ArrowText;
  // Scene data: how far in from the screen edges the marker's centre stays, in canvas units;
  // the top keeps clear of the score, shell slots and buttons.
  float edgeMargin = 80;
  float topMargin = 80;
  bv::Ref<bv::GameObject> shells;
  bv::Vector3 tankAim;
  float distance = 0;
  bool fire = false;
  bool FirstSchellActive = false;

  // Called by an artillery shell on its first frame; only the first of several is watched.
  void CreateWarningIcon(bv::GameObject* shell);
  // Called from the shell's contact handling.
  void DestroyWarningIcon(bv::GameObject* shell);
  // Called by the trajectory probes with where the predicted path meets the player's tank.
  void PositionAim(bv::Vector3 pos);

  // Where on a w x h screen (pixels) a marker `margin` in from the edges (`top` from the top
  // one) sits for a shell at `target`: the nearest point of that inset border.
  static bv::Vector2 EdgePoint(bv::Vector2 target, float w, float h, float margin, float top);
  // The arrow glyph that points from `from` towards `to` on the screen (y up).
  static const char* ArrowGlyph(bv::Vector2 from, bv::Vector2 to);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Hide();
  void PlaceMarker();
};
