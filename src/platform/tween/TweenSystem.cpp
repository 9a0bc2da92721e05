#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace bv {

namespace {

// Frame times summed in floats fall a hair short of round durations (50 x 0.02 < 1).
constexpr double kTimeEpsilon = 1e-6;

bool ObjectGone(ObjectId id) {
  if (id == ObjectId{}) return false;
  Object* o = Object::Resolve(id);
  if (!o || o->IsDestroying()) return true;
  // Destroying a scene object marks the object, not each of its components.
  auto* c = dynamic_cast<Component*>(o);
  return c && c->gameObject() && c->gameObject()->IsDestroying();
}

}  // namespace

TweenSystem& TweenSystem::Get() {
  static TweenSystem system;
  return system;
}

TweenSystem::TweenSystem() { Engine::AddSystem(this); }

TweenSystem::~TweenSystem() { Engine::RemoveSystem(this); }

TweenId TweenSystem::Add(std::unique_ptr<TweenTrack> track, float duration, ObjectId target) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<TweenState>());
  }
  TweenState& s = *slots_[index];
  s.alive = true;
  s.track = std::move(track);
  s.duration = std::max(0.0f, duration);
  s.target = target;
  s.createdFrame = Time::frameCount();
  order_.push_back(index);
  return {index, s.generation};
}

TweenState* TweenSystem::Find(TweenId id) {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  TweenState& s = *slots_[id.index];
  if (!s.alive || s.generation != id.generation) return nullptr;
  if (Gone(s)) {
    MarkDead(s);
    return nullptr;
  }
  return &s;
}

void TweenSystem::Kill(TweenId id, bool complete) {
  TweenState* s = Find(id);
  if (!s) return;
  if (!complete) {
    MarkDead(*s);
    return;
  }
  if (!s->started) Begin(*s);
  Finish(*s);
}

int TweenSystem::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  const ObjectId id = target->GetObjectId();
  const auto* object = dynamic_cast<const GameObject*>(target);
  int killed = 0;
  // Completing runs callbacks that may add tweens; those are not this call's business.
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = order_[i];
    TweenState& s = *slots_[index];
    if (!s.alive) continue;
    bool match = s.target == id;
    if (!match && object) {
      // A scene object stands for the tweens of its transform and components.
      auto* c = dynamic_cast<Component*>(Object::Resolve(s.target));
      match = c && c->gameObject() == object;
    }
    if (!match) continue;
    ++killed;
    Kill({index, s.generation}, complete);
  }
  return killed;
}

void TweenSystem::KillAll(bool complete) {
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = order_[i];
    Kill({index, slots_[index]->generation}, complete);
  }
}

int TweenSystem::ActiveCount() const {
  int n = 0;
  for (uint32_t index : order_)
    if (slots_[index]->alive && !Gone(*slots_[index])) ++n;
  return n;
}

void TweenSystem::AfterUpdate(float dt, float unscaledDt) {
  // Tweens added by callbacks land past n and wait for the next frame anyway.
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenState& s = *slots_[order_[i]];
    if (!s.alive || s.paused || Time::frameCount() <= s.createdFrame) continue;
    if (Gone(s)) {
      MarkDead(s);
      continue;
    }
    Advance(s, s.realTime ? unscaledDt : dt);
  }
  Sweep();
}

void TweenSystem::Reset() {
  for (uint32_t index : order_) MarkDead(*slots_[index]);
  Sweep();
}

void TweenSystem::Advance(TweenState& s, double dt) {
  // A paused game clock leaves the target alone rather than rewriting the same value.
  if (dt <= 0) return;
  const uint32_t generation = s.generation;
  auto live = [&] { return s.alive && s.generation == generation && !Gone(s); };
  if (!s.started) {
    s.delayElapsed += dt;
    if (s.delayElapsed < s.delay - kTimeEpsilon) return;
    dt = std::max(0.0, s.delayElapsed - s.delay);
    Begin(s);
  }
  s.elapsed += dt;
  // A long frame may cross several loop ends; each one reports its step.
  while (s.duration <= 0 || s.elapsed >= s.duration - kTimeEpsilon) {
    s.elapsed = s.duration <= 0 ? 0 : std::max(0.0, s.elapsed - s.duration);
    ++s.completedLoops;
    if (s.loops >= 0 && s.completedLoops >= s.loops) {
      Finish(s);
      return;
    }
    ApplyAt(s, s.completedLoops - 1, 1);
    Run(s, &TweenState::onStepComplete);
    if (!live()) return;
    if (s.duration <= 0) break;  // an endless zero-length tween: one loop per update
  }
  ApplyAt(s, s.completedLoops, s.duration <= 0 ? 0 : s.elapsed / s.duration);
  Run(s, &TweenState::onUpdate);
}

void TweenSystem::Finish(TweenState& s) {
  // An endless tween completed by hand stops at the end of the loop it is in.
  ApplyAt(s, s.loops < 0 ? s.completedLoops : s.loops - 1, 1);
  // Dead before its callbacks, so killing it from them does nothing.
  MarkDead(s);
  Run(s, &TweenState::onUpdate);
  if (!Gone(s)) Run(s, &TweenState::onStepComplete);
  if (!Gone(s)) Run(s, &TweenState::onComplete);
}

void TweenSystem::ApplyAt(TweenState& s, int loop, double fraction) {
  if (!s.track) return;
  // Yoyo plays the odd loops backwards in time, so the curve is mirrored, not repeated.
  const bool backwards = s.loopType == LoopType::Yoyo && loop % 2 == 1;
  const float t = static_cast<float>(backwards ? 1.0 - fraction : fraction);
  s.track->Apply(Easing::Evaluate(s.ease, t));
}

void TweenSystem::Begin(TweenState& s) {
  s.started = true;
  if (s.track) s.track->Begin();
}

void TweenSystem::Run(TweenState& s, std::function<void()> TweenState::*callback) {
  if (!(s.*callback)) return;
  // Moved out while it runs, so the callback may replace itself or kill its tween safely.
  std::function<void()> f = std::move(s.*callback);
  s.*callback = nullptr;
  ++callbackDepth_;
  f();
  --callbackDepth_;
  if (!(s.*callback)) s.*callback = std::move(f);
}

void TweenSystem::MarkDead(TweenState& s) {
  s.alive = false;
  if (++s.generation == 0) s.generation = 1;
}

bool TweenSystem::Gone(const TweenState& s) { return ObjectGone(s.target) || ObjectGone(s.link); }

void TweenSystem::Sweep() {
  if (callbackDepth_ > 0) return;
  size_t w = 0;
  std::vector<uint32_t> freed;
  for (uint32_t index : order_) {
    if (slots_[index]->alive) {
      order_[w++] = index;
    } else {
      freed.push_back(index);
    }
  }
  order_.resize(w);
  for (uint32_t index : freed) {
    TweenState& s = *slots_[index];
    const uint32_t generation = s.generation;
    s = TweenState{};  // drops the callbacks and whatever they captured
    s.generation = generation;
    free_.push_back(index);
  }
}

}  // namespace bv
