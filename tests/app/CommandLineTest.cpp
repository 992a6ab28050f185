/*
 * Runs ParseCommandLine over tables of argument lists and compares the result with what each row
 * expects: the action, the option values and the exact wording of the error. Each test keeps its
 * own table, and each row is parsed afresh, so no state passes from one row to the next. Accepted
 * rows expect an empty error. For refused rows the action and the message are checked, but not the
 * option values.
 */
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
  // 0 stands for no --scale given; it cannot be confused with a chosen scale, since those run from
  // 1 to 4.
  int Scale;
  const char* Error;
};

TEST(CommandLine, ReadsTheOptionsAndRefusesAnythingElse) {
  // A repeated option takes its last value, so 1 then 3 gives 3. Help wins over version in either
  // order, yet an unknown option after --help still refuses, so parsing must go on to the end. The
  // word after --scale is taken as its value even when it looks like an option, which is why
  // "--scale --help" complains about '--help'.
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
    // The whole argument list goes into the failure message, because the rows share one loop and
    // the line number alone would not tell them apart.
    for (const std::string_view a : c.Arguments) shown += std::string(a) + " ";
    EXPECT_EQ(line.What, c.What) << shown;
    EXPECT_EQ(line.Error, c.Error) << shown;
    // The 0 in the refused rows is a filler that is never compared.
    if (c.What != Action::Refuse) {
      EXPECT_EQ(line.Scale, c.Scale) << shown;
    }
  }
}

TEST(CommandLine, TheLanguageIsOneThatHasACatalogue) {
  // The last row shows that Language stays empty when --lang is absent.
  const std::pair<std::vector<std::string_view>, const char*> cases[] = {
      {{"--lang", "en"}, "en"},
      {{"--lang=uk"}, "uk"},
      {{"--lang", "uk", "--lang", "ru"}, "ru"},
      {{"--scale", "2"}, ""},
  };
  for (const auto& [arguments, language] : cases) {
    const CommandLine line = ParseCommandLine(std::span<const std::string_view>(arguments));
    // Indexing the first argument needs every row to have at least one, so an empty list cannot be
    // added here.
    EXPECT_EQ(line.What, Action::Run) << arguments[0];
    EXPECT_EQ(line.Language, language) << arguments[0];
  }
  // Codes match by exact case, and a longer name such as --language is not read as --lang.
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

struct OutputCase {
  std::vector<std::string_view> Arguments;
  Action What;
  // Stays 0 for --table, which takes a file name and no tick.
  int Tick;
  const char* Out;
  const char* Error;
};

TEST(CommandLine, ReadsTheOutputsWithTheirTickAndFile) {
  // Both ends of the range count: 222 renders, 223 is refused. The tick is judged before the file
  // name is missed, so "--render-graph a.png" complains about 'a.png' as a tick, while "--render
  // 5" reports what is needed. A lone "-" passes as a file name, and --help changes the action but
  // keeps the Out already read.
  const OutputCase cases[] = {
      {{"--render", "0", "a.png"}, Action::Render, 0, "a.png", ""},
      {{"--render", "222", "-"}, Action::Render, 222, "-", ""},
      {{"--render-graph", "111", "g.png"}, Action::RenderGraph, 111, "g.png", ""},
      {{"--table", "t.csv"}, Action::Table, 0, "t.csv", ""},
      {{"--table", "-"}, Action::Table, 0, "-", ""},
      {{"--table", "t.csv", "--help"}, Action::Help, 0, "t.csv", ""},
      {{"--render", "223", "a.png"}, Action::Refuse, 0, "", "--render takes a tick from 0 to 222, not '223'"},
      {{"--render", "-1", "a.png"}, Action::Refuse, 0, "", "--render takes a tick from 0 to 222, not '-1'"},
      {{"--render-graph", "a.png"}, Action::Refuse, 0, "", "--render-graph takes a tick from 0 to 222, not 'a.png'"},
      {{"--render", "5"}, Action::Refuse, 0, "", "--render needs a tick from 0 to 222 and a file name"},
      {{"--render"}, Action::Refuse, 0, "", "--render needs a tick from 0 to 222 and a file name"},
      {{"--table"}, Action::Refuse, 0, "", "--table needs a file name"},
      {{"--table", ""}, Action::Refuse, 0, "", "--table needs a file name, not an empty one"},
      {{"--table", "a", "--render", "1", "b"}, Action::Refuse, 0, "",
       "only one of --render, --render-graph and --table can be given"},
  };
  for (const OutputCase& c : cases) {
    const CommandLine line = ParseCommandLine(std::span<const std::string_view>(c.Arguments));
    std::string shown;
    for (const std::string_view a : c.Arguments) shown += std::string(a) + " ";
    EXPECT_EQ(line.What, c.What) << shown;
    EXPECT_EQ(line.Error, c.Error) << shown;
    // A refused row may hold a valid part, such as the tick 5, so what is left in Tick and Out is
    // not pinned down.
    if (c.What != Action::Refuse) {
      EXPECT_EQ(line.Tick, c.Tick) << shown;
      EXPECT_EQ(line.Out, c.Out) << shown;
    }
  }
}

}  // namespace
