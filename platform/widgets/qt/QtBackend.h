#pragma once
// The Linux edition's backend: Qt 6 widgets, only native work.
//
// Clauses of Native.h it meets (Backend::Meets):
//   [x] PostRunsAfterTheReport   a queued call to the application object
//   [x] UpdateIsOnePaint         QWidget::update, which Qt merges until its next paintEvent
//   [x] PresentShows             drawn with the paintEvent's QPainter, one rectangle at a time
//   [x] TimerTicks               Qt::PreciseTimer
//   [x] StopDropsQueuedTicks     QTimer::stop takes back a timeout not yet delivered
//   [x] QuitEndsRun
//   [x] ScreenAreas              the primary screen, in its device pixels
//   [x] ButtonsReport            every key reaches the core before QPushButton's own handling;
//                                Backtab is reported as Shift+Tab
#include <memory>
#include <string_view>

#include "platform/widgets/Native.h"

namespace qt {

// Starts Qt on the desktop's display for the program `programName` (the name of its desktop
// file); where no display answers it says so in one line and ends the process with code 1.
std::unique_ptr<native::Backend> MakeBackend(std::string_view programName);
// The answer to the command line (native::WriteToStandardStream says where it goes).
void WriteAnswer(std::string_view text, bool refusal);


}  // namespace qt
