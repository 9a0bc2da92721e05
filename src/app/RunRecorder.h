#pragma once
#include "app/RunRecord.h"
#include "platform/engine/EngineSystem.h"

namespace bv {

// --record: takes every input event as its frame applies it, each frame's length and each
// frame's state hash.
class RunRecorder final : public EngineSystem {
 public:
  explicit RunRecorder(RunRecord start);
  ~RunRecorder() override;
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // Before each frame, with the time it will step.
  void BeginFrame(float dt);
  int Order() const override { return 2000; }
  void EndOfFrame() override;
  // Completes the record with the closing line and writes it.
  bool Finish(const std::string& path, const std::string& outcome, std::string& error);

 private:
  RunRecord record;
};

}  // namespace bv
