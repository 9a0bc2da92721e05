/*
 * Creates tweens and changes them through small handles. A Tween carries only an id, while
 * TweenSystem holds the state, so handles can be copied freely and may outlive the tween. The
 * transform functions build a getter and a setter; most pass them through Value() and ValueOf() to
 * Make(), which registers the track. The settings look the state up by id and return the handle
 * again, so calls can be chained.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/RotationTrack.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTrack.h"

namespace bv {

namespace {

// Getters and setters hold handles, not pointers. The system never calls them once the
// transform is gone; the checks here are only a second line of defence.
template <class T, class Get>
std::function<T()> Getter(Transform* t, Get get) {
  Ref<Transform> ref = t;
  // The lambda owns its own handle and does not keep the raw pointer. Once the transform is gone
  // it returns a default value.
  return [ref, get]() { return ref ? get(*ref.Get()) : T{}; };
}

template <class T, class Set>
std::function<void(T)> Setter(Transform* t, Set set) {
  Ref<Transform> ref = t;
  return [ref, set](T v) {
    if (Transform* tr = ref.Get()) set(*tr, v);
  };
}

// True means the caller must give up and return an empty Tween; what names the kind of tween in
// the log.
bool Missing(const Transform* t, const char* what) {
  if (t) return false;
  BV_LOG(Warning, "tween", what << " of a missing transform");
  return true;
}

template <class T>
std::unique_ptr<TweenTrack> ValueOf(std::function<T()> getter, std::function<void(T)> setter,
                                    T to) {
  // The null returned here is passed on to Make(), which turns it into an empty Tween.
  if (!getter || !setter) {
    BV_LOG(Warning, "tween", "value tween without a getter or a setter");
    return nullptr;
  }
  return std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), to);
}

}  // namespace

Tween Tween::Make(std::unique_ptr<TweenTrack> track, float duration, const Object* target) {
  // A null track here means the tween was refused. DelayedCall() wants a tween without a track, so
  // it goes to the system directly.
  if (!track) return {};
  // The target is recorded by id and not by pointer; without a target the id stays empty.
  return Tween(TweenSystem::Get().Add(std::move(track), duration,
                                      target ? target->GetObjectId() : ObjectId{}));
}

// --- transforms ---

Tween Tween::Move(Transform* t, Vector3 to, float duration) {
  if (Missing(t, "move")) return {};
  // The transform is also passed as the target, so KillTweensOf() can find the tween by it.
  return Value(t, Getter<Vector3>(t, [](Transform& tr) { return tr.position(); }),
               Setter<Vector3>(t, [](Transform& tr, Vector3 v) { tr.SetPosition(v); }), to,
               duration);
}

Tween Tween::MoveLocal(Transform* t, Vector3 to, float duration) {
  if (Missing(t, "local move")) return {};
  return Value(t, Getter<Vector3>(t, [](Transform& tr) { return tr.localPosition(); }),
               Setter<Vector3>(t, [](Transform& tr, Vector3 v) { tr.SetLocalPosition(v); }), to,
               duration);
}

Tween Tween::MoveX(Transform* t, float x, float duration) {
  if (Missing(t, "move")) return {};
  return Value(t, Getter<float>(t, [](Transform& tr) { return tr.position().x; }),
               Setter<float>(t,
                             [](Transform& tr, float v) {
                               // The whole position is read afresh at each step and only x is
                               // replaced. Writing back a stored position would undo a MoveY()
                               // running on the same transform.
                               Vector3 p = tr.position();
                               p.x = v;
                               tr.SetPosition(p);
                             }),
               x, duration);
}

Tween Tween::MoveY(Transform* t, float y, float duration) {
  if (Missing(t, "move")) return {};
  return Value(t, Getter<float>(t, [](Transform& tr) { return tr.position().y; }),
               Setter<float>(t,
                             [](Transform& tr, float v) {
                               // The counterpart of MoveX(): x and z are written back as they are
                               // at this moment.
                               Vector3 p = tr.position();
                               p.y = v;
                               tr.SetPosition(p);
                             }),
               y, duration);
}

Tween Tween::MoveLocalX(Transform* t, float x, float duration) {
  if (Missing(t, "local move")) return {};
  return Value(t, Getter<float>(t, [](Transform& tr) { return tr.localPosition().x; }),
               Setter<float>(t,
                             [](Transform& tr, float v) {
                               // Reads and writes the local position on both sides; mixing it with
                               // the world position would shift a child by its parent's placement.
                               Vector3 p = tr.localPosition();
                               p.x = v;
                               tr.SetLocalPosition(p);
                             }),
               x, duration);
}

Tween Tween::MoveLocalY(Transform* t, float y, float duration) {
  if (Missing(t, "local move")) return {};
  return Value(t, Getter<float>(t, [](Transform& tr) { return tr.localPosition().y; }),
               Setter<float>(t,
                             [](Transform& tr, float v) {
                               Vector3 p = tr.localPosition();
                               p.y = v;
                               tr.SetLocalPosition(p);
                             }),
               y, duration);
}

Tween Tween::Rotate(Transform* t, float degrees, float duration, RotateMode mode) {
  if (Missing(t, "rotation")) return {};
  // Skips Value() because an angle needs RotationTrack. In Fast mode, going from 350 to 10 runs up
  // to 370, passes 360 halfway, and sets exactly 10 at the end.
  return Make(
      std::make_unique<RotationTrack>(
          Getter<float>(t, [](Transform& tr) { return tr.rotation(); }),
          Setter<float>(t, [](Transform& tr, float v) { tr.SetRotation(v); }), degrees, mode),
      duration, t);
}

Tween Tween::RotateLocal(Transform* t, float degrees, float duration, RotateMode mode) {
  if (Missing(t, "local rotation")) return {};
  // Same track as Rotate(), driven by the angle relative to the parent.
  return Make(
      std::make_unique<RotationTrack>(
          Getter<float>(t, [](Transform& tr) { return tr.localRotation(); }),
          Setter<float>(t, [](Transform& tr, float v) { tr.SetLocalRotation(v); }), degrees, mode),
      duration, t);
}

Tween Tween::Scale(Transform* t, Vector3 to, float duration) {
  if (Missing(t, "scale")) return {};
  return Value(t, Getter<Vector3>(t, [](Transform& tr) { return tr.localScale(); }),
               Setter<Vector3>(t, [](Transform& tr, Vector3 v) { tr.SetLocalScale(v); }), to,
               duration);
}

Tween Tween::Scale(Transform* t, float to, float duration) {
  // Sets z as well as x and y. A null transform is caught by the overload this calls.
  return Scale(t, Vector3{to, to, to}, duration);
}

// --- values ---

Tween Tween::Value(const Object* target, std::function<float()> getter,
                   std::function<void(float)> setter, float to, float duration) {
  // Unlike the transform functions, this accepts a null target: the tween runs but belongs to no
  // object.
  return Make(ValueOf(std::move(getter), std::move(setter), to), duration, target);
}

Tween Tween::Value(const Object* target, std::function<Vector2()> getter,
                   std::function<void(Vector2)> setter, Vector2 to, float duration) {
  return Make(ValueOf(std::move(getter), std::move(setter), to), duration, target);
}

Tween Tween::Value(const Object* target, std::function<Vector3()> getter,
                   std::function<void(Vector3)> setter, Vector3 to, float duration) {
  return Make(ValueOf(std::move(getter), std::move(setter), to), duration, target);
}

Tween Tween::Value(const Object* target, std::function<Color()> getter,
                   std::function<void(Color)> setter, Color to, float duration) {
  return Make(ValueOf(std::move(getter), std::move(setter), to), duration, target);
}

Tween Tween::DelayedCall(float delay, std::function<void()> callback) {
  // A tween with nothing to drive whose loop length is the delay: the call is its step end.
  Tween t(TweenSystem::Get().Add(nullptr, delay, ObjectId{}));
  // The callback occupies the step-complete slot, so calling OnStepComplete() on the result
  // replaces it, while OnComplete() adds a separate one. Sequence relies on that for its end. A
  // null callback is accepted, and the tween then serves purely as a timer.
  return t.OnStepComplete(std::move(callback));
}

// --- the whole set ---

int Tween::KillTweensOf(const Object* target, bool complete) {
  return TweenSystem::Get().KillTweensOf(target, complete);
}

void Tween::KillAll(bool complete) { TweenSystem::Get().KillAll(complete); }

int Tween::ActiveCount() { return TweenSystem::Get().ActiveCount(); }

// --- settings ---

template <class F>
Tween Tween::With(F&& change) const {
  // If the tween has ended, the id is not found and the change is silently dropped. The method can
  // be const because it alters the system's state and not the handle.
  if (TweenState* s = TweenSystem::Get().Find(id_)) change(*s);
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  // Capturing by reference works because With() runs the lambda before it returns.
  return With([&](TweenState& s) { s.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
  // Negative delays become 0.
  return With([&](TweenState& s) { s.delay = std::max(0.0f, seconds); });
}

Tween Tween::SetLoops(int count, LoopType type) const {
  return With([&](TweenState& s) {
    // Any negative count is stored as -1, which means endless, and 0 is raised to 1. So -5 gives
    // -1 and 0 plays once.
    s.loops = count < 0 ? -1 : std::max(1, count);
    s.loopType = type;
  });
}

Tween Tween::SetUpdate(bool realTime) const {
  return With([&](TweenState& s) { s.realTime = realTime; });
}

Tween Tween::SetTarget(const Object* target) const {
  // Replaces the target given at creation; null clears it, and KillTweensOf() on the old object
  // should then no longer be expected to match.
  return With([&](TweenState& s) { s.target = target ? target->GetObjectId() : ObjectId{}; });
}

Tween Tween::SetLink(const Object* owner) const {
  // Null clears the link, which is what Sequence passes until it is given an owner.
  return With([&](TweenState& s) { s.link = owner ? owner->GetObjectId() : ObjectId{}; });
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  // There is one slot per kind of callback, so a second call replaces the first.
  return With([&](TweenState& s) { s.onComplete = std::move(callback); });
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  return With([&](TweenState& s) { s.onUpdate = std::move(callback); });
}

Tween Tween::OnStepComplete(std::function<void()> callback) const {
  return With([&](TweenState& s) { s.onStepComplete = std::move(callback); });
}

void Tween::Kill(bool complete) const { TweenSystem::Get().Kill(id_, complete); }

void Tween::Pause() const {
  // Pausing only sets a flag: the state stays in the system, so IsActive() remains true while
  // IsPlaying() turns false.
  With([](TweenState& s) { s.paused = true; });
}

void Tween::Play() const {
  With([](TweenState& s) { s.paused = false; });
}

bool Tween::IsActive() const { return TweenSystem::Get().Find(id_) != nullptr; }

bool Tween::IsPlaying() const {
  const TweenState* s = TweenSystem::Get().Find(id_);
  return s && !s->paused;
}

float Tween::Duration() const {
  const TweenState* s = TweenSystem::Get().Find(id_);
  // This is the length of one loop, without the delay: a tween of 2 s with 3 loops gives 2, and
  // Sequence multiplies by the loops itself. An ended tween gives 0.
  return s ? s->duration : 0.0f;
}

float Tween::Delay() const {
  const TweenState* s = TweenSystem::Get().Find(id_);
  return s ? s->delay : 0.0f;
}

int Tween::Loops() const {
  const TweenState* s = TweenSystem::Get().Find(id_);
  // SetLoops() does not store 0, so 0 can stand for a tween that is gone, and a negative number
  // for an endless one.
  return s ? s->loops : 0;
}

}  // namespace bv
