#pragma once
#include <cstdint>

namespace bv {

// Frame and game clocks. Game time is scaled by timeScale (0 pauses physics, game-time
// waits, scheduled calls and tweens); real time is not.
class Time {
 public:
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(realTime_); }
  static float realtimeSinceStartup() { return static_cast<float>(realTime_); }
  static double realTimeAsDouble() { return realTime_; }
  static float fixedTime() { return static_cast<float>(fixedTime_); }
  static uint64_t frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) {
    timeScale_ = s < 0 ? 0 : s;
    ++timeScaleWrites_;
  }
  // Counts SetTimeScale calls, so whoever holds the time still can tell that someone else
  // set it meanwhile, even to the same value.
  static uint64_t timeScaleWrites() { return timeScaleWrites_; }
  static bool inFixedTimeStep() { return inFixedStep_; }

  // Back to the start-of-process state (tests, scene-independent restarts).
  static void Reset();

 private:
  friend class Engine;
  static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline double time_ = 0, realTime_ = 0, fixedTime_ = 0;
  static inline uint64_t frameCount_ = 0;
  static inline float timeScale_ = 1;
  static inline bool inFixedStep_ = false;
  static inline uint64_t timeScaleWrites_ = 0;
};

}  // namespace bv
