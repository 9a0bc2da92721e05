/*
 * Answers questions about the owning object and gives null, an empty tag or false while the
 * component is not attached to one.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

namespace bv {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(const std::string& t) const {
  return gameObject_ && gameObject_->tag == t;
}

}  // namespace bv
