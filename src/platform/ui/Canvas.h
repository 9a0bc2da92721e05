#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace bv {

// The root of a user-interface tree, drawn over the world in screen space. Its children are
// laid out at the reference resolution and scaled to the screen: the scale blends the width
// and height ratios by matchWidthOrHeight (0 = width, 1 = height) in log space, so the
// layout keeps its proportions across aspect ratios. Higher sortingOrder draws on top.
class Canvas final : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  int sortingOrder = 0;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 1;
  // Fits the whole reference layout on any screen shape instead: the smaller of the two
  // ratios, so a tall or very wide window never pushes edge-anchored pieces into each other.
  bool expand = false;
  // Used by ConstantPixelSize.
  float constantScale = 1;

  // Screen pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  bool isRootCanvas() const;

  // Every live canvas; after SortByOrder back to front (sorting order, then attach order).
  static const std::vector<Canvas*>& All();
  static void SortByOrder();
  // An active, enabled root canvas with a rectangle: one that is laid out and drawn.
  bool IsDrawn() const;
  // Lays out every canvas now, so rectangles read right after a change are current.
  static void ForceUpdateCanvases();

  void Fields(FieldVisitor& v) override;
  void OnAttach() override;
  void OnDetach() override;

  // Layout internal: places the canvas on the screen and sizes its rectangle.
  void ApplyScaler();

 private:
  uint64_t attachIndex_ = 0;
};

}  // namespace bv
