/*
 * Keeps one shared list of ground sprites and runs work over all of it. A stamp turns its shape
 * name into a cached shape, scales the hardness, then asks each sprite on a wanted layer to cut
 * itself. Adding a sprite also makes sure the render system is registered, which later carries
 * stamped pixels to the textures. Fragment handlers sit in a second list, keyed by owner, and are
 * called in the order they subscribed.
 */
#include "platform/kits/DestructibleSprites.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/engine/AssetRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/kits/CraterShapes.h"
#include "platform/kits/DestructibleSprite.h"
#include "platform/kits/StampShape.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"

namespace bv {
namespace {

constexpr float kEarthHardness = 10.0f;  // the game's ordinary ground
constexpr float kEarthKitHardness = 0.3f;

// A static inside a function is made at the first call, so the list exists however early another
// file's static code asks for it.
std::vector<DestructibleSprite*>& Sprites() {
  static std::vector<DestructibleSprite*> all;
  return all;
}

// Runs just before the scene is drawn, so a hole shows in the frame it was made.
class GroundTextureSystem final : public EngineSystem {
 public:
  int Order() const override { return -50; }
  void Render() override {
    RenderDevice* device = RenderSystem::Device();
    if (!device) return;
    for (DestructibleSprite* s : Sprites()) s->SyncTexture(*device);
  }
};

// The engine is handed a plain pointer, so the system is static and outlives every frame. The flag
// keeps a second sprite from adding it again.
void EnsureSystem() {
  static GroundTextureSystem system;
  static bool added = false;
  if (added) return;
  added = true;
  Engine::AddSystem(&system);
}

// On failure out is left untouched, which lets the caller go on to its next way of making the
// shape.
bool LoadShape(const std::string& name, StampShape& out) {
  std::string path = AssetRoot::Folder() + "/sprites/" + name + ".png";
  // Two dots anywhere refuse the name, so "a..b" fails as well as "../a".
  if (name.find("..") != std::string::npos || !std::filesystem::exists(path)) return false;
  Image img;
  if (!ImageFile::Load(path, img, 4)) return false;
  KitImage alpha(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) alpha.Pixel(x, y)[3] = img.At(x, y)[3];
  out = StampShape::FromAlpha(alpha);
  return true;
}

// The N of "stamps/craterN", or 0.
int CraterVariant(const std::string& name) {
  static const std::string prefix = "stamps/crater";
  // Searching back from position 0 can match nowhere but at the start. "stamps/crater12" gives 12,
  // while "stamps/crater", "stamps/crater0" and "stamps/crater1b" all give 0, which the caller
  // takes as no crater.
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return 0;
  std::string digits = name.substr(prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::atoi(digits.c_str());
}

}  // namespace

float DestructibleSprites::KitHardness(float gameHardness) {
  // The factor is 0.03, so 20 gives 0.6, while 40 would give 1.2 and is held at 1.
  return Mathf::Clamp01(gameHardness * (kEarthKitHardness / kEarthHardness));
}

const StampShape& DestructibleSprites::Shape(const std::string& name) {
  static std::map<std::string, StampShape, std::less<>> shapes;
  if (auto it = shapes.find(name); it != shapes.end()) return it->second;
  StampShape shape;
  if (name.empty() || name == "circle") {
    shape = StampShape::Circle();
  } else if (!LoadShape(name, shape)) {
    if (int variant = CraterVariant(name)) {
      shape = StampShape::FromAlpha(CraterShapes::Crater(variant));
    } else {
      BV_LOG(Warning, "kits", "no stamp shape \"" << name << "\"; cutting a circle");
    }
  }
  // Map entries stay where they are when others are added, so a returned reference holds while
  // later names are loaded.
  return shapes.emplace(name, std::move(shape)).first->second;
}

int DestructibleSprites::StampAll(Vector2 centre, Vector2 size, float angleDegrees,
                                  const std::string& shape, float gameHardness,
                                  unsigned layerMask) {
  const StampShape& cut = Shape(shape);
  float hardness = KitHardness(gameHardness);
  int changed = 0;
  // The walk is over a copy, since a sprite added during a stamp could move the list's storage
  // under the loop. Such a newcomer is not cut by this stamp.
  for (DestructibleSprite* s : std::vector<DestructibleSprite*>(Sprites())) {
    GameObject* go = s->gameObject();
    // A layer outside 0 to 31 has no bit in the mask, and a shift that wide is undefined, so this
    // test must come before the next one. A mask of 5 reaches layers 0 and 2.
    if (!go || !go->activeInHierarchy() || go->layer < 0 || go->layer >= 32) continue;
    if (((layerMask >> go->layer) & 1u) == 0) continue;
    if (s->Stamp(centre, size, angleDegrees, cut, hardness)) ++changed;
  }
  return changed;
}

const std::vector<DestructibleSprite*>& DestructibleSprites::All() { return Sprites(); }

void DestructibleSprites::Add(DestructibleSprite* sprite) {
  EnsureSystem();
  // Adding a sprite twice has no effect, otherwise one stamp would cut and count it twice.
  if (std::find(Sprites().begin(), Sprites().end(), sprite) == Sprites().end())
    Sprites().push_back(sprite);
}

void DestructibleSprites::Remove(DestructibleSprite* sprite) { std::erase(Sprites(), sprite); }

namespace {
std::vector<std::pair<const void*, DestructibleSprites::FragmentHandler>>& FragmentHandlers() {
  static std::vector<std::pair<const void*, DestructibleSprites::FragmentHandler>> handlers;
  return handlers;
}
}  // namespace

void DestructibleSprites::SubscribeFragments(const void* owner, FragmentHandler handler) {
  FragmentHandlers().emplace_back(owner, std::move(handler));
}

void DestructibleSprites::UnsubscribeFragments(const void* owner) {
  // An owner may have subscribed several handlers; all of them go at once.
  std::erase_if(FragmentHandlers(), [owner](const auto& h) { return h.first == owner; });
}

void DestructibleSprites::NotifyFragment(GameObject* fragment) {
  // Handlers may subscribe or unsubscribe while they run, because the loop walks a copy. Such a
  // change counts from the next fragment on.
  auto snapshot = FragmentHandlers();
  for (auto& h : snapshot) h.second(fragment);
}

}  // namespace bv
