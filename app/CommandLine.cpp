/*
 * Turns the program's arguments into one CommandLine value and builds the help and version texts;
 * it prints nothing and opens no file itself. The parser goes from left to right and tries each
 * argument as a flag, then as --scale or --lang, then as an output option. An option that takes
 * values moves the shared index past them, so the loop resumes at the next option. The first
 * argument that fits nowhere, or whose value is bad, ends the parse with a Refuse result, even
 * after --help.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "animation/AnimationState.h"
#include "app/Texts.h"

namespace {

// An option without a value, matched against the whole argument.
struct Flag {
  std::string_view Name;
  CommandLine::Action What;
};
constexpr Flag kFlags[] = {
    {"--help", CommandLine::Action::Help},
    {"-h", CommandLine::Action::Help},
    {"--version", CommandLine::Action::Version},
};

// Both names stand without "=", since ValueOf accepts the value after "=" or as the next argument.
constexpr std::string_view kScale = "--scale";
constexpr std::string_view kLang = "--lang";


// The options that write a file instead of opening the window: with a tick first or not.
struct Output {
  std::string_view Name;
  CommandLine::Action What;
  bool Tick;
};
// These take their values only as separate arguments: "--table=x.csv" matches no name here and
// ends as an unknown option.
constexpr Output kOutputs[] = {
    {"--render", CommandLine::Action::Render, true},
    {"--render-graph", CommandLine::Action::RenderGraph, true},
    {"--table", CommandLine::Action::Table, false},
};

// Starts from a fresh CommandLine, so a refusal carries none of the scale, language or file read
// before the mistake.
CommandLine Refusal(std::string error) {
  CommandLine line;
  line.What = CommandLine::Action::Refuse;
  line.Error = std::move(error);
  return line;
}

// A whole number from `lowest` to `highest`, written in decimal digits alone; -1 when it is not.
int WholeOf(std::string_view text, int lowest, int highest) {
  int value = 0;
  // A number too large for int sets `fault`, and trailing characters leave `end` short of the
  // text's end, so "99999999999" and "3x" both give -1. The sign is tested apart because
  // from_chars accepts a minus: without that test "-0" would pass as 0.
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || text.empty() || text.front() == '-' ||
      text.front() == '+')
    return -1;
  // The result -1 is unambiguous only while `lowest` is 0 or more.
  return value >= lowest && value <= highest ? value : -1;
}

// "ru, en, uk": the languages that have a catalogue.
std::string LanguageList() {
  std::string list;
  for (const std::string_view language : Translations().Languages()) list += (list.empty() ? "" : ", ") + std::string(language);
  return list;
}

// The value of an option that takes one, given as "--name value" or "--name=value"; nullopt
// when `arguments[i]` is not that option, an empty optional string when the value is missing.
std::optional<std::optional<std::string_view>> ValueOf(std::string_view name, std::span<const std::string_view> arguments,
                                                       std::size_t& i) {
  const std::string_view argument = arguments[i];
  if (argument == name) {
    // The name was the last argument: the outer optional is set and the inner one is empty, which
    // the caller reports as a missing value.
    if (i + 1 == arguments.size()) return std::optional<std::string_view>();
    // Whatever follows is the value, even if it looks like an option: "--scale --lang" gives
    // "--lang" as the scale, which is then refused. Moving `i` keeps the loop from reading the
    // value as an argument of its own.
    return arguments[++i];
  }
  // For "--scale=3" the name has 7 characters, so position 7 holds "=" and the value starts at 8.
  // "--scales" fails this test, and "--scale=" gives an empty value, not a missing one.
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=')
    return argument.substr(name.size() + 1);
  return std::nullopt;
}

// Turns the -1 of a bad number into 0, which the parser tests for. A typed "0" is below the range
// and is refused as well, so 0 in Scale still means that no scale was given.
int ScaleOf(std::string_view text) { return std::max(WholeOf(text, 1, kLargestScale), 0); }

std::string LargestScale() { return std::to_string(kLargestScale); }

}  // namespace

CommandLine ParseCommandLine(std::span<char* const> arguments) {
  // The views point into the caller's strings, and the result keeps its own copies of what it
  // needs, so this vector may go when the call returns.
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  return ParseCommandLine(std::span<const std::string_view>(views));
}

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    bool known = false;
    // Help is never replaced once set, so --help and --version together give Help in either order.
    for (const Flag& flag : kFlags)
      if (argument == flag.Name) {
        // --help and --version win over anything else on the line, as is usual.
        if (line.What != CommandLine::Action::Help) line.What = flag.What;
        known = true;
      }
    if (known) continue;
    if (const auto scale = ValueOf(kScale, arguments, i)) {
      if (!*scale) return Refusal(MessageText("--scale needs a whole number from 1 to %s", {LargestScale()}));
      // A repeated option overwrites the earlier value: "--scale 2 --scale 3" gives 3.
      line.Scale = ScaleOf(**scale);
      if (!line.Scale)
        return Refusal(MessageText("--scale takes a whole number from 1 to %s, not '%s'", {LargestScale(), **scale}));
      continue;
    }
    if (const auto language = ValueOf(kLang, arguments, i)) {
      if (!*language) return Refusal(MessageText("--lang needs a language, one of: %s", {LanguageList()}));
      // The name must equal a catalogue's language exactly, upper and lower case included.
      const std::vector<std::string_view> languages = Translations().Languages();
      if (std::find(languages.begin(), languages.end(), **language) == languages.end())
        return Refusal(MessageText("--lang takes one of %s, not '%s'", {LanguageList(), **language}));
      line.Language = **language;
      continue;
    }
    if (const Output* output = std::find_if(std::begin(kOutputs), std::end(kOutputs),
                                            [&](const Output& o) { return o.Name == argument; });
        output != std::end(kOutputs)) {
      const std::string_view name = output->Name;
      const auto needs = [&] {
        return Refusal(output->Tick ? MessageText("%s needs a tick from 0 to 222 and a file name", {name})
                                    : MessageText("%s needs a file name", {name}));
      };
      // An empty file name is refused below, so a filled Out means that an output option came
      // before. This also refuses the same option given twice.
      if (!line.Out.empty()) return Refusal(MessageText("only one of --render, --render-graph and --table can be given"));
      if (output->Tick) {
        if (i + 1 == arguments.size()) return needs();
        const std::string_view tick = arguments[++i];
        // The messages here and in Usage spell out 222, so they have to change together with
        // kLastTick.
        line.Tick = WholeOf(tick, 0, kLastTick);
        if (line.Tick < 0) return Refusal(MessageText("%s takes a tick from 0 to 222, not '%s'", {name, tick}));
      }
      if (i + 1 == arguments.size()) return needs();
      // A "-" is taken here as the file name and so never reaches the test for unknown options
      // below.
      line.Out = arguments[++i];
      if (line.Out.empty()) return Refusal(MessageText("%s needs a file name, not an empty one", {name}));
      // --help and --version still win.
      if (line.What == CommandLine::Action::Run) line.What = output->What;
      continue;
    }
    if (argument.starts_with("-")) return Refusal(MessageText("unknown option '%s'", {argument}));
    return Refusal(MessageText("unexpected argument '%s'", {argument}));
  }
  return line;
}

// The values fill the %s places in the order they stand in the text: in the options block the
// largest scale comes first, then the language list.
std::string Usage() {
  return MessageText("Usage: uniform-motion [--scale N] [--lang LANGUAGE]\n"
                     "       uniform-motion --help | --version\n") +
         MessageText("       uniform-motion --render T OUT.png | --render-graph T OUT.png | --table OUT.csv\n") +
         "\n" +
         MessageText("A runner and a bird cross a landscape at constant but different speeds: a school\n"
                     "physics lesson on uniform motion.\n") +
         "\n" +
         MessageText("Options:\n"
                     "  --scale N          show the window N times larger (N a whole number from 1 to %s),\n"
                     "                     even when it does not fit the screen. Without it the window\n"
                     "                     follows the desktop's scale by the largest whole factor that\n"
                     "                     fits the screen.\n"
                     "  --lang LANGUAGE    the window's language, one of: %s; Russian by default\n"
                     "  --help             print this help and exit\n"
                     "  --version          print the version and exit\n",
                     {LargestScale(), LanguageList()}) +
         "\n" +
         MessageText("Pictures and a table for a worksheet, written with no display needed:\n"
                     "  --render T OUT.png\n"
                     "                     write the window, 940x569, as it stands after the tick that\n"
                     "                     starts with TickCount T (0 to 222), the animation running and\n"
                     "                     the question shown\n"
                     "  --render-graph T OUT.png\n"
                     "                     write the graphs window after that tick\n"
                     "  --table OUT.csv    write the table of the whole cycle: tick,t,runner,bird, one\n"
                     "                     row per tick, t in seconds, the distances since the start in\n"
                     "                     scale units\n"
                     "OUT \"-\" is the standard output. A file is written whole or not at all. Exit\n"
                     "status 2: bad usage, 1: cannot write.\n") +
         "\n" +
         MessageText("Keys: Tab moves between the buttons, Space or Enter presses the one with the focus,\n"
                     "Alt+F4 closes the window.\n") +
         MessageText("While stopped, Right and Left step one tick on or back and Home goes back to the\n"
                     "start; S slows the motion down, G opens the graphs, Ctrl+S and Ctrl+Shift+S save\n"
                     "the window's or the graphs' picture, Ctrl+T the table, F1 shows the keys; a right\n"
                     "click, the menu key or Shift+F10 opens the menu of commands.\n");
}

// UM_VERSION has to be a string literal, because it is joined to its neighbours at compile time.
std::string VersionText() { return "uniform-motion " UM_VERSION "\n"; }
