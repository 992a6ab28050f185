/*
 * Produces the bytes of a table or a PNG in memory and then writes them out. Nothing is opened for
 * output until the bytes exist, so a failed picture leaves an existing file untouched. Both stages
 * turn their exceptions into one complaint and exit code 1.
 */
#include "app/Worksheet.h"

#include <memory>
#include <string>
#include <vector>

#include "app/GraphForm.h"
#include "app/MotionTable.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/WholeFile.h"
#include "platform/pictures/PngEncoder.h"
#include "platform/widgets/Application.h"

namespace {

// The pictures after the tick that starts with TickCount `tick`, the animation running and
// the question shown, as the window stands from its start.
std::vector<std::uint8_t> Render(CommandLine::Action what, int tick) {
  Application->Initialize(native::MakeOffscreenBackend(kProgramName));
  // An error reported to the application becomes an exception here, so it ends the rendering and
  // reaches the catch in WriteWorksheet.
  Application->SetErrorReporter([](const std::string&, const std::string& message) { throw std::runtime_error(message); });
  Application->CreateForm(Form1);
  // The bound is inclusive: tick 0 runs the handler once, tick 2 three times. Form1 must exist by
  // now, and the graph's form is created only after these ticks have run.
  for (int k = 0; k <= tick; ++k) Form1->Timer1Timer(Form1->Timer1);
  if (what == CommandLine::Action::Render) return EncodePng(Form1->Snapshot());
  Application->CreateForm(GraphForm);
  return EncodePng(GraphForm->Snapshot());
}

}  // namespace

int WriteWorksheet(const CommandLine& line, const std::function<void(std::string_view)>& complain) {
  std::vector<std::uint8_t> bytes;
  try {
    if (line.What == CommandLine::Action::Table) {
      const std::string table = MotionTable();
      bytes.assign(table.begin(), table.end());
    } else {
      bytes = Render(line.What, line.Tick);
    }
  } catch (const std::exception& error) {
    complain(std::string(kProgramName) + ": " + MessageText("cannot make the picture: %s", {error.what()}) + "\n");
    return 1;
  }
  // Kept apart from the first try so that the complaint tells a failed write from a failed
  // picture.
  try {
    WriteWholeFile(line.Out, bytes);
  } catch (const WriteError& error) {
    complain(std::string(kProgramName) + ": " + MessageText("cannot write %s", {error.what()}) + "\n");
    return 1;
  }
  return 0;
}
