/*
 * Sets the message language, parses the command line and acts on the result. Help, version,
 * refusal and worksheet requests return from the switch with an exit code; only Run goes on to the
 * real backend, the main window and the message loop.
 */
#include "app/CommandLine.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/Worksheet.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ChosenBackend.h"

int main(int argc, char* argv[]) {
  Translations().SetMessageLanguage(MessageLanguageOfLocale());
  // The range starts at argv + 1 to leave out the program's own name.
  const CommandLine line = ParseCommandLine({argv + 1, argv + argc});
  // The worksheet's pictures are in the window's language too.
  if (!line.Language.empty()) Translations().SetLanguage(line.Language);
  switch (line.What) {
    case CommandLine::Action::Help:
      chosen::WriteAnswer(Usage(), false);
      return 0;
    case CommandLine::Action::Version:
      chosen::WriteAnswer(VersionText(), false);
      return 0;
    case CommandLine::Action::Refuse:
      chosen::WriteAnswer(std::string(kProgramName) + ": " + line.Error + "\n" + Usage(), true);
      // 2 marks a refused command line, distinct from the 1 that WriteWorksheet returns when its
      // work fails.
      return 2;
    case CommandLine::Action::Render:
    case CommandLine::Action::RenderGraph:
    case CommandLine::Action::Table:
      return WriteWorksheet(line, [](std::string_view text) { chosen::WriteAnswer(text, true); });
    case CommandLine::Action::Run:
      break;
  }
  // The scale and the stored client size are handed over before the backend and Form1 are made.
  Application->SetScale({.Factor = line.Scale, .Window = TForm1::StoredClientSize()});
  Application->Initialize(chosen::MakeBackend(kProgramName));
  // A second start brings the running window to the front instead of opening another.
  if (!Application->ClaimSingleInstance(kProgramName)) return 0;
  Application->CreateForm(Form1);
  return Application->Run();
}
