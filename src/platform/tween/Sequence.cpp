/*
 * Lines tweens up by giving each one a start delay; no code here runs per frame. Place() shifts a
 * tween and stretches length_, while lastStart_ remembers where a joined tween goes. The end is a
 * delayed call that is replaced whenever the sequence changes, so settings are also kept in fields
 * for later members and the next end.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"

namespace bv {

Sequence::Sequence() { RebuildEnd(); }

// Appending 1 s and then 2 s gives the second a delay of 1 and a length of 3; a Join after that
// starts at 1.
Sequence& Sequence::Append(Tween tween) {
  lastStart_ = length_;
  Place(tween, lastStart_);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  Place(tween, lastStart_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  length_ += std::max(0.0f, seconds);
  // A Join after an interval starts where the interval ends.
  lastStart_ = length_;
  RebuildEnd();
  return *this;
}

// Takes no time and leaves lastStart_ alone, so a following Join still pairs with the last tween.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  Tween call = Tween::DelayedCall(length_, std::move(callback));
  call.SetUpdate(realTime_).SetLink(link_);
  members_.push_back(call);
  RebuildEnd();
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  // Kept as a copy because RebuildEnd() discards the tween that carries it.
  onComplete_ = std::move(callback);
  end_.OnComplete(onComplete_);
  return *this;
}

Sequence& Sequence::SetUpdate(bool realTime) {
  realTime_ = realTime;
  for (const Tween& t : members_) t.SetUpdate(realTime);
  end_.SetUpdate(realTime);
  return *this;
}

Sequence& Sequence::SetLink(const Object* owner) {
  link_ = owner;
  for (const Tween& t : members_) t.SetLink(owner);
  end_.SetLink(owner);
  return *this;
}

void Sequence::Kill(bool complete) {
  for (const Tween& t : members_) t.Kill(complete);
  end_.Kill(complete);
}

void Sequence::Place(Tween tween, float start) {
  // An empty or finished tween takes no room in the sequence.
  if (!tween.IsActive()) return;
  int loops = tween.Loops();
  if (loops < 0) {
    BV_LOG(Warning, "tween", "an endless tween in a sequence never lets the next one start");
    // Only the length calculation counts one loop; the tween itself goes on endlessly.
    loops = 1;
  }
  const float ownDelay = tween.Delay();
  tween.SetDelay(start + ownDelay).SetUpdate(realTime_).SetLink(link_);
  members_.push_back(tween);
  // The tween's own delay is added to its start, and max keeps a short joined tween from
  // shortening the sequence.
  length_ = std::max(length_, start + ownDelay + tween.Duration() * static_cast<float>(loops));
  RebuildEnd();
}

void Sequence::RebuildEnd() {
  end_.Kill();
  end_ = Tween::DelayedCall(length_, nullptr).SetUpdate(realTime_).SetLink(link_);
  if (onComplete_) end_.OnComplete(onComplete_);
}

}  // namespace bv
