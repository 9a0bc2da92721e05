#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/tween/TweenState.h"

namespace bv {

class Object;

// Owns and advances every tween after Update, on game time or, where asked, on real time.
// Tweens made during a frame (in a tween's own callback too) first advance in the next one.
// Killing only marks a tween; slots are recycled after the update, never inside a callback.
class TweenSystem final : public EngineSystem {
 public:
  // Joins the frame loop at first use.
  static TweenSystem& Get();

  TweenId Add(std::unique_ptr<TweenTrack> track, float duration, ObjectId target);
  // The live tween, or null once it finished or was killed.
  TweenState* Find(TweenId id);
  void Kill(TweenId id, bool complete);
  int KillTweensOf(const Object* target, bool complete);
  void KillAll(bool complete);
  int ActiveCount() const;

  void AfterUpdate(float dt, float unscaledDt) override;
  void Reset() override;

 private:
  TweenSystem();
  ~TweenSystem() override;

  void Advance(TweenState& s, double dt);
  void Finish(TweenState& s);
  void ApplyAt(TweenState& s, int loop, double fraction);
  void Begin(TweenState& s);
  void Run(TweenState& s, std::function<void()> TweenState::*callback);
  static void MarkDead(TweenState& s);
  static bool Gone(const TweenState& s);
  void Sweep();

  std::vector<std::unique_ptr<TweenState>> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> order_;  // live slots in creation order: later tweens write last
  int callbackDepth_ = 0;
};

}  // namespace bv
