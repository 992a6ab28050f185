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

}  // namespace
