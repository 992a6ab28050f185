#include "animation/Graphs.h"

#include <array>
#include <string>

#include "platform/graphics/Rounding.h"

namespace {

constexpr int kOriginX = 60;
constexpr int kPixelsPerSecond = 100;  // 2 pixels a tick
constexpr int kSeconds = 5;
constexpr int kTicksPerSecond = 50;
constexpr TColor kGrid = RGBColor(220, 220, 220);

// One graph: its time axis at row OriginY, its values upwards by PixelsPerUnit.
struct Plot {
  int OriginY;
  int PixelsPerUnit;
  int Step;   // a number every Step units
  int Steps;  // up to Step x Steps
  std::string GraphLabels::*Name;

  int Top() const { return OriginY - PixelsPerUnit * Step * Steps; }
};
constexpr Plot kDistance{250, 3, 10, 7, &GraphLabels::Distance};
constexpr Plot kSpeed{510, 8, 5, 4, &GraphLabels::Speed};

// A body in tenths of a scale unit a tick: the runner covers 4 pixels, 0.2 units, the bird 6.
struct Body {
  int TenthsPerTick;
  TColor Colour;
  std::string GraphLabels::*Name;
};
constexpr std::array<Body, 2> kBodies{{{2, kRunnerColour, &GraphLabels::Runner}, {3, kBirdColour, &GraphLabels::Bird}}};

int TimeX(int tick) { return kOriginX + tick * kPixelsPerSecond / kTicksPerSecond; }

// A line of the pen from one point to the other, both ends drawn.
void Line(TCanvas& canvas, TPoint from, TPoint to) {
  canvas.MoveTo(from.X, from.Y);
  canvas.LineTo(to.X, to.Y);
  canvas.LineTo(to.X + 1, to.Y);
}

void Centred(TCanvas& canvas, int x, int y, const std::string& text) {
  const TSize size = canvas.TextExtent(text);
  canvas.TextOut(x - size.Width / 2, y - size.Height / 2, text);
}

void DrawAxes(TCanvas& canvas, const Plot& plot, const GraphLabels& labels) {
  const int right = TimeX(kSeconds * kTicksPerSecond);
  canvas.Pen = {kGrid, 1};
  for (int k = 1; k <= kSeconds; ++k) Line(canvas, {TimeX(k * kTicksPerSecond), plot.Top()}, {TimeX(k * kTicksPerSecond), plot.OriginY});
  for (int k = 1; k <= plot.Steps; ++k) {
    const int y = plot.OriginY - plot.PixelsPerUnit * plot.Step * k;
    Line(canvas, {kOriginX, y}, {right, y});
  }
  canvas.Pen = {clBlack, 1};
  Line(canvas, {kOriginX, plot.OriginY}, {right + 10, plot.OriginY});
  Line(canvas, {kOriginX, plot.OriginY}, {kOriginX, plot.Top() - 10});
  for (int k = 0; k <= kSeconds; ++k) Centred(canvas, TimeX(k * kTicksPerSecond), plot.OriginY + 12, std::to_string(k));
  for (int k = 0; k <= plot.Steps; ++k) {
    const std::string number = std::to_string(plot.Step * k);
    const TSize size = canvas.TextExtent(number);
    canvas.TextOut(kOriginX - 6 - size.Width, plot.OriginY - plot.PixelsPerUnit * plot.Step * k - size.Height / 2, number);
  }
  Centred(canvas, right + 26, plot.OriginY, labels.Time);
  Centred(canvas, kOriginX, plot.Top() - 22, labels.*plot.Name);
}

void DrawLegend(TCanvas& canvas, const GraphLabels& labels) {
  int y = 70;
  for (const Body& body : kBodies) {
    canvas.Pen = {body.Colour, 2};
    Line(canvas, {kGraphWidth - 100, y}, {kGraphWidth - 76, y});
    const TSize size = canvas.TextExtent(labels.*body.Name);
    canvas.TextOut(kGraphWidth - 68, y - size.Height / 2, labels.*body.Name);
    y += 22;
  }
}

}  // namespace

void DrawGraphs(TCanvas& canvas, int tick, const GraphLabels& labels) {
  canvas.Brush.Color = clWhite;
  canvas.FillRect({0, 0, kGraphWidth, kGraphHeight});
  canvas.Font.Height = -13;
  canvas.Font.Color = clBlack;
  DrawAxes(canvas, kDistance, labels);
  DrawAxes(canvas, kSpeed, labels);
  DrawLegend(canvas, labels);
  if (tick < 0) return;
  for (const Body& body : kBodies) {
    canvas.Pen = {body.Colour, 2};
    // Tenths of a unit by pixels per unit, over ten: the distance since the cycle's start.
    const int risen = Round(tick * body.TenthsPerTick * kDistance.PixelsPerUnit / 10.0);
    Line(canvas, {kOriginX, kDistance.OriginY}, {TimeX(tick), kDistance.OriginY - risen});
    // Tenths a tick times 50 ticks a second, over ten: units a second.
    const int speed = body.TenthsPerTick * kTicksPerSecond / 10 * kSpeed.PixelsPerUnit;
    Line(canvas, {kOriginX, kSpeed.OriginY - speed}, {TimeX(tick), kSpeed.OriginY - speed});
  }
}
