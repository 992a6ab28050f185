// Where the lock lives when the session gives no runtime directory, and the signals that end
// the program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/linux/RuntimeDirectory.h"
#include "platform/linux/TerminationSignals.h"

namespace {

// Gives each test a scratch directory of its own to pass as the temporary directory, so that a
// fallback left by one test cannot change what another finds.
class RuntimeDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so it needs a writable string, and the pattern is the
    // real path only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "uniform-motion-tmp-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    temporary_ = pattern;
    // The fallback's expected name is the program name, a dash and the numeric user id, so user
    // 1000 would get "p-1000" under the scratch directory.
    fallback_ = temporary_ + "/p-" + std::to_string(getuid());
  }
  void TearDown() override { std::filesystem::remove_all(temporary_); }

  std::string temporary_;
  std::string fallback_;
};

TEST_F(RuntimeDirectory, TheSessionsOwnWhenItGivesOne) {
  const TRuntimeDirectory found = FindRuntimeDirectory("p", "/run/user/1000", temporary_.c_str(), getuid());
  EXPECT_EQ(found.Path, "/run/user/1000");
  EXPECT_EQ(found.Warning, "");
  EXPECT_FALSE(std::filesystem::exists(fallback_));
}

TEST_F(RuntimeDirectory, WithoutOneAPrivateDirectoryIsMadeWithOneWarning) {
  // Unset, empty and relative values all count as not given. The second and third rounds meet the
  // directory made by the first, so reuse must give the same path and warning. The cast lets the
  // braced list settle on one element type.
  for (const char* runtime : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    const TRuntimeDirectory found = FindRuntimeDirectory("p", runtime, temporary_.c_str(), getuid());
    EXPECT_EQ(found.Path, fallback_) << (runtime ? runtime : "unset");
    EXPECT_EQ(found.Warning, "p: XDG_RUNTIME_DIR is not set; using " + fallback_);
    struct stat status;
    ASSERT_EQ(stat(fallback_.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
  }
  // One that others could use, left by the user's own earlier run, is made private again.
  chmod(fallback_.c_str(), 0777);
  EXPECT_EQ(FindRuntimeDirectory("p", nullptr, temporary_.c_str(), getuid()).Path, fallback_);
  struct stat status;
  ASSERT_EQ(stat(fallback_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(RuntimeDirectory, AFallbackThatIsNotThisUsersPrivateDirectoryIsRefused) {
  struct Case {
    const char* What;
    void (*Make)(const std::string& path, const std::string& scratch);
    // The id passed as the current user, which also names the fallback. With me + 1, a directory
    // the test creates itself looks like someone else's, so no second account is needed.
    uid_t User;
    const char* Problem;
  };
  const uid_t me = getuid();
  const Case cases[] = {
      {"a file", [](const std::string& path, const std::string&) { std::ofstream(path) << "x"; }, me,
       "it is not a directory"},
      {"a link to a directory",
       [](const std::string& path, const std::string& scratch) {
         // The link leads to a real directory, so a check that followed links would accept it; the
         // refusal shows that the link itself is examined.
         std::filesystem::create_directory(scratch + "/elsewhere");
         std::filesystem::create_directory_symlink(scratch + "/elsewhere", path);
       },
       me, "it is not a directory"},
      {"another user's", [](const std::string& path, const std::string&) { mkdir(path.c_str(), 0700); }, me + 1,
       "it belongs to another user"},
  };
  for (const Case& c : cases) {
    const std::string path = temporary_ + "/p-" + std::to_string(c.User);
    c.Make(path, temporary_);
    const TRuntimeDirectory found = FindRuntimeDirectory("p", nullptr, temporary_.c_str(), c.User);
    EXPECT_EQ(found.Path, "") << c.What;
    EXPECT_EQ(found.Warning, "p: XDG_RUNTIME_DIR is not set and " + path + " cannot stand in for it (" + c.Problem +
                                 "); running without the single-instance lock")
        << c.What;
    // The first two cases share one path, so it must be free again before the next. Removing a
    // link leaves its target, hence the separate removal of "elsewhere".
    std::filesystem::remove_all(path);
    std::filesystem::remove_all(temporary_ + "/elsewhere");
  }
}

TEST_F(RuntimeDirectory, WithoutTmpdirTheFallbackIsInTmp) {
  const TRuntimeDirectory found = FindRuntimeDirectory("uniform-motion-test", nullptr, nullptr, getuid());
  EXPECT_EQ(found.Path, "/tmp/uniform-motion-test-" + std::to_string(getuid()));
  // This one lies in the real /tmp, out of TearDown's reach.
  std::filesystem::remove(found.Path);
}

// The handler notes the signal for the loop and the process goes on; the next one of the kind
// takes its default action again.
TEST(TerminationSignals, EachIsNotedForTheLoop) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const int fd = WatchTerminationSignals();
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(TakeTerminationSignals(fd));
    // raise returns only after the handler has run, so the signal can be taken at once without
    // waiting.
    ASSERT_EQ(raise(signal), 0);
    EXPECT_TRUE(TakeTerminationSignals(fd)) << strsignal(signal);
    EXPECT_FALSE(TakeTerminationSignals(fd));
    struct sigaction now {};
    // A null new action makes this a pure query of the current one.
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << strsignal(signal);
    close(fd);
  }
}

}  // namespace
