#pragma once
#include <cstdint>

// A held key is one click. While a key is held the desktop repeats it: presses marked as
// repeats, on X11 each after a release of the same key at the same time. The press that
// starts a hold clicks; repeats, and a press of the key at the very time of its release
// before it (a repeat the toolkit took for a new press), only go on with the hold.
//
// An accessibility bridge (Qt's AT-SPI bridge, while a screen reader listens to the keys)
// hands the events on later, without the desktop's time and at times without the repeat
// mark. Such an event carries time 0, and the core's own clock says when it arrived: a press
// that arrives less than kRepeatGapMs after the release of the same key goes on with the
// hold, since a hold's release and press come as a pair, at once, while no hand lets a key
// up and presses it again that fast. A press on either clock after a release on the other
// starts a new hold.
class THeldKey {
 public:
  static constexpr std::uint64_t kRepeatGapMs = 40;

  // Whether this press is a click. `time` is the desktop's, 0 when the event has none;
  // `arrived` is the core's clock when it came, in milliseconds.
  bool Pressed(int key, std::uint64_t time, std::uint64_t arrived, bool repeat) {
    if (repeat || held_) return false;
    held_ = true;
    if (key != releasedKey_) return true;
    if (time != 0) return time != releasedAt_;
    return releasedAt_ != 0 || arrived - arrivedAt_ >= kRepeatGapMs;
  }
  void Released(int key, std::uint64_t time, std::uint64_t arrived, bool repeat) {
    if (repeat) return;
    held_ = false;
    releasedKey_ = key;
    releasedAt_ = time;
    arrivedAt_ = arrived;
  }
  // The key went elsewhere (the focus moved): its next press starts a new hold.
  void Forget() { *this = {}; }

 private:
  bool held_ = false;
  int releasedKey_ = -1;
  std::uint64_t releasedAt_ = 0;
  std::uint64_t arrivedAt_ = 0;
};
