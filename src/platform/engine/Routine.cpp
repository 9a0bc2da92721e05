/*
 * Makes the wait records that co_await stores in a routine's promise. Each clock is read when the
 * function is called, so the wait is an absolute deadline: WaitForSeconds(0.5f) at game time 10
 * resumes at 10.5.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Time.h"

namespace bv {

RoutineAwait WaitForSeconds(float seconds) {
  return {RoutineWait{RoutineWait::Kind::GameSeconds, Time::timeAsDouble() + seconds, 0}};
}
RoutineAwait WaitForSecondsRealtime(float seconds) {
  return {RoutineWait{RoutineWait::Kind::RealSeconds, Time::realTimeAsDouble() + seconds, 0}};
}
RoutineAwait NextFrame() {
  return {RoutineWait{RoutineWait::Kind::NextFrame, 0, Time::frameCount()}};
}
RoutineAwait EndOfFrame() { return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0, 0}}; }

}  // namespace bv
