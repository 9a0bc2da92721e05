#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneChanges.h"

namespace bv {

// Position, rotation about z (degrees) and scale, relative to the parent. World values are
// computed on demand and kept until this transform or one above it changes, so a still
// scene does not redo its matrices every frame. Rotations read back in [0, 360).
class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
  }
  float localRotation() const { return Mathf::Repeat(localRotation_, 360.0f); }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
  }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, float degrees) {
    SetPosition(p);
    SetRotation(degrees);
  }

  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

  // Unit axes of this transform in world space.
  Vector2 right() const;
  Vector2 up() const;

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;
  Vector2 TransformDirection(Vector2 local) const;  // rotation only

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless worldPositionStays is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // A descendant by name, or a path of names joined by '/'.
  Transform* Find(const std::string& path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  // Bumped on every change of this transform (not of its parents): bodies use it to notice
  // that game code moved them.
  uint32_t version() const { return version_; }

  void Fields(FieldVisitor& v) override;

 private:
  friend class GameObject;
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Inverse() const;
  };
  Affine LocalMatrix() const;
  Affine WorldMatrix() const;
  float WorldRotationRaw() const;
  void Touch() {
    ++version_;
    SceneChanges::Note();
    if (!worldStale_) MarkWorldStale();
  }
  // A stale transform has only stale ones below it, so marking stops at the first stale one.
  void MarkWorldStale();

  Vector3 localPosition_;
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t version_ = 0;
  mutable Affine world_;
  mutable bool worldStale_ = true;
};

}  // namespace bv
