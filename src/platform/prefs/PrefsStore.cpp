#include "platform/prefs/PrefsStore.h"

#include "platform/prefs/MemoryPrefs.h"

namespace bv {

namespace {
PrefsStore*& InstalledStore() {
  static PrefsStore* store = nullptr;
  return store;
}
// Lives until exit so Current() stays valid during static destruction of other objects.
PrefsStore& FallbackStore() {
  static MemoryPrefs* store = new MemoryPrefs();
  return *store;
}
}  // namespace

PrefsStore::~PrefsStore() {
  if (InstalledStore() == this) InstalledStore() = nullptr;
}

PrefsStore& PrefsStore::Current() {
  PrefsStore* store = InstalledStore();
  return store != nullptr ? *store : FallbackStore();
}

PrefsStore* PrefsStore::Install(PrefsStore* store) {
  PrefsStore* previous = InstalledStore();
  InstalledStore() = store;
  return previous;
}

}  // namespace bv
