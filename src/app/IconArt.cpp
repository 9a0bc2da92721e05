/*
 * Paints the icon as vector shapes into a mesh, rasterises that into packed 32-bit pixels and
 * unpacks these into the bytes of an Image. Build holds the whole picture in fixed units, and
 * Paint chooses the scale, so a new size needs no change to the drawing.
 */
#include "app/IconArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/render/SoftwareRasterizer.h"

namespace bv {

namespace {
// Drawn on a 256-unit square, y down; the builder scales to the wanted size.
constexpr float kUnits = 256;

Color Hex(const char* text) {
  Color c;
  Color::FromHex(text, c);
  return c;
}

// Later shapes cover earlier ones, so the order runs from back to front: frame, sky, hills, shell,
// tank.
void Build(ShapeBuilder& b, Mesh& m) {
  const Rect square{8, 8, 240, 240};
  b.RoundedRect(square, 52, Hex("#24344f"), m);
  b.RoundedRect({14, 14, 228, 228}, 46, Hex("#f2a65a"), m);
  b.RoundedRect({14, 14, 228, 150}, 46, Hex("#5b9be0"), m);
  b.GradientRect({14, 60, 228, 96}, Hex("#5b9be0"), Hex("#f2a65a"), m);
  // Hills: a far one and the near one the tank stands on.
  std::array<Vector2, 6> far{
      {{14, 170}, {70, 132}, {130, 150}, {190, 120}, {242, 150}, {242, 200}}};
  // The ridge ends at the bottom right, (242, 200); a seventh point at (14, 200) closes the shape
  // along the bottom. The near hill hides that flat edge.
  std::array<Vector2, 7> farClosed{};
  std::copy(far.begin(), far.end(), farClosed.begin());
  farClosed[6] = {14, 200};
  b.Polygon(farClosed, Hex("#6c8f4e"), m);
  b.RoundedRect({14, 176, 228, 66}, 46, Hex("#3f6b35"), m);
  // This square-cornered strip fills the top corners that the rounded rectangle leaves open; its
  // bottom corners stay round.
  b.GradientRect({14, 176, 228, 30}, Hex("#4e8040"), Hex("#3f6b35"), m);
  // The shell's arc and the shell.
  std::array<Vector2, 9> arc{};
  // t runs from 0 to 1: the arc starts at (116, 96), rises with the sine and ends near (216, 90),
  // close to the shell.
  for (int i = 0; i < 9; ++i) {
    float t = static_cast<float>(i) / 8.0f;
    arc[i] = {116 + 100 * t, 96 - 70 * std::sin(t * 2.6f) + 30 * t};
  }
  // Steps of two leave gaps, which makes a dotted trail of four dots.
  for (int i = 0; i < 8; i += 2)
    b.Ellipse(arc[i], {4.5f, 4.5f}, 0, Color(1, 0.96f, 0.84f, 0.9f), m);
  b.Ellipse({212, 82}, {11, 8}, 25, Hex("#fff4d6"), m);
  // Tank: tracks, hull, turret, barrel raised towards the arc.
  b.RoundedRect({44, 168, 124, 28}, 14, Hex("#1d2433"), m);
  for (int i = 0; i < 5; ++i)
    b.Ellipse({60.0f + 23.0f * static_cast<float>(i), 182}, {8, 8}, 0, Hex("#5d6a80"), m);
  std::array<Vector2, 5> hull{{{40, 170}, {52, 146}, {164, 146}, {176, 170}, {40, 170}}};
  // The fifth hull point repeats the first, so the polygon takes four.
  b.Polygon(std::span<const Vector2>(hull.data(), 4), Hex("#c9a44a"), m);
  std::array<Vector2, 2> barrel{{{112, 128}, {162, 96}}};
  b.Polyline(barrel, 12, Hex("#8a6d2a"), LineCap::Round, false, m);
  b.RoundedRect({78, 118, 62, 32}, 16, Hex("#b08f3c"), m);
  b.RoundedRect({86, 122, 30, 8}, 4, Color(1, 1, 1, 0.35f), m);
}
}  // namespace

Image IconArt::Paint(int size) {
  Image out;
  if (size <= 0) return out;
  std::vector<uint32_t> argb(static_cast<size_t>(size) * size, 0);
  ShapeBuilder b;
  // A size of 64 gives a scale of 0.25.
  b.scale = static_cast<float>(size) / kUnits;
  Mesh m;
  Build(b, m);
  PixelTarget target{argb.data(), size, size, size};
  SoftwareRasterizer::Draw(m, target, {0, 0, size, size});
  out.width = out.height = size;
  out.channels = 4;
  out.pixels.resize(argb.size() * 4);
  // Alpha sits in the top byte, so 0xFF24344F becomes the bytes 24 34 4F FF.
  for (size_t i = 0; i < argb.size(); ++i) {
    uint32_t p = argb[i];
    out.pixels[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
    out.pixels[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
    out.pixels[i * 4 + 2] = static_cast<uint8_t>(p);
    out.pixels[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
  }
  return out;
}

}  // namespace bv
