// Locks between processes: a lock file that exists while the lock is held.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "Platform.h"
#ifndef _WIN32
#include <sys/stat.h>

#include "PermissionsEnforced.h"
#endif

namespace {

namespace fs = std::filesystem;
using Result = platform::FileLock::Result;

// Each test takes platform::FileLock objects on paths in a scratch folder of its own, made by the
// constructor and removed by the destructor. A test judges a lock by what Take returns and, where
// it matters, by whether the lock file is on disk.
class LocksTest : public testing::Test {
 protected:
  LocksTest() {
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("pelno-locks-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directory(folder_);
  }
  ~LocksTest() override {
    std::error_code ignored;
    // A folder left at mode 0555 lets none of its entries be removed, so the owner's rights come
    // back before remove_all. Errors are dropped, as a destructor must not throw.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
  }
  std::u16string Path(const std::string& name) const { return platform::FromFsPath(folder_ / name); }
  // Looks at the name itself, so a link whose target is absent still counts as existing.
  bool Exists(const std::string& name) const { return fs::exists(fs::symlink_status(folder_ / name)); }

  fs::path folder_;
};

TEST_F(LocksTest, HeldByOneAtATimeAndGoneOnceReleased) {
  platform::FileLock first;
  platform::FileLock second;

  ASSERT_EQ(first.Take(Path("settings.lock"), 0), Result::Taken);
  EXPECT_TRUE(Exists("settings.lock"));
  EXPECT_EQ(second.Take(Path("settings.lock"), 0), Result::Busy);
  EXPECT_FALSE(second.Held());

  first.Release();
  EXPECT_FALSE(Exists("settings.lock"));
  EXPECT_EQ(second.Take(Path("settings.lock"), 0), Result::Taken);
}

TEST_F(LocksTest, AWaiterGetsTheLockOnceItsHolderLetsGo) {
  platform::FileLock holder;
  ASSERT_EQ(holder.Take(Path("settings.lock"), 0), Result::Taken);
  std::thread release([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    holder.Release();
  });

  platform::FileLock waiter;
  // EXPECT lets a failure still reach join: destroying a joinable thread would end the process.
  EXPECT_EQ(waiter.Take(Path("settings.lock"), 60000), Result::Taken);
  release.join();
  // The holder has let go by now, so the file seen here is the waiter's.
  EXPECT_TRUE(Exists("settings.lock"));

  waiter.Release();
  EXPECT_FALSE(Exists("settings.lock"));
}

TEST_F(LocksTest, AFolderThatIsNotThereGivesNoLock) {
  platform::FileLock lock;
  EXPECT_EQ(lock.Take(Path("missing/settings.lock"), 0), Result::Unavailable);
  EXPECT_FALSE(lock.Held());
}

#ifndef _WIN32
// A link at the lock's name is never followed, so that a lock taken in a
// shared folder cannot make a file elsewhere.
TEST_F(LocksTest, ALinkAtTheLocksNameIsNotFollowed) {
  fs::create_symlink(folder_ / "elsewhere", folder_ / "settings.lock");
  platform::FileLock lock;

  EXPECT_EQ(lock.Take(Path("settings.lock"), 0), Result::Unavailable);
  EXPECT_EQ(errno, ELOOP);
  // The link's target was never made, so it would exist only if Take had created it through the
  // link.
  EXPECT_FALSE(Exists("elsewhere"));
}

TEST_F(LocksTest, AFolderThatTakesNoNewFileGivesNoLock) {
  // Without write permission on the folder, no file can be created in it.
  ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
  test_support::WithPermissionsEnforced(folder_, [this] {
    platform::FileLock lock;
    EXPECT_EQ(lock.Take(Path("settings.lock"), 0), Result::Unavailable);
    EXPECT_EQ(errno, EACCES);
  });
}
#endif

}  // namespace
