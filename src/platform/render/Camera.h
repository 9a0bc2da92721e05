#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/Affine2D.h"

namespace bv {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// An orthographic view of the world. The view is 2 * orthographicSize world units high,
// centred on the object's position and turned with its rotation; rect places it on the
// screen in normalised units from the bottom-left. Screen points are pixels of the input
// Screen, from the bottom-left corner, as touches are.
class Camera : public Behaviour {
 public:
  float orthographicSize = 5;
  // Cameras draw in ascending depth; later ones over earlier ones.
  float depth = 0;
  Rect rect{0, 0, 1, 1};
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  // One bit per object layer; -1 draws every layer.
  int cullingMask = -1;

  // z is the distance in front of the camera (world z minus the camera's).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // z of the screen point is added to the camera's z.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // The viewport in screen pixels, from the bottom-left.
  Rect pixelRect() const;
  float aspect() const;

  // World to the device's logical pixels (top-left origin, y down), and the viewport there.
  Affine2D WorldToDevice(Vector2 deviceSize) const;
  Rect DeviceViewport(Vector2 deviceSize) const;

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Active and enabled cameras, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  float PixelsPerUnit() const;
};

}  // namespace bv
