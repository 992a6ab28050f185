#include "app/FrameChanges.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

// Rectangles on the same rows closer than this are shown as one: a trail's dashes, 14 pixels
// apart, become one strip; the markers, 200 and 300 pixels apart, stay apart.
constexpr int kJoinGap = 16;

bool Before(const TRect& a, const TRect& b) {
  return std::tie(a.Top, a.Bottom, a.Left, a.Right) < std::tie(b.Top, b.Bottom, b.Left, b.Right);
}

template <class Drawing>
bool PlacedBefore(const Drawing& a, const Drawing& b) {
  return Before(a.Placed, b.Placed);
}

}  // namespace

// A tick draws a few runs that are each in order already (a trail's dashes left to right, the
// markers second by second, one row after the other), so the runs are merged, two by two,
// rather than the whole sorted anew.
void FrameChanges::Order(std::vector<Drawing>& rects) {
  runs_.clear();
  for (std::size_t i = 0; i < rects.size(); ++i)
    if (i == 0 || Before(rects[i].Placed, rects[i - 1].Placed)) runs_.push_back(i);
  runs_.push_back(rects.size());
  while (runs_.size() > 2) {
    scratch_.clear();
    std::size_t kept = 0;
    for (std::size_t r = 0; r + 1 < runs_.size(); r += 2) {
      const auto first = rects.begin() + std::ptrdiff_t(runs_[r]);
      const auto middle = rects.begin() + std::ptrdiff_t(runs_[r + 1]);
      const auto last = r + 2 < runs_.size() ? rects.begin() + std::ptrdiff_t(runs_[r + 2]) : middle;
      std::merge(first, middle, middle, last, std::back_inserter(scratch_), PlacedBefore<Drawing>);
      runs_[kept++] = runs_[r];
    }
    runs_[kept++] = rects.size();
    runs_.resize(kept);
    rects.swap(scratch_);
  }
}

std::vector<TRect> FrameChanges::EndOfTick() {
  // The tick before's drawings were put in order when it ended.
  Order(current_);
  // The drawings of one tick that the other did not make, place for place.
  parts_.clear();
  std::set_symmetric_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                                std::back_inserter(parts_), PlacedBefore<Drawing>);
  std::vector<TRect> joined;
  for (const Drawing& drawing : parts_) {
    const TRect& part = drawing.Changed;
    if (part.IsEmpty()) continue;
    TRect* last = joined.empty() ? nullptr : &joined.back();
    if (last && OnSameRowsWithin(*last, part, kJoinGap))
      *last = Union(*last, part);
    else
      joined.push_back(part);
  }
  previous_.swap(current_);
  current_.clear();
  return joined;
}
