#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/SdlRenderDevice.h"

namespace bv {

// Collects log lines while alive instead of printing them.
class LogCapture {
 public:
  LogCapture() {
    previous = Log::SetSink(
        [this](LogLevel, const std::string&, const std::string& text) { lines.push_back(text); });
  }
  ~LogCapture() { Log::SetSink(previous); }
  bool Has(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  Log::Sink previous;
};

// An off-screen software device on a black background, with helpers that read the frame.
class OffscreenFixture : public ::testing::Test {
 protected:
  static constexpr int kSize = 200;

  void SetUp() override {
    SdlRenderOptions o;
    o.offscreen = true;
    o.width = kSize;
    o.height = kSize;
    device = SdlRenderDevice::Create(o);
    ASSERT_NE(device, nullptr);
    Again();
  }

  // Starts a new black frame, ending the open one if any.
  void Again() {
    if (open) device->EndFrame();
    device->BeginFrame({0, 0, 0, 1});
    open = true;
  }

  // Ends the frame and reads it back as RGB.
  const Image& Finish() {
    device->EndFrame();
    open = false;
    EXPECT_TRUE(device->ReadPixels(frame, 3));
    return frame;
  }

  int Red(int x, int y) const { return frame.At(x, y)[0]; }
  int Green(int x, int y) const { return frame.At(x, y)[1]; }
  int Blue(int x, int y) const { return frame.At(x, y)[2]; }

  // Sum of the red channel over a rectangle, in whole pixels of full red.
  double RedCoverage(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += Red(x, y) / 255.0;
    return sum;
  }
  double RedCoverage() const { return RedCoverage(0, 0, frame.width, frame.height); }

  int CountPartialRed(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Red(x, y) > 20 && Red(x, y) < 235;
    return n;
  }

  std::unique_ptr<SdlRenderDevice> device;
  bool open = false;
  Image frame;
  const Color red{1, 0, 0, 1};
};

}  // namespace bv
