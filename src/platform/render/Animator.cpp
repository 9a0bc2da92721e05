/*
 * Plays one named state at a time, writing its property values into transforms and Animatable
 * components. Update follows at most one transition, then advances the clock, then applies the
 * values. Entering a state through Enter rebuilds the bindings, which match the state's properties
 * by index, before anything is applied. Base poses are recorded once per transform and kept across
 * states, so scales and offsets start from the same pose and do not pile up.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animatable.h"

namespace bv {

BV_COMPONENT(Animator);

namespace {

// kUnbound has to stay first: a default Binding has kind 0, and Bind leaves it that way when the
// target is not found.
enum Kind { kUnbound, kScale, kScaleX, kScaleY, kPositionX, kPositionY, kRotation, kAnimatable };

Kind KindOf(const std::string& p) {
  if (p == "scale") return kScale;
  if (p == "scaleX") return kScaleX;
  if (p == "scaleY") return kScaleY;
  if (p == "positionX") return kPositionX;
  if (p == "positionY") return kPositionY;
  if (p == "rotation") return kRotation;
  return kAnimatable;
}

// currentState returns a reference, so the idle case needs a string that outlives the call.
const std::string kNone;

}  // namespace

void Animator::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("states", states);
  v("transitions", transitions);
  v("defaultState", defaultState);
  v("speed", speed);
  v("unscaledTime", unscaledTime);
  // If visiting leaves fewer states than before, current could point past the end; -1 means
  // nothing plays.
  if (current >= static_cast<int>(states.size())) current = -1;
}

void Animator::SetBool(const std::string& name, bool value) {
  for (auto& p : parameters) {
    if (p.first == name) {
      p.second = value;
      return;
    }
  }
  parameters.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const {
  for (const auto& p : parameters)
    if (p.first == name) return p.second;
  // A parameter nobody has set reads as false, so a transition waiting for false can fire before
  // the first SetBool.
  return false;
}

int Animator::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::HasState(const std::string& name) const { return IndexOf(name) >= 0; }

const std::string& Animator::currentState() const {
  return current >= 0 ? states[current].name : kNone;
}

float Animator::normalizedTime() const {
  if (current < 0) return 0;
  float d = states[current].duration;
  // A state without length counts as complete, which also avoids dividing by zero.
  return d > 0 ? time / d : 1.0f;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedStart) {
  if (layer > 0)
    BV_LOG(Warning, "render",
           "Animator on \"" << gameObject()->name << "\" has only layer 0, not " << layer);
  int index = IndexOf(stateName);
  if (index < 0) {
    BV_LOG(Warning, "render",
           "Animator on \"" << gameObject()->name << "\" has no state \"" << stateName << "\"");
    return;
  }
  // A negative start leaves the clock and done untouched, so calling Play every frame does not
  // restart the state. A start of 0 or more does restart it.
  if (normalizedStart < 0 && index == current) return;
  Enter(index, std::max(0.0f, normalizedStart));
}

void Animator::OnEnable() {
  if (!defaultState.empty()) Play(defaultState, 0, 0);
}

void Animator::Enter(int index, float normalizedStart) {
  current = index;
  // A start of 0.25 in a state lasting 2 gives time 0.5. A negative duration counts as 0.
  time = normalizedStart * std::max(0.0f, states[index].duration);
  done = false;
  // Bind comes first because Apply pairs bindings with the new state's properties by index.
  // Applying at once shows the first values without waiting for the next Update.
  Bind();
  Apply();
}

// The reference points into bases, and a later call that adds a pose may move it, so use it before
// calling again.
const Animator::Base& Animator::BaseOf(Transform* t) {
  for (const Base& b : bases)
    if (b.target == t) return b;
  // The pose the object had when first animated is what the states scale and offset.
  bases.push_back({t, t->localScale(), t->localPosition(), t->localRotation()});
  return bases.back();
}

void Animator::Bind() {
  const AnimatorState& state = states[current];
  bindings.assign(state.properties.size(), Binding{});
  for (size_t i = 0; i < state.properties.size(); ++i) {
    const AnimatedProperty& p = state.properties[i];
    Transform* target = p.path.empty() ? transform() : transform()->Find(p.path);
    if (!target) {
      BV_LOG(Warning, "render",
             "Animator on \"" << gameObject()->name << "\", state \"" << state.name
                              << "\": no child \"" << p.path << "\"");
      continue;
    }
    Binding& b = bindings[i];
    b.kind = KindOf(p.property);
    b.target = target;
    if (b.kind != kAnimatable) {
      // Called for its side effect: the pose is stored before Apply writes to the transform.
      BaseOf(target);
      continue;
    }
    for (const auto& c : target->gameObject()->components()) {
      auto* a = dynamic_cast<Animatable*>(c.get());
      // Support is tested by setting the value for time 0; components that return false are left
      // out. Several components on one object can take the same property.
      if (a && a->SetAnimatedValue(p.property, p.Evaluate(0))) b.animatables.emplace_back(c.get());
    }
    if (b.animatables.empty()) {
      BV_LOG(Warning, "render",
             "Animator on \"" << gameObject()->name << "\", state \"" << state.name
                              << "\": nothing on \"" << target->gameObject()->name
                              << "\" animates \"" << p.property << "\"");
      b.kind = kUnbound;
    }
  }
}

void Animator::Apply() {
  const AnimatorState& state = states[current];
  float t = state.duration > 0 ? time / state.duration : 1.0f;
  // A loop keeps the fraction, so 2.25 becomes 0.25; any other state holds at 1.
  t = state.loop ? t - std::floor(t) : std::min(t, 1.0f);
  for (size_t i = 0; i < state.properties.size() && i < bindings.size(); ++i) {
    const Binding& b = bindings[i];
    Transform* tr = b.target;
    if (b.kind == kUnbound || !tr) continue;
    const AnimatedProperty& p = state.properties[i];
    float v = p.Evaluate(t);
    if (b.kind == kAnimatable) {
      for (const auto& ref : b.animatables)
        if (Component* c = ref) dynamic_cast<Animatable*>(c)->SetAnimatedValue(p.property, v);
      continue;
    }
    const Base& base = BaseOf(tr);
    // Read again for each property so single axis changes combine. With a base scale of (2, 2),
    // scaleX 0.5 sets x to 1, then scaleY 3 keeps that 1 and sets y to 6.
    Vector3 s = tr->localScale(), pos = tr->localPosition();
    switch (b.kind) {
      case kScale:
        tr->SetLocalScale({base.scale.x * v, base.scale.y * v, base.scale.z});
        break;
      case kScaleX:
        tr->SetLocalScale({base.scale.x * v, s.y, s.z});
        break;
      case kScaleY:
        tr->SetLocalScale({s.x, base.scale.y * v, s.z});
        break;
      case kPositionX:
        tr->SetLocalPosition({base.position.x + v, pos.y, pos.z});
        break;
      case kPositionY:
        tr->SetLocalPosition({pos.x, base.position.y + v, pos.z});
        break;
      case kRotation:
        tr->SetLocalRotation(base.rotation + v);
        break;
      default:
        break;
    }
  }
}

void Animator::FollowTransitions() {
  for (const AnimatorTransition& t : transitions) {
    bool anyState = t.from.empty() || t.from == "Any";
    if (!anyState && (current < 0 || states[current].name != t.from)) continue;
    if (GetBool(t.parameter) != t.value) continue;
    int to = IndexOf(t.to);
    // Skipping the current state lets an any-state transition stay true without restarting its
    // target each frame. List order is priority: the first usable match wins.
    if (to < 0 || to == current) continue;
    Enter(to, 0);
    return;
  }
}

void Animator::Update() {
  FollowTransitions();
  if (current < 0) return;
  const AnimatorState& state = states[current];
  float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
  // The clock stops at 0, so a negative speed runs back to the start and stays there.
  if (!done) time = std::max(0.0f, time + dt);
  if (!state.loop && time >= state.duration) {
    // Snapping to the end makes the last values exact, and a finished state goes on applying them
    // every frame.
    time = std::max(0.0f, state.duration);
    Apply();
    bool ended = !done;
    // Set before Enter, which clears it for the next state; the other way round the new state
    // would count as finished. ended is true just once per run, so next is tried once.
    done = true;
    if (ended && !state.next.empty()) {
      int next = IndexOf(state.next);
      if (next >= 0 && next != current) Enter(next, 0);
    }
    return;
  }
  Apply();
}

}  // namespace bv
