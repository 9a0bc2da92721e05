#include "app/RunRecorder.h"

#include "app/StateHash.h"
#include "platform/input/Input.h"

namespace bv {

RunRecorder::RunRecorder(RunRecord start) : record(std::move(start)) {
  Input::SetObserver([this](const InputEvent& e) {
    // An event applied before the first frame began belongs to frame 0.
    const uint64_t frame = record.frameTimes.empty() ? 0 : record.frameTimes.size() - 1;
    record.events.push_back({frame, e});
  });
}

RunRecorder::~RunRecorder() { Input::SetObserver({}); }

void RunRecorder::BeginFrame(float dt) { record.frameTimes.push_back(dt); }

void RunRecorder::EndOfFrame() {
  if (record.hashes.size() < record.frameTimes.size())
    record.hashes.push_back(StateHash::Compute());
}

bool RunRecorder::Finish(const std::string& path, const std::string& outcome, std::string& error) {
  Input::SetObserver({});
  record.outcome = outcome;
  // A frame cut short (a quit) has its length but no hash; it did not play out.
  record.frameTimes.resize(record.hashes.size());
  return record.Save(path, error);
}

}  // namespace bv
