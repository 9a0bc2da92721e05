#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

// An 8-bit colour as the renderer stores it per vertex.
struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Rgba8 From(Color c) {
    auto q = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  Rgba8 WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
};

// One vertex laid out as SDL's geometry call reads it: position, colour, texture coordinate.
struct RenderVertex {
  float x = 0, y = 0;
  Rgba8 colour;
  float u = 0, v = 0;
};

// Triangles waiting for the device. Clearing keeps the capacity, so a steady frame that
// rebuilds the same shapes allocates nothing.
struct Mesh {
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  int Add(Vector2 p, Rgba8 c, Vector2 uv = {}) {
    vertices.push_back({p.x, p.y, c, uv.x, uv.y});
    return static_cast<int>(vertices.size()) - 1;
  }
  void Triangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  // Two triangles over a, b, c, d given around the quad.
  void Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  bool Empty() const { return indices.empty(); }
};

}  // namespace bv
