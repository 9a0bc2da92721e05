/*
 * Opens a real window through the SDL device and checks reading back a presented frame and pumping
 * events. The event tests push synthetic SDL events, let PumpEvents drain the queue, and compare
 * its summary with what a listener saw. They pump once beforehand, because opening a window queues
 * events of its own.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "OffscreenFixture.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/SdlWindow.h"

namespace bv {
namespace {

// Runs under SDL's offscreen video driver (set by ctest); skipped where no window can open.
class WindowedDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    LogCapture quiet;
    SdlRenderOptions o;
    o.width = 320;
    o.height = 180;
    o.vsync = false;
    device = SdlRenderDevice::Create(o);
    // Skipping inside SetUp also keeps the test body from running with a null device.
    if (!device) GTEST_SKIP() << "no video driver for a window here";
  }
  std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(WindowedDevice, LastFrameStaysReadableAfterPresent) {
  EXPECT_FALSE(device->IsOffscreen());
  EXPECT_EQ(device->Size(), Vector2(320, 180));
  device->BeginFrame({0, 0, 1, 1});
  device->FillCircle({160, 90}, 40, {1, 0, 0, 1});
  device->EndFrame();
  Image image;
  ASSERT_TRUE(device->ReadPixels(image, 3));
  // The image is measured in device pixels, so a high density display makes it larger than 320 by
  // 180.
  float scale = device->PixelScale();
  ASSERT_EQ(image.width, static_cast<int>(320 * scale));
  EXPECT_GT(image.At(image.width / 2, image.height / 2)[0], 240);
  EXPECT_GT(image.At(2, 2)[2], 240);
}

TEST_F(WindowedDevice, PumpSumsWindowEventsAndForwardsEverything) {
  std::vector<Uint32> seen;
  SdlWindow* window = device->Window();
  ASSERT_NE(window, nullptr);
  device->PumpEvents();  // whatever the window opening queued
  int id = window->AddListener([&](const SDL_Event& e) { seen.push_back(e.type); });

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  SDL_PushEvent(&key);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  // SDL window events name their window by ID, so the made-up event needs the real one.
  focus.window.windowID = SDL_GetWindowID(window->Handle());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  WindowEvents events = device->PumpEvents();
  EXPECT_TRUE(events.quitRequested);
  EXPECT_TRUE(events.focusLost);
  EXPECT_FALSE(window->HasFocus());
  EXPECT_FALSE(events.minimised);
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_WINDOWEVENT, SDL_QUIT}));

  // The summary covers one pump only; a quit must not be seen again in the next.
  EXPECT_FALSE(device->PumpEvents().quitRequested);  // reported once
  window->RemoveListener(id);
  SDL_PushEvent(&key);
  device->PumpEvents();
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(WindowedDevice, ListenerMayRemoveItselfWhileCalled) {
  SdlWindow* window = device->Window();
  device->PumpEvents();
  int calls = 0, id = 0;
  // id is captured by reference because it gets its value only after AddListener returns. The
  // second queued key must no longer reach the removed listener.
  id = window->AddListener([&](const SDL_Event&) {
    ++calls;
    window->RemoveListener(id);
  });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  SDL_PushEvent(&key);
  SDL_PushEvent(&key);
  device->PumpEvents();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace bv
