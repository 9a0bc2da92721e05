#pragma once
#include "platform/engine/Behaviour.h"

namespace bv {

// Clips everything under its object to its rectangle, for drawing and for ray casts.
class RectMask2D final : public Behaviour {};

}  // namespace bv
