/*
 * Looks a sprite up in a cache, then through the installed loader or the default PNG path, and
 * stores the outcome. Failures are stored too, so a missing sprite is not tried again until the
 * cache is emptied.
 */
#include "platform/ui/UiSprites.h"

#include <map>

#include "platform/engine/AssetRoot.h"
#include "platform/render/RenderDevice.h"

namespace bv {

namespace {
struct Cache {
  UiSprites::Loader loader;
  const RenderDevice* device = nullptr;
  std::map<std::string, std::shared_ptr<Texture>> textures;  // null entries: known missing
};
Cache& C() {
  static Cache c;
  return c;
}

std::shared_ptr<Texture> DefaultLoad(RenderDevice& device, const std::string& name) {
  // Such a name could climb out of the sprites folder.
  if (name.find("..") != std::string::npos) return nullptr;
  return device.LoadTexture(AssetRoot::Folder() + "/sprites/" + name + ".png");
}
}  // namespace

std::shared_ptr<Texture> UiSprites::Get(RenderDevice& device, const std::string& name) {
  Cache& c = C();
  if (c.device != &device) {
    c.textures.clear();
    c.device = &device;
  }
  auto it = c.textures.find(name);
  if (it != c.textures.end()) return it->second;
  auto tex = c.loader ? c.loader(device, name) : DefaultLoad(device, name);
  c.textures[name] = tex;
  return tex;
}

void UiSprites::SetLoader(Loader loader) {
  C().loader = std::move(loader);
  // Cached results, nulls included, came from the previous loader.
  C().textures.clear();
}

void UiSprites::Clear() {
  C().textures.clear();
  C().device = nullptr;
}

}  // namespace bv
