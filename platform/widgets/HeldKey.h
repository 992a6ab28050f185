#pragma once
#include <cstdint>

// A held key is one click. While a key is held the desktop repeats it: presses marked as
// repeats, on X11 each after a release of the same key at the same time. The press that
// starts a hold clicks; repeats, and a press of the key at the very time of its release
// before it (a repeat the toolkit took for a new press), only go on with the hold. Time 0 is
// an event that carries no time (a synthetic one), never a repeat.
class THeldKey {
 public:
  // Whether this press is a click.
  bool Pressed(int key, std::uint64_t time, bool repeat) {
    if (repeat || held_) return false;
    held_ = true;
    return !(time != 0 && key == releasedKey_ && time == releasedAt_);
  }
  void Released(int key, std::uint64_t time, bool repeat) {
    if (repeat) return;
    held_ = false;
    releasedKey_ = key;
    releasedAt_ = time;
  }
  // The key went elsewhere (the focus moved): its next press starts a new hold.
  void Forget() { *this = {}; }

 private:
  bool held_ = false;
  int releasedKey_ = 0;
  std::uint64_t releasedAt_ = 0;
};
