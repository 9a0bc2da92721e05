/*
 * Replaces the global new and delete with counting versions, then draws shapes, clips and captures
 * through the SDL device and checks the pixels that come back. A typical test draws, calls Finish
 * and probes single pixels or sums red coverage, which for a solid red shape should equal its area
 * in pixels. Where one test needs several pictures, Again separates them so that coverage does not
 * add up. The last test turns the allocation counter on around one frame only. The replaced
 * operators hold for the whole test program, and a program may define each of them only once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "OffscreenFixture.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/Triangulator.h"

// Counts heap allocations while a test asks for it: a steady frame must make none.
long bv::test::AllocationCounter::count = 0;
// Off by default, so that setup and test framework allocations stay out of the count.
bool bv::test::AllocationCounter::on = false;

// GCC sees the inlined free() of memory from operator new and cannot tell that this new is
// malloc underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Reports failure as null, which lets the throwing forms raise bad_alloc and the nothrow forms
// pass the null on. Only allocations through operator new are counted: a C library that calls
// malloc directly goes unseen.
void* CountedAlloc(std::size_t n) noexcept {
  if (bv::test::AllocationCounter::on) ++bv::test::AllocationCounter::count;
  // malloc(0) may return null, which the throwing forms would take for exhausted memory, so a
  // request for zero bytes asks for one.
  return std::malloc(n ? n : 1);
}
}  // namespace

// Every plain form is replaced, so new and delete always pair through malloc and free (the
// sanitizers check that pairing).
void* operator new(std::size_t n) {
  if (void* p = CountedAlloc(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = CountedAlloc(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The size is ignored because free finds the block by its pointer alone.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace bv {
namespace {

using Shapes = OffscreenFixture;

// Coverage is compared with the exact area: the edge vectors (160, 20) and (40, 160) give (160 *
// 160 - 20 * 40) / 2 = 12400 pixels, with 2 percent allowed for edge blending. The probe at (87,
// 80) sits near the centroid. (150, 150) lies inside the bounding box but beyond the slanted edge,
// so filling the box would fail there.
TEST_F(Shapes, PolygonCoversItsInsideWithSoftEdges) {
  std::vector<Vector2> tri{{20, 20}, {180, 40}, {60, 180}};
  device->FillPolygon(tri, red);
  Finish();
  EXPECT_EQ(Red(87, 80), 255);
  EXPECT_EQ(Red(5, 5), 0);
  EXPECT_EQ(Red(190, 190), 0);
  EXPECT_EQ(Red(150, 150), 0);
  EXPECT_NEAR(RedCoverage(), std::fabs(Triangulator::SignedArea(tri)), 12400 * 0.02);
  // Anti-aliasing: the edges, about 500 pixels long, are drawn with blended pixels.
  EXPECT_GT(CountPartialRed(0, 0, kSize, kSize), 150);
}

// Each shape has a probe inside its notch, which would be painted if the polygon were filled as
// its convex hull. The area check catches missing or doubled triangles: the "u" is 160 * 160 less
// a notch of 80 * 120, so 16000 pixels.
TEST_F(Shapes, ConcavePolygonsCoverTheirArea) {
  struct Case {
    const char* name;
    std::vector<Vector2> points;
    Vector2 outsideInNotch;
  } cases[] = {
      {"l", {{20, 20}, {120, 20}, {120, 60}, {60, 60}, {60, 160}, {20, 160}}, {100, 120}},
      {"u",
       {{20, 20}, {60, 20}, {60, 140}, {140, 140}, {140, 20}, {180, 20}, {180, 180}, {20, 180}},
       {100, 80}},
      {"arrow", {{20, 20}, {180, 100}, {20, 180}, {80, 100}}, {40, 100}},
  };
  for (const Case& c : cases) {
    Again();
    device->FillPolygon(c.points, red);
    Finish();
    float area = std::fabs(Triangulator::SignedArea(c.points));
    EXPECT_NEAR(RedCoverage(), area, area * 0.02) << c.name;
    EXPECT_EQ(Red(static_cast<int>(c.outsideInNotch.x), static_cast<int>(c.outsideInNotch.y)), 0)
        << c.name;
  }
}

// The corner probes lie inside the rectangle but outside the arcs: the centre of pixel (22, 22) is
// about 39 from the arc centre (50, 50), more than the radius of 30.
TEST_F(Shapes, RoundedRectLeavesItsCornersClear) {
  device->FillRoundedRect({20, 20, 160, 100}, 30, red);
  Finish();
  EXPECT_EQ(Red(22, 22), 0);
  EXPECT_EQ(Red(177, 117), 0);
  EXPECT_EQ(Red(100, 21), 255);  // the straight edges reach the rectangle
  EXPECT_EQ(Red(21, 70), 255);
  EXPECT_EQ(Red(100, 70), 255);
  // Each corner square of 30 * 30 keeps only a quarter disc, so the four together lose (4 - pi) *
  // 900, about 773 of the 16000 pixels.
  float area = 160 * 100 - (4 - Mathf::PI) * 30 * 30;
  EXPECT_NEAR(RedCoverage(), area, area * 0.01);
}

// A radius of 500 has to act as 20, half of the height 40. That leaves a 60 by 40 middle and two
// half discs of radius 20, about 3657 pixels.
TEST_F(Shapes, RadiusIsClampedToHalfTheShortSide) {
  device->FillRoundedRect({20, 20, 100, 40}, 500, red);
  Finish();
  float area = 60 * 40 + Mathf::PI * 20 * 20;  // a stadium
  EXPECT_NEAR(RedCoverage(), area, area * 0.02);
}

// Summing one pixel column across the line measures its width, however the coverage is shared
// between rows. The line is centred on the boundary between rows 99 and 100, so a width of 1 half
// covers two rows and still sums to 1.
TEST_F(Shapes, LineCoversItsWidthAcross) {
  for (float width : {1.0f, 2.0f, 3.0f, 6.0f, 11.0f}) {
    Again();
    device->DrawLine({20, 100}, {180, 100}, width, red);
    Finish();
    EXPECT_NEAR(RedCoverage(100, 0, 101, kSize), width, 0.35) << "width " << width;
  }
}

// The length is about 178, so a width of 4 should cover about 712 pixels. The tolerance grows with
// the area, as a slanted line has blended pixels along its whole length.
TEST_F(Shapes, SlantedLineCoversLengthTimesWidth) {
  for (float width : {1.5f, 4.0f, 9.0f}) {
    Again();
    device->DrawLine({30, 40}, {170, 150}, width, red);
    Finish();
    float length = Vector2::Distance({30, 40}, {170, 150});
    EXPECT_NEAR(RedCoverage(), length * width, length * width * 0.04) << "width " << width;
  }
}

// Subtracting the butt stroke from the round one cancels the body and the join, which both share.
// What remains is two half discs of radius 10, together one disc of about 314 pixels.
TEST_F(Shapes, RoundCapsAddHalfDiscsAtBothEnds) {
  auto coverage = [&](LineCap cap) {
    Again();
    std::vector<Vector2> pts{{40, 60}, {100, 140}, {160, 60}};
    device->StrokePolyline(pts, 20, red, cap);
    Finish();
    return RedCoverage();
  };
  double butt = coverage(LineCap::Butt), round = coverage(LineCap::Round);
  EXPECT_NEAR(round - butt, Mathf::PI * 10 * 10, Mathf::PI * 100 * 0.1);
}

// The line runs through the centres of row 100 and covers a quarter of that row. The accepted
// range of 0.1 to 0.4 rules out both a vanished line and one widened to a full pixel.
TEST_F(Shapes, ThinLineStaysFaintButPresent) {
  device->DrawLine({20, 100.5f}, {180, 100.5f}, 0.25f, red);
  Finish();
  EXPECT_NEAR(RedCoverage(100, 0, 101, kSize), 0.25, 0.15);
}

// The sizes are radii, so the area is pi * 80 * 20. Turns of 0 and 90 degrees look the same in
// either direction; only the 45 degree case can tell clockwise from anticlockwise.
TEST_F(Shapes, EllipseRotationTurnsClockwise) {
  device->FillEllipse({100, 100}, {80, 20}, 0, red);
  Finish();
  EXPECT_NEAR(RedCoverage(), Mathf::PI * 80 * 20, Mathf::PI * 80 * 20 * 0.01);
  EXPECT_EQ(Red(170, 100), 255);
  EXPECT_EQ(Red(100, 170), 0);

  Again();
  device->FillEllipse({100, 100}, {80, 20}, 90, red);
  Finish();
  EXPECT_EQ(Red(170, 100), 0);
  EXPECT_EQ(Red(100, 170), 255);
  // At 45 degrees clockwise (y down) the long axis runs from top-left to bottom-right.
  Again();
  device->FillEllipse({100, 100}, {80, 20}, 45, red);
  Finish();
  EXPECT_EQ(Red(150, 150), 255);
  EXPECT_EQ(Red(150, 50), 0);
}

// Half opaque red over solid blue leaves about half of each channel, 128. The corner outside the
// circle must keep its full blue.
TEST_F(Shapes, TranslucentFillsBlend) {
  device->FillRect({0, 0, 200, 200}, {0, 0, 1, 1});
  device->FillCircle({100, 100}, 50, {1, 0, 0, 0.5f});
  Finish();
  EXPECT_NEAR(Red(100, 100), 128, 3);
  EXPECT_NEAR(Blue(100, 100), 128, 3);
  EXPECT_EQ(Blue(5, 5), 255);
}

// Colour is expected to follow the row centres: row 100 gives 100.5 / 200 * 255, about 128. Blue
// is 1 at both ends, so it must not dip in between.
TEST_F(Shapes, GradientRunsFromTopToBottom) {
  device->FillGradientRect({0, 0, 200, 200}, {0, 0, 1, 1}, {1, 1, 1, 1});
  Finish();
  EXPECT_LT(Red(100, 0), 8);
  EXPECT_GT(Red(100, 199), 247);
  EXPECT_NEAR(Red(100, 100), 128, 6);
  EXPECT_EQ(Blue(100, 100), 255);
}

// Covers collinear, single, missing and NaN points, a zero radius, a negative width and a zero
// line width. The coverage must be exactly zero, so not even a faint edge may remain, and the NaN
// must also be reported in the log.
TEST_F(Shapes, DegenerateShapesDrawNothing) {
  LogCapture log;
  std::vector<Vector2> line{{10, 10}, {50, 50}, {90, 90}};
  std::vector<Vector2> one{{10, 10}};
  std::vector<Vector2> bad{{10, 10}, {std::nanf(""), 50}, {90, 10}};
  device->FillPolygon(line, red);
  device->FillPolygon(one, red);
  device->FillPolygon({}, red);
  device->FillPolygon(bad, red);
  device->FillEllipse({50, 50}, {0, 10}, 0, red);
  device->FillRoundedRect({10, 10, -5, 20}, 3, red);
  device->StrokePolyline({}, 3, red);
  device->DrawLine({10, 10}, {50, 50}, 0, red);
  Finish();
  EXPECT_EQ(RedCoverage(), 0);
  EXPECT_TRUE(log.Has("NaN"));
}

using Clipping = OffscreenFixture;

// A nested clip is intersected with the one below it, and popping brings the outer one back. The
// inner rectangle alone would allow x 0..75, so the empty pixel at (40, 105) proves that the outer
// left edge at 50 still applies.
TEST_F(Clipping, ClipRectsNestAndPop) {
  device->PushClipRect({50, 50, 100, 100});
  device->FillRect({0, 0, 200, 50.5f + 10}, red);  // only y 50..60 survives
  device->PushClipRect({0, 0, 75, 200});
  device->FillRect({0, 100, 200, 10}, {0, 1, 0, 1});  // x 50..75 only
  device->PopClipRect();
  device->FillCircle({150, 150}, 30, {0, 0, 1, 1});  // clipped at 150
  device->PopClipRect();
  device->FillRect({0, 190, 10, 10}, red);  // unclipped again
  Finish();
  EXPECT_EQ(Red(100, 55), 255);
  EXPECT_EQ(Red(100, 45), 0);
  EXPECT_EQ(Red(40, 55), 0);
  EXPECT_EQ(Green(60, 105), 255);
  EXPECT_EQ(Green(80, 105), 0);
  EXPECT_EQ(Green(40, 105), 0);
  EXPECT_EQ(Blue(140, 140), 255);
  EXPECT_EQ(Blue(160, 140), 0);
  EXPECT_EQ(Red(5, 195), 255);
}

// The two clips do not overlap. An empty intersection must block every draw and not be mistaken
// for having no clip.
TEST_F(Clipping, EmptyIntersectionDrawsNothing) {
  LogCapture log;
  TextStyle style;
  device->PushClipRect({50, 50, 100, 100});
  device->PushClipRect({0, 0, 10, 10});
  device->FillRect({0, 0, 200, 200}, red);
  device->FillCircle({100, 100}, 80, red);
  device->DrawTextAt("clipped", {60, 60}, style);
  device->PopClipRect();
  device->PopClipRect();
  device->PopClipRect();  // one too many: a warning, not a crash
  Finish();
  EXPECT_EQ(RedCoverage(), 0);
  EXPECT_EQ(Green(70, 70), 0);
  EXPECT_TRUE(log.Has("PopClipRect without"));
}

// A clip left pushed is reported when the frame ends and must not leak into the next one, where
// (150, 150) would lie outside it.
TEST_F(Clipping, NextFrameStartsUnclipped) {
  LogCapture log;
  device->PushClipRect({0, 0, 10, 10});
  Finish();
  EXPECT_TRUE(log.Has("still pushed"));
  Again();
  device->FillRect({0, 0, 200, 200}, red);
  Finish();
  EXPECT_EQ(Red(150, 150), 255);
}

using Capture = OffscreenFixture;

// PNG is lossless, so the reloaded bytes must equal the captured ones exactly. Loading with 3
// channels gives both buffers the same layout.
TEST_F(Capture, SavePngWritesTheFramePixels) {
  device->FillGradientRect({0, 0, 200, 200}, {0.1f, 0.2f, 0.9f, 1}, {0.9f, 0.6f, 0.1f, 1});
  device->FillCircle({70, 90}, 40, {1, 1, 0, 0.7f});
  Finish();
  std::string path = (std::filesystem::temp_directory_path() / "bv_render_capture.png").string();
  ASSERT_TRUE(device->SavePng(path));
  Image back;
  ASSERT_TRUE(ImageFile::Load(path, back, 3));
  std::remove(path.c_str());
  ASSERT_EQ(back.width, frame.width);
  ASSERT_EQ(back.height, frame.height);
  EXPECT_EQ(back.pixels, frame.pixels);
}

TEST_F(Capture, ReadsRgbaAndFallsBackFromBadChannelCounts) {
  device->FillRect({0, 0, 200, 200}, {0, 1, 0, 1});
  device->EndFrame();
  // This test ends the frame itself, without Finish, so it must also mark it as closed.
  open = false;
  Image rgba, odd;
  LogCapture log;
  ASSERT_TRUE(device->ReadPixels(rgba, 4));
  EXPECT_EQ(rgba.channels, 4);
  EXPECT_EQ(rgba.At(10, 10)[1], 255);
  EXPECT_EQ(rgba.At(10, 10)[3], 255);
  // Seven channels is not supported: the read still succeeds, but with 3 channels and a warning.
  ASSERT_TRUE(device->ReadPixels(odd, 7));
  EXPECT_EQ(odd.channels, 3);
  EXPECT_TRUE(log.Has("3 or 4 channels"));
}

// Each of the three failures must log exactly one line. The first image is well formed, 2 * 2 * 3
// = 12 bytes, so only its path can make the save fail.
TEST(ImageFile, BadPathsWarnAndFail) {
  std::vector<std::string> lines;
  Log::Sink old =
      Log::SetSink([&](LogLevel, const std::string&, const std::string& t) { lines.push_back(t); });
  Image image{2, 2, 3, std::vector<uint8_t>(12, 7)};
  EXPECT_FALSE(ImageFile::SavePng(image, "/nonexistent-dir/x.png"));
  Image empty;
  EXPECT_FALSE(ImageFile::SavePng(empty, "/tmp/never.png"));
  Image out;
  EXPECT_FALSE(ImageFile::Load("/nonexistent-dir/missing.png", out));
  // The sink writes to a local vector by reference, so the old one has to be back before the test
  // returns.
  Log::SetSink(old);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("missing.png"), std::string::npos);
}

using Frames = OffscreenFixture;

// Mixes shapes, clipping, a rotated texture and tagged text, so that one count covers all these
// drawing paths.
TEST_F(Frames, SteadyFrameAllocatesNothing) {
  auto texture = device->CreateTexture(8, 8);
  ASSERT_NE(texture, nullptr);
  std::vector<Vector2> concave{{10, 10}, {60, 10}, {60, 30}, {30, 30}, {30, 60}, {10, 60}};
  std::vector<Vector2> path{{10, 150}, {60, 120}, {110, 160}, {190, 130}};
  TextStyle style;
  style.outlineWidth = 1;
  style.shadowColour = {0, 0, 0, 0.5f};
  auto frameOnce = [&] {
    Again();
    device->FillGradientRect({0, 0, 200, 200}, {0, 0, 1, 1}, {0, 1, 1, 1});
    device->FillPolygon(concave, red);
    device->FillCircle({100, 100}, 30, red);
    device->FillRoundedRect({120, 20, 60, 30}, 8, red);
    device->StrokePolyline(path, 4, red, LineCap::Round);
    device->PushClipRect({0, 0, 150, 150});
    TextureDraw draw;
    draw.dest = {100, 100, 40, 40};
    draw.rotation = 20;
    device->DrawTexture(*texture, draw);
    device->DrawTextAt("Score <size=30>120</size>", {10, 80}, style);
    device->MeasureText("Score <size=30>120</size>", 24);
    device->PopClipRect();
    device->EndFrame();
    open = false;
  };
  // Two uncounted frames come first, so that buffers can grow and caches fill before the third is
  // measured.
  frameOnce();
  frameOnce();
  test::AllocationCounter::count = 0;
  test::AllocationCounter::on = true;
  frameOnce();
  // Counting stops before the check, since the test framework may allocate for its own use.
  test::AllocationCounter::on = false;
  EXPECT_EQ(test::AllocationCounter::count, 0);
}

}  // namespace
}  // namespace bv
