#include <X11/keysym.h>

#include "app/stored/StoredPictures.h"
#include "tests/e2e/HeadlessScene.h"
#include "tests/e2e/ProgramTest.h"

namespace {

const std::vector<RenderedTick>& Cycle() {
  static const std::vector<RenderedTick> cycle = RenderCycle();
  return cycle;
}

// When Space stops the animation: soon after the first frame, or once the faces show 1, so
// that a face repainted from its own picture (which shows 0) would stand out.
struct StopMoment {
  const char* Name;
  const char* Digit;  // the holder whose digit the faces show when Space is pressed
  int FirstTick;      // the range the stopped frame falls in
  int LastTick;
};
const StopMoment kStopMoments[] = {
    {"SoonAfterStart", "t1", 0, 49},
    {"InTheSecondSecond", "t2", 50, 99},
};

void PrintTo(const StopMoment& moment, std::ostream* out) { *out << moment.Name; }

class StoppedSceneTest : public ProgramTest, public ::testing::WithParamInterface<StopMoment> {};

// The window shows one tick whole: its frame in the scene and its digit on both faces, and
// shows it again, faces included, when it has to repaint everything.
TEST_P(StoppedSceneTest, ShowsOneTickOfTheCycleAndRepaintsIt) {
  const StopMoment& moment = GetParam();
  ASSERT_TRUE(WaitForFirstFrame());
  const TBitmap digit = LoadStoredPicture(moment.Digit, true).Bitmap();
  ASSERT_TRUE(WaitUntil([&] { return SamePixels(Program().Capture(kLeftDigit), digit); }, 10s))
      << "the faces never showed the digit of " << moment.Digit;
  const TBitmap running = Program().Capture(kStopButton);
  Program().PressKey(XK_space);
  ASSERT_TRUE(WaitForChange(kStopButton, running)) << "the button still says \"Стоп\"";

  const TBitmap stopped = Settled(Bounds(0, 0, 940, 569));
  const auto tick = MatchingTick(Cycle(), Crop(stopped, kScene));
  ASSERT_TRUE(tick) << "the scene shows no frame of the cycle";
  EXPECT_GE(*tick, moment.FirstTick);
  EXPECT_LE(*tick, moment.LastTick);
  EXPECT_TRUE(SamePixels(Crop(stopped, kLeftDigit), Cycle()[*tick].Digit)) << "left face, tick " << *tick;
  EXPECT_TRUE(SamePixels(Crop(stopped, kRightDigit), Cycle()[*tick].Digit)) << "right face, tick " << *tick;

  CoverAndUncover();
  EXPECT_TRUE(WaitUntil([&] { return SamePixels(Program().Capture(Bounds(0, 0, 940, 569)), stopped); }, 3s))
      << "the repainted window differs from the stopped one";
}

INSTANTIATE_TEST_SUITE_P(Stop, StoppedSceneTest, ::testing::ValuesIn(kStopMoments),
                         [](const auto& stop) { return std::string(stop.param.Name); });

}  // namespace
