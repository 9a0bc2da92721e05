#pragma once
#include "platform/engine/EngineSystem.h"

namespace bv {

// Runs the user interface in the frame: right after input it lays the canvases out and
// routes the touches to the widgets; the canvases are drawn as the render system's topmost
// overlay, over every camera. Registered when the program starts.
class UiSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = -900;         // after the input system
  static constexpr int kOverlayOrder = 1000;  // over other overlays
  int Order() const override { return kOrder; }
  void Input() override;
  void Reset() override;
};

}  // namespace bv
