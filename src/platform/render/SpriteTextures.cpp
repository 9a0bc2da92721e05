/*
 * Turns sprite names into shared textures through one static cache that serves a single device at
 * a time. Get empties the cache when the device changes, then answers from the map or asks the
 * installed loader, or the PNG file loader when none is set.
 */
#include "platform/render/SpriteTextures.h"

#include <map>

#include "platform/engine/AssetRoot.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderDevice.h"

namespace bv {

namespace {

struct Cache {
  SpriteTextures::Loader loader;
  const RenderDevice* device = nullptr;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

Cache& C() {
  static Cache c;
  return c;
}

std::shared_ptr<Texture> LoadFile(RenderDevice& device, const std::string& name) {
  if (name.find("..") != std::string::npos || (!name.empty() && name[0] == '/')) {
    BV_LOG(Warning, "render", "sprite name \"" << name << "\" leaves the sprites folder");
    return nullptr;
  }
  return device.LoadTexture(AssetRoot::Folder() + "/sprites/" + name + ".png");
}

}  // namespace

std::shared_ptr<Texture> SpriteTextures::Get(RenderDevice& device, const std::string& name) {
  Cache& c = C();
  if (c.device != &device) {
    c.textures.clear();
    c.device = &device;
  }
  if (auto it = c.textures.find(name); it != c.textures.end()) return it->second;
  auto texture = c.loader ? c.loader(device, name) : LoadFile(device, name);
  if (!texture) BV_LOG(Warning, "render", "sprite \"" << name << "\" has no picture; not drawn");
  // A null result is stored too, so a missing picture is not loaded or reported again until the
  // cache is cleared.
  c.textures.emplace(name, texture);
  return texture;
}

void SpriteTextures::SetLoader(Loader loader) {
  C().loader = std::move(loader);
  // Pictures from the previous loader must not answer later requests.
  C().textures.clear();
}

void SpriteTextures::Clear() {
  C().textures.clear();
  C().device = nullptr;
}

}  // namespace bv
