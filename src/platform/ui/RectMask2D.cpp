/*
 * Registers the clipping marker component, which has no behaviour of its own.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/engine/ComponentRegistry.h"

namespace bv {

BV_COMPONENT(RectMask2D);

}  // namespace bv
