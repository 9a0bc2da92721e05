#pragma once

namespace bv {

// The size of the drawing area in pixels. Touches, the pointer and the user interface all
// live in this space; the app sets it from the window and keeps it current on resize.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // Sizes below one pixel are raised to one so nothing divides by zero.
  static void SetSize(int width, int height);

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
};

}  // namespace bv
