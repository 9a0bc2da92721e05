#pragma once
#include <string>

namespace bv {

// The preferences store: named text entries that outlive the process. The game reaches it
// only through the save store; tests use the in-memory store.
class PrefsStore {
 public:
  // A store destroyed while installed uninstalls itself, so Current() never dangles.
  virtual ~PrefsStore();
  virtual bool HasKey(const std::string& key) const = 0;
  // The empty text when the entry is absent.
  virtual std::string GetString(const std::string& key) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // Writes pending changes to the backing medium; a store without one does nothing.
  virtual void Flush() {}
  // Like Flush, but a store with a slow medium may write later, off this thread; a write
  // requested so is on disk after the next Flush.
  virtual void FlushLater() { Flush(); }

  // The store the game uses; never null (an in-memory store until one is installed).
  static PrefsStore& Current();
  // Installs the store the game uses and returns the previous one. Not owned. Null stands
  // for the built-in in-memory store, both as argument and as result.
  static PrefsStore* Install(PrefsStore* store);
};

}  // namespace bv
