#pragma once
#include <cstdint>

#include "app/RunRecord.h"
#include "platform/engine/EngineSystem.h"

namespace bv {

// --replay: feeds a record's input events to the frames that applied them, steps each frame
// by its recorded length and compares each frame's state hash with the recorded one.
class RunReplayer final : public EngineSystem {
 public:
  explicit RunReplayer(RunRecord record);

  // Before the input system, so the events reach the same frame's input pass.
  int Order() const override { return -2000; }
  void Input() override;
  void EndOfFrame() override;

  int FrameCount() const { return static_cast<int>(record.frameTimes.size()); }
  // The recorded length of a frame; 1/60 s past the end.
  float FrameTime(int frame) const;
  const RunRecord& Record() const { return record; }
  // The first frame whose state differs from the record's; -1 while none has.
  int64_t DivergedAt() const { return diverged; }
  int FramesCompared() const { return compared; }

 private:
  RunRecord record;
  size_t nextEvent = 0;
  int frame = 0;
  int compared = 0;
  int64_t diverged = -1;
};

}  // namespace bv
