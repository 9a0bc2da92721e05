/*
 * Answers layout questions with real sizes while drawing nothing: textures carry only their
 * dimensions, and text goes to a TextMeasurer. BeginFrame resets the counts and clip depth, so the
 * counts of a finished frame can be read until the next one begins.
 */
#include "platform/render/NullRenderDevice.h"

#include "platform/engine/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/TextMeasurer.h"

namespace bv {

namespace {

class NullTexture : public Texture {
 public:
  NullTexture(int w, int h) : Texture(w, h) {}
  // Only the arguments are checked; no pixels are stored, so the row pitch is ignored.
  bool Update(int x, int y, int w, int h, const uint8_t* rgba, int) override {
    return CheckUpdate(x, y, w, h, rgba);
  }
};

}  // namespace

NullRenderDevice::NullRenderDevice(Vector2 s) : size(s) {}

// Defined here because the unique_ptr member needs the complete TextMeasurer type to delete it.
NullRenderDevice::~NullRenderDevice() = default;

void NullRenderDevice::BeginFrame(Color) {
  counts = {};
  clipDepth = 0;
}

void NullRenderDevice::PopClipRect() {
  if (clipDepth == 0) {
    BV_LOG(Warning, "render", "PopClipRect without a pushed rectangle");
    return;
  }
  --clipDepth;
}

std::shared_ptr<Texture> NullRenderDevice::CreateTexture(int w, int h, const uint8_t*) {
  if (w <= 0 || h <= 0) {
    BV_LOG(Warning, "render", "texture size " << w << "x" << h << " is not usable");
    return nullptr;
  }
  return std::make_shared<NullTexture>(w, h);
}

std::shared_ptr<Texture> NullRenderDevice::LoadTexture(const std::string& path) {
  // The pixels are read only for the size: sprites are laid out from it.
  Image image;
  if (!ImageFile::Load(path, image, 4)) return nullptr;
  return std::make_shared<NullTexture>(image.width, image.height);
}

Vector2 NullRenderDevice::MeasureText(std::string_view text, float size, bool bold,
                                      float wrapWidth) {
  // Created on the first measurement, so runs that never measure text do not pay for it.
  if (!measurer) measurer = std::make_unique<TextMeasurer>();
  return measurer->Measure(text, size, 1, bold, wrapWidth);
}

}  // namespace bv
