#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/WindowEvents.h"

struct SDL_Window;
union SDL_Event;

namespace bv {

// The desktop window: created resizable and high-DPI aware, pumps SDL's event queue, keeps
// the window events for the app and hands every raw event to the listeners (the input layer).
class SdlWindow {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  // Null, with a warning, when the video system or the window cannot start.
  static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height,
                                           bool resizable, bool fullscreen);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Drains SDL's queue; listeners see each event in order, window events are also summed up.
  WindowEvents Pump();
  // Sleeps until an event is queued or the time is up; the event stays for Pump. True when
  // one came.
  bool WaitForEvent(int milliseconds);
  // Returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);

  // Window size in screen coordinates: the logical pixels the game draws in.
  Vector2 Size() const;
  // Leaving full screen gives the window back the size it had before.
  void SetFullscreen(bool on);
  // The picture the desktop shows for the window (RGBA or RGB).
  void SetIcon(const Image& icon);
  bool IsFullscreen() const { return fullscreen; }
  bool HasFocus() const { return focused; }
  bool IsMinimised() const { return minimised; }
  SDL_Window* Handle() const { return window; }

 private:
  explicit SdlWindow(SDL_Window* w, bool fullscreen);

  SDL_Window* window;
  std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners;
  int nextListener = 1;
  bool fullscreen;
  int windowedWidth = 0, windowedHeight = 0;
  bool focused = true;
  bool minimised = false;
  bool pumping = false;
};

}  // namespace bv
