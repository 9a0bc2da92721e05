#include "platform/render/RenderDevice.h"

#include "platform/engine/Log.h"
#include "platform/render/ImageFile.h"

namespace bv {

void RenderDevice::DrawLine(Vector2 a, Vector2 b, float width, Color colour, LineCap cap) {
  Vector2 pts[2] = {a, b};
  StrokePolyline(pts, width, colour, cap, false);
}

bool RenderDevice::SavePng(const std::string& path) {
  Image image;
  if (!ReadPixels(image, 3)) {
    BV_LOG(Warning, "render", "no frame to save as " << path);
    return false;
  }
  return ImageFile::SavePng(image, path);
}

}  // namespace bv
