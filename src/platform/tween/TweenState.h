#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenTrack.h"

namespace bv {

// A tween's slot and generation; a handle whose generation no longer matches is dead.
struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: the empty handle
  bool operator==(const TweenId&) const = default;
};

// One tween as the system keeps it. Slots are reused, so everything is reset on reuse.
struct TweenState {
  uint32_t generation = 1;
  bool alive = false;
  std::unique_ptr<TweenTrack> track;  // none for a delayed call
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // < 0: forever
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  bool paused = false;
  ObjectId target;  // the tween dies with it
  ObjectId link;    // and with its owner
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;

  // Progress.
  bool started = false;  // the delay is over and the start value was read
  double delayElapsed = 0;
  double elapsed = 0;  // within the current loop
  int completedLoops = 0;
  uint64_t createdFrame = 0;
};

}  // namespace bv
