/*
 * Zeroes the object's rotation on waking, and again in any late update that finds it turned.
 */
#include "platform/kits/KeepUpright.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"

namespace bv {

BV_COMPONENT(KeepUpright);

void KeepUpright::Awake() { transform()->SetRotation(0); }

void KeepUpright::LateUpdate() {
  if (transform()->rotation() != 0) transform()->SetRotation(0);
}

}  // namespace bv
