#include "tests/e2e/ProgramTest.h"

namespace {

using WindowTest = ProgramTest;

TEST_F(WindowTest, CaptionFixedSizeAndCentredPlace) {
  EXPECT_EQ(Program().Title(), "Равномерное движение с разной скоростью");
  // Without a window manager there is no frame: the outer size is the client size, and the
  // centring rule on a 1280x1024 screen gives (340 / 2, 455 / 2).
  EXPECT_EQ(Program().Geometry(), Bounds(170, 227, 940, 569));

  const auto hints = Program().NormalHints();
  ASSERT_TRUE(hints);
  ASSERT_TRUE((hints->flags & PMinSize) && (hints->flags & PMaxSize)) << "flags " << hints->flags;
  EXPECT_EQ((TSize{hints->min_width, hints->min_height}), (TSize{940, 569}));
  EXPECT_EQ((TSize{hints->max_width, hints->max_height}), (TSize{940, 569}));
}

// What a window manager reads to draw the frame: a close button and no minimise or maximise
// button (Motif hints), the 48x48 icon, and the class that the desktop entry names.
TEST_F(WindowTest, FrameButtonsIconAndClass) {
  constexpr long kFunctionsGiven = 1, kDecorationsGiven = 2;
  constexpr long kFunctionMinimise = 8, kFunctionMaximise = 16, kFunctionClose = 32;
  constexpr long kDecorationMinimise = 32, kDecorationMaximise = 64;
  const auto motif = Program().LongProperty("_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u);
  ASSERT_EQ(motif[0] & (kFunctionsGiven | kDecorationsGiven), kFunctionsGiven | kDecorationsGiven);
  EXPECT_EQ(motif[1] & (kFunctionMinimise | kFunctionMaximise | kFunctionClose), kFunctionClose);
  EXPECT_EQ(motif[2] & (kDecorationMinimise | kDecorationMaximise), 0);

  const auto icon = Program().LongProperty("_NET_WM_ICON", "CARDINAL");
  ASSERT_GE(icon.size(), 2u);
  EXPECT_EQ(icon[0], 48);
  EXPECT_EQ(icon[1], 48);
  EXPECT_EQ(Program().ClassName(), "uniform-motion");
}

}  // namespace
