#pragma once
#include <chrono>
#include <functional>

namespace bv {

// Holds a window loop to the display's rate: after a frame that the display already waited
// for (a presented frame with vsync) it does nothing, otherwise it sleeps until the next
// tick of a steady 60 Hz clock, so a loop that drew nothing, or drew without vsync, never
// spins. A loop that fell behind starts counting afresh instead of racing to catch up.
//
// Once a run of frames in a row was still (nothing new shown, no event, nothing under way)
// the ticks slow down, so a menu left alone costs next to nothing; the first event wakes the
// loop at once and the next busy frame brings the full rate back.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Waits up to that many milliseconds for an event; true as soon as one is there.
  using EventWait = std::function<bool(int milliseconds)>;
  using Sleep = std::function<void(Clock::time_point until)>;

  static constexpr double kIdleHz = 20;
  static constexpr int kStillFramesBeforeIdle = 30;

  explicit FramePacer(double hz = 60.0, double idleHz = kIdleHz,
                      int stillFramesBeforeIdle = kStillFramesBeforeIdle);
  // Without one, an idle loop sleeps through its whole tick.
  void SetEventWait(EventWait wait) { eventWait = std::move(wait); }
  // How the pacer sleeps (tests count the sleeps instead).
  void SetSleep(Sleep s) { sleep = std::move(s); }
  // Call once per loop, after the frame. waitedForDisplay: the present blocked on vsync.
  // busy: the frame showed something new or something is under way (an event, a tween).
  void EndOfFrame(bool waitedForDisplay, bool busy = true);
  // The ticks are slowed down.
  bool Idle() const { return still >= stillBeforeIdle; }
  Clock::duration Period() const { return Idle() ? idlePeriod : period; }

 private:
  Clock::duration period, idlePeriod;
  int stillBeforeIdle;
  int still = 0;
  Clock::time_point last;
  EventWait eventWait;
  Sleep sleep;
};

}  // namespace bv
