#pragma once

namespace bv {

// A platform service driven by the frame loop (physics, tweens, input, rendering, the
// preferences flush). Systems run in ascending Order() within each phase.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }
  // Start of the frame, before the first-frame hooks.
  virtual void Input() {}
  // Each physics step, after the FixedUpdate hooks.
  virtual void FixedStep(float /*dt*/) {}
  // After Update, routines and scheduled calls: dt is game time, unscaled is real time.
  virtual void AfterUpdate(float /*dt*/, float /*unscaledDt*/) {}
  // After LateUpdate.
  virtual void Render() {}
  // After the frame's destructions and scene changes.
  virtual void EndOfFrame() {}
  // The active scene's objects are gone and the next scene is about to be built.
  virtual void SceneUnloaded() {}
  // All scenes and objects are being dropped (tests, shutdown).
  virtual void Reset() {}
};

}  // namespace bv
