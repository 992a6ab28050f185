#include "app/FrameChanges.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<TRect> Tick(FrameChanges& changes, const std::vector<TRect>& drawn) {
  for (const TRect& rect : drawn) changes.Drawn(rect);
  return changes.EndOfTick();
}

// The order a tick draws in: the figures, then each trail left to right, then the markers
// second by second, alternating between the ground and the sky.
const TRect kRunner = Bounds(100, 180, 100, 100);
const TRect kBird = Bounds(300, 22, 141, 113);
const TRect kRunnerDash0 = Bounds(0, 253, 9, 3);
const TRect kRunnerDash1 = Bounds(14, 253, 9, 3);
const TRect kBirdDash0 = Bounds(0, 79, 9, 3);
const TRect kGroundMarker0 = Bounds(0, 275, 10, 20);
const TRect kGroundMarker1 = Bounds(200, 275, 10, 20);
const TRect kSkyMarker0 = Bounds(-1, 3, 10, 20);
const TRect kSkyMarker1 = Bounds(299, 3, 10, 20);

TEST(FrameChangesTest, TheSameDrawingsInAnotherOrderChangeNothing) {
  FrameChanges changes;
  Tick(changes, {kRunner, kBird, kRunnerDash0, kRunnerDash1, kBirdDash0, kGroundMarker0, kSkyMarker0,
                 kGroundMarker1, kSkyMarker1});
  EXPECT_TRUE(Tick(changes, {kSkyMarker1, kGroundMarker1, kBirdDash0, kRunnerDash1, kRunner, kSkyMarker0,
                             kRunnerDash0, kBird, kGroundMarker0})
                  .empty());
}

TEST(FrameChangesTest, WhatOneTickDrewAndTheOtherDidNotInRowOrderCloseOnesJoined) {
  FrameChanges changes;
  Tick(changes, {kRunner, kBird, kRunnerDash0, kBirdDash0, kGroundMarker0, kSkyMarker0});
  const TRect runnerOn = Bounds(104, 180, 100, 100);
  const TRect birdOn = Bounds(306, 22, 141, 113);
  // The second dash of the runner, a new second's markers and both figures moved on.
  const std::vector<TRect> changed = Tick(changes, {runnerOn, birdOn, kRunnerDash0, kRunnerDash1, kBirdDash0,
                                                    kGroundMarker0, kSkyMarker0, kGroundMarker1, kSkyMarker1});
  const std::vector<TRect> expected{
      kSkyMarker1,                 // rows 3..23
      Bounds(300, 22, 147, 113),   // the bird's old and new boxes, 6 pixels apart, as one
      Bounds(100, 180, 104, 100),  // the runner's likewise
      kRunnerDash1,                // rows 253..256: the first dash was drawn in both ticks
      kGroundMarker1,              // 200 pixels from the first marker, which stays
  };
  EXPECT_EQ(changed, expected);
  // What went at the start of a cycle counts as much as what came.
  const std::vector<TRect> restart = Tick(changes, {kRunner, kBird, kRunnerDash0, kBirdDash0, kGroundMarker0,
                                                    kSkyMarker0});
  const std::vector<TRect> gone{kSkyMarker1, Bounds(300, 22, 147, 113), Bounds(100, 180, 104, 100), kRunnerDash1,
                                kGroundMarker1};
  EXPECT_EQ(restart, gone);
}

// A keyed figure is known by the box it was placed in, and changes only the part of it that
// holds its figure: where it moved, only the figures' parts are shown again.
TEST(FrameChangesTest, AFigureChangesOnlyWhereItsPictureIsNotKey) {
  FrameChanges changes;
  const auto runner = [&changes](int x, TRect figure) { changes.Drawn(Bounds(x, 180, 100, 100), Offset(figure, {x, 180})); };
  runner(100, Bounds(32, 26, 33, 49));
  changes.Drawn(kRunnerDash0);
  changes.EndOfTick();
  // The same place with another part is the same drawing: the pose goes with the place.
  runner(100, Bounds(30, 20, 40, 60));
  changes.Drawn(kRunnerDash0);
  EXPECT_TRUE(changes.EndOfTick().empty());
  runner(104, Bounds(24, 27, 41, 47));
  changes.Drawn(kRunnerDash0);
  const std::vector<TRect> expected{Bounds(130, 200, 40, 60), Bounds(128, 207, 41, 47)};
  EXPECT_EQ(changes.EndOfTick(), expected);
}

}  // namespace
