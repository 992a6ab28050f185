#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/graphics/Rounding.h"
#include "tools/generator/Pictures.h"

namespace {

constexpr int kWidth = 940;
constexpr int kHeight = 300;

struct Rgb {
  double R = 0;
  double G = 0;
  double B = 0;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t}; }
Rgb Scaled(Rgb c, double f) { return {c.R * f, c.G * f, c.B * f}; }

double SmoothStep(double edge0, double edge1, double v) {
  const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

TColor ToColour(Rgb c) {
  const auto channel = [](double v) { return static_cast<std::uint8_t>(std::clamp(Round(v), 0, 255)); };
  return RGBColor(channel(c.R), channel(c.G), channel(c.B));
}

// A gentle curve made of a few sine waves: the skyline of the field and the ridge before it.
struct Wave {
  double Amplitude;
  double Period;
  double Phase;
};

struct Curve {
  double Base;
  std::array<Wave, 3> Waves;

  double At(double x) const {
    double y = Base;
    for (const Wave& w : Waves) y += w.Amplitude * std::sin(2 * std::numbers::pi * x / w.Period + w.Phase);
    return y;
  }
  double Slope(double x) const {
    double s = 0;
    for (const Wave& w : Waves)
      s += w.Amplitude * 2 * std::numbers::pi / w.Period * std::cos(2 * std::numbers::pi * x / w.Period + w.Phase);
    return s;
  }
};

// The horizon keeps to rows 232..245: the runner's feet and trail lie on the field below it.
constexpr Curve kHorizon = {238.5, {{{3.6, 610, 0.7}, {2.0, 233, 2.1}, {0.8, 97, 0.3}}}};
constexpr Curve kNearRidge = {263, {{{6.0, 520, 2.4}, {3.0, 181, 0.9}, {1.0, 71, 1.7}}}};

// Sky colours from the top row down to the horizon.
struct SkyStop {
  double At;  // 0 at the top, 1 at row kSkyDepth
  Rgb Colour;
};
constexpr double kSkyDepth = 238;
constexpr std::array<SkyStop, 4> kSky = {{
    {0.0, {14, 40, 124}},
    {0.35, {30, 78, 170}},
    {0.75, {82, 142, 216}},
    {1.0, {162, 202, 242}},
}};

Rgb SkyAt(double y) {
  const double t = std::clamp(y / kSkyDepth, 0.0, 1.0);
  for (std::size_t i = 1; i < kSky.size(); ++i)
    if (t <= kSky[i].At) {
      const double local = (t - kSky[i - 1].At) / (kSky[i].At - kSky[i - 1].At);
      return Mix(kSky[i - 1].Colour, kSky[i].Colour, local);
    }
  return kSky.back().Colour;
}

// Field colours: the far field pales a little with the haze, the near slope is the brightest
// green, and the grass darkens towards the bottom edge.
constexpr Rgb kFarField = {134, 200, 82};
constexpr Rgb kFarFieldLow = {88, 184, 46};
constexpr Rgb kNearField = {96, 198, 44};
constexpr Rgb kNearFieldLow = {44, 146, 26};

Rgb FieldAt(double x, double y) {
  const double ridge = kNearRidge.At(x);
  const double horizon = kHorizon.At(x);
  Rgb colour;
  if (y < ridge) {
    colour = Mix(kFarField, kFarFieldLow, SmoothStep(horizon, ridge, y));
    // The far field lies in the ridge's shadow just behind its crest.
    colour = Scaled(colour, 1 - 0.10 * SmoothStep(ridge - 8, ridge, y));
  } else {
    colour = Mix(kNearField, kNearFieldLow, SmoothStep(ridge, kHeight + 20, y));
    // Slopes facing the light (rising to the right, from the left) are lighter.
    colour = Scaled(colour, 1 - 0.06 * std::clamp(kNearRidge.Slope(x), -1.0, 1.0));
  }
  // Broad patches of lighter and darker grass keep the field from looking painted.
  const double patches = std::sin(x / 37.0 + y / 11.0) * std::sin(x / 83.0 - y / 23.0);
  return Scaled(colour, 1 + 0.035 * patches);
}

// A fixed-seed xorshift: the clouds come out the same on every run.
class XorShift {
 public:
  explicit XorShift(std::uint32_t seed) : state_(seed) {}
  double Next() {  // 0 <= v < 1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 4294967296.0;
  }
  double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

// A cumulus: round puffs heaped over a flat base. Each puff is shaded as a ball lit from the
// upper left, and the whole cloud darkens towards its base.
struct CloudShape {
  double CentreX;
  double Base;  // the row of its flat underside
  double HalfWidth;
  double Height;
  double Opacity;  // the far, low clouds are fainter
};

constexpr std::array<CloudShape, 8> kClouds = {{
    {128, 100, 92, 48, 0.98},
    {392, 64, 58, 30, 0.96},
    {590, 148, 116, 56, 0.98},
    {832, 90, 92, 44, 0.97},
    {300, 186, 62, 20, 0.82},
    {722, 203, 54, 15, 0.72},
    {40, 205, 44, 14, 0.70},
    {918, 172, 40, 14, 0.76},
}};

struct Puff {
  double X;
  double Y;
  double Radius;
};

struct Cloud {
  CloudShape Shape;
  std::vector<Puff> Puffs;
};

std::vector<Cloud> MakeClouds() {
  XorShift random(0x5EED2024u);
  std::vector<Cloud> clouds;
  for (const CloudShape& shape : kClouds) {
    Cloud cloud{shape, {}};
    const int puffs = 5 + int(shape.HalfWidth / 14);
    for (int i = 0; i < puffs; ++i) {
      // Evenly along the cloud, a little jittered; biggest and highest over the middle.
      const double along = (2.0 * i + 1 + random.Between(-0.6, 0.6)) / puffs - 1;
      const double bulk = std::sqrt(std::max(0.0, 1 - along * along));
      const double radius = shape.Height * (0.30 + 0.38 * bulk) * random.Between(0.85, 1.15);
      const double x = shape.CentreX + along * (shape.HalfWidth - radius * 0.8);
      const double y = shape.Base - radius * 0.55 - bulk * shape.Height * random.Between(0.25, 0.45);
      cloud.Puffs.push_back({x, y, radius});
    }
    clouds.push_back(std::move(cloud));
  }
  return clouds;
}

constexpr Rgb kCloudLit = {255, 255, 255};
constexpr Rgb kCloudShade = {176, 190, 218};
constexpr double kLightX = -0.5;  // the light's direction, from the upper left
constexpr double kLightY = -0.85;

Rgb WithClouds(Rgb sky, double x, double y, const std::vector<Cloud>& clouds) {
  for (const Cloud& cloud : clouds) {
    const CloudShape& s = cloud.Shape;
    if (std::abs(x - s.CentreX) > s.HalfWidth + 2 || y > s.Base + 2 || y < s.Base - 2 * s.Height) continue;
    // Each puff is lit as a ball; where balls overlap, the one standing out furthest towards
    // the viewer counts most, blended so that no seam shows between puffs.
    double lightSum = 0;
    double weightSum = 0;
    double nearestEdge = 1e9;  // how far outside the nearest puff, for the soft outline
    for (const Puff& p : cloud.Puffs) {
      const double nx = (x - p.X) / p.Radius;
      const double ny = (y - p.Y) / p.Radius;
      const double d2 = nx * nx + ny * ny;
      nearestEdge = std::min(nearestEdge, (std::sqrt(d2) - 1) * p.Radius);
      if (d2 >= 1) continue;
      const double nz = std::sqrt(1 - d2);
      const double weight = std::pow(nz * p.Radius, 4);
      lightSum += weight * std::clamp(0.62 - 0.5 * (nx * kLightX + ny * kLightY), 0.0, 1.0);
      weightSum += weight;
    }
    const double cover = SmoothStep(1.0, -2.2, nearestEdge) * SmoothStep(s.Base + 1.5, s.Base - 1.5, y);
    if (cover <= 0) continue;
    const double light = weightSum > 0 ? lightSum / weightSum : 0.5;
    const double low = SmoothStep(s.Base - s.Height * 1.3, s.Base, y);
    const double shade = std::clamp(0.7 * low * low + 0.5 * (1 - light), 0.0, 1.0);
    sky = Mix(sky, Mix(kCloudLit, kCloudShade, shade), cover * s.Opacity);
  }
  return sky;
}

}  // namespace

TBitmap Landscape() {
  const std::vector<Cloud> clouds = MakeClouds();
  TBitmap landscape(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    TColor* row = landscape.MutableScanLine(y);
    for (int x = 0; x < kWidth; ++x) {
      const double cx = x + 0.5;
      // The part of the pixel below the horizon is field; the edge is smoothed by that share.
      const double field = std::clamp(y + 1 - kHorizon.At(cx), 0.0, 1.0);
      const Rgb sky = field < 1 ? WithClouds(SkyAt(y + 0.5), cx, y + 0.5, clouds) : Rgb{};
      const Rgb ground = field > 0 ? FieldAt(cx, y + 0.5) : Rgb{};
      row[x] = ToColour(Mix(sky, ground, field));
    }
  }
  return landscape;
}
