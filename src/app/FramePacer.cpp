/*
 * Ends each frame by waiting for the display, an event or the clock, with last as the point from
 * which the next tick is measured.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace bv {

namespace {
FramePacer::Clock::duration PeriodOf(double hz) {
  return std::chrono::duration_cast<FramePacer::Clock::duration>(
      std::chrono::duration<double>(1.0 / hz));
}
}  // namespace

FramePacer::FramePacer(double hz, double idleHz, int stillFramesBeforeIdle)
    : period(PeriodOf(hz)),
      idlePeriod(PeriodOf(idleHz)),
      stillBeforeIdle(stillFramesBeforeIdle),
      last(Clock::now()),
      sleep([](Clock::time_point until) { std::this_thread::sleep_until(until); }) {}

void FramePacer::EndOfFrame(bool waitedForDisplay, bool busy) {
  // Capping the count at the idle threshold keeps it from overflowing however long the window is
  // left alone.
  still = busy ? 0 : std::min(still + 1, stillBeforeIdle);
  Clock::time_point now = Clock::now();
  if (waitedForDisplay) {
    last = now;
    return;
  }
  Clock::time_point next = last + Period();
  if (now >= next) {
    last = now;
    return;
  }
  if (Idle() && eventWait) {
    // Whole milliseconds for the event wait, the rest slept precisely.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
    if (eventWait(static_cast<int>(ms))) {
      last = Clock::now();
      return;
    }
  }
  sleep(next);
  // Uses the planned time, not the actual wake-up, so small oversleeps do not add up.
  last = next;
}

}  // namespace bv
