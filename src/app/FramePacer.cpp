/*
 * Paces a loop by keeping the next deadline and sleeping up to it.
 */
#include "app/FramePacer.h"

#include <thread>

namespace bv {

FramePacer::FramePacer(double hz)
    : period(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz))),
      next(Clock::now() + period) {}

void FramePacer::EndOfFrame(bool waitedForDisplay) {
  Clock::time_point now = Clock::now();
  if (waitedForDisplay) {
    next = now + period;
    return;
  }
  if (now < next) {
    std::this_thread::sleep_until(next);
    // Counts from the old deadline, not from now, so oversleeping doesn't add up.
    next += period;
  } else {
    next = now + period;
  }
}

}  // namespace bv
