#pragma once
#include <functional>
#include <memory>
#include <string>

namespace bv {

class RenderDevice;
class Texture;

// Textures of images by sprite name, loaded once per device. By default a name is a PNG
// under the assets' sprites folder ("icons/shell" -> sprites/icons/shell.png); the content
// side can install its own lookup.
class UiSprites {
 public:
  using Loader = std::function<std::shared_ptr<Texture>(RenderDevice&, const std::string& name)>;

  // Null (warned about once per name) when the sprite cannot be had.
  static std::shared_ptr<Texture> Get(RenderDevice& device, const std::string& name);
  static void SetLoader(Loader loader);
  static void Clear();
};

}  // namespace bv
