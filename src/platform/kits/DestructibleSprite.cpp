/*
 * Runs a destructible ground as a component: it builds the mask and picture from its settings,
 * shows the picture through a SpriteRenderer and gives each outline chunk its own collider.
 * Attaching builds once; Rebuild repeats this and reuses the old colliders through a spare list. A
 * stamp is turned into local units, cut from the ground, and may split loose pieces off into new
 * objects before the changed chunks go to their colliders. Pixels travel separately, when
 * SyncTexture is called with a device.
 */
#include "platform/kits/DestructibleSprite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/AssetRoot.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/kits/DestructibleSprites.h"
#include "platform/kits/GroundChunkCollider2D.h"
#include "platform/kits/LooseFragments.h"
#include "platform/kits/SpriteExploder.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteRenderer.h"

namespace bv {

namespace {
// How far from a cut a loose piece may reach and still break off; anything bigger is taken
// as still holding on, which keeps the search small.
constexpr float kFragmentSearch = 4.0f;

// The convex hull of a mask's solid cells, counter-clockwise, in its local units.
std::vector<Vector2> CellHull(const GroundMask& mask) {
  std::vector<Vector2> corners;
  const float c = mask.CellSize();
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      if (!mask.SolidCell(x, y)) continue;
      const bool edge = !mask.SolidCell(x - 1, y) || !mask.SolidCell(x + 1, y) ||
                        !mask.SolidCell(x, y - 1) || !mask.SolidCell(x, y + 1);
      // A cell with solid cells on all four sides cannot supply a hull corner, so skipping it
      // keeps the sort short.
      if (!edge) continue;
      const Vector2 lo = mask.Origin() + Vector2(x * c, y * c);
      corners.insert(corners.end(),
                     {lo, lo + Vector2(c, 0), lo + Vector2(c, c), lo + Vector2(0, c)});
    }
  }
  // The two passes below need the corners from left to right, with ties in x ordered by y.
  std::sort(corners.begin(), corners.end(),
            [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Lower and upper chains are built one after the other in this buffer, and neither can hold more
  // than all the corners.
  std::vector<Vector2> hull(2 * corners.size());
  std::size_t k = 0;
  // Lower chain: an earlier point goes when the new one makes no left turn with it, which also
  // removes points along a straight edge.
  for (std::size_t i = 0; i < corners.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
    hull[k++] = corners[i];
  }
  // Upper chain, walked back from right to left. The bound t stops it from eating into the
  // finished lower chain.
  for (std::size_t i = corners.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], corners[i - 1]) <= 0) --k;
    hull[k++] = corners[i - 1];
  }
  // The walk ends on the point it began with, so the repeat is cut off.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}
}  // namespace

BV_COMPONENT(DestructibleSprite);

namespace {

// Most GPUs take textures this wide; a longer level gets fewer pixels per unit instead.
constexpr int kMaxTextureSide = 4096;
constexpr float kMinCellSize = 0.01f;

// The name is relative to the sprites folder and has no extension; one containing ".." is refused.
// On failure out is left as it was.
bool LoadPicture(const std::string& name, KitImage& out) {
  std::string path = AssetRoot::Folder() + "/sprites/" + name + ".png";
  if (name.find("..") != std::string::npos || !std::filesystem::exists(path)) return false;
  Image img;
  if (!ImageFile::Load(path, img, 4)) return false;
  out = KitImage(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) std::copy_n(img.At(x, y), 4, out.Pixel(x, y));
  return true;
}

}  // namespace

void DestructibleSprite::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("breakOffFragments", breakOffFragments);
  v("outlineColliders", outlineColliders);
  v("outline", outline);
  v("image", image);
  v("size", size);
  v("pivot", pivot);
  v("keepImageColours", keepImageColours);
  v("style", style);
  v("cellSize", cellSize);
  v("pixelsPerUnit", pixelsPerUnit);
  v("material", material);
  v("bedrockDepth", bedrockDepth);
  v("sortingOrder", sortingOrder);
}

void DestructibleSprite::OnAttach() {
  Collider2D::OnAttach();
  if (built) return;
  // Set before building, so attaching again does not build a second time.
  built = true;
  groundTag_ = gameObject()->tag;
  // A copy of a live ground brings the chunk colliders of the original, without chains.
  for (GroundChunkCollider2D* c : gameObject()->GetComponents<GroundChunkCollider2D>())
    spareColliders.emplace_back(c);
  // The spares must be collected first, because Build takes colliders from that list and empties
  // the chains of those left over.
  Build();
  DestructibleSprites::Add(this);
}

void DestructibleSprite::OnDetach() {
  DestructibleSprites::Remove(this);
  // The renderer lets go of the texture before this component drops its own reference.
  if (SpriteRenderer* r = renderer) r->SetTexture(nullptr);
  texture.reset();
  Collider2D::OnDetach();
}

void DestructibleSprite::BuildShapes(ShapeBuilder& /*builder*/) const {
  // No shapes of its own: the chunk colliders carry the outline.
}

// Sources are tried in order: a preset mask, the image, then the outline. The result is false when
// none gives a shape, but mask and picture are still filled with a one-cell placeholder, which
// Build uses as it is.
bool DestructibleSprite::BuildMask(GroundMask& mask, KitImage& picture) const {
  float cell = std::max(cellSize, kMinCellSize);
  std::uint8_t solid = static_cast<std::uint8_t>(
      Mathf::Clamp(material, int(GroundMask::Softest), int(GroundMask::Hardest)));
  // A preset mask brings its own cell values and size, so material, cellSize and bedrockDepth are
  // not applied to it.
  if (presetMask) {
    mask = *presetMask;
    picture = GroundPainter::Paint(mask, style, std::max(pixelsPerUnit, 1.0f));
    return true;
  }
  KitImage source;
  bool fromImage = !image.empty() && LoadPicture(image, source);
  if (!image.empty() && !fromImage)
    BV_LOG(Warning, "kits",
           "DestructibleSprite on \"" << gameObject()->name << "\": no picture \"" << image
                                      << "\"; using its outline");
  if (fromImage) {
    // Places the pivot at the local origin: size (10, 4) with pivot (0.5, 0.5) covers x from -5 to
    // 5 and y from -2 to 2.
    Rect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    mask = GroundMask::Covering(r, cell);
    mask.FillFromAlpha(source, 128, solid);
  } else {
    if (outline.size() < 3) {
      // Sprites set up in code are empty until Rebuild; only a short outline is a mistake.
      if (!outline.empty())
        BV_LOG(Warning, "kits",
               "DestructibleSprite on \"" << gameObject()->name << "\" has an outline of "
                                          << outline.size() << " points; left empty");
      // One cell keeps the bounds from being zero wide, which matters because Build divides by
      // them.
      mask = GroundMask(1, 1, cell, {});
      picture = KitImage(1, 1);
      return false;
    }
    Vector2 lo = outline[0], hi = outline[0];
    for (Vector2 p : outline) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    mask = GroundMask::Covering({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, cell);
    mask.FillPolygon(outline, solid);
  }
  // A part row counts as a whole one, so depth 0.12 with cells of 0.05 gives 3 rows. The small
  // slack keeps a quotient a hair above 3 from becoming 4.
  int bedrockRows = static_cast<int>(std::ceil(std::max(bedrockDepth, 0.0f) / cell - 1e-3f));
  for (int y = 0; y < std::min(bedrockRows, mask.Height()); ++y)
    for (int x = 0; x < mask.Width(); ++x)
      if (mask.SolidCell(x, y)) mask.SetCell(x, y, GroundMask::Bedrock);

  // Bedrock is set before this choice, so it holds whether the picture is kept or painted.
  if (fromImage && keepImageColours) {
    picture = std::move(source);
    return true;
  }
  float ppu = std::max(pixelsPerUnit, 1.0f);
  int w = 0, h = 0;
  GroundPainter::PictureSize(mask, ppu, w, h);
  // Scales the density down by the longer side: a picture 8192 pixels wide at 32 pixels per unit
  // is painted at 16.
  ppu *= std::min(1.0f, float(kMaxTextureSide) / std::max(w, h));
  picture = GroundPainter::Paint(mask, style, ppu);
  return true;
}

void DestructibleSprite::Build() {
  GroundMask mask;
  KitImage picture;
  BuildMask(mask, picture);
  GroundSettings settings;
  // The cell size comes from the finished mask, since a preset one may differ from the cellSize
  // field.
  settings.cellSize = mask.CellSize();
  ground = DestructibleGround(std::move(mask), std::move(picture), settings);

  SpriteRenderer* r = GetComponent<SpriteRenderer>();
  if (!r) r = gameObject()->AddComponent<SpriteRenderer>();
  Rect b = ground.Mask().Bounds();
  r->shape = SpriteShape::Texture;
  r->texture.clear();
  r->size = {b.width, b.height};
  // Bounds starting at x = -5 with width 10 give pivot 0.5, so the picture lies exactly over the
  // mask in local space.
  r->pivot = {-b.x / b.width, -b.y / b.height};
  r->sortingOrder = sortingOrder;
  renderer = r;
  // A colour already set on the renderer is passed on to the new ground.
  ground.Tint(r->color);

  // SyncColliders indexes this table by chunk id, so it must have its full length before that
  // call.
  chunkColliders.assign(ground.Contours().ChunkCount(), nullptr);
  SyncColliders();
  // Colliders that found no chunk lose their chains, or the old outline would still be solid.
  for (auto& spare : spareColliders)
    if (GroundChunkCollider2D* c = spare) c->SetChains({});
}

// Before the first attach this does nothing, and OnAttach picks up whatever has been set by then.
void DestructibleSprite::Rebuild() {
  if (!built) return;
  for (auto& c : chunkColliders)
    if (c) spareColliders.push_back(c);
  // The new picture may differ in size, so the texture is dropped and SyncTexture creates another.
  texture.reset();
  textureDevice = nullptr;
  Build();
}

void DestructibleSprite::RebuildFromMask(GroundMask mask) {
  // The mask is kept, so later calls to Rebuild start from it again and not from the image or
  // outline.
  presetMask = std::make_unique<GroundMask>(std::move(mask));
  Rebuild();
}

void DestructibleSprite::SyncColliders() {
  if (!outlineColliders) {
    // The list is still taken, so changed chunks do not pile up when no collider wants them.
    ground.TakeChangedChunks();
    return;
  }
  for (int id : ground.TakeChangedChunks()) {
    const std::vector<GroundChain>& chains = ground.Chains(id);
    GroundChunkCollider2D* c = chunkColliders[id];
    if (!c) {
      // A chunk that is empty and has no collider needs none; an existing collider goes on and is
      // given the empty chains.
      if (chains.empty()) continue;
      // Entries may have become null since they were stored, so popping continues until a live one
      // turns up or the list runs out.
      while (!spareColliders.empty() && !c) {
        c = spareColliders.back();
        spareColliders.pop_back();
      }
      if (!c) c = gameObject()->AddComponent<GroundChunkCollider2D>();
      c->SetFriction(friction());
      c->SetBounciness(bounciness());
      chunkColliders[id] = c;
    }
    c->SetChains(chains);
  }
}

// Returns true when cells were really removed; a miss, a stamp out of reach or an unbuilt sprite
// gives false.
bool DestructibleSprite::Stamp(Vector2 worldCentre, Vector2 worldSize, float angleDegrees,
                               const StampShape& shape, float hardness) {
  if (!built || !gameObject()) return false;
  // While the object carries the sliced tag, the last other tag is remembered, and fragments get
  // that one.
  if (gameObject()->tag != SpriteExploder::SlicedTag) groundTag_ = gameObject()->tag;
  // The stamp's own axes taken into local units, so a turned or scaled sprite is cut right.
  const Transform* t = transform();
  Vector2 centre = t->InverseTransformPoint(worldCentre);
  float a = angleDegrees * Mathf::Deg2Rad;
  Vector2 u{std::cos(a), std::sin(a)}, v{-std::sin(a), std::cos(a)};
  // Half of each axis is measured as a transformed offset. On a sprite scaled by 2, a world width
  // of 4 gives a half axis of 1 and a local width of 2.
  Vector2 lu = t->InverseTransformPoint(worldCentre + u * (worldSize.x * 0.5f)) - centre;
  Vector2 lv = t->InverseTransformPoint(worldCentre + v * (worldSize.y * 0.5f)) - centre;
  Vector2 localSize{lu.magnitude() * 2, lv.magnitude() * 2};
  float localAngle = std::atan2(lu.y, lu.x) * Mathf::Rad2Deg;

  Rect b = ground.Mask().Bounds();
  // Half the diagonal of a square is about 0.71 of its side, so 0.75 of the longer side covers a
  // stamp turned to any angle.
  float reach = std::max(localSize.x, localSize.y) * 0.75f;
  if (centre.x < b.x - reach || centre.x > b.x + b.width + reach || centre.y < b.y - reach ||
      centre.y > b.y + b.height + reach)
    return false;
  StampCut cut = ground.Stamp(centre, shape, localSize, localAngle, hardness);
  if (cut.Empty()) return false;
  // Pieces break off before the colliders are synced, so the chunks changed by both steps are
  // handed over together.
  if (breakOffFragments) BreakOffLoosePieces(cut);
  SyncColliders();
  return true;
}

void DestructibleSprite::Tint(Color colour) {
  ground.Tint(colour);
  if (SpriteRenderer* r = renderer) r->color = colour;
}

bool DestructibleSprite::IsSolidAt(Vector2 worldPoint) const {
  // The built check comes first, so the transform is not used before there is a ground.
  return built && ground.IsSolid(transform()->InverseTransformPoint(worldPoint));
}

bool DestructibleSprite::ContainsPoint(Vector2 worldPoint) const { return IsSolidAt(worldPoint); }

// Null means an id out of range or a chunk that has not needed a collider.
GroundChunkCollider2D* DestructibleSprite::ChunkCollider(int chunkId) const {
  if (chunkId < 0 || chunkId >= static_cast<int>(chunkColliders.size())) return nullptr;
  return chunkColliders[chunkId];
}

void DestructibleSprite::SyncTexture(RenderDevice& device) {
  SpriteRenderer* r = renderer;
  if (!r) return;
  const KitImage& picture = ground.Colour().Image();
  if (picture.Empty()) return;
  if (!texture || textureDevice != &device) {
    // The full upload below covers these pixels, so their record is cleared to avoid sending them
    // twice.
    ground.Colour().TakeDirtyPixels();
    texture = device.CreateTexture(picture.Width(), picture.Height(), picture.Bytes().data());
    textureDevice = &device;
    r->SetTexture(texture);
    return;
  }
  PixelRect d = ground.Colour().TakeDirtyPixels();
  if (d.Empty()) return;
  // Points at the first changed pixel: with a picture 100 wide and a change at (10, 2) the offset
  // is (2 * 100 + 10) * 4 = 840 bytes. The rows passed to Update are therefore a full picture
  // width apart.
  const std::uint8_t* first =
      picture.Bytes().data() + (static_cast<std::size_t>(d.y) * picture.Width() + d.x) * 4;
  texture->Update(d.x, d.y, d.width, d.height, first, picture.Width() * 4);
}

void DestructibleSprite::BreakOffLoosePieces(const StampCut& cut) {
  const float cell = ground.Mask().CellSize();
  // The search distance in cells: 4 units at a cell size of 0.05 make 80.
  const int margin = static_cast<int>(kFragmentSearch / cell);
  std::vector<std::vector<CellPoint>> pieces =
      LooseFragments::Find(ground.Mask(), cut, ground.Mask().MinIslandCells(), margin);
  if (pieces.empty()) return;
  std::vector<GameObject*> made;
  // Fragments are made while the cells are still in the ground, because MakeFragment copies their
  // values from its mask.
  for (const auto& piece : pieces) made.push_back(MakeFragment(piece));
  for (const auto& piece : pieces)
    for (const CellPoint& c : piece) ground.Mask().SetCell(c.x, c.y, GroundMask::EmptyCell);
  ground.Refresh();
  // Listeners hear of fragments last, once the ground's mask, picture and outline no longer
  // include the pieces.
  for (GameObject* fragment : made)
    if (fragment) DestructibleSprites::NotifyFragment(fragment);
}

// The list must not be empty, since the bounds start from its first cell.
GameObject* DestructibleSprite::MakeFragment(const std::vector<CellPoint>& cells) {
  const GroundMask& source = ground.Mask();
  int x0 = cells[0].x, x1 = cells[0].x, y0 = cells[0].y, y1 = cells[0].y;
  for (const CellPoint& c : cells) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  const float cell = source.CellSize();
  const Vector2 origin = source.Origin() + Vector2(x0 * cell, y0 * cell);
  // The bounds include both ends, so columns 3 to 5 make a mask 3 cells wide. Its origin moves by
  // the same x0 and y0 that are taken off the cells below.
  GroundMask mask(x1 - x0 + 1, y1 - y0 + 1, cell, origin);
  for (const CellPoint& c : cells) mask.SetCell(c.x - x0, c.y - y0, source.Cell(c.x, c.y));

  // The fragment keeps the ground's place and frame, so the cells stay where they were.
  GameObject* fragment =
      GameObject::Create(gameObject()->name + " fragment", gameObject()->scene());
  fragment->tag = groundTag_;
  fragment->layer = gameObject()->layer;
  fragment->transform()->SetPosition(transform()->position());
  fragment->transform()->SetRotation(transform()->rotation());
  // The fragment is given no parent, so the ground's overall scale becomes its local one.
  fragment->transform()->SetLocalScale(transform()->lossyScale());
  fragment->AddComponent<Rigidbody2D>();
  GameObject* outlineObject = GameObject::Create("Outline", gameObject()->scene());
  outlineObject->layer = fragment->layer;
  outlineObject->transform()->SetParent(fragment->transform(), false);
  auto* shape = outlineObject->AddComponent<PolygonCollider2D>();
  shape->SetFriction(friction());
  // The body collides as the hull of its cells, so dents in the piece are filled for physics but
  // still show in the picture.
  shape->SetPoints(CellHull(mask));

  auto* sprite = fragment->AddComponent<DestructibleSprite>();
  sprite->style = style;
  sprite->cellSize = cellSize;
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->sortingOrder = sortingOrder;
  sprite->material = material;
  // A fragment does not shed further pieces, and its chunk colliders stay off because the hull
  // stands in for them.
  sprite->breakOffFragments = false;
  sprite->outlineColliders = false;
  // Comes after the settings, since painting reads style and pixelsPerUnit. If the sprite is not
  // built yet, the stored mask is used when it attaches.
  sprite->RebuildFromMask(std::move(mask));
  return fragment;
}

}  // namespace bv
