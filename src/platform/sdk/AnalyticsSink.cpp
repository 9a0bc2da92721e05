/*
 * The installed sink is a borrowed pointer; it must outlive its installation.
 */
#include "platform/sdk/AnalyticsSink.h"

namespace bv {

AnalyticsSink* AnalyticsSink::Install(AnalyticsSink* sink) {
  AnalyticsSink* previous = current;
  current = sink;
  return previous;
}

AnalyticsSink* AnalyticsSink::Current() { return current; }

}  // namespace bv
