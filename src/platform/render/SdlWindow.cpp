/*
 * Opens one SDL window, drains the event queue for it and shares each raw event with registered
 * listeners. Create starts SDL's video before the window exists, and the destructor undoes this in
 * reverse. Pump sums up window events in its result and also updates the focus and minimised flags
 * that outlive the call. Listener ids start at 1, because 0 marks a slot removed during a pump and
 * awaiting the sweep.
 */
#include "platform/render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace bv {

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height,
                                             bool resizable, bool fullscreen) {
  if (width <= 0 || height <= 0) {
    BV_LOG(Warning, "render",
           "window size " << width << "x" << height << " is not usable; 1280x720");
    width = 1280;
    height = 720;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    BV_LOG(Warning, "render", "SDL video did not start: " << SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0) |
                 (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags);
  if (!w) {
    BV_LOG(Warning, "render",
           "cannot open a " << width << "x" << height << " window: " << SDL_GetError());
    // SDL counts subsystem starts, so this gives back the one taken above; no SdlWindow exists
    // whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Controllers are optional: without the subsystem the game simply sees none.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    BV_LOG(Info, "render", "no game controller support: " << SDL_GetError());
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<SdlWindow>(new SdlWindow(w, fullscreen));
}

SdlWindow::SdlWindow(SDL_Window* w, bool fs) : window(w), fullscreen(fs) {}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window);
  // The controller subsystem may have failed to start, so it is stopped only if running.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowEvents SdlWindow::Pump() {
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ++out.events;
    if (e.type == SDL_QUIT) out.quitRequested = true;
    // Only this window's events enter the summary; listeners below still get the others.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window)) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.quitRequested = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.focusLost = true;
          focused = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.focusGained = true;
          focused = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          out.minimised = true;
          minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          // SDL also sends this when a maximised window returns to normal size, so it counts as
          // restored only after a minimise.
          if (minimised) out.restored = true;
          minimised = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.sizeChanged = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          out.exposed = true;
          break;
        default:
          break;
      }
    }
    // Removal during the pump only clears the id, so the function being called stays alive;
    // listeners added meanwhile wait for the next event.
    pumping = true;
    for (size_t i = 0, n = listeners.size(); i < n; ++i) {
      if (listeners[i].first == 0) continue;
      // This copy owns the function, so a listener that adds another and makes the vector
      // reallocate does not destroy the one running.
      std::shared_ptr<Listener> keep = listeners[i].second;
      (*keep)(e);
    }
    pumping = false;
  }
  std::erase_if(listeners, [](const auto& l) { return l.first == 0; });
  return out;
}

bool SdlWindow::WaitForEvent(int milliseconds) {
  if (milliseconds <= 0) return false;
  // SDL sleeps on the display connection, unless a joystick is open: then its own wait
  // polls every millisecond, so look a few times a frame instead.
  if (SDL_NumJoysticks() <= 0) return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
  constexpr int kSlice = 4;
  // The queue is checked before the time, so an event arriving in the last sleep still counts. For
  // 10 ms the sleeps are 4, 4 and 2, with four checks.
  for (int waited = 0;; waited += kSlice) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    if (waited >= milliseconds) return false;
    SDL_Delay(static_cast<Uint32>(std::min(kSlice, milliseconds - waited)));
  }
}

int SdlWindow::AddListener(Listener listener) {
  if (!listener) return 0;
  int id = nextListener++;
  listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

// An unknown id changes nothing, and 0, which AddListener returns for an empty function, matches
// only slots already cleared.
void SdlWindow::RemoveListener(int id) {
  for (auto& l : listeners)
    if (l.first == id) l.first = 0;
  if (!pumping) std::erase_if(listeners, [](const auto& l) { return l.first == 0; });
}

Vector2 SdlWindow::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::SetFullscreen(bool on) {
  if (on == fullscreen) return;
  // Read before the switch, while the window still has its windowed size. A window created in full
  // screen leaves both at 0, and the resize below is then skipped.
  if (on) SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    BV_LOG(Warning, "render", "fullscreen switch failed: " << SDL_GetError());
    return;
  }
  // Some window managers keep the desktop's size after full screen; ask for ours back.
  if (!on && windowedWidth > 0 && windowedHeight > 0)
    SDL_SetWindowSize(window, windowedWidth, windowedHeight);
  fullscreen = on;
}

void SdlWindow::SetIcon(const Image& icon) {
  if (icon.width <= 0 || icon.height <= 0 || (icon.channels != 3 && icon.channels != 4) ||
      icon.pixels.size() < static_cast<size_t>(icon.width) * icon.height * icon.channels)
    return;
  // The surface borrows the icon's pixels rather than copying them, with rows packed: 32 RGBA
  // pixels make a pitch of 128 bytes.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(icon.pixels.data()), icon.width, icon.height, icon.channels * 8,
      icon.width * icon.channels,
      icon.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  if (!s) {
    BV_LOG(Warning, "render", "window icon: " << SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, s);
  // SDL keeps its own copy of the icon, so the surface can go at once.
  SDL_FreeSurface(s);
}

}  // namespace bv
