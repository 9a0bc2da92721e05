#pragma once
#include <functional>
#include <memory>
#include <string>

namespace bv {

class RenderDevice;
class Texture;

// Sprite pictures by asset name ("tanks/T34" is assets/sprites/tanks/T34.png), loaded once
// per device. A missing picture warns once and stays missing.
class SpriteTextures {
 public:
  using Loader = std::function<std::shared_ptr<Texture>(RenderDevice&, const std::string&)>;

  static std::shared_ptr<Texture> Get(RenderDevice& device, const std::string& name);
  // Replaces the file loader (tests, generated pictures); an empty one restores it.
  static void SetLoader(Loader loader);
  static void Clear();
};

}  // namespace bv
