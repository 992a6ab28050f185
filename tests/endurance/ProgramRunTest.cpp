#include <cstdlib>
#include <string>

#include "tests/e2e/ProgramTest.h"

namespace {

constexpr auto kRunFor = 120s;
constexpr auto kCommandEvery = 10s;
// When the sanitizer's quarantine of freed blocks has filled, resident memory stays put; a
// frame kept on every tick would add 1.1 MB 16 times a second.
constexpr auto kSettledAfter = 30s;
// Measured over three runs (2026-12): from 30 s to the end resident memory grew by at most
// 0.9 MB, and never rose more than 1.1 MB above its settled figure (about 70 MB then).
constexpr long kMemorySlackKb = 3L << 10;

// Freed blocks wait in the quarantine before they are used again, so resident memory grows
// until it is full however little the program allocates; a small one is full long before the
// memory is read as settled. The options the tests run with still hold.
class ProgramRunTest : public ProgramTest {
 protected:
  void SetUp() override {
    const char* given = std::getenv("ASAN_OPTIONS");
    const std::string options = given && *given ? std::string(given) + ":" : std::string();
    Start({}, {{"ASAN_OPTIONS", options + "quarantine_size_mb=4"}});
  }
};

// The program built with AddressSanitizer runs for two minutes, swapping its texts and
// stopping and starting now and then, and ends on the window manager's close request with
// exit code 0 and nothing for LeakSanitizer to report.
TEST_F(ProgramRunTest, TwoMinutesOfAnimationThenACleanClose) {
  ASSERT_TRUE(WaitForFirstFrame());
  const auto start = std::chrono::steady_clock::now();
  long settledMemory = 0;
  std::string samples;  // the resident kB at each round, for the message
  for (int round = 1; std::chrono::steady_clock::now() - start < kRunFor; ++round) {
    std::this_thread::sleep_for(kCommandEvery);
    ASSERT_TRUE(Program().Running()) << "ended after " << round * kCommandEvery.count() << " s";
    Program().Click(Centre(kTextsButton));
    if (round % 3 == 0) {
      Program().Click(Centre(kStopButton));
      std::this_thread::sleep_for(1s);
      Program().Click(Centre(kStopButton));
    }
    const long resident = StatusKilobytes(Program().Pid(), "VmRSS");
    samples += " " + std::to_string(resident);
    if (settledMemory == 0 && std::chrono::steady_clock::now() - start >= kSettledAfter)
      settledMemory = resident;
  }
  const TBitmap scene = Program().Capture(kScene);
  EXPECT_TRUE(WaitForChange(kScene, scene)) << "the animation no longer runs";
  EXPECT_LE(StatusKilobytes(Program().Pid(), "VmRSS"), settledMemory + kMemorySlackKb)
      << "resident kB after " << kSettledAfter.count() << " s: " << settledMemory
      << "; every " << kCommandEvery.count() << " s:" << samples;

  Program().RequestClose();
  EXPECT_EQ(DescribeStatus(Program().WaitForExit(60s)), "exit code 0");
  const std::string log = Program().Log();
  EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
}

}  // namespace
