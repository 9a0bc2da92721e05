/*
 * Converts points between world, screen, viewport and device pixels for an orthographic view, and
 * keeps the list of enabled cameras. The conversions share pixelRect and PixelsPerUnit, so a
 * change to either moves all of them together. WorldToDevice builds as one matrix what
 * WorldToScreenPoint does step by step, followed by the flip to y down; the two must agree.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/input/Screen.h"

namespace bv {

BV_COMPONENT(Camera);

namespace {

// A static inside a function is built on first use, whatever order other static objects are built
// in.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

const char* ClearName(CameraClearFlags f) {
  switch (f) {
    case CameraClearFlags::Depth:
      return "depth";
    case CameraClearFlags::Nothing:
      return "nothing";
    default:
      return "solidColor";
  }
}

Vector2 ScreenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

// The list holds plain pointers, so a camera destroyed while still listed must leave it here.
// Erasing one that is not listed does nothing.
Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("orthographicSize", orthographicSize);
  v("depth", depth);
  v.VisitRecord("rect", [this](FieldVisitor& r) {
    r("x", rect.x);
    r("y", rect.y);
    r("width", rect.width);
    r("height", rect.height);
  });
  v("backgroundColor", backgroundColor);
  // The flag goes through the visitor as a name and is parsed back afterwards, so one path serves
  // both directions. "skybox" is accepted as a solid colour.
  std::string clear = ClearName(clearFlags);
  v("clearFlags", clear);
  if (clear == "solidColor" || clear == "skybox") {
    clearFlags = CameraClearFlags::SolidColor;
  } else if (clear == "depth") {
    clearFlags = CameraClearFlags::Depth;
  } else if (clear == "nothing") {
    clearFlags = CameraClearFlags::Nothing;
  } else {
    BV_LOG(Warning, "render",
           "Camera clearFlags \"" << clear
                                  << "\" is not solidColor, depth or nothing; using solidColor");
    clearFlags = CameraClearFlags::SolidColor;
  }
  v("cullingMask", cullingMask);
}

void Camera::OnEnable() {
  auto& list = Enabled();
  // Enabling twice must not list the camera twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

Rect Camera::pixelRect() const {
  Vector2 s = ScreenSize();
  return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::PixelsPerUnit() const {
  // A zero or negative size would flip or collapse the view; keep it a tiny positive one.
  float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  // Size 5 in a viewport 1000 pixels high gives 1000 / 10 = 100 pixels per unit.
  return pixelRect().height / (2 * size);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Rect r = pixelRect();
  Vector3 cam = transform()->position();
  Vector2 rel =
      Vector2::Rotate(Vector2(world.x - cam.x, world.y - cam.y), -transform()->rotation());
  float ppu = PixelsPerUnit();
  // With 100 pixels per unit, a 2000 by 1000 viewport at the origin and an unrotated camera at the
  // origin, world (1, 2) lands on (1100, 700).
  return {r.x + r.width * 0.5f + rel.x * ppu, r.y + r.height * 0.5f + rel.y * ppu, world.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect r = pixelRect();
  Vector3 cam = transform()->position();
  float ppu = PixelsPerUnit();
  // Undoes WorldToScreenPoint in reverse order: centre and scale first, then rotation, then the
  // camera's position.
  Vector2 rel{(screen.x - r.x - r.width * 0.5f) / ppu, (screen.y - r.y - r.height * 0.5f) / ppu};
  Vector2 w = Vector2(cam.x, cam.y) + Vector2::Rotate(rel, transform()->rotation());
  return {w.x, w.y, cam.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Rect r = pixelRect();
  Vector3 s = WorldToScreenPoint(world);
  // An empty viewport gives 0 instead of a division by zero.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Rect r = pixelRect();
  return ScreenToWorldPoint({r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z});
}

Affine2D Camera::WorldToDevice(Vector2 deviceSize) const {
  Rect r = pixelRect();
  Vector3 cam = transform()->position();
  float ppu = PixelsPerUnit();
  float rad = transform()->rotation() * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  // World to screen: centre + ppu * R(-rotation) * (world - camera).
  Affine2D toScreen{ppu * cs, -ppu * sn, ppu * sn, ppu * cs, 0, 0};
  // The camera's position after turning and scaling; subtracting it below puts the camera at the
  // viewport's centre.
  Vector2 shift = toScreen.ApplyVector({cam.x, cam.y});
  toScreen.tx = r.x + r.width * 0.5f - shift.x;
  toScreen.ty = r.y + r.height * 0.5f - shift.y;
  // Screen (y up, Screen pixels) to device (y down, device pixels).
  Vector2 screen = ScreenSize();
  float sx = deviceSize.x / screen.x, sy = deviceSize.y / screen.y;
  // With a screen 1000 high and a device 500 high, sy is 0.5: screen y 1000 maps to 0 and screen y
  // 0 to 500.
  Affine2D toDevice{sx, 0, 0, -sy, 0, sy * screen.y};
  return toDevice * toScreen;
}

Rect Camera::DeviceViewport(Vector2 deviceSize) const {
  Rect r = pixelRect();
  Vector2 screen = ScreenSize();
  float sx = deviceSize.x / screen.x, sy = deviceSize.y / screen.y;
  // The device rect starts at its top edge, which is r.y + r.height in screen terms. At equal
  // scale, a viewport 250 high at the bottom of a 1000 high screen starts at y 750.
  return {r.x * sx, (screen.y - r.y - r.height) * sy, r.width * sx, r.height * sy};
}

}  // namespace bv
