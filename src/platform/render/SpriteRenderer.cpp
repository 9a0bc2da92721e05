/*
 * Keeps a list of the attached sprite components and answers what drawing needs to know of each:
 * whether it shows, its texture, its transform and its local bounds. Attaching adds a sprite to
 * the list; detaching or destruction takes it out. The list holds plain pointers, owns nothing and
 * has no lock, so sprites must be attached and removed on one thread at a time.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteTextures.h"

namespace bv {

BV_COMPONENT(SpriteRenderer);

namespace {

std::vector<SpriteRenderer*>& Registered() {
  static std::vector<SpriteRenderer*> all;
  return all;
}

uint64_t nextCreation = 0;

// These names are also the text Fields matches against, so renaming one stops existing data from
// finding its shape.
const char* ShapeName(SpriteShape s) {
  switch (s) {
    case SpriteShape::Polygon:
      return "polygon";
    case SpriteShape::Circle:
      return "circle";
    case SpriteShape::Line:
      return "line";
    case SpriteShape::Texture:
      return "texture";
    default:
      return "box";
  }
}

}  // namespace

// Numbered at construction, so a sprite that is detached and attached again keeps its number
// though it moves to the end of the list.
SpriteRenderer::SpriteRenderer() : creation(nextCreation++) {}

SpriteRenderer::~SpriteRenderer() { Unregister(); }

// This is the live list: attaching or detaching a sprite while looping over it can invalidate the
// iterators.
const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Registered(); }

void SpriteRenderer::OnAttach() {
  if (registered) return;
  Registered().push_back(this);
  registered = true;
}

void SpriteRenderer::OnDetach() { Unregister(); }

void SpriteRenderer::Unregister() {
  if (!registered) return;
  std::erase(Registered(), this);
  registered = false;
}

void SpriteRenderer::Fields(FieldVisitor& v) {
  Component::Fields(v);
  // The shape travels as text: kind starts as the current name, and whatever the visitor leaves
  // there is matched back to a shape.
  std::string kind = ShapeName(shape);
  v("shape", kind);
  static const SpriteShape kinds[] = {SpriteShape::Polygon, SpriteShape::Circle, SpriteShape::Box,
                                      SpriteShape::Line, SpriteShape::Texture};
  bool known = false;
  for (SpriteShape k : kinds) {
    if (kind == ShapeName(k)) {
      shape = k;
      known = true;
    }
  }
  if (!known)
    BV_LOG(Warning, "render",
           "SpriteRenderer shape \""
               << kind << "\" is not polygon, circle, box, line or texture; drawing a box");
  v("points", points);
  v("radius", radius);
  v("size", size);
  v("cornerRadius", cornerRadius);
  v("width", width);
  v("closed", closed);
  v("texture", texture);
  v("pixelsPerUnit", pixelsPerUnit);
  v("pivot", pivot);
  v("color", color);
  v("sortingOrder", sortingOrder);
  v("flipX", flipX);
  v("flipY", flipY);
  v("visible", visible);
  v("fillAmount", fillAmount);
}

// Values are stored as given, with no clamping; false means the property name is not handled here.
bool SpriteRenderer::SetAnimatedValue(std::string_view property, float value) {
  if (property == "alpha")
    color.a = value;
  else if (property == "fillAmount")
    fillAmount = value;
  else if (property == "colorR")
    color.r = value;
  else if (property == "colorG")
    color.g = value;
  else if (property == "colorB")
    color.b = value;
  else
    return false;
  return true;
}

bool SpriteRenderer::IsDrawn() const {
  return visible && color.a > 0 && gameObject() && gameObject()->activeInHierarchy();
}

std::shared_ptr<Texture> SpriteRenderer::ResolveTexture(RenderDevice& device) const {
  if (runtimeTexture) return runtimeTexture;
  if (texture.empty()) return nullptr;
  return SpriteTextures::Get(device, texture);
}

// Reads the matrix off three transformed points, the origin and the tip of each axis. A flip
// mirrors about the local origin: for an unrotated, unscaled sprite at (5, 2) with flipX, local
// (1, 0) lands on (4, 2).
Affine2D SpriteRenderer::LocalToWorld() const {
  Transform* t = transform();
  Vector2 o = t->TransformPoint({0, 0});
  Vector2 ex = t->TransformPoint({flipX ? -1.0f : 1.0f, 0}) - o;
  Vector2 ey = t->TransformPoint({0, flipY ? -1.0f : 1.0f}) - o;
  return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

// Check the result before using min and max: a circle or box with no extent writes them and still
// returns false.
bool SpriteRenderer::LocalBounds(RenderDevice& device, Vector2& min, Vector2& max) const {
  switch (shape) {
    case SpriteShape::Polygon:
    case SpriteShape::Line: {
      if (points.empty()) return false;
      min = max = points[0];
      for (Vector2 p : points) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
      }
      if (shape == SpriteShape::Line) {
        float h = width * 0.5f;
        min -= Vector2{h, h};
        max += Vector2{h, h};
      }
      return true;
    }
    case SpriteShape::Circle:
      min = {-radius, -radius};
      max = {radius, radius};
      return radius > 0;
    case SpriteShape::Box:
      min = BoxMin(size);
      max = min + size;
      return size.x > 0 && size.y > 0;
    case SpriteShape::Texture: {
      // The set size counts only if both sides are positive; (3, 0) falls back to the texture
      // altogether, where 200 pixels at 100 per unit make 2 units.
      Vector2 extent = size;
      if (extent.x <= 0 || extent.y <= 0) {
        auto t = ResolveTexture(device);
        if (!t || pixelsPerUnit <= 0) return false;
        extent = {t->Width() / pixelsPerUnit, t->Height() / pixelsPerUnit};
      }
      min = BoxMin(extent);
      max = min + extent;
      return true;
    }
  }
  return false;
}

}  // namespace bv
