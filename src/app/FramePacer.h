#pragma once
#include <chrono>

namespace bv {

// Holds a window loop to the display's rate: after a frame that the display already waited
// for (a presented frame with vsync) it does nothing, otherwise it sleeps until the next
// tick of a steady 60 Hz clock, so a loop that drew nothing, or drew without vsync, never
// spins. A loop that fell behind starts counting afresh instead of racing to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(double hz = 60.0);
  // Call once per loop, after the frame; waitedForDisplay: the present blocked on vsync.
  void EndOfFrame(bool waitedForDisplay);
  Clock::duration Period() const { return period; }

 private:
  Clock::duration period;
  Clock::time_point next;
};

}  // namespace bv
