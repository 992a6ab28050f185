#pragma once
// The browser edition's backend: a canvas and HTML buttons, only native work (Page.js does the
// DOM work, Page.html is the page round the program).
//
// Clauses of Native.h it meets (Backend::Meets):
//   [x] PostRunsAfterTheReport   a microtask for each task
//   [x] UpdateIsOnePaint         requests gather in a region until a microtask paints them
//   [x] PresentShows             putImageData of the area, converted to R, G, B, A
//   [x] TimerTicks               setInterval
//   [x] StopDropsQueuedTicks     clearInterval drops a tick not yet run
//   [ ] QuitEndsRun              the page's loop is the browser's: Run hands it back at once,
//                                and Quit leaves a line saying the program has ended
//   [x] ScreenAreas              the screen and the page's viewport
//   [x] ButtonsReport            the page's keys are reported and their default action prevented
// Only a page runs these: under node there is no DOM, so the contract suite (tests/backends/)
// runs over this backend in a page of its own in Chromium (tests/web/contract.test.mjs).
#include <memory>
#include <string_view>

#include "platform/widgets/Native.h"

namespace web {

std::unique_ptr<native::Backend> MakeBackend(std::string_view programName);
// The answer to the command line (native::WriteToStandardStream says where it goes).
void WriteAnswer(std::string_view text, bool refusal);


}  // namespace web
