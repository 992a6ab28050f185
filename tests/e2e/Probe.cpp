// uniform-motion-probe: the program on a private Xvfb, measured or photographed from outside.
//   uniform-motion-probe running-cost SECONDS [PROGRAM [ARGUMENTS...]]
//       prints the time from start to the first frame on screen, the CPU time the program
//       takes over SECONDS as a share of one core, and its peak resident memory, on a screen
//       that holds the window whole at a scale of 2
//   uniform-motion-probe screenshot OUT.png [PROGRAM]
//       writes the window at tick 110 of its first cycle, runner and bird mid-scene
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/HeadlessScene.h"
#include "tests/e2e/ProgramWindow.h"
#include "tests/e2e/XServer.h"

namespace {

constexpr TRect kSceneRow = Bounds(0, 64 + 150, 940, 1);
constexpr TRect kWindow = Bounds(0, 0, 940, 569);
constexpr TRect kScene = Bounds(0, 64, 940, 300);
constexpr int kScreenshotTick = 110;

// The process's CPU time over all its threads, in seconds: the scheduler's own count, to the
// nanosecond, where the kernel gives another process's clock; else utime + stime, which
// come in clock ticks of 10 ms, a tenth of what 20 s at under 1 % of a core amount to.
double CpuSeconds(pid_t pid) {
  clockid_t clock{};
  timespec spent{};
  if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &spent) == 0)
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) / 1e9;
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string skip;
  for (int field = 3; field < 14; ++field) fields >> skip;
  long user = 0, system = 0;
  fields >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool Uniform(const TBitmap& image) {
  for (int x = 1; x < image.Width(); ++x)
    if (image.Pixel(x, 0) != image.Pixel(0, 0)) return false;
  return true;
}

// A screen with room for the window at a scale of 2 (1880x1138), so that it is not shrunk.
constexpr ScreenSize kRunningCostScreen{.Width = 1920, .Height = 1200, .Depth = 24};

ProgramWindow::Options Launch(int argc, char** argv) {
  return {.Program = argc > 3 ? argv[3] : "", .Environment = {},
          .Arguments = argc > 4 ? std::vector<std::string>(argv + 4, argv + argc) : std::vector<std::string>{}};
}

int RunningCost(int seconds, const ProgramWindow::Options& options) {
  XServer server(kRunningCostScreen);
  const auto start = std::chrono::steady_clock::now();
  ProgramWindow program(server, options);
  if (!WaitUntil([&] { return !Uniform(program.Capture(kSceneRow)); }, 10s, 1ms)) {
    std::cerr << "no frame reached the screen within 10 s\n";
    return 1;
  }
  const std::chrono::duration<double> firstFrame = std::chrono::steady_clock::now() - start;

  const double cpuBefore = CpuSeconds(program.Pid());
  const auto measuring = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double cpu = CpuSeconds(program.Pid()) - cpuBefore;
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - measuring;

  std::printf("first_frame_s=%.3f\n", firstFrame.count());
  std::printf("cpu_percent_of_one_core=%.3f\n", 100.0 * cpu / wall.count());
  std::printf("cpu_seconds=%.3f over_seconds=%.1f\n", cpu, wall.count());
  std::printf("peak_resident_kb=%ld\n", StatusKilobytes(program.Pid(), "VmHWM"));
  program.RequestClose();
  const auto status = program.WaitForExit(10s);
  std::printf("exit=%s\n", DescribeStatus(status).c_str());
  return 0;
}

int Screenshot(const std::string& file, const ProgramWindow::Options& options) {
  const std::vector<RenderedTick> cycle = RenderCycle();
  XServer server;
  ProgramWindow program(server, options);
  program.Focus();  // as a desktop gives it, so that "Стоп" shows the focus
  TBitmap window;
  // A capture can meet a repaint halfway; the one taken is a whole frame with its digits.
  const bool caught = WaitUntil(
      [&] {
        window = program.Capture(kWindow);
        return SamePixels(Crop(window, kScene), cycle[kScreenshotTick].Frame);
      },
      30s, 5ms);
  if (!caught) {
    std::cerr << "tick " << kScreenshotTick << " was not seen on screen\n";
    return 1;
  }
  if (!SavePng(window, file)) {
    std::cerr << "cannot write " << file << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "running-cost" && argc > 2) return RunningCost(std::stoi(argv[2]), Launch(argc, argv));
    if (command == "screenshot" && argc > 2) return Screenshot(argv[2], Launch(argc, argv));
  } catch (const std::exception& error) {
    std::cerr << "uniform-motion-probe: " << error.what() << "\n";
    return 1;
  }
  std::cerr << "usage: uniform-motion-probe running-cost SECONDS [PROGRAM [ARGUMENTS...]]\n"
               "       uniform-motion-probe screenshot OUT.png [PROGRAM]\n";
  return 2;
}
