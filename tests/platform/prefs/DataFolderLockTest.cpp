#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/PrefsTestFolder.h"

namespace bv {
namespace {

using DataFolderLockTest = PrefsTestFolder;

TEST_F(DataFolderLockTest, ASecondHolderIsRefusedWithTheFolderAndTheHolderNamed) {
  DataFolderLock first;
  std::string error;
  ASSERT_TRUE(first.Acquire(folder, error)) << error;
  EXPECT_TRUE(first.Held());

  // flock locks belong to the open file, so a second open in this process meets the lock
  // exactly as a second game would.
  DataFolderLock second;
  EXPECT_FALSE(second.Acquire(folder, error));
  EXPECT_FALSE(second.Held());
  EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
  EXPECT_NE(error.find(std::to_string(getpid())), std::string::npos) << error;

  first.Release();
  error.clear();
  EXPECT_TRUE(second.Acquire(folder, error)) << error;
}

TEST_F(DataFolderLockTest, AnotherFolderIsNotLocked) {
  DataFolderLock first;
  std::string error;
  ASSERT_TRUE(first.Acquire(folder, error));
  std::filesystem::create_directory(folder / "other");
  DataFolderLock second;
  EXPECT_TRUE(second.Acquire(folder / "other", error)) << error;
}

}  // namespace
}  // namespace bv
