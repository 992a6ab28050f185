#pragma once
#include <string>
#include <string_view>

// Every text of the lesson's tools that the user reads (the menu, the help, the graphs, the
// errors of saving), in one table of their Russian originals, each shown in the window's
// language through the catalogues (Texts.h).
enum class LessonText {
  StepForward,
  StepBack,
  ToStart,
  Slow,
  Graph,
  SavePicture,
  SaveGraph,
  SaveTable,
  Help,
  GraphCaption,
  Runner,
  Bird,
  Time,
  Distance,
  Speed,
  HelpText,
  CannotWrite,  // followed by the file's name and the reason
  PictureKind,
  TableKind,
};

std::string TextOf(LessonText text);
