#pragma once
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Triangulator.h"

namespace bv {

// Turns shapes into triangles with a one-pixel feather ring whose outer vertices are fully
// transparent: the edge is anti-aliased by the vertex colour ramp alone, so any renderer that
// draws coloured triangles (SDL's software one too) shows smooth edges. Every coordinate is
// multiplied by scale first, so shapes are given in logical pixels and built in device ones.
class ShapeBuilder {
 public:
  float scale = 1;
  float feather = 1;

  // Simple polygon, convex or concave, either winding. False when it encloses no area.
  bool Polygon(std::span<const Vector2> points, Color colour, Mesh& out);
  // Rotation in degrees, clockwise on the screen.
  void Ellipse(Vector2 centre, Vector2 radii, float rotation, Color colour, Mesh& out);
  void RoundedRect(Rect rect, float radius, Color colour, Mesh& out);
  // Open or closed line of constant width; joins are mitred, ends follow the cap.
  void Polyline(std::span<const Vector2> points, float width, Color colour, LineCap cap,
                bool closed, Mesh& out);
  // Axis-aligned, no feather: skies and panels that meet the screen edge.
  void GradientRect(Rect rect, Color top, Color bottom, Mesh& out);

  // Corners for a full circle of this radius (device pixels) so the chord error stays small.
  static int CircleSegments(float radius);
  // How far out to put the corners of an n-gon so it covers the circle's area.
  static float CircleAreaScale(int segments);

 private:
  // False (with one warning per builder) when a coordinate is NaN or infinite.
  bool Finite(std::span<const Vector2> points);
  bool Finite(std::initializer_list<float> values);

  bool FillOutline(Rgba8 colour, Mesh& out);
  void AddArc(Vector2 centre, float radius, float from, float to, int segments);
  void RoundCap(Vector2 centre, Vector2 normal, Vector2 back, float core, float outer, Rgba8 c,
                Mesh& out);

  Triangulator triangulator;
  std::vector<Vector2> outline;
  std::vector<Vector2> offsets;
  std::vector<int> triangles;
  bool warnedNonFinite = false;
};

}  // namespace bv
