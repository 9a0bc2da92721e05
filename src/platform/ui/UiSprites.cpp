#include "platform/ui/UiSprites.h"

#include <map>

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
#ifdef BV_ASSET_DIR
  if (name.find("..") != std::string::npos) return nullptr;
  return device.LoadTexture(std::string(BV_ASSET_DIR) + "/sprites/" + name + ".png");
#else
  (void)device;
  (void)name;
  return nullptr;
#endif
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
  C().textures.clear();
}

void UiSprites::Clear() {
  C().textures.clear();
  C().device = nullptr;
}

}  // namespace bv
