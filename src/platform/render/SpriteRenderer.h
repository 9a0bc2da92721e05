#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Animatable.h"

namespace bv {

class RenderDevice;
class Texture;

// JSON names: "polygon", "circle", "box", "line", "texture".
enum class SpriteShape { Polygon, Circle, Box, Line, Texture };

// Draws one shape or picture at its object's world position, rotation and scale, in local
// units (y up). Cameras draw every visible renderer by sortingOrder, then creation order.
class SpriteRenderer : public Component, public Animatable {
 public:
  SpriteShape shape = SpriteShape::Box;
  // Polygon outline (convex or concave) or line path.
  std::vector<Vector2> points;
  float radius = 0.5f;
  // Box size; for a texture, zero means the picture's pixels over pixelsPerUnit.
  Vector2 size{1, 1};
  float cornerRadius = 0;
  float width = 0.1f;
  bool closed = false;
  std::string texture;
  float pixelsPerUnit = 100;
  // Box and texture: the object's origin as a fraction of the size from the bottom-left.
  Vector2 pivot{0.5f, 0.5f};
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  // Mirrors about the object's origin.
  bool flipX = false, flipY = false;
  bool visible = true;
  // Box and texture: the part kept from the left, 0 to 1 (loading bars).
  float fillAmount = 1;

  SpriteRenderer();
  ~SpriteRenderer() override;

  // A texture made at run time (the destructible ground's); wins over the asset name.
  void SetTexture(std::shared_ptr<Texture> t) { runtimeTexture = std::move(t); }
  // The texture drawn, if any: the run-time one or the asset's on this device.
  std::shared_ptr<Texture> ResolveTexture(RenderDevice& device) const;

  bool IsDrawn() const;
  uint64_t CreationIndex() const { return creation; }
  // The shape's box in local units (before flips); false when there is nothing to draw.
  bool LocalBounds(RenderDevice& device, Vector2& min, Vector2& max) const;
  // Local units to world, from the object's transform and the flips.
  Affine2D LocalToWorld() const;
  void Draw(RenderDevice& device, const Affine2D& worldToDevice);

  // Every renderer attached to a scene object.
  static const std::vector<SpriteRenderer*>& All();

  // "alpha", "fillAmount", "colorR", "colorG", "colorB".
  bool SetAnimatedValue(std::string_view property, float value) override;
  void Fields(FieldVisitor& v) override;
  void OnAttach() override;
  void OnDetach() override;

 private:
  void Unregister();
  Vector2 BoxMin(Vector2 extent) const { return {-pivot.x * extent.x, -pivot.y * extent.y}; }

  std::shared_ptr<Texture> runtimeTexture;
  uint64_t creation;
  bool registered = false;
};

}  // namespace bv
