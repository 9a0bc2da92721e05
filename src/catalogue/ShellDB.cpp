/*
 * Scans ShellsList in order; the pointer returned lasts only until the list changes.
 */
#include "catalogue/ShellDB.h"

const ShellItem* ShellDB::Find(int id) const {
  for (const ShellItem& shell : ShellsList) {
    if (shell.ID == id) return &shell;
  }
  return nullptr;
}
