#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/kits/CellRect.h"
#include "platform/kits/DestructibleGround.h"
#include "platform/kits/GroundPainter.h"
#include "platform/kits/StampCut.h"
#include "platform/physics/Collider2D.h"

namespace bv {

class GroundChunkCollider2D;
class RenderDevice;
class SpriteRenderer;
class Texture;

// A piece of destructible ground: a mask in the object's local units, drawn through a
// texture that stamps update in place, and one chain collider per outline chunk on its object
// (a static body unless a body above says otherwise). It is itself the collider that answers
// point probes from the mask, since chains have no inside. The solid part comes from an
// outline (the level's hill profile) or from a picture's alpha.
class DestructibleSprite final : public Collider2D {
 public:
  // Closed outline in local units; used when no image is named.
  std::vector<Vector2> outline;
  // A sprite name ("ground/hill1" is assets/sprites/ground/hill1.png) stretched over size,
  // placed by pivot like a SpriteRenderer texture.
  std::string image;
  Vector2 size{10, 5};
  Vector2 pivot{0.5f, 0.5f};
  // Draw the image's own pixels instead of painting it in the style.
  bool keepImageColours = false;
  GroundStyle style;
  float cellSize = 0.05f;
  float pixelsPerUnit = 20;
  // Mask material: 1 is ordinary soft earth, up to 254 for ground that takes smaller holes.
  int material = GroundMask::Softest;
  // Local units of bedrock along the bottom of the mask that no stamp cuts.
  float bedrockDepth = 0;
  int sortingOrder = -10;
  // Pieces a stamp cuts loose fall away as fragments of their own (see DestructibleSprites).
  bool breakOffFragments = true;
  // A fragment collides through a plain polygon on its first child, not through chains.
  bool outlineColliders = true;

  // Cuts shape out around a world point: size in world units (full width and height), angle
  // in world degrees, hardness on the kit's 0..1 scale (see GroundMask::Stamp). False when
  // nothing was solid there.
  // Makes the ground anew from the fields, for sprites set up in code after AddComponent.
  void Rebuild();
  // Makes the sprite anew from cells of another mask (a fragment that broke off one).
  void RebuildFromMask(GroundMask mask);
  bool Stamp(Vector2 worldCentre, Vector2 worldSize, float angleDegrees, const StampShape& shape,
             float hardness);
  // Multiplies the whole picture (fades set the alpha).
  void Tint(Color colour);
  Color TintColour() const { return ground.Colour().TintColour(); }

  bool IsSolidAt(Vector2 worldPoint) const;
  const DestructibleGround& Ground() const { return ground; }
  // The chunk's collider, or null while that chunk never had an outline.
  GroundChunkCollider2D* ChunkCollider(int chunkId) const;
  // The tag the object had when the sprite was made; ground never turns into debris.
  const std::string& groundTag() const { return groundTag_; }

  // Makes or refreshes the texture on that device: a new device gets the whole picture,
  // the same one only the pixels stamped since.
  void SyncTexture(RenderDevice& device);

  bool ContainsPoint(Vector2 worldPoint) const override;
  bool AnswersPointTest() const override { return true; }

  void Fields(FieldVisitor& v) override;
  void OnAttach() override;
  void OnDetach() override;

 protected:
  void BuildShapes(ShapeBuilder& builder) const override;

 private:
  void Build();
  bool BuildMask(GroundMask& mask, KitImage& picture) const;
  void SyncColliders();
  void BreakOffLoosePieces(const StampCut& cut);
  GameObject* MakeFragment(const std::vector<CellPoint>& cells);

  DestructibleGround ground;
  std::vector<Ref<GroundChunkCollider2D>> chunkColliders;
  std::vector<Ref<GroundChunkCollider2D>> spareColliders;
  Ref<SpriteRenderer> renderer;
  std::shared_ptr<Texture> texture;
  const RenderDevice* textureDevice = nullptr;
  std::string groundTag_;
  bool built = false;
  std::unique_ptr<GroundMask> presetMask;
};

}  // namespace bv
