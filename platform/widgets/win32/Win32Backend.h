#pragma once
// The Windows edition's backend: a Win32 window, BUTTON controls, a waitable timer, only
// native work; the manifest and the icon resource.
//
// Clauses of Native.h it meets (Backend::Meets):
//   [x] PostRunsAfterTheReport   one message to a message-only window for each task
//   [x] UpdateIsOnePaint         the rectangles asked for are kept, and one message posted to the
//                                window paints them all
//   [x] PresentShows             SetDIBitsToDevice from the core's surface into the paint's
//                                device context
//   [x] TimerTicks               a high-resolution waitable timer, waited on by the loop, and in
//                                a modal loop each expiry posted to it
//   [x] StopDropsQueuedTicks     a tick carries the generation it was posted in
//   [x] QuitEndsRun
//   [x] ScreenAreas              the primary monitor
//   [x] ButtonsReport            Tab, Space and Enter go to the core, and the WM_CHAR those keys
//                                bring is swallowed, so the BUTTON never clicks or beeps itself
#include <memory>
#include <string_view>

#include "platform/widgets/Native.h"

namespace win32 {

// Readies the process (DPI awareness, common controls, the embedded faces) for the program
// `programName`; where no window can be made it says so in one line and ends with code 1.
std::unique_ptr<native::Backend> MakeBackend(std::string_view programName);
// The answer to the command line: to the standard stream where one was given, else to the
// console of cmd or PowerShell that started the program, else in a box.
void WriteAnswer(std::string_view text, bool refusal);


}  // namespace win32
