/*
 * Forwards game time and engine resets to whichever audio kit is current then.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioKit.h"

namespace bv {

void AudioSystem::AfterUpdate(float dt, float /*unscaledDt*/) { AudioKit::Instance().Update(dt); }

void AudioSystem::Reset() { AudioKit::Instance().StopAllSounds(); }

}  // namespace bv
