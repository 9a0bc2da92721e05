#pragma once
#include <functional>
#include <vector>

#include "platform/tween/Tween.h"

namespace bv {

class Object;

// Tweens played one after another, built in one go (in one frame): each appended tween gets
// a delay that starts it when everything before it has ended. The members stay ordinary
// tweens with their own targets; OnComplete runs after the last of them.
class Sequence {
 public:
  Sequence();

  Sequence& Append(Tween tween);
  // Starts together with the tween appended last.
  Sequence& Join(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& OnComplete(std::function<void()> callback);
  Sequence& SetUpdate(bool realTime);
  Sequence& SetLink(const Object* owner);

  void Kill(bool complete = false);
  // Until the end of its last member (or until killed).
  bool IsActive() const { return end_.IsActive(); }
  float Duration() const { return length_; }

 private:
  void Place(Tween tween, float start);
  void RebuildEnd();

  std::vector<Tween> members_;
  Tween end_;  // a silent call at the end; rebuilt last so it runs after every member
  std::function<void()> onComplete_;
  float length_ = 0;
  float lastStart_ = 0;
  bool realTime_ = false;
  const Object* link_ = nullptr;
};

}  // namespace bv
