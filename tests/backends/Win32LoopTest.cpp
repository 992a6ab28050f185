// The Win32 backend's loop beyond the contract: Run waits on the running timers itself, and a
// modal loop entered from a report (a box, here) still gets the ticks, through the sink.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/backends/Driver.h"

namespace {

using namespace std::chrono_literals;

class Counting final : public native::TimerEvents {
 public:
  std::atomic<int> Ticks{0};

 protected:
  void OnTick() override { ++Ticks; }
};

constexpr wchar_t kBoxTitle[] = L"backends-tests box";

// The box, once it is open; closed as its OK button would close it.
void CloseBox() {
  if (HWND box = FindWindowW(L"#32770", kBoxTitle)) PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST(Win32Loop, TheTicksGoOnWhileABoxOpenedFromAReportIsOpen) {
  native::Backend& backend = driver::Backend();
  Counting events;
  const auto timer = backend.MakeTimer(events);
  ASSERT_TRUE(timer->Start(10));
  int ticksBeforeTheBox = -1;
  int ticksWhileOpen = -1;
  std::atomic<bool> open{false};
  backend.Post([&] {
    ticksBeforeTheBox = events.Ticks;
    open = true;
    backend.ShowMessage("backends-tests box", "the ticks go on");
    open = false;
    ticksWhileOpen = events.Ticks - ticksBeforeTheBox;
    backend.Quit(0);
  });
  // The box stays open for half a second, 50 intervals, and is closed from outside the loop.
  std::thread closer([&] {
    while (!open) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(500ms);
    while (open) {
      CloseBox();
      std::this_thread::sleep_for(50ms);
    }
  });
  EXPECT_EQ(backend.Run(), 0);
  closer.join();
  EXPECT_GE(ticksWhileOpen, 10) << "the timer did not tick while the box was open";
}

}  // namespace
