#include "app/CommandLine.h"

#include <charconv>
#include <vector>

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

CommandLine Refusal(std::string error) { return {CommandLine::Action::Refuse, 0, std::move(error)}; }

// A whole number from 1 to kLargestScale, written in decimal digits alone; 0 when it is not.
int ScaleOf(std::string_view text) {
  int value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || text.empty() || text.front() == '-' ||
      text.front() == '+')
    return 0;
  return value >= 1 && value <= kLargestScale ? value : 0;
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
    if (argument == kScale || argument.starts_with(std::string(kScale) + "=")) {
      std::string_view value;
      if (argument == kScale) {
        if (i + 1 == arguments.size()) return Refusal("--scale needs a whole number from 1 to 4");
        value = arguments[++i];
      } else {
        value = argument.substr(kScale.size() + 1);
      }
      line.Scale = ScaleOf(value);
      if (!line.Scale) return Refusal("--scale takes a whole number from 1 to 4, not '" + std::string(value) + "'");
      continue;
    }
    if (argument.starts_with("-")) return Refusal("unknown option '" + std::string(argument) + "'");
    return Refusal("unexpected argument '" + std::string(argument) + "'");
  }
  return line;
}

std::string Usage() {
  return "Usage: uniform-motion [--scale N]\n"
         "       uniform-motion --help | --version\n"
         "\n"
         "Равномерное движение с разной скоростью: a running figure and a bird cross a landscape\n"
         "at constant but different speeds, for a school physics lesson.\n"
         "\n"
         "Options:\n"
         "  --scale N   show the window N times larger (N a whole number from 1 to 4), even when\n"
         "              it does not fit the screen. Without it the window follows the desktop's\n"
         "              scale by the largest whole factor that fits the screen.\n"
         "  --help      print this help and exit\n"
         "  --version   print the version and exit\n"
         "\n"
         "Keys: Tab moves between the buttons, Space or Enter presses the one with the focus,\n"
         "Alt+F4 closes the window.\n";
}

std::string VersionText() { return "uniform-motion " UM_VERSION "\n"; }
