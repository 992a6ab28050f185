#pragma once
#include <span>
#include <string>
#include <string_view>

// What the command line asks for. The program takes only these options:
//   --scale N   show the window N times larger, N a whole number from 1 to 4
//   --lang L    the window's language, one that has a catalogue (Texts.h); Russian by default
//   --render T OUT.png         write the window's picture after the tick that starts with T (0..222)
//   --render-graph T OUT.png   the same of the graphs window
//   --table OUT.csv            write the table of the whole cycle; OUT "-" is the standard output
//   --help      print the usage and end       --version   print the version and end
struct CommandLine {
  enum class Action { Run, Help, Version, Refuse, Render, RenderGraph, Table };
  Action What = Action::Run;
  int Scale = 0;         // 0: follow the desktop's scale
  std::string Language;  // empty: Russian
  std::string Error;     // with Refuse: one line in the message language saying what is wrong
  int Tick = 0;          // with Render and RenderGraph
  std::string Out;       // with Render, RenderGraph and Table: the file to write, "-" the standard output
};

// The arguments after the program's name.
CommandLine ParseCommandLine(std::span<char* const> arguments);
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// The usage text for --help (on standard output) and after an error (on standard error), in
// the message language (Texts.h).
std::string Usage();
// "uniform-motion 1.0.0" and a newline.
std::string VersionText();

inline constexpr int kLargestScale = 4;

// The program's name: its file, its desktop file, its one running copy, its messages.
inline constexpr std::string_view kProgramName = "uniform-motion";
