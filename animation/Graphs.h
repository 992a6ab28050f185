#pragma once
#include <string>

#include "platform/graphics/Canvas.h"

// The graphs of the motion, in the scales' units (20 pixels of the scene) and the stopwatch's
// seconds (50 ticks): above, the distance each body has covered since the cycle's first tick
// against time, two straight lines; below, its speed, two flat lines. Each line runs from the
// cycle's start to the frame shown.
inline constexpr int kGraphWidth = 620;
inline constexpr int kGraphHeight = 540;
inline constexpr TColor kRunnerColour = RGBColor(0, 150, 0);  // the runner's markers are green
inline constexpr TColor kBirdColour = RGBColor(0, 0, 255);    // the bird's blue

// The words on the graphs, in the language of the window.
struct GraphLabels {
  std::string Runner;    // "бегун"
  std::string Bird;      // "птица"
  std::string Time;      // "t, с"
  std::string Distance;  // "s"
  std::string Speed;     // "v"
};

// Draws both graphs on a kGraphWidth x kGraphHeight surface up to the frame of the tick that
// started with TickCount `tick` (0..222); with -1 (no frame shown yet) only the axes.
void DrawGraphs(TCanvas& canvas, int tick, const GraphLabels& labels);
