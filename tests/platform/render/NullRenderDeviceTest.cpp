/*
 * Checks that NullRenderDevice can stand in for a real device though it draws nothing: it counts
 * the calls of a frame, keeps texture sizes, refuses what it can't do, and measures text exactly
 * as SdlRenderDevice does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SdlRenderDevice.h"

namespace bv {
namespace {

TEST(NullRenderDevice, CountsTheFrameAndReadsNothing) {
  NullRenderDevice device({640, 360});
  EXPECT_EQ(device.Size(), Vector2(640, 360));
  std::vector<Vector2> tri{{0, 0}, {10, 0}, {0, 10}};
  device.BeginFrame({});
  device.FillPolygon(tri, {});
  device.FillCircle({1, 1}, 3, {});
  device.DrawLine({0, 0}, {5, 5}, 2, {});
  auto t = device.CreateTexture(3, 2);
  device.DrawTexture(*t, {});
  device.DrawTextAt("hi", {0, 0}, {});
  // The polygon, the circle and the line share one counter; textures and texts have their own.
  EXPECT_EQ(device.FrameCounts().shapes, 3);
  EXPECT_EQ(device.FrameCounts().textures, 1);
  EXPECT_EQ(device.FrameCounts().texts, 1);
  device.EndFrame();
  // A new frame starts counting from zero.
  device.BeginFrame({});
  EXPECT_EQ(device.FrameCounts().shapes, 0);

  // The calls below are meant to fail, so their messages are dropped until the old sink returns.
  Log::Sink old = Log::SetSink([](LogLevel, const std::string&, const std::string&) {});
  Image image;
  EXPECT_FALSE(device.ReadPixels(image));
  EXPECT_FALSE(device.SavePng("/tmp/bv_null_never.png"));
  // No clip was pushed; the device has to put up with the extra pop.
  device.PopClipRect();
  Log::SetSink(old);
}

TEST(NullRenderDevice, TexturesKeepTheirSizeAndCheckUpdates) {
  NullRenderDevice device;
  Log::Sink old = Log::SetSink([](LogLevel, const std::string&, const std::string&) {});
  auto t = device.CreateTexture(5, 7);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Width(), 5);
  EXPECT_EQ(t->Height(), 7);
  // Four bytes per pixel: 5 * 7 * 4 = 140.
  std::vector<uint8_t> px(5 * 7 * 4);
  EXPECT_TRUE(t->Update(0, 0, 5, 7, px.data()));
  // Column 1 plus a width of 5 reaches 6, past the texture's 5, so the update is refused.
  EXPECT_FALSE(t->Update(1, 0, 5, 7, px.data()));
  EXPECT_EQ(device.CreateTexture(0, 1), nullptr);
  EXPECT_EQ(device.LoadTexture("/nonexistent-dir/a.png"), nullptr);
  Log::SetSink(old);
}

TEST(NullRenderDevice, MeasuresTextLikeTheRealDevice) {
  SdlRenderOptions o;
  o.offscreen = true;
  o.width = 64;
  o.height = 64;
  auto real = SdlRenderDevice::Create(o);
  ASSERT_NE(real, nullptr);
  NullRenderDevice null;
  // Plain text, a size tag with a line break, and a line long enough to matter when 100 is passed.
  // Exact equality keeps layouts the same on either device.
  const char* texts[] = {"Level 1-1", "x<size=50>y</size>\nz", "a much longer line of text"};
  for (const char* text : texts) {
    EXPECT_EQ(null.MeasureText(text, 24), real->MeasureText(text, 24)) << text;
    EXPECT_EQ(null.MeasureText(text, 24, true, 100), real->MeasureText(text, 24, true, 100));
  }
}

}  // namespace
}  // namespace bv
