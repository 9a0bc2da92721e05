#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/engine/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenState.h"

namespace bv {

class Object;
class Transform;

// A handle to a tween, with the setters chained on it:
//   Tween::Move(t, target, 1).SetEase(Ease::InOutQuint).SetLoops(-1, LoopType::Yoyo);
// Tweens run on game time after Update (time scale 0 stops them) and read their start value
// when their delay is over. A tween dies with its target and its link, silently: no
// callbacks. A handle to a finished or killed tween (or an empty one) does nothing.
class Tween {
 public:
  Tween() = default;

  // --- transforms; the transform is the target ---
  static Tween Move(Transform* t, Vector3 to, float duration);
  static Tween MoveLocal(Transform* t, Vector3 to, float duration);
  // One axis only, so another tween may drive the other axis at the same time.
  static Tween MoveX(Transform* t, float x, float duration);
  static Tween MoveY(Transform* t, float y, float duration);
  static Tween MoveLocalX(Transform* t, float x, float duration);
  static Tween MoveLocalY(Transform* t, float y, float duration);
  static Tween Rotate(Transform* t, float degrees, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween RotateLocal(Transform* t, float degrees, float duration,
                           RotateMode mode = RotateMode::Fast);
  static Tween Scale(Transform* t, Vector3 to, float duration);  // local scale
  static Tween Scale(Transform* t, float to, float duration);    // uniform, z included

  // --- any float, Vector2, Vector3 or Color through a getter and a setter. Give the object
  // the two reach into as target, so the tween cannot outlive it ---
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    return To<T>(nullptr, std::move(getter), std::move(setter), to, duration);
  }
  template <class T>
  static Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                      std::is_same_v<T, Vector3> || std::is_same_v<T, Color>,
                  "tweens drive float, Vector2, Vector3 or Color");
    return Value(target, std::move(getter), std::move(setter), to, duration);
  }

  // Calls back after delay seconds; with loops, after each of them (OnComplete follows the
  // last call).
  static Tween DelayedCall(float delay, std::function<void()> callback);

  // Kills the tweens whose target is this object (a scene object also stands for its
  // transform and components). Returns how many.
  static int KillTweensOf(const Object* target, bool complete = false);
  static void KillAll(bool complete = false);
  static int ActiveCount();

  // --- settings; each returns the handle for chaining ---
  Tween SetEase(Ease ease) const;
  // Before the first loop only; the target is left alone meanwhile.
  Tween SetDelay(float seconds) const;
  // count: total number of plays, -1 for ever.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  // True: real time, so it runs while the game is paused (menus).
  Tween SetUpdate(bool realTime) const;
  // The object the tween dies with and KillTweensOf finds it by.
  Tween SetTarget(const Object* target) const;
  // An owner (usually the behaviour that started it): the tween dies with it as well.
  Tween SetLink(const Object* owner) const;
  Tween OnComplete(std::function<void()> callback) const;
  Tween OnUpdate(std::function<void()> callback) const;        // after each change of the value
  Tween OnStepComplete(std::function<void()> callback) const;  // at the end of each loop

  // complete: jump to the end value first and run the completion callbacks. Safe from any
  // callback, the tween's own included.
  void Kill(bool complete = false) const;
  void Pause() const;
  void Play() const;
  bool IsActive() const;
  // Active and not paused (waiting out its delay counts as playing).
  bool IsPlaying() const;
  float Duration() const;  // one loop, without the delay
  float Delay() const;
  int Loops() const;

  TweenId Id() const { return id_; }
  bool operator==(const Tween&) const = default;

 private:
  explicit Tween(TweenId id) : id_(id) {}
  static Tween Make(std::unique_ptr<TweenTrack> track, float duration, const Object* target);
  static Tween Value(const Object* target, std::function<float()> getter,
                     std::function<void(float)> setter, float to, float duration);
  static Tween Value(const Object* target, std::function<Vector2()> getter,
                     std::function<void(Vector2)> setter, Vector2 to, float duration);
  static Tween Value(const Object* target, std::function<Vector3()> getter,
                     std::function<void(Vector3)> setter, Vector3 to, float duration);
  static Tween Value(const Object* target, std::function<Color()> getter,
                     std::function<void(Color)> setter, Color to, float duration);
  template <class F>
  Tween With(F&& change) const;

  TweenId id_;
};

}  // namespace bv
