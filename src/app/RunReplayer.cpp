/*
 * Plays a record back by frame number: Input injects that frame's events and EndOfFrame compares
 * hashes, then advances the counter.
 */
#include "app/RunReplayer.h"

#include "app/StateHash.h"
#include "platform/input/Input.h"

namespace bv {

RunReplayer::RunReplayer(RunRecord r) : record(std::move(r)) {}

float RunReplayer::FrameTime(int f) const {
  return f >= 0 && f < FrameCount() ? record.frameTimes[static_cast<size_t>(f)] : 1.0f / 60.0f;
}

void RunReplayer::Input() {
  // Relies on events being stored in frame order; one with an earlier number would block the rest.
  while (nextEvent < record.events.size() &&
         record.events[nextEvent].frame == static_cast<uint64_t>(frame)) {
    Input::Inject(record.events[nextEvent].event);
    ++nextEvent;
  }
}

void RunReplayer::EndOfFrame() {
  if (frame < FrameCount()) {
    ++compared;
    if (diverged < 0 && StateHash::Compute() != record.hashes[static_cast<size_t>(frame)])
      diverged = frame;
  }
  ++frame;
}

}  // namespace bv
