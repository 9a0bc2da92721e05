#pragma once
#include <string>
#include <vector>

#include "platform/ui/FillGeometry.h"
#include "platform/ui/Graphic.h"

namespace bv {

// "Image" in scene files. A coloured shape or a sprite in its rectangle. Most of the
// interface is vector shapes: rounded panels, round knobs, rings (thickness > 0 draws only
// the outline). A soft shadow and a border make buttons stand out; the fill shows part of
// it (bars, reload rings).
class UiImage : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  std::string sprite;
  bool preserveAspect = false;
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 0;  // canvas units
  float thickness = 0;     // canvas units; 0 fills the shape
  float borderWidth = 0;
  Color borderColor{0, 0, 0, 0.35f};
  Color shadowColor{0, 0, 0, 0};  // transparent: no shadow
  Vector2 shadowOffset{0, -6};
  float shadowSoftness = 10;

  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
  // 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  void SetFillAmount(float v) { fillAmount = Mathf::Clamp01(v); }

  void Draw(UiPainter& painter, const RectTransform& rt) override;
  void Fields(FieldVisitor& v) override;

 private:
  void DrawShape(UiPainter& p, const Rect& box, float radius, Color c) const;
  void DrawFace(UiPainter& p, const Rect& box, float radius, Color c) const;
  void DrawSprite(UiPainter& p, const Rect& box, Color c) const;
  // The outline of a ring or a border, kept while the box and the arc stay the same (a
  // still interface draws the same outline every frame).
  const std::vector<Vector2>& Outline(const Rect& box, float radius, float inset, float start,
                                      float sweep, bool closed) const;

  struct OutlineKey {
    ImageShape shape = ImageShape::Rectangle;
    float x = 0, y = 0, w = 0, h = 0;
    float radius = 0, inset = 0, start = 0, sweep = 0;
    bool closed = false;
    bool operator==(const OutlineKey&) const = default;
  };
  mutable OutlineKey outlineKey_;
  mutable std::vector<Vector2> outline_;
  mutable bool outlineValid_ = false;
};

}  // namespace bv
