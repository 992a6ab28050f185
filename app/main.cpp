#include <cstdio>

#include "app/CommandLine.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ChosenBackend.h"

int main(int argc, char* argv[]) {
  Translations().SetMessageLanguage(MessageLanguageOfLocale());
  const CommandLine line = ParseCommandLine({argv + 1, argv + argc});
  switch (line.What) {
    case CommandLine::Action::Help:
      std::fputs(Usage().c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Refuse:
      std::fprintf(stderr, "%s: %s\n%s", kProgramName.data(), line.Error.c_str(), Usage().c_str());
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  if (!line.Language.empty()) Translations().SetLanguage(line.Language);
  Application->SetScale({.Factor = line.Scale, .Window = TForm1::StoredClientSize()});
  Application->Initialize(chosen::MakeBackend(kProgramName));
  // A second start brings the running window to the front instead of opening another.
  if (!Application->ClaimSingleInstance(kProgramName)) return 0;
  Application->CreateForm(Form1);
  return Application->Run();
}
