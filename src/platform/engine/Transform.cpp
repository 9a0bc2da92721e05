/*
 * Places each transform in the world by combining its local position, rotation and scale with its
 * parent's. Setters end in Touch, which marks the cached matrices of the transform and those below
 * it stale; WorldMatrix rebuilds them when next read, climbing through the parents. World setters
 * convert into the parent's space and store only local values. The hierarchy must stay free of
 * cycles, since most methods recurse or loop up to the root.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace bv {

Transform::Affine Transform::Affine::Inverse() const {
  float det = a * d - b * c;
  // A scale of zero on an axis leaves nothing to invert, so only the translation is undone and no
  // division by zero spreads infinities.
  if (std::fabs(det) < 1e-12f) return Affine{1, 0, 0, 1, -tx, -ty};
  float inv = 1.0f / det;
  Affine r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

// Scales first, then rotates, then translates: (a, b) is the scaled x axis and (c, d) the scaled y
// axis.
Transform::Affine Transform::LocalMatrix() const {
  float r = localRotation_ * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  Affine m;
  m.a = cs * localScale_.x;
  m.b = sn * localScale_.x;
  m.c = -sn * localScale_.y;
  m.d = cs * localScale_.y;
  m.tx = localPosition_.x;
  m.ty = localPosition_.y;
  return m;
}

Transform::Affine Transform::WorldMatrix() const {
  if (!worldStale_) return world_;
  Affine local = LocalMatrix();
  if (!parent_) {
    world_ = local;
  } else {
    // This call also refreshes every stale ancestor, so a fresh transform never sits below a stale
    // one, which MarkWorldStale relies on to stop early.
    Affine p = parent_->WorldMatrix();
    Affine& w = world_;
    w.a = p.a * local.a + p.c * local.b;
    w.b = p.b * local.a + p.d * local.b;
    w.c = p.a * local.c + p.c * local.d;
    w.d = p.b * local.c + p.d * local.d;
    w.tx = p.a * local.tx + p.c * local.ty + p.tx;
    w.ty = p.b * local.tx + p.d * local.ty + p.ty;
  }
  worldStale_ = false;
  return world_;
}

void Transform::MarkWorldStale() {
  worldStale_ = true;
  for (Transform* c : children_)
    if (!c->worldStale_) c->MarkWorldStale();
}

// Plain sum of the angles up the chain, not wrapped: 350 under 20 gives 370, which rotation()
// reads back as 10.
float Transform::WorldRotationRaw() const {
  return parent_ ? parent_->WorldRotationRaw() + localRotation_ : localRotation_;
}

// Goes through the parent's matrix, so this transform's own rotation and scale play no part; z is
// just added up.
Vector3 Transform::position() const {
  Vector2 p = parent_ ? parent_->WorldMatrix().Apply({localPosition_.x, localPosition_.y})
                      : Vector2{localPosition_.x, localPosition_.y};
  float z = localPosition_.z + (parent_ ? parent_->position().z : 0.0f);
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  Vector2 local = parent_->WorldMatrix().Inverse().Apply({world.x, world.y});
  SetLocalPosition({local.x, local.y, world.z - parent_->position().z});
}

float Transform::rotation() const { return Mathf::Repeat(WorldRotationRaw(), 360.0f); }

void Transform::SetRotation(float worldDegrees) {
  float parentRot = parent_ ? parent_->WorldRotationRaw() : 0.0f;
  SetLocalRotation(worldDegrees - parentRot);
}

// Multiplies per axis and ignores rotation, so it is approximate under a turned parent with uneven
// scale.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vector3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vector2 Transform::right() const {
  float r = WorldRotationRaw() * Mathf::Deg2Rad;
  return {std::cos(r), std::sin(r)};
}

Vector2 Transform::up() const {
  float r = WorldRotationRaw() * Mathf::Deg2Rad;
  return {-std::sin(r), std::cos(r)};
}

Vector2 Transform::TransformPoint(Vector2 local) const { return WorldMatrix().Apply(local); }
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  return WorldMatrix().Inverse().Apply(world);
}
Vector2 Transform::TransformDirection(Vector2 local) const {
  return Vector2::Rotate(local, WorldRotationRaw());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refusing itself and its own descendants as parent keeps the tree free of cycles.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // World values must be taken before parent_ changes, as they are computed through it.
  Vector3 wp = position();
  float wr = WorldRotationRaw();
  Vector3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // World scale 2 under a parent scale of 4 becomes 0.5; under a zero parent scale the world
    // value is kept as it is.
    auto safe = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
  }
  // localScale_ was written directly, and without worldPositionStays no setter ran at all, so the
  // cache is invalidated here.
  Touch();
  if (GameObject* go = gameObject()) go->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  SceneChanges::Note();
}

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject() && c->gameObject()->name == head) {
      if (slash == std::string::npos) return c;
      // A failed branch does not end the search: a later sibling of the same name may hold the
      // rest of the path.
      if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::Fields(FieldVisitor& v) {
  v("position", localPosition_);
  v("rotation", localRotation_);
  v("scale", localScale_);
  // The visitor gets the fields themselves and can write them past the setters.
  Touch();
}

}  // namespace bv
