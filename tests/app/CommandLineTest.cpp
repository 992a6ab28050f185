#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Action = CommandLine::Action;

struct Case {
  std::vector<std::string_view> Arguments;
  Action What;
  int Scale;
  const char* Error;
};

TEST(CommandLine, ReadsTheOptionsAndRefusesAnythingElse) {
  const Case cases[] = {
      {{}, Action::Run, 0, ""},
      {{"--scale", "2"}, Action::Run, 2, ""},
      {{"--scale=4"}, Action::Run, 4, ""},
      {{"--scale", "1", "--scale", "3"}, Action::Run, 3, ""},
      {{"--help"}, Action::Help, 0, ""},
      {{"-h"}, Action::Help, 0, ""},
      {{"--version"}, Action::Version, 0, ""},
      {{"--version", "--help"}, Action::Help, 0, ""},
      {{"--help", "--version"}, Action::Help, 0, ""},
      {{"--scale", "2", "--version"}, Action::Version, 2, ""},
      {{"--help", "--bogus"}, Action::Refuse, 0, "unknown option '--bogus'"},
      {{"--bogus"}, Action::Refuse, 0, "unknown option '--bogus'"},
      {{"-platform", "xcb"}, Action::Refuse, 0, "unknown option '-platform'"},
      {{"--Scale=2"}, Action::Refuse, 0, "unknown option '--Scale=2'"},
      {{"lesson"}, Action::Refuse, 0, "unexpected argument 'lesson'"},
      {{"--scale"}, Action::Refuse, 0, "--scale needs a whole number from 1 to 4"},
      {{"--scale="}, Action::Refuse, 0, "--scale takes a whole number from 1 to 4, not ''"},
      {{"--scale", "0"}, Action::Refuse, 0, "--scale takes a whole number from 1 to 4, not '0'"},
      {{"--scale", "5"}, Action::Refuse, 0, "--scale takes a whole number from 1 to 4, not '5'"},
      {{"--scale", "-1"}, Action::Refuse, 0, "--scale takes a whole number from 1 to 4, not '-1'"},
      {{"--scale", "+2"}, Action::Refuse, 0, "--scale takes a whole number from 1 to 4, not '+2'"},
      {{"--scale", "1.5"}, Action::Refuse, 0, "--scale takes a whole number from 1 to 4, not '1.5'"},
      {{"--scale", "2x"}, Action::Refuse, 0, "--scale takes a whole number from 1 to 4, not '2x'"},
      {{"--scale", "--help"}, Action::Refuse, 0, "--scale takes a whole number from 1 to 4, not '--help'"},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(std::span<const std::string_view>(c.Arguments));
    std::string shown;
    for (const std::string_view a : c.Arguments) shown += std::string(a) + " ";
    EXPECT_EQ(line.What, c.What) << shown;
    EXPECT_EQ(line.Error, c.Error) << shown;
    if (c.What != Action::Refuse) {
      EXPECT_EQ(line.Scale, c.Scale) << shown;
    }
  }
}

TEST(CommandLine, TheLanguageIsOneThatHasACatalogue) {
  const std::pair<std::vector<std::string_view>, const char*> cases[] = {
      {{"--lang", "en"}, "en"},
      {{"--lang=uk"}, "uk"},
      {{"--lang", "uk", "--lang", "ru"}, "ru"},
      {{"--scale", "2"}, ""},
  };
  for (const auto& [arguments, language] : cases) {
    const CommandLine line = ParseCommandLine(std::span<const std::string_view>(arguments));
    EXPECT_EQ(line.What, Action::Run) << arguments[0];
    EXPECT_EQ(line.Language, language) << arguments[0];
  }
  const std::pair<std::vector<std::string_view>, const char*> refused[] = {
      {{"--lang"}, "--lang needs a language, one of: ru, en, uk"},
      {{"--lang", "de"}, "--lang takes one of ru, en, uk, not 'de'"},
      {{"--lang="}, "--lang takes one of ru, en, uk, not ''"},
      {{"--lang", "EN"}, "--lang takes one of ru, en, uk, not 'EN'"},
      {{"--language", "en"}, "unknown option '--language'"},
  };
  for (const auto& [arguments, error] : refused) {
    const CommandLine line = ParseCommandLine(std::span<const std::string_view>(arguments));
    EXPECT_EQ(line.What, Action::Refuse) << arguments[0];
    EXPECT_EQ(line.Error, error) << arguments[0];
  }
}

}  // namespace
