// The single-instance lock's file logic, in a scratch runtime directory of its own.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/linux/InstanceLock.h"

namespace {

using TOutcome = TInstanceLock::TOutcome;

class InstanceLock : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "uniform-motion-lock-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string Path(const char* suffix) const { return directory_ + "/um-x11-:5" + suffix; }

  std::string directory_;
};

TEST_F(InstanceLock, TheFirstHoldsItALaterStartKnocksAndTheNextAfterTheEndHoldsItAgain) {
  auto first = std::make_unique<TInstanceLock>(directory_, "um-x11-:5");
  ASSERT_EQ(first->Outcome(), TOutcome::First);
  EXPECT_GE(first->Socket(), 0);
  EXPECT_FALSE(first->TakeKnocks());

  for (int start = 0; start < 2; ++start) {
    const TInstanceLock later(directory_, "um-x11-:5");
    EXPECT_EQ(later.Outcome(), TOutcome::Knocked);
    EXPECT_EQ(later.Socket(), -1);
  }
  EXPECT_TRUE(first->TakeKnocks());
  EXPECT_FALSE(first->TakeKnocks()) << "each knock is taken once";

  const TInstanceLock otherDisplay(directory_, "um-x11-:6");
  EXPECT_EQ(otherDisplay.Outcome(), TOutcome::First);

  first.reset();
  const TInstanceLock next(directory_, "um-x11-:5");
  EXPECT_EQ(next.Outcome(), TOutcome::First);
}

// A run that crashed leaves its lock file and its socket behind, with nobody on either.
TEST_F(InstanceLock, AStaleLockFromACrashedRunDoesNotBlockAStart) {
  std::ofstream(Path(".lock")) << "left over";
  const int dead = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, Path(".socket").c_str());
  ASSERT_EQ(bind(dead, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(dead);
  ASSERT_TRUE(std::filesystem::exists(Path(".socket")));

  TInstanceLock start(directory_, "um-x11-:5");
  EXPECT_EQ(start.Outcome(), TOutcome::First);
  const TInstanceLock later(directory_, "um-x11-:5");
  EXPECT_EQ(later.Outcome(), TOutcome::Knocked);
  EXPECT_TRUE(start.TakeKnocks()) << "the socket left over was replaced by a live one";
}

TEST_F(InstanceLock, WithoutARuntimeDirectoryTheProgramRunsUnlocked) {
  for (const std::string& directory : {std::string(), directory_ + "/missing"}) {
    const TInstanceLock lock(directory, "um-x11-:5");
    EXPECT_EQ(lock.Outcome(), TOutcome::Unlocked) << directory;
  }
  EXPECT_EQ(TInstanceLock(directory_, "").Outcome(), TOutcome::Unlocked);
}

TEST(InstanceName, OnePerDisplay) {
  struct Case {
    const char* Platform;
    const char* Display;
    const char* Name;
  };
  const Case cases[] = {
      {"xcb", ":0", "p-x11-:0"},
      {"xcb", ":0.0", "p-x11-:0"},
      {"xcb", "localhost:10.1", "p-x11-localhost:10"},
      {"xcb", "/tmp/.X11-unix/X0", "p-x11-_tmp_.X11-unix_X0"},
      {"wayland", "wayland-1", "p-wayland-wayland-1"},
      {"wayland", "", "p-wayland-wayland-0"},
      {"wayland-egl", "w", "p-wayland-w"},
      {"offscreen", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(InstanceName("p", c.Platform, c.Display), c.Name) << c.Platform << " " << c.Display;
}

}  // namespace
