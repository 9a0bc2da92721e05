/*
 * Paints a shape or a sprite in device pixels, back to front: shadow layers, then the face, then
 * the border. Draw works out the box, colour and corner radius once and passes them down. A sprite
 * goes to DrawSprite, which falls back to DrawFace when it has no texture; DrawFace handles rings
 * and partial fills and leaves whole shapes to DrawShape. Rings and borders share one cached
 * outline per image, which is enough because a border is drawn only when thickness is not positive
 * and a ring only when it is.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiSprites.h"

namespace bv {

// Scene files call it "Image"; the C++ name keeps clear of the render layer's pixel Image.
static detail::ComponentRegistrar<UiImage> bv_component_registrar_Image("Image");

void UiImage::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("sprite", sprite);
  v("preserveAspect", preserveAspect);
  v("shape", shape);
  v("cornerRadius", cornerRadius);
  v("thickness", thickness);
  v("borderWidth", borderWidth);
  v("borderColor", borderColor);
  v("shadowColor", shadowColor);
  v("shadowOffset", shadowOffset);
  v("shadowSoftness", shadowSoftness);
  v("fillMethod", fillMethod);
  v("fillAmount", fillAmount);
  v("fillOrigin", fillOrigin);
  v("fillClockwise", fillClockwise);
}

namespace {
Rect Grow(const Rect& r, float d) { return {r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d}; }

// Outline points, reused by every image so a steady frame allocates nothing.
std::vector<Vector2>& Scratch() {
  // One buffer serves all callers, so a result holds only until the next Scratch call. Clearing a
  // vector keeps its capacity, which is what avoids new allocations.
  static std::vector<Vector2> pts;
  pts.clear();
  return pts;
}
}  // namespace

// A cache with a single entry: any change in the key rebuilds it in place, so the returned
// reference must be used before the next call with other arguments.
const std::vector<Vector2>& UiImage::Outline(const Rect& box, float radius, float inset,
                                             float start, float sweep, bool closed) const {
  OutlineKey key{shape, box.x, box.y, box.width, box.height, radius, inset, start, sweep, closed};
  if (outlineValid_ && key == outlineKey_) return outline_;
  outline_.clear();
  FillGeometry::Arc(shape, box, radius, inset, start, sweep, outline_);
  // A closed stroke: the last point repeats the first.
  if (closed && outline_.size() > 1) outline_.pop_back();
  outlineKey_ = key;
  outlineValid_ = true;
  return outline_;
}

void UiImage::DrawShape(UiPainter& p, const Rect& box, float radius, Color c) const {
  RenderDevice& d = p.device();
  switch (shape) {
    case ImageShape::Rectangle:
      d.FillRect(box, c);
      break;
    case ImageShape::RoundedRect:
      d.FillRoundedRect(box, radius, c);
      break;
    case ImageShape::Ellipse:
      d.FillEllipse({box.x + box.width / 2, box.y + box.height / 2},
                    {box.width / 2, box.height / 2}, 0, c);
      break;
  }
}

void UiImage::DrawFace(UiPainter& p, const Rect& box, float radius, Color c) const {
  RenderDevice& d = p.device();
  float amount = fillMethod == FillMethod::None ? 1.0f : Mathf::Clamp01(fillAmount);
  if (amount <= 0) return;
  // The cap at half the shorter side stops a thick ring from crossing its own centre: in a 100 by
  // 40 box it is at most 20 pixels.
  float ring =
      thickness > 0 ? std::min(p.Length(thickness), std::min(box.width, box.height) / 2) : 0;

  if (fillMethod == FillMethod::Radial360 && amount < 1) {
    float start = FillGeometry::RadialOrigin(fillOrigin);
    // Clockwise sweeps are negative: a quarter fill gives -90 degrees. A full radial fill skips
    // this branch and is drawn as a whole shape.
    float sweep = 360 * amount * (fillClockwise ? -1.0f : 1.0f);
    if (ring > 0) {
      // A stroke spreads half its width to each side of its path, so an inset of ring / 2 puts the
      // outer edge on the edge of the box.
      d.StrokePolyline(Outline(box, radius, ring / 2, start, sweep, false), ring, c, LineCap::Butt,
                       false);
    } else {
      std::vector<Vector2>& pts = Scratch();
      FillGeometry::Pie(shape, box, radius, start, sweep, pts);
      d.FillPolygon(pts, c);
    }
    return;
  }

  bool clipped = false;
  if (amount < 1 && (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)) {
    Rect part = box;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = box.width * amount;
      if (fillOrigin == 1) part.x = box.x + box.width - part.width;
    } else {
      part.height = box.height * amount;
      // Device y grows downward, so filling from the bottom moves the top edge: y 10, height 100
      // and amount 0.3 give a strip 30 high starting at 80.
      if (fillOrigin != 1) part.y = box.y + box.height - part.height;  // from the bottom
    }
    // Clipping instead of shrinking the box keeps the corners and curves of the full shape while
    // the bar fills.
    d.PushClipRect(part);
    clipped = true;
  }
  if (ring > 0) {
    d.StrokePolyline(Outline(box, radius, ring / 2, 0, 360, true), ring, c, LineCap::Butt, true);
  } else {
    DrawShape(p, box, radius, c);
  }
  if (clipped) d.PopClipRect();
}

void UiImage::DrawSprite(UiPainter& p, const Rect& box, Color c) const {
  auto tex = UiSprites::Get(p.device(), sprite);
  if (!tex) {
    DrawFace(p, box, 0, c);
    return;
  }
  TextureDraw td;
  td.dest = box;
  td.tint = c;
  if (preserveAspect && tex->Width() > 0 && tex->Height() > 0) {
    // The smaller ratio fits the whole picture: a 50 by 50 texture in a 200 by 100 box gets k = 2,
    // so it is 100 by 100 with 50 pixels free on either side.
    float k = std::min(box.width / tex->Width(), box.height / tex->Height());
    float w = tex->Width() * k, h = tex->Height() * k;
    td.dest = {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
  }
  float amount = fillMethod == FillMethod::None ? 1.0f : Mathf::Clamp01(fillAmount);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal && amount < 1) {
    float keep = td.dest.width * amount;
    // Source and destination are cut by the same fraction, so the picture is revealed and not
    // squeezed. From the right at 0.25, a 64 pixel wide texture shows its columns from 48 on.
    td.source = {0, 0, tex->Width() * amount, static_cast<float>(tex->Height())};
    if (fillOrigin == 1) {
      td.source.x = tex->Width() * (1 - amount);
      td.dest.x += td.dest.width - keep;
    }
    // Set last, because the shift above needs the full width.
    td.dest.width = keep;
  } else if (fillMethod == FillMethod::Vertical && amount < 1) {
    float keep = td.dest.height * amount;
    td.source = {0, 0, static_cast<float>(tex->Width()), tex->Height() * amount};
    if (fillOrigin != 1) {
      td.source.y = tex->Height() * (1 - amount);
      td.dest.y += td.dest.height - keep;
    }
    td.dest.height = keep;
  }
  p.device().DrawTexture(*tex, td);
}

void UiImage::Draw(UiPainter& p, const RectTransform& rt) {
  Rect box = p.ToDevice(rt.ScreenRect());
  if (box.width <= 0 || box.height <= 0) return;
  Color c = p.Faded(DrawColour());
  float radius = shape == ImageShape::RoundedRect
                     ? std::min(p.Length(cornerRadius), std::min(box.width, box.height) / 2)
                     : 0;

  if (shadowColor.a > 0 && thickness <= 0) {
    // Layers that grow and fade read as a soft shadow without a blur pass.
    const int layers = 4;
    float soft = p.Length(shadowSoftness);
    Vector2 off{p.Length(shadowOffset.x), -p.Length(shadowOffset.y)};
    Color sc = p.Faded(shadowColor);
    // Each layer carries a quarter of the alpha, and the tint's alpha fades the shadow along with
    // the image.
    sc.a *= tint().a / layers;
    for (int i = layers; i >= 1; --i) {
      // With soft at 10 the layers grow by 5, 2.5, 0 and -2.5 pixels. The middle lies under all
      // four and the rim under one, which makes the fade.
      float g = soft * static_cast<float>(i) / layers - soft / 2;
      Rect sb = Grow({box.x + off.x, box.y + off.y, box.width, box.height}, g);
      // The innermost layer shrinks, so a small box can vanish here.
      if (sb.width <= 0 || sb.height <= 0) continue;
      DrawShape(p, sb, shape == ImageShape::RoundedRect ? radius + std::max(0.0f, g) : radius, sc);
    }
  }

  if (!sprite.empty())
    DrawSprite(p, box, c);
  else
    DrawFace(p, box, radius, c);

  if (borderWidth > 0 && thickness <= 0) {
    float w = std::min(p.Length(borderWidth), std::min(box.width, box.height) / 2);
    // Inset by half its width, the border stays inside the box and covers the edge of the face.
    const std::vector<Vector2>& pts = Outline(box, radius, w / 2, 0, 360, true);
    Color bc = p.Faded(borderColor);
    bc.a *= tint().a;
    p.device().StrokePolyline(pts, w, bc, LineCap::Butt, true);
  }
}

}  // namespace bv
