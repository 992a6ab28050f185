// The single-instance lock's file logic, in a scratch runtime directory of its own.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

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

// The first copy's loop: it answers knocks as they come, as the program's loop does.
class Answering {
 public:
  explicit Answering(TInstanceLock& lock)
      : thread_([this, &lock] {
          while (!stop_) {
            pollfd knock{lock.Socket(), POLLIN, 0};
            if (poll(&knock, 1, 10) > 0 && lock.TakeKnocks()) ++knocks_;
          }
        }) {}
  ~Answering() { Stop(); }
  // The knocks taken, once the loop has ended.
  int Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return knocks_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> knocks_{0};
  std::thread thread_;
};

TEST_F(InstanceLock, TheFirstHoldsItALaterStartKnocksAndTheNextAfterTheEndHoldsItAgain) {
  auto first = std::make_unique<TInstanceLock>(directory_, "um-x11-:5");
  ASSERT_EQ(first->Outcome(), TOutcome::First);
  ASSERT_GE(first->Socket(), 0);
  EXPECT_FALSE(first->TakeKnocks());
  struct stat socketFile;
  ASSERT_EQ(stat(Path(".socket").c_str(), &socketFile), 0);
  EXPECT_EQ(socketFile.st_mode & 0777, 0600u) << "only the user may knock";

  {
    Answering loop(*first);
    for (int start = 0; start < 2; ++start) {
      const TInstanceLock later(directory_, "um-x11-:5");
      EXPECT_EQ(later.Outcome(), TOutcome::Knocked);
      EXPECT_EQ(later.Socket(), -1);
    }
    EXPECT_GE(loop.Stop(), 1);
    EXPECT_FALSE(first->TakeKnocks()) << "each knock is taken once";
  }

  const TInstanceLock otherDisplay(directory_, "um-x11-:6");
  EXPECT_EQ(otherDisplay.Outcome(), TOutcome::First);

  first.reset();
  EXPECT_FALSE(std::filesystem::exists(Path(".lock")));
  EXPECT_FALSE(std::filesystem::exists(Path(".socket")));
  const TInstanceLock next(directory_, "um-x11-:5");
  EXPECT_EQ(next.Outcome(), TOutcome::First);
}

// A first copy that is stopped (SIGSTOP) or hung never takes its knocks. Every later start
// gives up at the limit, also once more of them have come than a small backlog holds.
TEST_F(InstanceLock, AFirstCopyThatNeverAnswersLeavesEveryLaterStartToEndAtTheLimit) {
  const TInstanceLock first(directory_, "um-x11-:5");
  ASSERT_EQ(first.Outcome(), TOutcome::First);
  constexpr auto kLimit = std::chrono::milliseconds(100);
  for (int start = 0; start < 20; ++start) {
    const auto began = std::chrono::steady_clock::now();
    const TInstanceLock later(directory_, "um-x11-:5", kLimit);
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(later.Outcome(), TOutcome::Unanswered) << "start " << start;
    EXPECT_LT(took, kLimit + std::chrono::seconds(1)) << "start " << start << " was held up";
  }
}

// Two copies ending and starting at once: the one that opened the lock file just before the
// first removed it must not hold a lock of its own on a file that is gone.
TEST_F(InstanceLock, AStartRacingTheEndOfTheFirstNeverMakesTwoHolders) {
  for (int round = 0; round < 2000; ++round) {
    auto first = std::make_unique<TInstanceLock>(directory_, "um-x11-:5");
    ASSERT_EQ(first->Outcome(), TOutcome::First);
    std::unique_ptr<TInstanceLock> racing;
    std::thread start([&] { racing = std::make_unique<TInstanceLock>(directory_, "um-x11-:5", std::chrono::milliseconds(1)); });
    first.reset();
    start.join();
    if (racing->Outcome() != TOutcome::First) continue;
    const TInstanceLock third(directory_, "um-x11-:5", std::chrono::milliseconds(1));
    ASSERT_NE(third.Outcome(), TOutcome::First) << "round " << round << ": two copies hold the lock";
  }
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
  ASSERT_EQ(start.Outcome(), TOutcome::First);
  const Answering loop(start);
  const TInstanceLock later(directory_, "um-x11-:5");
  EXPECT_EQ(later.Outcome(), TOutcome::Knocked) << "the socket left over was replaced by a live one";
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
