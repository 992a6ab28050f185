#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "app/Texts.h"

namespace {

struct Flag {
  std::string_view Name;
  CommandLine::Action What;
};
constexpr Flag kFlags[] = {
    {"--help", CommandLine::Action::Help},
    {"-h", CommandLine::Action::Help},
    {"--version", CommandLine::Action::Version},
};

constexpr std::string_view kScale = "--scale";
constexpr std::string_view kLang = "--lang";

CommandLine Refusal(std::string error) {
  CommandLine line;
  line.What = CommandLine::Action::Refuse;
  line.Error = std::move(error);
  return line;
}

// A whole number from 1 to kLargestScale, written in decimal digits alone; 0 when it is not.
int ScaleOf(std::string_view text) {
  int value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || text.empty() || text.front() == '-' ||
      text.front() == '+')
    return 0;
  return value >= 1 && value <= kLargestScale ? value : 0;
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
    if (i + 1 == arguments.size()) return std::optional<std::string_view>();
    return arguments[++i];
  }
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=')
    return argument.substr(name.size() + 1);
  return std::nullopt;
}

}  // namespace

CommandLine ParseCommandLine(std::span<char* const> arguments) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  return ParseCommandLine(std::span<const std::string_view>(views));
}

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    bool known = false;
    for (const Flag& flag : kFlags)
      if (argument == flag.Name) {
        // --help and --version win over anything else on the line, as is usual.
        if (line.What != CommandLine::Action::Help) line.What = flag.What;
        known = true;
      }
    if (known) continue;
    if (const auto scale = ValueOf(kScale, arguments, i)) {
      if (!*scale) return Refusal(MessageText("--scale needs a whole number from 1 to 4"));
      line.Scale = ScaleOf(**scale);
      if (!line.Scale) return Refusal(MessageText("--scale takes a whole number from 1 to 4, not '%s'", {**scale}));
      continue;
    }
    if (const auto language = ValueOf(kLang, arguments, i)) {
      if (!*language) return Refusal(MessageText("--lang needs a language, one of: %s", {LanguageList()}));
      const std::vector<std::string_view> languages = Translations().Languages();
      if (std::find(languages.begin(), languages.end(), **language) == languages.end())
        return Refusal(MessageText("--lang takes one of %s, not '%s'", {LanguageList(), **language}));
      line.Language = **language;
      continue;
    }
    if (argument.starts_with("-")) return Refusal(MessageText("unknown option '%s'", {argument}));
    return Refusal(MessageText("unexpected argument '%s'", {argument}));
  }
  return line;
}

std::string Usage() {
  return MessageText("Usage: uniform-motion [--scale N] [--lang LANGUAGE]\n"
                     "       uniform-motion --help | --version\n") +
         "\n" +
         MessageText("A runner and a bird cross a landscape at constant but different speeds: a school\n"
                     "physics lesson on uniform motion.\n") +
         "\n" +
         MessageText("Options:\n"
                     "  --scale N          show the window N times larger (N a whole number from 1 to 4),\n"
                     "                     even when it does not fit the screen. Without it the window\n"
                     "                     follows the desktop's scale by the largest whole factor that\n"
                     "                     fits the screen.\n"
                     "  --lang LANGUAGE    the window's language, one of: %s; Russian by default\n"
                     "  --help             print this help and exit\n"
                     "  --version          print the version and exit\n",
                     {LanguageList()}) +
         "\n" +
         MessageText("Keys: Tab moves between the buttons, Space or Enter presses the one with the focus,\n"
                     "Alt+F4 closes the window.\n");
}

std::string VersionText() { return "uniform-motion " UM_VERSION "\n"; }
