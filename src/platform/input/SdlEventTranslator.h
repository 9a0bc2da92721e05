#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/InputEvent.h"

union SDL_Event;

namespace bv {

// SDL events to input events: touch fingers get small ids from 1 upwards that stay put while
// the finger is down, positions turn into screen pixels from the bottom-left corner, and the
// mouse events SDL makes up from touches (and the reverse) are dropped so nothing counts twice.
// Game controllers are opened as SDL reports them plugged in and closed when pulled out.
class SdlEventTranslator {
 public:
  using Sink = std::function<void(InputEvent)>;

  void Translate(const SDL_Event& event, const Sink& sink);
  // The window size in SDL's mouse coordinates; zero means the same as the screen size.
  void SetWindowSize(Vector2 size) { windowSize = size; }
  // Forgets fingers and closes the controllers it opened (SDL closes them itself when its
  // controller subsystem stops first).
  void Clear();

 private:
  struct FingerSlot {
    int64_t touchId = 0, fingerId = 0;
    int id = 0;
  };
  int AllocateId(int64_t touchId, int64_t fingerId);
  int FindId(int64_t touchId, int64_t fingerId) const;
  void FreeId(int id);
  Vector2 MousePosition(int x, int y) const;
  static Vector2 FingerPosition(float x, float y);

  void Controller(const SDL_Event& event, const Sink& sink);

  std::vector<FingerSlot> slots;
  // Open controllers by SDL's instance id (SDL_GameController* kept opaque).
  std::vector<std::pair<int32_t, void*>> controllers;
  Vector2 windowSize;
};

}  // namespace bv
